// SPDX-License-Identifier: GPL-3.0-or-later
#include "central/group_changes.h"

#include "central/central_code.h"
#include "core/overloaded.h"
#include "filter/secret_code.h"
#include "session/address_list_editor.h"
#include "store/sqlite_connection.h"

namespace {

// Calls the server's function `function` on the group with the code, and `arguments` after them,
// once the server took the code; gives what it answers.
Result<QVariant> answer(const CentralConnection& machine, const char* function, const QString& group,
                        const QString& code, const QVariantList& arguments)
{
    const Result<GroupCodeCheck> tried = tryGroupCode(machine, group, code);
    if (!tried.ok())
        return Result<QVariant>::failure(tried.error());
    if (tried.value().verdict != GroupCodeCheck::Verdict::Right)
        return Result<QVariant>::failure(refusalOf(tried.value()));
    const QVariantList values = QVariantList{group, centralCodeForm(code)} + arguments;
    QStringList placeholders;
    for (qsizetype i = 1; i <= values.size(); ++i)
        placeholders << QStringLiteral("$%1").arg(i);
    return machine.runWithSecrets(QStringLiteral("SELECT sentrel.%1(%2)")
                                      .arg(QLatin1String(function), placeholders.join(QLatin1Char(','))),
                                  values);
}

Status call(const CentralConnection& machine, const char* function, const QString& group, const QString& code,
            const QVariantList& arguments)
{
    const Result<QVariant> done = answer(machine, function, group, code, arguments);
    return done.ok() ? Status::success() : Status::failure(done.error());
}

// The file's text for entries the editors give: what the machine itself writes.
QString fileText(const QString& entries)
{
    return entries + QStringLiteral("\r\n");
}

} // namespace

Result<GroupCodeCheck> tryGroupCode(const CentralConnection& machine, const QString& group,
                                    const QString& code)
{
    const Result<QVariant> said = machine.runWithSecrets(QStringLiteral("SELECT sentrel.try_code($1, $2)"),
                                                         {group, centralCodeForm(code)});
    if (!said.ok())
        return Result<GroupCodeCheck>::failure(said.error());
    const QStringList words = said.value().toString().split(QLatin1Char(' '));
    const std::chrono::milliseconds wait(words.value(1).toLongLong());
    if (words.value(0) == QLatin1String("right"))
        return GroupCodeCheck{GroupCodeCheck::Verdict::Right, {}};
    if (words.value(0) == QLatin1String("wait"))
        return GroupCodeCheck{GroupCodeCheck::Verdict::Waiting, wait};
    return GroupCodeCheck{GroupCodeCheck::Verdict::Wrong, wait};
}

QString refusalOf(const GroupCodeCheck& check)
{
    if (check.verdict == GroupCodeCheck::Verdict::Waiting)
        return QStringLiteral("Too many wrong codes: wait %1 s before the next one.")
            .arg((check.wait.count() + 999) / 1000);
    return QStringLiteral("This is not the secret code.");
}

Status addGroupAddress(const CentralConnection& machine, const QString& group, const QString& code,
                       const QString& table, const QString& address)
{
    return call(machine, "add_address", group, code, {table, address});
}

Status removeGroupAddress(const CentralConnection& machine, const QString& group, const QString& code,
                          const QString& table, const QString& address)
{
    return call(machine, "remove_address", group, code, {table, address});
}

Status storeGroupSetting(const CentralConnection& machine, const QString& group, const QString& code,
                         const QString& field, int value)
{
    return call(machine, "store_setting", group, code, {field, value});
}

Status setGroupPlan(const CentralConnection& machine, const QString& group, const QString& code,
                    const QString& entries)
{
    return call(machine, "set_plan", group, code, {fileText(entries)});
}

Status setGroupDailyLimit(const CentralConnection& machine, const QString& group, const QString& code,
                          int minutes)
{
    return call(machine, "set_daily_limit", group, code, {minutes});
}

Status setGroupDayLimits(const CentralConnection& machine, const QString& group, const QString& code,
                         const QList<Qt::DayOfWeek>& days, int minutes)
{
    if (days.isEmpty())
        return setGroupDailyLimit(machine, group, code, minutes);
    QStringList numbers;
    for (const Qt::DayOfWeek day : days)
        numbers << QString::number(day);
    // Sent in the server's text form of an array, which the function's argument gives its type.
    return call(machine, "set_day_limits", group, code,
                {QStringLiteral("{%1}").arg(numbers.join(QLatin1Char(','))), minutes});
}

