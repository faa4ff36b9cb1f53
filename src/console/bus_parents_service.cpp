// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/bus_parents_service.h"

#include "service/client/admin_proxy.h"

#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace {

// The service's refusal in its own words; the way out when it is not there at all.
QString refusal(const QDBusError& error)
{
    if (error.type() == QDBusError::ServiceUnknown || error.type() == QDBusError::NoServer)
        return QObject::tr("The Sentrel service does not run on this computer: start it with \"sudo "
                           "systemctl start sentreld\".");
    if (error.type() == QDBusError::AccessDenied)
        return QObject::tr("Only an administrator of this computer may do this. %1").arg(error.message());
    return error.message();
}

// Calls `answer` with the reply once it comes, read by `take`.
template <typename Reply, typename Answer, typename Take>
void whenAnswered(QObject* owner, const Reply& pending, Answer answer, Take take)
{
    auto* watcher = new QDBusPendingCallWatcher(pending, owner);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, owner,
                     [answer = std::move(answer), take = std::move(take)](QDBusPendingCallWatcher* done) {
                         done->deleteLater();
                         const Reply reply = *done;
                         if (reply.isError())
                             answer(decltype(take(reply))::failure(refusal(reply.error())));
                         else
                             answer(take(reply));
                     });
}

ChildStatus childStatusOf(const QVariantMap& map)
{
    ChildStatus status;
    status.managed = map.value(QStringLiteral("managed"), true).toBool();
    // -1 when the service never heard it.
    if (const int ago = map.value(QStringLiteral("agent_seconds_ago"), -1).toInt(); ago >= 0)
        status.agentSecondsAgo = ago;
    status.minutesToday = map.value(QStringLiteral("minutes_today")).toInt();
    status.limitToday = map.value(QStringLiteral("daily_limit")).toInt();
    status.planAllows = map.value(QStringLiteral("plan_allows"), true).toBool();
    status.codeSet = map.value(QStringLiteral("code_set")).toBool();
    return status;
}

} // namespace

BusParentsService::BusParentsService(const QDBusConnection& bus)
    : m_admin(std::make_unique<AdminProxy>(bus))
{
}

BusParentsService::~BusParentsService() = default;

void BusParentsService::managedAccounts(std::function<void(const Result<QStringList>&)> answer)
{
    whenAnswered(
        this, m_admin->ask(&OrgSentrelAdmin1Interface::ManagedAccounts, QStringLiteral("ManagedAccounts")),
        std::move(answer),
        [](const QDBusPendingReply<QStringList>& reply) { return Result<QStringList>(reply.value()); });
}

void BusParentsService::status(const QString& account, std::function<void(const Result<ChildStatus>&)> answer)
{
    whenAnswered(this,
                 m_admin->ask(&OrgSentrelAdmin1Interface::GetStatus, QStringLiteral("GetStatus"), account),
                 std::move(answer), [](const QDBusPendingReply<QVariantMap>& reply) {
                     return Result<ChildStatus>(childStatusOf(reply.value()));
                 });
}

void BusParentsService::protect(const QString& account, std::function<void(const Result<QString>&)> answer)
{
    whenAnswered(this, m_admin->ask(&OrgSentrelAdmin1Interface::Manage, QStringLiteral("Manage"), account),
                 std::move(answer),
                 [](const QDBusPendingReply<QString>& reply) { return Result<QString>(reply.value()); });
}

void BusParentsService::stopProtecting(const QString& account, std::function<void(const Status&)> answer)
{
    whenAnswered(this,
                 m_admin->ask(&OrgSentrelAdmin1Interface::Unmanage, QStringLiteral("Unmanage"), account),
                 std::move(answer), [](const QDBusPendingReply<>&) { return Status::success(); });
}

void BusParentsService::setCode(const QString& account, const QString& code,
                                std::function<void(const Status&)> answer)
{
    whenAnswered(this,
                 m_admin->ask(&OrgSentrelAdmin1Interface::SetCode, QStringLiteral("SetCode"), account, code),
                 std::move(answer), [](const QDBusPendingReply<>&) { return Status::success(); });
}
