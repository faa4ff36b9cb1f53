// SPDX-License-Identifier: GPL-3.0-or-later
// The real parents' console on the test desktop, run by a throw-away parent of the sudo group and
// driven as a person who uses a screen reader drives it, against the real sentreld and the real
// polkitd on a system bus of the test's own with the package's bus policy. What the parent does
// is checked on the service's side, as root sees it.
#include "core_application.h"
#include "desktop.h"
#include "open_plan.h"
#include "planning/week_limits.h"
#include "polkit_daemon.h"
#include "screen_reader.h"
#include "service/usage_store.h"
#include "service_machine.h"
#include "store/own_sites.h"
#include "throwaway_account.h"

#include <QDate>
#include <QTemporaryDir>

#include <memory>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

using Accessible = ScreenReader::Accessible;
using Wanted = std::function<bool(const Accessible&)>;

// A shell, so that the console counts the accounts among the people of the computer.
const QString kLoginShell = QStringLiteral("/bin/sh");
const QString kCode = QStringLiteral("Tulip 7");

Wanted named(const QString& role, const QString& name)
{
    return [role, name](const Accessible& shown) { return shown.role == role && shown.name == name; };
}

Wanted saying(const QString& text)
{
    return named(QStringLiteral("label"), text);
}

class ConsoleE2E : public ::testing::Test {
protected:
    ConsoleE2E() { ServiceMachine::openToEveryAccount(m_scratch.path()); }

    void SetUp() override
    {
        ASSERT_EQ(geteuid(), 0u) << "the test makes accounts and runs polkitd: run it as root";
        ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY")) << "run under scripts/e2e-env";
        ASSERT_FALSE(m_child.name().isEmpty()) << "useradd could not make the child's account";
        ASSERT_FALSE(m_parent.name().isEmpty()) << "useradd could not make the parent's account";
        ASSERT_TRUE(m_polkit.ready()) << "polkitd did not take its name";
        ASSERT_TRUE(m_machine.start());
        ensureCoreApplication();
    }

    void TearDown() override
    {
        closeConsole();
        m_machine.stop();
    }

    // The console in the session of `account`, whose assistive technologies are on.
    void openConsoleAs(const ThrowawayAccount& account)
    {
        closeConsole();
        m_reader = std::make_unique<ScreenReader>(
            account.home(), [this, &account](QProcess& process, const QString& program,
                                             const QStringList& arguments, const QProcessEnvironment& extra) {
                m_machine.startAs(account, process, program, arguments, extra);
            });
        ASSERT_TRUE(m_reader->ready()) << "the session bus or its accessibility bus did not come up";
        m_console.setProcessChannelMode(QProcess::ForwardedChannels);
        QProcessEnvironment session = m_reader->sessionEnvironment();
        // The texts looked for are the English ones, whatever the machine's language.
        session.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        session.insert(QStringLiteral("LANGUAGE"), QString());
        m_machine.startAs(account, m_console, QStringLiteral(SENTREL_CONSOLE_BINARY), {}, session);
        ASSERT_TRUE(m_console.waitForStarted());
    }

    void closeConsole()
    {
        if (m_console.state() != QProcess::NotRunning) {
            m_console.kill();
            m_console.waitForFinished();
        }
        m_reader.reset();
    }

    // What the console shows that `wanted` picks, once it shows it; none when it does not within
    // `patience`. A sanitized console on a loaded machine is slow to come up and to answer.
    std::optional<Accessible> shown(const Wanted& wanted, int patience = 30000)
    {
        std::optional<Accessible> found;
        desktop::waitFor(
            [&] {
                found = m_reader->find(m_console.processId(),
                                       [&](const Accessible& seen) { return seen.showing && wanted(seen); });
                return found.has_value();
            },
            patience);
        return found;
    }

    ::testing::AssertionResult shows(const Wanted& wanted, const QString& what)
    {
        if (shown(wanted))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "the console does not show " << qPrintable(what) << "; it shows:\n"
               << qPrintable(whatShows());
    }

