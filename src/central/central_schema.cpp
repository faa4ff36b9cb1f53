// SPDX-License-Identifier: GPL-3.0-or-later
#include "central/central_schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <map>

namespace {

// Any number, as long as it is Sentrel's alone: the migrations of two callers at once take turns.
constexpr qint64 kMigrationLock = 0x53656e7472656c;

// The migrations delivered in the program, by number.
std::map<int, QString> knownMigrations()
{
    std::map<int, QString> migrations;
    const QDir folder(QStringLiteral(":/central/migrations"));
    for (const QString& name : folder.entryList({QStringLiteral("*.sql")}, QDir::Files)) {
        const int number = name.section(QLatin1Char('_'), 0, 0).toInt();
        if (number > 0)
            migrations[number] = folder.filePath(name);
    }
    return migrations;
}

Result<QString> readScript(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Result<QString>::failure(QStringLiteral("The migration %1 cannot be read.").arg(path));
    return QString::fromUtf8(file.readAll());
}

} // namespace

int latestCentralSchema()
{
    const std::map<int, QString> migrations = knownMigrations();
    return migrations.empty() ? 0 : migrations.rbegin()->first;
}

Result<int> upgradeCentralSchema(const CentralConnection& connection)
{
    int applied = 0;
    const Status done = connection.inTransaction([&]() -> Status {
        for (const QString& statement :
             {QStringLiteral("SET LOCAL client_min_messages = warning"),
              QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(kMigrationLock),
              QStringLiteral("CREATE SCHEMA IF NOT EXISTS sentrel"),
              QStringLiteral("CREATE TABLE IF NOT EXISTS sentrel.migrations (number integer PRIMARY KEY, "
                             "name text NOT NULL, applied timestamptz NOT NULL DEFAULT now())")}) {
            if (const Result<QSqlQuery> ran = connection.run(statement); !ran.ok())
                return Status::failure(ran.error());
        }
        Result<QSqlQuery> last =
            connection.run(QStringLiteral("SELECT coalesce(max(number), 0) FROM sentrel.migrations"));
        if (!last.ok())
            return Status::failure(last.error());
        applied = last.value().next() ? last.value().value(0).toInt() : 0;
        if (applied > latestCentralSchema())
            return Status::failure(
                QStringLiteral("The central database is at version %1, newer than this Sentrel "
                               "knows (%2): update Sentrel on this machine.")
                    .arg(applied)
                    .arg(latestCentralSchema()));
        for (const auto& [number, path] : knownMigrations()) {
            if (number <= applied)
                continue;
            const Result<QString> script = readScript(path);
            if (!script.ok())
                return Status::failure(script.error());
            if (const Status ran = connection.runScript(script.value()); !ran.ok())
                return Status::failure(QStringLiteral("The migration %1 failed: %2")
                                           .arg(QFileInfo(path).fileName(), ran.error()));
            if (const Result<QSqlQuery> noted = connection.run(
                    QStringLiteral("INSERT INTO sentrel.migrations (number, name) VALUES (?, ?)"),
                    {number, QFileInfo(path).fileName()});
                !noted.ok())
                return Status::failure(noted.error());
            applied = number;
        }
        return Status::success();
    });
    if (!done.ok())
        return Result<int>::failure(done.error());
    return applied;
}
