// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/overloaded.h"
#include "session/rule_writer.h"
#include "session/rules_service.h"
#include "store/data_folder.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>
#include <functional>

// The service as the agent meets it: it logs each call, accepts the code "parent", and writes
// address changes into the data folder through a connection of its own, as the real one does.
class FakeRulesService : public RulesService {
public:
    FakeRulesService(const DataFolder& folder, QStringList& log)
        : m_folder(folder)
        , m_log(log)
    {
    }

    bool checkCode(const QString& entry) override
    {
        m_log << QStringLiteral("check ") + entry;
        if (entry != QLatin1String("parent"))
            return false;
        m_held = entry;
        return true;
    }
    std::chrono::milliseconds codeWait() override { return wait; }
    bool codeIsSet() override { return codeSet; }
    void forgetCode() override
    {
        m_log << QStringLiteral("forget");
        m_held.clear();
    }
    Status changeCode(const QString& newCode) override { return logged(QStringLiteral("code ") + newCode); }
    // Address changes are written, the others only logged.
    Status change(const RuleChange& change) override
    {
        const QString call = std::visit(
            Overloaded{
                [](const rule_change::AddAddress& add) { return QStringLiteral("add ") + add.address; },
                [](const rule_change::RemoveAddress& remove) {
                    return QStringLiteral("remove ") + remove.address;
                },
                [](const rule_change::StoreSetting& store) {
                    return QStringLiteral("setting %1 %2").arg(fieldOf(store.setting)).arg(store.value);
                },
                [](const rule_change::WritePlan& plan) { return QStringLiteral("plan ") + plan.entries; },
                [](const rule_change::WritePrograms& programs) {
                    return QStringLiteral("programs ") + programs.text;
                },
                [](const rule_change::AddProgramTitle& title) {
                    return QStringLiteral("title ") + title.title;
                },
                [](const rule_change::SetDailyLimit& limit) {
                    return QStringLiteral("limit %1").arg(limit.minutes);
                },
                [](const rule_change::AddWholeSite& add) { return QStringLiteral("add site ") + add.site; },
                [](const rule_change::RemoveWholeSite& remove) {
                    return QStringLiteral("remove site ") + remove.site;
                },
            },
            change);
        if (Status allowed = logged(call); !allowed.ok())
            return allowed;
        if (!std::holds_alternative<rule_change::AddAddress>(change) &&
            !std::holds_alternative<rule_change::RemoveAddress>(change))
            return Status::success();
        // As the service does, into a new copy renamed over the one the account reads.
        const QString sites = m_folder.sitesDatabase();
        const QString next = sites + QStringLiteral(".new");
        QFile::remove(next);
        if (!QFile::copy(sites, next))
            return Status::failure(QStringLiteral("cannot copy ") + sites);
        const Status changed = RuleWriter(m_folder, RuleWriter::tablesOf(next)).apply(change);
        if (!changed.ok() ||
            std::rename(QFile::encodeName(next).constData(), QFile::encodeName(sites).constData()) != 0)
            QFile::remove(next);
        return changed;
    }
    // The categories are changed as the service changes them, in the data folder's site database.
    CategoryChange importCategories(const QString& source, const QStringList& names) override
    {
        const bool allowed =
            logged(QStringLiteral("import %1 %2").arg(QFileInfo(source).fileName(), names.join(u','))).ok();
        return
            [allowed, database = m_folder.sitesDatabase(), source, names]() -> Result<CategoryImportCount> {
                if (!allowed)
                    return Result<CategoryImportCount>::failure(QStringLiteral("refused"));
                const Result<CategoryLists> lists = CategoryLists::read(source);
                if (!lists.ok())
                    return Result<CategoryImportCount>::failure(lists.error());
                return ::importCategories(database, lists.value(), names, [](qint64) { return true; });
            };
    }
    CategoryChange removeCategory(const QString& name) override
    {
        const bool allowed = logged(QStringLiteral("remove category ") + name).ok();
        return [allowed, database = m_folder.sitesDatabase(), name]() -> Result<CategoryImportCount> {
            if (!allowed)
                return Result<CategoryImportCount>::failure(QStringLiteral("refused"));
            return ::removeCategory(database, name, [](qint64) { return true; });
        };
    }
    void whenChanged(std::function<void()> reread) override { m_reread = std::move(reread); }
    Status quit() override { return logged(QStringLiteral("quit")); }
    void followTime(std::function<void(const ServiceTime&)> heard) override
    {
        m_timeHeard = std::move(heard);
    }
    // The service tells the account's time, as it does every few seconds.
    void tellTime(const ServiceTime& time) const
    {
        if (m_timeHeard)
            m_timeHeard(time);
    }
    Result<int> giveTime(int minutes) override
    {
        const Status given = logged(QStringLiteral("give %1").arg(minutes));
        return given.ok() ? Result<int>(minutes) : Result<int>::failure(given.error());
    }
    // The child asks, with no code.
    Status askForTime(int minutes, const QString& reason) override
    {
        m_log << QStringLiteral("ask %1 %2").arg(minutes).arg(reason);
        return Status::success();
    }
    void reportBlocked(const QString& reason, const QString& address) override
    {
        m_log << QStringLiteral("blocked %1: %2").arg(reason, address);
    }
    void reportVisited(const QString& host) override { m_log << QStringLiteral("visited ") + host; }

    // The service says the rules changed, as after a parent's change made elsewhere.
    void announceChange() const
    {
        if (m_reread)
            m_reread();
    }
    bool listens() const { return static_cast<bool>(m_reread); }

    std::chrono::milliseconds wait{0};

    bool codeSet = true;
    bool refuses = false;

private:
    Status logged(const QString& call)
    {
        m_log << call + (m_held.isEmpty() ? QStringLiteral(" (no code)") : QString());
        if (refuses || m_held.isEmpty())
            return Status::failure(QStringLiteral("refused"));
        return Status::success();
    }

    DataFolder m_folder;
    QStringList& m_log;
    QString m_held;
    std::function<void()> m_reread;
    std::function<void(const ServiceTime&)> m_timeHeard;
};
