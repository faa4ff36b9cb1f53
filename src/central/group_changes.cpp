// SPDX-License-Identifier: GPL-3.0-or-later
#include "central/group_changes.h"

#include "central/central_code.h"
#include "filter/secret_code.h"

namespace {

// Calls the server's function `function` on the group with the code, and `arguments` after them.
Status call(const CentralConnection& machine, const char* function, const QString& group, const QString& code,
            const QVariantList& arguments)
{
    const QVariantList values = QVariantList{group, centralCodeForm(code)} + arguments;
    QStringList placeholders;
    for (qsizetype i = 0; i < values.size(); ++i)
        placeholders << QStringLiteral("?");
    const Result<QSqlQuery> done =
        machine.run(QStringLiteral("SELECT sentrel.%1(%2)")
                        .arg(QLatin1String(function), placeholders.join(QLatin1Char(','))),
                    values);
    return done.ok() ? Status::success() : Status::failure(done.error());
}

// The file's text for entries the editors give: what the machine itself writes.
QString fileText(const QString& entries)
{
    return entries + QStringLiteral("\r\n");
}

} // namespace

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

Status changeGroupCode(const CentralConnection& machine, const QString& group, const QString& code,
                       const QString& newCode)
{
    if (newCode.trimmed().isEmpty())
        return Status::failure(QStringLiteral("The secret code cannot be empty."));
    return call(machine, "change_code", group, code,
                {QString::fromLatin1(SecretCode::fromCode(newCode).hash()), centralCodeForm(newCode)});
}
