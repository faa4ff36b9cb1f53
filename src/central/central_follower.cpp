// SPDX-License-Identifier: GPL-3.0-or-later
#include "central/central_follower.h"

#include "central/group_copy.h"
#include "central/server_messages.h"

#include <QSettings>

namespace {

QString channelOf(int group)
{
    return QStringLiteral("sentrel_group_%1").arg(group);
}

} // namespace

CentralFollower::CentralFollower(CentralAddress address, QString versions, RulesOf rulesOf, Pace pace,
                                 QObject* parent)
    : QObject(parent)
    , m_address(std::move(address))
    , m_versions(std::move(versions))
    , m_rulesOf(std::move(rulesOf))
    , m_pace(pace)
{
    m_catchUp.setInterval(m_pace.catchUp);
    m_wait = firstWait();
    connect(&m_catchUp, &QTimer::timeout, this, &CentralFollower::catchUp);
    m_retry.setSingleShot(true);
    connect(&m_retry, &QTimer::timeout, this, &CentralFollower::connectNow);
}

CentralFollower::~CentralFollower() = default;

std::chrono::milliseconds CentralFollower::firstWait() const
{
    return std::min<std::chrono::milliseconds>(std::chrono::seconds(1), m_pace.longestWait);
}

void CentralFollower::start()
{
    connectNow();
}

QString CentralFollower::groupOf(const QString& account) const
{
    const QMutexLocker locked(&m_shared);
    const auto found = m_groups.find(account);
    return found == m_groups.end() ? QString() : found->second.second;
}

QString CentralFollower::problem() const
{
    const QMutexLocker locked(&m_shared);
    return m_problem;
}

QDateTime CentralFollower::lastCaughtUp() const
{
    const QMutexLocker locked(&m_shared);
    return m_lastCaughtUp;
}

void CentralFollower::onItsThread(std::function<void(CentralFollower&)> work)
{
    QMetaObject::invokeMethod(
        this, [this, work = std::move(work)] { work(*this); }, Qt::QueuedConnection);
}

void CentralFollower::connectNow()
{
    Result<std::unique_ptr<CentralConnection>> opened = CentralConnection::open(m_address);
    if (!opened.ok()) {
        lost(opened.error());
        return;
    }
    m_connection = std::move(opened.value());
    m_listened.clear();
    m_announcements = std::make_unique<ServerAnnouncements>(m_connection->database());
    connect(m_announcements.get(), &ServerAnnouncements::announced, this, &CentralFollower::announced);
    // Told at once, rather than at the next catch-up.
    connect(m_announcements.get(), &ServerAnnouncements::ended, this,
            [this] { lost(m_connection->lostConnection()); });
    m_wait = firstWait();
    m_catchUp.start();
    catchUp();
}

void CentralFollower::copyNow(const QString& account)
{
    if (m_connection && m_groups.count(account))
        copyFor(account);
}

void CentralFollower::lost(const QString& problem)
{
    {
        const QMutexLocker locked(&m_shared);
        m_problem = problem;
    }
    // Let go of later: this may run inside an announcement or the connection's end.
    std::shared_ptr<ServerAnnouncements> unheard(std::move(m_announcements));
    std::shared_ptr<CentralConnection> gone(std::move(m_connection));
    QTimer::singleShot(0, this, [unheard, gone] {});
    m_catchUp.stop();
    if (m_reached != false) {
        m_reached = false;
        emit reachedChanged(false, problem);
    }
    m_retry.start(m_wait);
    m_wait = std::min(m_wait * 2, m_pace.longestWait);
}

void CentralFollower::catchUp()
{
    if (!m_connection)
        return;
    Result<QSqlQuery> members = m_connection->run(QStringLiteral(
        "SELECT m.account, g.id, g.name FROM sentrel.members m JOIN sentrel.groups g ON g.id = m.group_id"));
    if (!members.ok()) {
        lost(members.error());
        return;
    }
    std::map<QString, std::pair<int, QString>> groups;
    while (members.value().next())
        groups[members.value().value(0).toString()] = {members.value().value(1).toInt(),
                                                       members.value().value(2).toString()};
    {
        const QMutexLocker locked(&m_shared);
        m_groups = std::move(groups);
    }
    for (const auto& [account, group] : m_groups) {
        if (!m_listened.contains(group.first)) {
            if (const Result<QSqlQuery> listening =
                    m_connection->run(QStringLiteral("LISTEN ") + channelOf(group.first));
                !listening.ok()) {
                lost(listening.error());
                return;
            }
            m_listened.insert(group.first);
        }
    }
    {
        const QMutexLocker locked(&m_shared);
        m_problem.clear();
    }
    if (m_reached != true) {
        m_reached = true;
        emit reachedChanged(true, {});
    }
    for (const auto& [account, group] : m_groups) {
        copyFor(account);
        if (!m_connection)
            return;
    }
    {
        const QMutexLocker locked(&m_shared);
        m_lastCaughtUp = QDateTime::currentDateTimeUtc();
    }
    emit caughtUp();
}

void CentralFollower::announced(const QString& channel)
{
    // Several announcements may come at once, and a copy of the first may have lost the server.
    if (!m_connection)
        return;
    for (const auto& [account, group] : m_groups) {
        if (channelOf(group.first) == channel) {
            copyFor(account);
            if (!m_connection)
                return;
        }
    }
}

void CentralFollower::copyFor(const QString& account)
{
    const std::optional<DataFolder> rules = m_rulesOf(account);
    if (!rules)
        return;
    const QString& group = m_groups.at(account).second;
    QSettings versions(m_versions, QSettings::IniFormat);
    // A copy of another group starts again from nothing.
    const bool sameGroup = versions.value(account + QStringLiteral("/group")).toString() == group;
    const qint64 held = sameGroup ? versions.value(account + QStringLiteral("/version")).toLongLong() : 0;
    const Result<qint64> copied = copyGroup(*m_connection, group, held, *rules);
    if (!copied.ok()) {
        // The server gone, or the copy refused: either way the next try starts from a fresh
        // connection, and the account keeps its last copy meanwhile.
        lost(copied.error());
        return;
    }
    if (copied.value() == held && sameGroup)
        return;
    versions.setValue(account + QStringLiteral("/group"), group);
    versions.setValue(account + QStringLiteral("/version"), copied.value());
    versions.sync();
    emit rulesCopied(account);
}
