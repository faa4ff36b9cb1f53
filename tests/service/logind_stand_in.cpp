// SPDX-License-Identifier: GPL-3.0-or-later
// A stand-in for systemd-logind on the test's system bus: the sessions named on the command line
// (ID:UID:TYPE:active|idle, and ":locked" or ":idle-hint" after it for a session in front that its
// desktop says is locked or unused), the calls the service makes of logind, and a line on the standard
// output for every ListSessions, Lock and Terminate, so that the test sees what the service asked. A
// terminated session is gone, and a line on the standard input, described as on the command line, logs one
// more in; "lock ID" and "unlock ID" there move a session behind its lock screen and back, "away ID" takes
// it from the front of its screen (another session switched to). Each change is signalled as logind
// signals it.
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVirtualObject>
#include <QSocketNotifier>

#include <cstdio>
#include <functional>
#include <unistd.h>

namespace {

const QString kManagerPath = QStringLiteral("/org/freedesktop/login1");
const QString kSessionPath = QStringLiteral("/org/freedesktop/login1/session/");

struct ListedSession {
    QString id;
    uint uid = 0;
    QString user;
    QString seat;
    QDBusObjectPath path;
    QString type;
    bool active = false;
    bool idleHint = false;
    bool lockedHint = false;
};

} // namespace

Q_DECLARE_METATYPE(ListedSession)

namespace {

QDBusArgument& operator<<(QDBusArgument& argument, const ListedSession& session)
{
    argument.beginStructure();
    argument << session.id << session.uid << session.user << session.seat << session.path;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, ListedSession& session)
{
    argument.beginStructure();
    argument >> session.id >> session.uid >> session.user >> session.seat >> session.path;
    argument.endStructure();
    return argument;
}

class Logind final : public QDBusVirtualObject {
public:
    explicit Logind(QList<ListedSession> sessions)
        : m_sessions(std::move(sessions))
    {
    }

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        connection.send(answer(message));
        return true;
    }

    void logIn(const ListedSession& session)
    {
        m_sessions << session;
        signalManager(QStringLiteral("SessionNew"), session);
    }

    void setLocked(const QString& id, bool locked)
    {
        change(id, QStringLiteral("LockedHint"), locked,
               [locked](ListedSession& session) { session.lockedHint = locked; });
    }

    void sendAway(const QString& id)
    {
        change(id, QStringLiteral("Active"), false, [](ListedSession& session) { session.active = false; });
    }

private:
    QDBusMessage answer(const QDBusMessage& message)
    {
        if (message.path() == kManagerPath && message.member() == QLatin1String("ListSessions")) {
            std::printf("ListSessions\n");
            std::fflush(stdout);
            return message.createReply(QVariant::fromValue(m_sessions));
        }
        const ListedSession* session = find(message);
        if (!session)
            return message.createErrorReply(QStringLiteral("org.freedesktop.login1.NoSuchSession"),
                                            QStringLiteral("No such session"));
        if (message.member() == QLatin1String("GetSession"))
            return message.createReply(QVariant::fromValue(session->path));
        if (message.member() == QLatin1String("GetAll")) {
            return message.createReply(QVariantMap{{QStringLiteral("Type"), session->type},
                                                   {QStringLiteral("Active"), session->active},
                                                   {QStringLiteral("IdleHint"), session->idleHint},
                                                   {QStringLiteral("LockedHint"), session->lockedHint}});
        }
        if (message.member() == QLatin1String("Lock") || message.member() == QLatin1String("Terminate")) {
            std::printf("%s %s\n", qUtf8Printable(message.member()), qUtf8Printable(session->id));
            std::fflush(stdout);
            if (message.member() == QLatin1String("Terminate")) {
                const ListedSession ended = *session;
                m_sessions.removeIf([&](const ListedSession& listed) { return listed.id == ended.id; });
                signalManager(QStringLiteral("SessionRemoved"), ended);
            }
            return message.createReply();
        }
        return message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"),
                                        message.member());
    }

    void change(const QString& id, const QString& property, bool value,
                const std::function<void(ListedSession&)>& set)
    {
        for (ListedSession& session : m_sessions) {
            if (session.id != id)
                continue;
            set(session);
            QDBusMessage changed = QDBusMessage::createSignal(
                session.path.path(), QStringLiteral("org.freedesktop.DBus.Properties"),
                QStringLiteral("PropertiesChanged"));
            changed << QStringLiteral("org.freedesktop.login1.Session") << QVariantMap{{property, value}}
                    << QStringList();
            QDBusConnection::systemBus().send(changed);
        }
    }

    static void signalManager(const QString& name, const ListedSession& session)
    {
        QDBusMessage signal =
            QDBusMessage::createSignal(kManagerPath, QStringLiteral("org.freedesktop.login1.Manager"), name);
        signal << session.id << QVariant::fromValue(session.path);
        QDBusConnection::systemBus().send(signal);
    }

    const ListedSession* find(const QDBusMessage& message) const
    {
        const QString id = message.path() == kManagerPath ? message.arguments().value(0).toString()
                                                          : message.path().mid(kSessionPath.size());
        for (const ListedSession& session : m_sessions) {
            if (session.id == id)
                return &session;
        }
        return nullptr;
    }

    QList<ListedSession> m_sessions;
};

ListedSession describedSession(const QString& described)
{
    const QStringList fields = described.split(QLatin1Char(':'));
    ListedSession session;
    session.id = fields.value(0);
    session.uid = fields.value(1).toUInt();
    session.seat = QStringLiteral("seat0");
    session.path = QDBusObjectPath(kSessionPath + session.id);
    session.type = fields.value(2);
    session.active = fields.value(3) == QLatin1String("active");
    session.idleHint = fields.value(4) == QLatin1String("idle-hint");
    session.lockedHint = fields.value(4) == QLatin1String("locked");
    return session;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    qDBusRegisterMetaType<ListedSession>();
    qDBusRegisterMetaType<QList<ListedSession>>();
    QList<ListedSession> sessions;
    for (const QString& described : QCoreApplication::arguments().mid(1))
        sessions << describedSession(described);
    Logind logind(sessions);
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char line[256];
        const ssize_t read = ::read(STDIN_FILENO, line, sizeof line - 1);
        if (read <= 0) {
            input.setEnabled(false);
            return;
        }
        for (const QString& described :
             QString::fromUtf8(line, read).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QStringList words = described.split(QLatin1Char(' '));
            if (words.size() == 2 &&
                (words[0] == QLatin1String("lock") || words[0] == QLatin1String("unlock")))
                logind.setLocked(words[1], words[0] == QLatin1String("lock"));
            else if (words.size() == 2 && words[0] == QLatin1String("away"))
                logind.sendAway(words[1]);
            else
                logind.logIn(describedSession(described));
        }
    });
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.registerVirtualObject(kManagerPath, &logind, QDBusConnection::SubPath) ||
        !bus.registerService(QStringLiteral("org.freedesktop.login1"))) {
        std::fprintf(stderr, "cannot stand in for logind: %s\n", qUtf8Printable(bus.lastError().message()));
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}
