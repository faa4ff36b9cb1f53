// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "console/parents_service.h"

#include <QDBusConnection>
#include <QObject>

#include <memory>

class AdminProxy;

// The service on the system bus, each call letting polkit ask the parent's password.
class BusParentsService final : public QObject, public ParentsService {
    Q_OBJECT

public:
    explicit BusParentsService(const QDBusConnection& bus);
    ~BusParentsService() override;

    void managedAccounts(std::function<void(const Result<QStringList>&)> answer) override;
    void status(const QString& account, std::function<void(const Result<ChildStatus>&)> answer) override;
    void protect(const QString& account, std::function<void(const Result<QString>&)> answer) override;
    void stopProtecting(const QString& account, std::function<void(const Status&)> answer) override;
    void setCode(const QString& account, const QString& code,
                 std::function<void(const Status&)> answer) override;
    void waitingRequest(const QString& account,
                        std::function<void(const Result<std::optional<WaitingRequest>>&)> answer) override;
    void setLimit(const QString& account, Qt::DayOfWeek day, int minutes,
                  std::function<void(const Status&)> answer) override;
    void grant(const QString& account, int minutes, std::function<void(const Result<int>&)> answer) override;
    void refuse(const QString& account, std::function<void(const Status&)> answer) override;
    void setGroupLimit(const QString& account, const QString& code, Qt::DayOfWeek day, int minutes,
                       std::function<void(const Status&)> answer) override;
    void grantGroupTime(const QString& account, const QString& code, int minutes,
                        std::function<void(const Result<int>&)> answer) override;
    void setWhenOver(const QString& account, bool endsTheSession, int graceSeconds,
                     std::function<void(const Status&)> answer) override;
    void centralStatus(std::function<void(const Result<CentralServerStatus>&)> answer) override;
    void joinCentral(const QString& invitation, std::function<void(const Status&)> answer) override;
    void leaveCentral(std::function<void(const Result<qint64>&)> answer) override;
    void plan(const QString& account, std::function<void(const Result<QString>&)> answer) override;
    void writePlan(const QString& account, const QString& entries,
                   std::function<void(const Status&)> answer) override;
    void webRules(const QString& account, std::function<void(const Result<WebRules>&)> answer) override;
    void changeRules(const QString& account, const RuleChange& change,
                     std::function<void(const Status&)> answer) override;
    void importCategories(const QString& account, const QString& lists, const QStringList& categories,
                          std::function<void(const Result<qint64>&)> answer) override;
    void removeCategory(const QString& account, const QString& category,
                        std::function<void(const Status&)> answer) override;
    void network(const QString& account, std::function<void(const Result<ChildNetwork>&)> answer) override;
    void allowDestination(const QString& account, const QString& domain,
                          std::function<void(const Status&)> answer) override;
    void denyDestination(const QString& account, const QString& domain,
                         std::function<void(const Status&)> answer) override;
    void browserChoices(std::function<void(const Result<BrowserChoices>&)> answer) override;
    void setBrowserChoices(const BrowserChoices& choices, std::function<void(const Status&)> answer) override;

    void usage(const QString& account, int days,
               std::function<void(const Result<QList<UsageLine>>&)> answer) override;
    void groupUsage(const QString& group, int days,
                    std::function<void(const Result<GroupUsage>&)> answer) override;

    void whenTimeRequested(
        std::function<void(const QString& account, int minutes, const QString& reason)> heard) override;

private:
    std::unique_ptr<AdminProxy> m_admin;
};
