// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The real sentreld on a bus configured as the system's, a throw-away child's account, and the
// ways to run sentrelctl and other programs as root or as the child on that bus.
#include "filter/secret_code.h"
#include "open_plan.h"
#include "planning/plan_file.h"
#include "service_machine.h"
#include "store/data_folder.h"
#include "throwaway_account.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <unistd.h>

#include <gtest/gtest.h>

class SentreldTest : public ::testing::Test {
protected:
    SentreldTest() { ServiceMachine::openToEveryAccount(m_scratch.path()); }

    void SetUp() override
    {
        ASSERT_EQ(geteuid(), 0u) << "the service's tests make an account and run as it: run them as root";
        ASSERT_FALSE(m_child.name().isEmpty()) << "useradd could not make the child's account";
        startDaemon();
    }

    void TearDown() override { stopDaemon(); }

    QString stateFolder() const { return m_machine.stateFolder(); }
    QString childsRules() const { return m_machine.childsRules(); }
    QString childsOwnFolder() const { return m_child.home() + QStringLiteral("/.local/share/vardel"); }
    const QString& busAddress() const { return m_machine.busAddress(); }

    // The plan of the managed child, as the service keeps it.
    void setPlan(const QString& entries)
    {
        ASSERT_TRUE(writePlan(DataFolder(childsRules()).planFile(), entries).ok());
    }
    // The day's limit then stops the child, and never the hour after midnight that the delivered
    // plan keeps closed, whenever the test runs.
    void openThePlanAllDay()
    {
        ASSERT_NO_FATAL_FAILURE(setPlan(QString::fromLatin1(kPlanOpenAllDay)));
        waitClearOfMidnight();
    }

    void startDaemon() { ASSERT_TRUE(m_machine.start()); }
    void stopDaemon() { m_machine.stop(); }

    void startAsChild(QProcess& process, const QString& program, const QStringList& arguments,
                      const QProcessEnvironment& extra = {})
    {
        m_machine.startAsChild(process, program, arguments, extra);
    }

    Outcome run(const QString& program, const QStringList& arguments, bool asChild = false,
                const QByteArray& input = {})
    {
        return m_machine.run(program, arguments, asChild, input);
    }

    Outcome sentrelctl(const QStringList& arguments, bool asChild = false, const QByteArray& input = {})
    {
        return m_machine.sentrelctl(arguments, asChild, input);
    }

    // The child, at its own screen, types a code into the agent.
    Outcome childEntersCode(const QString& code)
    {
        return run(QStringLiteral("dbus-send"),
                   {QStringLiteral("--system"), QStringLiteral("--print-reply"),
                    QStringLiteral("--dest=org.sentrel.Daemon1"), QStringLiteral("/org/sentrel/Daemon1"),
                    QStringLiteral("org.sentrel.Parent1.CheckCode"), QStringLiteral("string:") + code},
                   true);
    }

    // The child's own data folder as tolvane left it, owned by the child.
    void giveTheChildItsOwnRules()
    {
        const DataFolder own(childsOwnFolder());
        ASSERT_TRUE(provisionDataFolder(own, QStringLiteral(TOLVANE_SOURCE_DATA_DIR)).ok());
        ASSERT_TRUE(writePlan(own.planFile(), QStringLiteral("2-08:00:00 - 09:00:00;")).ok());
        ASSERT_TRUE(
            writeSecretCode(own.secretCodeFile(), SecretCode::fromCode(QStringLiteral("parent"))).ok());
        ASSERT_EQ(
            QProcess::execute(QStringLiteral("chown"),
                              {QStringLiteral("-R"), m_child.name() + QLatin1Char(':'), m_child.home()}),
            0);
    }

    QTemporaryDir m_scratch;
    ThrowawayAccount m_child{m_scratch.filePath(QStringLiteral("home"))};
    ServiceMachine m_machine{m_scratch.path(), m_child};
};
