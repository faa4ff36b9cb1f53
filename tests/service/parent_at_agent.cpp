// SPDX-License-Identifier: GPL-3.0-or-later
// A parent at the child's screen, through the agent's own client of the service: enters the code
// given as the first argument, then makes one change of each kind, and waits until the service
// has said that the rules changed once for each. Prints what each step answered. With "listen"
// instead of a code, prints "reread" each time the agent would read its rules again, for 10 s.
// With "import CODE FILE CATEGORY", imports the category of the lists in FILE, then removes it.
// Run as the account.
#include "service/client/bus_rules_service.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QTimer>

#include <cstdio>

namespace {

void say(const char* step, const Status& answer)
{
    std::printf("%s: %s\n", step, answer.ok() ? "done" : qPrintable(answer.error()));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const std::unique_ptr<BusRulesService> service =
        BusRulesService::forThisAccount(QDBusConnection::systemBus());
    if (!service || argc < 2) {
        std::printf("not managed\n");
        return 2;
    }
    std::printf("rules: %s\n", qPrintable(service->rulesFolder()));
    std::fflush(stdout);
    QTimer::singleShot(10000, &app, [] { QCoreApplication::exit(3); });
    if (qstrcmp(argv[1], "import") == 0 && argc == 5) {
        if (!service->checkCode(QString::fromLocal8Bit(argv[2])))
            return 1;
        const QString category = QString::fromLocal8Bit(argv[4]);
        const Result<CategoryImportCount> imported =
            service->importCategories(QString::fromLocal8Bit(argv[3]), {category})();
        if (imported.ok())
            std::printf("import: %lld stored\n", static_cast<long long>(imported.value().stored));
        else
            std::printf("import: %s\n", qPrintable(imported.error()));
        const Result<CategoryImportCount> removed = service->removeCategory(category)();
        std::printf("remove: %s\n", removed.ok() ? "done" : qPrintable(removed.error()));
        return 0;
    }
    if (qstrcmp(argv[1], "listen") == 0) {
        service->whenChanged([] {
            std::printf("reread\n");
            std::fflush(stdout);
        });
        return QCoreApplication::exec();
    }
    if (!service->checkCode(QString::fromLocal8Bit(argv[1]))) {
        std::printf("code refused, wait %lld ms\n", static_cast<long long>(service->codeWait().count()));
        return 1;
    }
    constexpr int kChanges = 5;
    int told = 0;
    service->whenChanged([&told] {
        if (++told == kChanges)
            QCoreApplication::quit();
    });
    const rule_change::AddAddress listed{AddressList::Black, QStringLiteral("listed.example")};
    say("add", service->change(listed));
    say("add again", service->change(listed));
    say("setting", service->change(rule_change::StoreSetting{RuleSetting::Level, 1}));
    say("plan", service->change(rule_change::WritePlan{QStringLiteral("2-10:00:00 - 11:00:00;")}));
    say("programs", service->change(rule_change::WritePrograms{QStringLiteral("solitaire")}));
    say("limit", service->change(rule_change::SetDailyLimit{75}));
    const Result<int> given = service->giveTime(10);
    std::printf("give: %s\n",
                given.ok() ? qPrintable(QString::number(given.value())) : qPrintable(given.error()));
    service->forgetCode();
    say("locked",
        service->change(rule_change::AddAddress{AddressList::Black, QStringLiteral("late.example")}));
    const int ended = QCoreApplication::exec();
    std::printf("changes told: %d\n", told);
    return ended;
}
