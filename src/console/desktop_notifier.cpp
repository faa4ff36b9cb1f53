// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/desktop_notifier.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
// The one call the window waits for, and only the first time a server answers it.
constexpr int kCapabilitiesTimeoutMs = 2000;
// A notice for a parent's answer stays until they give it.
constexpr int kUntilClosed = 0;

} // namespace

DesktopNotifier::DesktopNotifier(const QDBusConnection& session, const QString& applicationName)
    : m_session(session)
    , m_applicationName(applicationName)
{
    m_session.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                      SLOT(takeAction(uint, QString)));
    m_session.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                      SLOT(forget(uint, uint)));
}

bool DesktopNotifier::showsMarkup()
{
    if (!m_showsMarkup) {
        const QDBusMessage reply = m_session.call(
            QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("GetCapabilities")),
            QDBus::Block, kCapabilitiesTimeoutMs);
        // Unknown until a server answers, and asked again next time; meanwhile a body is taken as
        // markup, as a reason shown escaped is only less pretty than one read as markup.
        if (reply.type() != QDBusMessage::ReplyMessage)
            return true;
        m_showsMarkup = reply.arguments().value(0).toStringList().contains(QStringLiteral("body-markup"));
    }
    return *m_showsMarkup;
}

void DesktopNotifier::show(const Notice& notice, std::function<void(const QString& key)> chosen)
{
    QStringList actions;
    for (const NoticeAction& action : notice.actions)
        actions << action.key << action.label;
    // A child's reason is the child's text: it must read as typed, never as markup.
    const QString body = showsMarkup() ? notice.body.toHtmlEscaped() : notice.body;
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    call << m_applicationName << uint(0) << QString() << notice.summary << body << actions << QVariantMap()
         << (notice.actions.isEmpty() ? -1 : kUntilClosed);
    auto* watcher = new QDBusPendingCallWatcher(m_session.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, offersChoices = !notice.actions.isEmpty(),
             chosen = std::move(chosen)](QDBusPendingCallWatcher* done) {
                done->deleteLater();
                const QDBusPendingReply<uint> reply = *done;
                if (reply.isError())
                    emit unshown(reply.error().message());
                else if (offersChoices)
                    m_choices[reply.value()] = chosen;
            });
}

void DesktopNotifier::takeAction(uint id, const QString& key)
{
    // A notice answers once, even where the server leaves it up after a click.
    auto answered = m_choices.extract(id);
    if (!answered.empty())
        answered.mapped()(key);
}

void DesktopNotifier::forget(uint id, uint /*reason*/)
{
    m_choices.erase(id);
}