Result<int> giveGroupTime(const CentralConnection& machine, const QString& group, const QString& code,
                          QDate day, int minutes)
{
    const Result<QVariant> given =
        answer(machine, "give_group_time", group, code, {day.toString(Qt::ISODate), minutes});
    if (!given.ok())
        return Result<int>::failure(given.error());
    return given.value().toInt();
}

Status setGroupPrograms(const CentralConnection& machine, const QString& group, const QString& code,
                        const QString& text)
{
    return call(machine, "set_programs", group, code, {fileText(text)});
}

Status addGroupProgramTitle(const CentralConnection& machine, const QString& group, const QString& code,
                            const QString& title)
{
    return call(machine, "add_program_title", group, code, {title});
}

Result<qint64> putGroupCategories(const CentralConnection& machine, const QString& group, const QString& code,
                                  const QString& sitesDatabase, const QStringList& names)
{
    auto sites = SqliteConnection::open(sitesDatabase, SqliteConnection::Mode::OpenExisting);
    if (!sites.ok())
        return Result<qint64>::failure(sites.error());
    qint64 sent = 0;
    // All the categories, or none: each is a change of the group, in one transaction.
    const Status done = machine.inTransaction([&]() -> Status {
        for (const QString& name : names) {
            Statement entries(*sites.value(),
                              QStringLiteral("SELECT domaine, URL FROM categorie WHERE nom = ?1"));
            entries.bind(1, name);
            QByteArray text;
            while (entries.step()) {
                text += entries.column(0).toInt() == 1 ? "1\t" : "0\t";
                text += entries.utf8(1).toByteArray();
                text += '\n';
                ++sent;
            }
            if (entries.failed())
                return Status::failure(entries.error());
            if (const Status put =
                    call(machine, "put_category", group, code, {name, QString::fromUtf8(text)});
                !put.ok())
                return put;
        }
        return Status::success();
    });
    if (!done.ok())
        return Result<qint64>::failure(done.error());
    return sent;
}

Result<qint64> removeGroupCategory(const CentralConnection& machine, const QString& group,
                                   const QString& code, const QString& category)
{
    const Result<QVariant> removed = answer(machine, "remove_category", group, code, {category});
    if (!removed.ok())
        return Result<qint64>::failure(removed.error());
    return removed.value().toLongLong();
}

Status changeGroupCode(const CentralConnection& machine, const QString& group, const QString& code,
                       const QString& newCode)
{
    if (newCode.trimmed().isEmpty())
        return Status::failure(QStringLiteral("The secret code cannot be empty."));
    return call(machine, "change_code", group, code,
                {QString::fromLatin1(SecretCode::fromCode(newCode).hash()), centralCodeForm(newCode)});
}

namespace {

Status wholeSitesAreNotAGroups()
{
    return Status::failure(
        QStringLiteral("A group keeps no whole sites of its own: import them as a category of the group."));
}

} // namespace

Status changeGroupRules(const CentralConnection& machine, const QString& group, const QString& code,
                        const RuleChange& change)
{
    if (const Status valid = checkRuleChange(change); !valid.ok())
        return valid;
    return std::visit(
        Overloaded{
            [&](const rule_change::AddAddress& add) {
                return addGroupAddress(machine, group, code, tableOf(add.list),
                                       AddressListEditor::storedForm(add.address));
            },
            [&](const rule_change::RemoveAddress& remove) {
                return removeGroupAddress(machine, group, code, tableOf(remove.list), remove.address);
            },
            [&](const rule_change::StoreSetting& store) {
                return storeGroupSetting(machine, group, code, fieldOf(store.setting), store.value);
            },
            [&](const rule_change::WritePlan& plan) {
                return setGroupPlan(machine, group, code, plan.entries);
            },
            [&](const rule_change::WritePrograms& programs) {
                return setGroupPrograms(machine, group, code, programs.text);
            },
            [&](const rule_change::AddProgramTitle& title) {
                return addGroupProgramTitle(machine, group, code, title.title);
            },
            [&](const rule_change::SetDailyLimit& limit) {
                return setGroupDailyLimit(machine, group, code, limit.minutes);
            },
            // A group's sites are stopped by the categories it imports on the server.
            [](const rule_change::AddWholeSite&) { return wholeSitesAreNotAGroups(); },
            [](const rule_change::RemoveWholeSite&) { return wholeSitesAreNotAGroups(); },
        },
        change);
}
