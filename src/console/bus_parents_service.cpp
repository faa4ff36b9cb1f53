// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/bus_parents_service.h"

#include "planning/week_limits.h"
#include "service/client/admin_proxy.h"
#include "session/rule_change.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusUnixFileDescriptor>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

// The context its texts are translated in.
struct ServiceAnswers {
    Q_DECLARE_TR_FUNCTIONS(ServiceAnswers)
};

// The service's refusal in its own words; the way out when it is not there at all.
QString refusal(const QDBusError& error)
{
    if (error.type() == QDBusError::ServiceUnknown || error.type() == QDBusError::NoServer)
        return ServiceAnswers::tr("The Sentrel service does not run on this computer: start it with \"sudo "
                                  "systemctl start sentreld\".");
    // The bus itself keeps the administrators' calls from every account but root's and sudo's.
    if (error.type() == QDBusError::AccessDenied &&
        error.message().startsWith(QLatin1String("Rejected send")))
        return ServiceAnswers::tr(
            "Only an administrator of this computer may do this: a parent of the sudo group, with "
            "their own password, or root.");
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

// The service tells the plan one entry a line, as the plan box shows it; the grid reads entries
// cut at ";", and would take only the first of lines.
QString planEntriesOf(const QString& lines)
{
    return lines.split(QStringLiteral("\r\n")).join(QLatin1Char(';'));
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
    status.group = map.value(QStringLiteral("group")).toString();
    const QList<int> week = qdbus_cast<QList<int>>(map.value(QStringLiteral("week_limits")));
    for (std::size_t day = 0; day < status.weekLimits.size(); ++day)
        status.weekLimits[day] = week.value(qsizetype(day));
    status.extraToday = map.value(QStringLiteral("extra_today")).toInt();
    status.endsTheSession = map.value(QStringLiteral("when_over")).toString() != QLatin1String("lock");
    status.graceSeconds = map.value(QStringLiteral("grace_seconds"), 60).toInt();
    return status;
}

CentralServerStatus centralStatusOf(const QVariantMap& map)
{
    CentralServerStatus status;
    status.joined = map.value(QStringLiteral("joined")).toBool();
    status.server = map.value(QStringLiteral("server")).toString();
    status.reached = map.value(QStringLiteral("reached")).toBool();
    status.problem = map.value(QStringLiteral("problem")).toString();
    // -1 when the copies were not found up to date since the service started.
    if (const qint64 copied = map.value(QStringLiteral("last_copy"), -1).toLongLong(); copied >= 0)
        status.lastCopy = QDateTime::fromMSecsSinceEpoch(copied);
    status.queued = map.value(QStringLiteral("queued")).toLongLong();
    status.groups = qdbus_cast<QStringList>(map.value(QStringLiteral("groups")));
    return status;
}

// The service's lines of usage; a kind this console does not know yet is left out.
QList<UsageLine> usageLinesOf(const QList<QVariantMap>& rows)
{
    static const std::pair<QLatin1String, UsageLine::Kind> kinds[] = {
        {QLatin1String("minutes"), UsageLine::Kind::Minutes},
        {QLatin1String("blocked"), UsageLine::Kind::Blocked},
        {QLatin1String("visited"), UsageLine::Kind::Visited},
        {QLatin1String("blocked_site"), UsageLine::Kind::BlockedSite},
    };
    QList<UsageLine> lines;
    for (const QVariantMap& row : rows) {
        const QString kind = row.value(QStringLiteral("kind")).toString();
        const auto known = std::find_if(std::cbegin(kinds), std::cend(kinds),
                                        [&](const auto& named) { return named.first == kind; });
        if (known == std::cend(kinds))
            continue;
        lines << UsageLine{
            known->second, QDate::fromString(row.value(QStringLiteral("day")).toString(), Qt::ISODate),
            row.value(QStringLiteral("what")).toString(), row.value(QStringLiteral("count")).toLongLong()};
    }
    return lines;
}

// A group's rows are an account's, and the group's daily limit when it has one.
GroupUsage groupUsageOf(const QList<QVariantMap>& rows)
{
    GroupUsage usage{usageLinesOf(rows)};
    for (const QVariantMap& row : rows) {
        if (row.value(QStringLiteral("kind")).toString() == QLatin1String("daily_limit"))
            usage.dailyLimit = row.value(QStringLiteral("count")).toInt();
    }
    return usage;
}

WebRules webRulesOf(const QVariantMap& map)
{
    WebRules rules;
    rules.black = map.value(QStringLiteral("black")).toStringList();
    rules.white = map.value(QStringLiteral("white")).toStringList();
    rules.favourites = map.value(QStringLiteral("favourites")).toStringList();
    rules.wholeSites = map.value(QStringLiteral("domains")).toStringList();
    for (const QVariantMap& category :
         qdbus_cast<QList<QVariantMap>>(map.value(QStringLiteral("categories"))))
        rules.categories.append({category.value(QStringLiteral("name")).toString(),
                                 category.value(QStringLiteral("entries")).toLongLong()});
    rules.level = map.value(QStringLiteral("level")).toInt();
    rules.popupKilling = map.value(QStringLiteral("popup_killing"), true).toBool();
    rules.whiteListMode = map.value(QStringLiteral("white_list_mode"), true).toBool();
    return rules;
}

} // namespace