    // Every role and name the console shows, a line each, for a failure to tell.
    QString whatShows() const
    {
        QStringList lines;
        for (const Accessible& seen : m_reader->objectsOf(m_console.processId())) {
            if (seen.showing)
                lines << QStringLiteral("  %1 \"%2\"%3")
                             .arg(seen.role, seen.name,
                                  seen.enabled ? QString() : QStringLiteral(" (disabled)"));
        }
        return lines.join(QLatin1Char('\n'));
    }

    ::testing::AssertionResult says(const QString& text)
    {
        return shows(saying(text), QLatin1Char('"') + text + QLatin1Char('"'));
    }

    // Presses a button or a tab once it can be pressed: a press on a disabled one is lost.
    ::testing::AssertionResult press(const QString& role, const QString& name)
    {
        const Wanted pressable = named(role, name);
        const std::optional<Accessible> control =
            shown([&](const Accessible& seen) { return seen.enabled && pressable(seen); });
        if (!control)
            return ::testing::AssertionFailure()
                   << "no " << qPrintable(role) << " \"" << qPrintable(name) << "\" to press";
        if (!m_reader->act(*control, QStringLiteral("Press")))
            return ::testing::AssertionFailure() << "\"" << qPrintable(name) << "\" refused the press";
        return ::testing::AssertionSuccess();
    }

    ::testing::AssertionResult typeInto(const QString& field, const QString& text)
    {
        const std::optional<Accessible> entry =
            shown([&](const Accessible& seen) { return seen.name == field && seen.enabled; });
        if (!entry)
            return ::testing::AssertionFailure() << "no field \"" << qPrintable(field) << "\"";
        if (!m_reader->setText(*entry, text))
            return ::testing::AssertionFailure() << "\"" << qPrintable(field) << "\" refused the text";
        return ::testing::AssertionSuccess();
    }

    // Minutes of earlier days in the child's usage, as the service's ticks keep them.
    void keepMinutes(const QList<std::pair<QDate, int>>& days)
    {
        Result<std::unique_ptr<UsageStore>> store =
            UsageStore::open(m_machine.childsRules() + QStringLiteral("/.service/usage.db"));
        ASSERT_TRUE(store.ok()) << qPrintable(store.error());
        for (const auto& [day, minutes] : days)
            ASSERT_TRUE(store.value()->addMinutes(day, minutes).ok());
    }

    // Whether root's sentrelctl tells `part` in the child's status.
    ::testing::AssertionResult statusTells(const QString& part) const
    {
        const QString status = m_machine.sentrelctl({QStringLiteral("status"), m_child.name()}).out;
        if (status.contains(part))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "the child's status does not tell \"" << qPrintable(part) << "\":\n"
               << qPrintable(status);
    }

    QTemporaryDir m_scratch;
    ThrowawayAccount m_child{
        m_scratch.filePath(QStringLiteral("child")), QStringLiteral("kid"), {}, kLoginShell};
    // A parent who administers the machine: a member of sudo, as polkit's rules on Debian name them.
    ThrowawayAccount m_parent{m_scratch.filePath(QStringLiteral("parent")), QStringLiteral("parent"),
                              QStringLiteral("sudo"), kLoginShell};
    ServiceMachine m_machine{m_scratch.path(), m_child};
    // polkit lets the parent in without a password: asking it is polkit's own agent's work, which
    // the service's tests try with sentrelctl at a terminal.
    PolkitDaemon m_polkit{m_machine, PolkitDaemon::ruleAuthorising({m_parent.name()})};
    std::unique_ptr<ScreenReader> m_reader;
    QProcess m_console;
};

// The name the Time page gives today's limit.
QString todaysName()
{
    const QString names[] = {QStringLiteral("Monday"),    QStringLiteral("Tuesday"),
                             QStringLiteral("Wednesday"), QStringLiteral("Thursday"),
                             QStringLiteral("Friday"),    QStringLiteral("Saturday"),
                             QStringLiteral("Sunday")};
    return names[QDate::currentDate().dayOfWeek() - 1];
}