BusParentsService::BusParentsService(const QDBusConnection& bus)
    : m_admin(std::make_unique<AdminProxy>(bus))
{
    // The requests for time come as a list of maps, which the bus must know to read.
    qDBusRegisterMetaType<QList<QVariantMap>>();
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

void BusParentsService::waitingRequest(
    const QString& account, std::function<void(const Result<std::optional<WaitingRequest>>&)> answer)
{
    whenAnswered(
        this,
        m_admin->ask(&OrgSentrelAdmin1Interface::TimeRequestsOf, QStringLiteral("TimeRequestsOf"), account),
        std::move(answer), [](const QDBusPendingReply<QList<QVariantMap>>& reply) {
            for (const QVariantMap& request : reply.value()) {
                if (request.value(QStringLiteral("state")).toString() == QLatin1String("waiting"))
                    return Result<std::optional<WaitingRequest>>(
                        WaitingRequest{request.value(QStringLiteral("minutes")).toInt(),
                                       request.value(QStringLiteral("reason")).toString()});
            }
            return Result<std::optional<WaitingRequest>>(std::nullopt);
        });
}

void BusParentsService::setLimit(const QString& account, Qt::DayOfWeek day, int minutes,
                                 std::function<void(const Status&)> answer)
{
    whenAnswered(this,
                 m_admin->ask(&OrgSentrelAdmin1Interface::SetLimit, QStringLiteral("SetLimit"), account,
                              QStringList{dayName(day)}, minutes),
                 std::move(answer), [](const QDBusPendingReply<>&) { return Status::success(); });
}

void BusParentsService::grant(const QString& account, int minutes,
                              std::function<void(const Result<int>&)> answer)
{
    whenAnswered(
        this, m_admin->ask(&OrgSentrelAdmin1Interface::Grant, QStringLiteral("Grant"), account, minutes),
        std::move(answer), [](const QDBusPendingReply<int>& reply) { return Result<int>(reply.value()); });
}

void BusParentsService::setGroupLimit(const QString& account, const QString& code, Qt::DayOfWeek day,
                                      int minutes, std::function<void(const Status&)> answer)
{
    whenAnswered(this,
                 m_admin->ask(&OrgSentrelAdmin1Interface::SetGroupLimit, QStringLiteral("SetGroupLimit"),
                              account, code, QStringList{dayName(day)}, minutes),
                 std::move(answer), [](const QDBusPendingReply<>&) { return Status::success(); });
}

void BusParentsService::grantGroupTime(const QString& account, const QString& code, int minutes,
                                       std::function<void(const Result<int>&)> answer)
{
    whenAnswered(this,
                 m_admin->ask(&OrgSentrelAdmin1Interface::GrantGroupTime, QStringLiteral("GrantGroupTime"),
                              account, code, minutes),
                 std::move(answer),
                 [](const QDBusPendingReply<int>& reply) { return Result<int>(reply.value()); });
}

void BusParentsService::refuse(const QString& account, std::function<void(const Status&)> answer)
{
    whenAnswered(this, m_admin->ask(&OrgSentrelAdmin1Interface::Refuse, QStringLiteral("Refuse"), account),
                 std::move(answer), [](const QDBusPendingReply<>&) { return Status::success(); });
}

void BusParentsService::setWhenOver(const QString& account, bool endsTheSession, int graceSeconds,
                                    std::function<void(const Status&)> answer)
{
    whenAnswered(this,
                 m_admin->ask(&OrgSentrelAdmin1Interface::SetWhenOver, QStringLiteral("SetWhenOver"), account,
                              endsTheSession ? QStringLiteral("end") : QStringLiteral("lock"), graceSeconds),
                 std::move(answer), [](const QDBusPendingReply<>&) { return Status::success(); });
}

void BusParentsService::centralStatus(std::function<void(const Result<CentralServerStatus>&)> answer)
{
    whenAnswered(this,
                 m_admin->ask(&OrgSentrelAdmin1Interface::CentralStatus, QStringLiteral("CentralStatus")),
                 std::move(answer), [](const QDBusPendingReply<QVariantMap>& reply) {
                     return Result<CentralServerStatus>(centralStatusOf(reply.value()));
                 });
}

void BusParentsService::joinCentral(const QString& invitation, std::function<void(const Status&)> answer)
{
    whenAnswered(this,
                 m_admin->ask(&OrgSentrelAdmin1Interface::JoinWithInvitation,
                              QStringLiteral("JoinWithInvitation"), invitation, QString(), QStringList()),
                 std::move(answer), [](const QDBusPendingReply<>&) { return Status::success(); });
}

void BusParentsService::leaveCentral(std::function<void(const Result<qint64>&)> answer)
{
    whenAnswered(this, m_admin->ask(&OrgSentrelAdmin1Interface::LeaveCentral, QStringLiteral("LeaveCentral")),
                 std::move(answer), [](const QDBusPendingReply<qlonglong>& reply) {
                     return Result<qint64>(qint64(reply.value()));
                 });
}

void BusParentsService::plan(const QString& account, std::function<void(const Result<QString>&)> answer)
{
    whenAnswered(this, m_admin->ask(&OrgSentrelAdmin1Interface::Rules, QStringLiteral("Rules"), account),
                 std::move(answer), [](const QDBusPendingReply<QVariantMap>& reply) {
                     // A plan never told is no empty plan: saving over it would wipe what the child has.
                     const QVariant plan = reply.value().value(QStringLiteral("plan"));
                     if (!plan.isValid())
                         return Result<QString>::failure(
                             ServiceAnswers::tr("The Sentrel service did not tell the child's plan."));
                     return Result<QString>(planEntriesOf(plan.toString()));
                 });
}

void BusParentsService::writePlan(const QString& account, const QString& entries,
                                  std::function<void(const Status&)> answer)
{
    whenAnswered(this,
                 m_admin->ask(&OrgSentrelAdmin1Interface::ChangeRules, QStringLiteral("ChangeRules"), account,
                              ruleChangeToMap(rule_change::WritePlan{entries})),
                 std::move(answer), [](const QDBusPendingReply<>&) { return Status::success(); });
}

void BusParentsService::usage(const QString& account, int days,
                              std::function<void(const Result<QList<UsageLine>>&)> answer)
{
    whenAnswered(this,
                 m_admin->ask(&OrgSentrelAdmin1Interface::Report, QStringLiteral("Report"), account, days),
                 std::move(answer), [](const QDBusPendingReply<QList<QVariantMap>>& reply) {
                     return Result<QList<UsageLine>>(usageLinesOf(reply.value()));
                 });
}

void BusParentsService::groupUsage(const QString& group, int days,
                                   std::function<void(const Result<GroupUsage>&)> answer)
{
    whenAnswered(
        this,
        m_admin->ask(&OrgSentrelAdmin1Interface::GroupReport, QStringLiteral("GroupReport"), group, days),
        std::move(answer), [](const QDBusPendingReply<QList<QVariantMap>>& reply) {
            return Result<GroupUsage>(groupUsageOf(reply.value()));
        });
}

void BusParentsService::whenTimeRequested(
    std::function<void(const QString& account, int minutes, const QString& reason)> heard)
{
    connect(m_admin.get(), &OrgSentrelAdmin1Interface::TimeRequested, this, std::move(heard));
}

void BusParentsService::webRules(const QString& account, std::function<void(const Result<WebRules>&)> answer)
{
    whenAnswered(this, m_admin->ask(&OrgSentrelAdmin1Interface::Rules, QStringLiteral("Rules"), account),
                 std::move(answer), [](const QDBusPendingReply<QVariantMap>& reply) {
                     return Result<WebRules>(webRulesOf(reply.value()));
                 });
}

void BusParentsService::changeRules(const QString& account, const RuleChange& change,
                                    std::function<void(const Status&)> answer)
{
    whenAnswered(this,
                 m_admin->ask(&OrgSentrelAdmin1Interface::ChangeRules, QStringLiteral("ChangeRules"), account,
                              ruleChangeToMap(change)),
                 std::move(answer), [](const QDBusPendingReply<>&) { return Status::success(); });
}

void BusParentsService::importCategories(const QString& account, const QString& lists,
                                         const QStringList& categories,
                                         std::function<void(const Result<qint64>&)> answer)
{
    // The service reads the file through the descriptor opened here, with the parent's rights,
    // and never opens a path a caller names.
    QFile file(lists);
    if (!file.open(QIODevice::ReadOnly)) {
        answer(Result<qint64>::failure(ServiceAnswers::tr("%1 cannot be opened: %2")
                                           .arg(QDir::toNativeSeparators(lists), file.errorString())));
        return;
    }
    whenAnswered(this,
                 m_admin->ask(&OrgSentrelAdmin1Interface::ImportCategoriesFor,
                              QStringLiteral("ImportCategoriesFor"), account,
                              QDBusUnixFileDescriptor(file.handle()), QFileInfo(lists).fileName(),
                              categories),
                 std::move(answer), [](const QDBusPendingReply<qlonglong, qlonglong>& reply) {
                     return Result<qint64>(reply.argumentAt<0>());
                 });
}

void BusParentsService::removeCategory(const QString& account, const QString& category,
                                       std::function<void(const Status&)> answer)
{
    whenAnswered(this,
                 m_admin->ask(&OrgSentrelAdmin1Interface::RemoveCategoryFrom,
                              QStringLiteral("RemoveCategoryFrom"), account, category),
                 std::move(answer), [](const QDBusPendingReply<qlonglong>&) { return Status::success(); });
}

void BusParentsService::network(const QString& account,
                                std::function<void(const Result<ChildNetwork>&)> answer)
{
    whenAnswered(
        this,
        m_admin->ask(&OrgSentrelAdmin1Interface::NetworkStatus, QStringLiteral("NetworkStatus"), account),
        std::move(answer), [](const QDBusPendingReply<QVariantMap>& reply) {
            return Result<ChildNetwork>(
                ChildNetwork{reply.value().value(QStringLiteral("confined")).toBool(),
                             reply.value().value(QStringLiteral("allowed")).toStringList()});
        });
}

void BusParentsService::allowDestination(const QString& account, const QString& domain,
                                         std::function<void(const Status&)> answer)
{
    whenAnswered(this,
                 m_admin->ask(&OrgSentrelAdmin1Interface::AllowDestination,
                              QStringLiteral("AllowDestination"), account, domain),
                 std::move(answer), [](const QDBusPendingReply<>&) { return Status::success(); });
}

void BusParentsService::denyDestination(const QString& account, const QString& domain,
                                        std::function<void(const Status&)> answer)
{
    whenAnswered(this,
                 m_admin->ask(&OrgSentrelAdmin1Interface::DenyDestination, QStringLiteral("DenyDestination"),
                              account, domain),
                 std::move(answer), [](const QDBusPendingReply<>&) { return Status::success(); });
}

void BusParentsService::browserChoices(std::function<void(const Result<BrowserChoices>&)> answer)
{
    whenAnswered(this,
                 m_admin->ask(&OrgSentrelAdmin1Interface::BrowserChoices, QStringLiteral("BrowserChoices")),
                 std::move(answer), [](const QDBusPendingReply<QVariantMap>& reply) {
                     return Result<BrowserChoices>(
                         BrowserChoices{reply.value().value(QStringLiteral("safe_search")).toBool(),
                                        reply.value().value(QStringLiteral("youtube_restricted")).toBool()});
                 });
}

void BusParentsService::setBrowserChoices(const BrowserChoices& choices,
                                          std::function<void(const Status&)> answer)
{
    whenAnswered(this,
                 m_admin->ask(&OrgSentrelAdmin1Interface::SetBrowserChoices,
                              QStringLiteral("SetBrowserChoices"),
                              QVariantMap{{QStringLiteral("safe_search"), choices.safeSearch},
                                          {QStringLiteral("youtube_restricted"), choices.restrictedYouTube}}),
                 std::move(answer), [](const QDBusPendingReply<>&) { return Status::success(); });
}