TEST_F(ConsoleE2E, AParentProtectsAChildAndGivesItsTimeAndAnswersItsRequest)
{
    // Extra time and requests are the day's: the whole walk falls on one.
    waitClearOfMidnight(std::chrono::minutes(4));
    ASSERT_NO_FATAL_FAILURE(openConsoleAs(m_parent));

    // The Children page lists the child; the parent chooses its row.
    const std::optional<Accessible> childsCell = shown(named(QStringLiteral("cell"), m_child.name()));
    ASSERT_TRUE(childsCell) << "the Children page does not list " << qPrintable(m_child.name()) << ":\n"
                            << qPrintable(whatShows());
    ASSERT_TRUE(m_reader->chooseRowOf(*childsCell));
    ASSERT_TRUE(press(QStringLiteral("push button"), QStringLiteral("Protect")));

    // The console asks for the child's code at once, twice.
    ASSERT_TRUE(typeInto(QStringLiteral("New secret code"), kCode));
    ASSERT_TRUE(typeInto(QStringLiteral("The same again"), kCode));
    ASSERT_TRUE(press(QStringLiteral("push button"), QStringLiteral("OK")));
    EXPECT_TRUE(says(QStringLiteral("The secret code of %1 is set.").arg(m_child.name())));
    EXPECT_TRUE(statusTells(QStringLiteral("Managed: yes")));
    // The code is the one the service now asks of a parent at the child's screen.
    const Outcome checked =
        m_machine.run(QStringLiteral("dbus-send"),
                      {QStringLiteral("--system"), QStringLiteral("--print-reply"),
                       QStringLiteral("--dest=org.sentrel.Daemon1"), QStringLiteral("/org/sentrel/Daemon1"),
                       QStringLiteral("org.sentrel.Parent1.CheckCode"), QStringLiteral("string:") + kCode},
                      true);
    EXPECT_EQ(checked.exitCode, 0) << qPrintable(checked.err);

    // Today's limit, on the Time page, which shows the child it protects.
    ASSERT_TRUE(press(QStringLiteral("page tab"), QStringLiteral("Time")));
    ASSERT_TRUE(says(QStringLiteral("Extra time today: 0 min")));
    const std::optional<Accessible> today = shown(named(QStringLiteral("spin box"), todaysName()));
    ASSERT_TRUE(today) << "no limit for " << qPrintable(todaysName()) << ":\n" << qPrintable(whatShows());
    ASSERT_TRUE(m_reader->setValue(*today, 90));
    ASSERT_TRUE(press(QStringLiteral("push button"), QStringLiteral("Save the week")));
    EXPECT_TRUE(says(QStringLiteral("The week's limits are saved.")));
    EXPECT_TRUE(statusTells(QStringLiteral(" min of 90\n")));
    EXPECT_TRUE(
        statusTells(dayName(Qt::DayOfWeek(QDate::currentDate().dayOfWeek())) + QStringLiteral(" 90")));

    ASSERT_TRUE(press(QStringLiteral("push button"), QStringLiteral("Give 15 minutes more today")));
    EXPECT_TRUE(says(QStringLiteral("Extra time today: 15 min")));
    EXPECT_TRUE(statusTells(QStringLiteral(" min of 90 + 15 extra\n")));

    // The child asks its Sentrel for more time; the parent looks at the page again and grants it.
    const QString reason = QStringLiteral("The film of our class");
    const Outcome asked = m_machine.run(QStringLiteral(SENTREL_TEST_AGENT),
                                        {QStringLiteral("ask"), QStringLiteral("30"), reason}, true);
    ASSERT_EQ(asked.out.trimmed(), QStringLiteral("asked")) << qPrintable(asked.err);
    ASSERT_TRUE(press(QStringLiteral("page tab"), QStringLiteral("Children")));
    ASSERT_TRUE(press(QStringLiteral("page tab"), QStringLiteral("Time")));
    EXPECT_TRUE(says(QStringLiteral("Asks for 30 min more: \"%1\"").arg(reason)));
    ASSERT_TRUE(press(QStringLiteral("push button"), QStringLiteral("Grant it")));
    EXPECT_TRUE(says(QStringLiteral("Extra time today: 45 min")));
    EXPECT_TRUE(says(QStringLiteral("No request waits.")));
    const QString requests = m_machine.sentrelctl({QStringLiteral("requests"), m_child.name()}).out;
    EXPECT_TRUE(requests.contains(QStringLiteral("  30 min  granted  ") + reason)) << qPrintable(requests);
    EXPECT_TRUE(statusTells(QStringLiteral(" + 45 extra\n")));

    // The days a chart of the child's minutes draws, as the service keeps and reports them.
    const QDate day = QDate::currentDate();
    const QList<std::pair<QDate, int>> kept{{day.addDays(-2), 40}, {day.addDays(-1), 75}};
    ASSERT_NO_FATAL_FAILURE(keepMinutes(kept));
    const QString report = m_machine
                               .sentrelctl({QStringLiteral("report"), m_child.name(),
                                            QStringLiteral("--days"), QStringLiteral("7")})
                               .out;
    for (const auto& [past, minutes] : kept)
        EXPECT_TRUE(
            report.contains(QStringLiteral("  %1  %2\n").arg(past.toString(Qt::ISODate)).arg(minutes)))
            << qPrintable(report);
    // The Reports page draws them, and says them to a screen reader.
    ASSERT_TRUE(press(QStringLiteral("page tab"), QStringLiteral("Reports")));
    const std::optional<Accessible> chart = shown([](const Accessible& seen) {
        return seen.name == QLatin1String("Minutes a day") &&
               seen.description.contains(QLatin1String(": 40 min of ")) &&
               seen.description.contains(QLatin1String(": 75 min of "));
    });
    EXPECT_TRUE(chart) << "the minutes chart does not show the days kept:\n" << qPrintable(whatShows());
}

// A bare domain typed on the Web page may be kept as the whole site, which the child's rules then
// hold beside the categories.
TEST_F(ConsoleE2E, AParentStopsAWholeSiteFromTheWebPage)
{
    ASSERT_EQ(m_machine.sentrelctl({QStringLiteral("manage"), m_child.name()}).exitCode, 0);
    ASSERT_NO_FATAL_FAILURE(openConsoleAs(m_parent));
    ASSERT_TRUE(press(QStringLiteral("page tab"), QStringLiteral("Web")));
    ASSERT_TRUE(typeInto(QStringLiteral("Address to add: Black list"), QStringLiteral("Video.example")));
    const std::optional<Accessible> wholeSite =
        shown(named(QStringLiteral("radio button"), QStringLiteral("The whole site and its subdomains")));
    ASSERT_TRUE(wholeSite) << "no choice of the whole site:\n" << qPrintable(whatShows());
    ASSERT_TRUE(m_reader->act(*wholeSite, QStringLiteral("Toggle")));
    ASSERT_TRUE(press(QStringLiteral("push button"), QStringLiteral("Add")));
    EXPECT_TRUE(says(QStringLiteral("Video.example and every name under it are stopped.")));
    const Result<QStringList> sites = readOwnSites(m_machine.childsRules() + QStringLiteral("/sites.db"));
    ASSERT_TRUE(sites.ok()) << qPrintable(sites.error());
    EXPECT_EQ(sites.value(), QStringList{QStringLiteral("video.example")});
}

// Whoever runs the console in a child's account is turned away, with the reason.
TEST_F(ConsoleE2E, AChildRunningTheConsoleIsRefusedWithTheReason)
{
    const struct {
        const char* what;
        bool protectedFirst;
        QString says;
    } cases[] = {
        {"a child the service does not protect, which the bus keeps from the administrators' interface",
         false,
         QStringLiteral(
             "Only an administrator of this computer may do this: a parent of the sudo group, with "
             "their own password, or root.")},
        {"a protected child", true,
         QStringLiteral("This account is protected by Sentrel. Open \"Sentrel for parents\" from a parent's "
                        "own account.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.protectedFirst) {
            ASSERT_EQ(m_machine.sentrelctl({QStringLiteral("manage"), m_child.name()}).exitCode, 0);
        }
        ASSERT_NO_FATAL_FAILURE(openConsoleAs(m_child));
        EXPECT_TRUE(says(c.says));
    }
}

} // namespace
