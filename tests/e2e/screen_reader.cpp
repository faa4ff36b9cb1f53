// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen_reader.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

namespace {

// The account owns its session bus; the reader, as root, may join it too.
const char* const kSessionConfiguration =
    R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=%1</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="root"/>
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

const QString kA11yService = QStringLiteral("org.a11y.Bus");
const QString kAccessible = QStringLiteral("org.a11y.atspi.Accessible");
const QString kRoot = QStringLiteral("/org/a11y/atspi/accessible/root");
// Bits of at-spi's state set.
constexpr int kEnabled = 8;
constexpr int kShowing = 25;

QVariant property(const QDBusConnection& bus, const QString& service, const QString& path,
                  const QString& interface, const QString& name)
{
    QDBusMessage get = QDBusMessage::createMethodCall(
        service, path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << interface << name;
    const QDBusReply<QDBusVariant> reply = bus.call(get, QDBus::Block, 5000);
    return reply.isValid() ? reply.value().variant() : QVariant();
}

QDBusMessage call(const QDBusConnection& bus, const QString& service, const QString& path,
                  const QString& method, const QVariantList& arguments = {},
                  const QString& interface = kAccessible)
{
    QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
    message.setArguments(arguments);
    return bus.call(message, QDBus::Block, 5000);
}

// The first value of an answer, when the call was answered.
QVariant answerOf(const QDBusMessage& reply)
{
    return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()
               ? reply.arguments().constFirst()
               : QVariant();
}

void stop(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(10000))
        process.kill();
    process.waitForFinished();
}

} // namespace

ScreenReader::ScreenReader(const QString& folder, Start start)
    : m_start(std::move(start))
{
    const QString configuration = folder + QStringLiteral("/session-bus.conf");
    QFile file(configuration);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(
        QString::fromUtf8(kSessionConfiguration).arg(folder + QStringLiteral("/session_bus")).toUtf8());
    file.close();
    m_start(m_sessionBus, QStringLiteral("dbus-daemon"),
            {QStringLiteral("--config-file=") + configuration, QStringLiteral("--nofork"),
             QStringLiteral("--print-address")},
            {});
    if (!m_sessionBus.waitForReadyRead(10000))
        return;
    m_sessionAddress = QString::fromUtf8(m_sessionBus.readLine()).trimmed();

    // With no display the launcher leaves the screen's root window alone: an address it put there
    // would outlive this reader for every later program on the display.
    QProcessEnvironment launcherEnvironment = sessionEnvironment();
    launcherEnvironment.insert(QStringLiteral("DISPLAY"), QString());
    m_start(m_launcher, QStringLiteral("/usr/libexec/at-spi-bus-launcher"),
            {QStringLiteral("--launch-immediately"), QStringLiteral("--a11y=1")}, launcherEnvironment);
    const QDBusConnection session =
        QDBusConnection::connectToBus(m_sessionAddress, QStringLiteral("screen-reader-session"));
    QString address;
    QElapsedTimer waited;
    waited.start();
    while (session.isConnected() && address.isEmpty() && waited.elapsed() < 20000) {
        const QDBusReply<QString> reply =
            session.call(QDBusMessage::createMethodCall(kA11yService, QStringLiteral("/org/a11y/bus"),
                                                        kA11yService, QStringLiteral("GetAddress")),
                         QDBus::Block, 5000);
        if (reply.isValid())
            address = reply.value();
        else
            QThread::msleep(100);
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("screen-reader-session"));
    if (!address.isEmpty())
        m_accessibility = QDBusConnection::connectToBus(address, QStringLiteral("screen-reader"));
}

ScreenReader::~ScreenReader()
{
    QDBusConnection::disconnectFromBus(QStringLiteral("screen-reader"));
    // The launcher takes the accessibility bus down with it, and the registry goes with the bus.
    stop(m_launcher);
    stop(m_sessionBus);
}

QProcessEnvironment ScreenReader::sessionEnvironment() const
{
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_sessionAddress);
    return environment;
}

QString ScreenReader::applicationOf(qint64 pid) const
{
    QDBusConnectionInterface* bus = m_accessibility.interface();
    if (!bus)
        return {};
    const QDBusReply<QStringList> names = bus->registeredServiceNames();
    for (const QString& name : names.value()) {
        if (name.startsWith(QLatin1Char(':')) && bus->servicePid(name).value() == pid)
            return name;
    }
    return {};
}

QList<ScreenReader::Node> ScreenReader::childrenOf(const Node& node) const
{
    QList<Node> children;
    const QDBusMessage reply = call(m_accessibility, node.service, node.path, QStringLiteral("GetChildren"));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return children;
    const QDBusArgument list = reply.arguments().constFirst().value<QDBusArgument>();
    list.beginArray();
    while (!list.atEnd()) {
        Node child;
        QDBusObjectPath path;
        list.beginStructure();
        list >> child.service >> path;
        list.endStructure();
        child.path = path.path();
        children << child;
    }
    list.endArray();
    return children;
}

ScreenReader::Accessible ScreenReader::read(const Node& node) const
{
    Accessible accessible;
    accessible.service = node.service;
    accessible.path = node.path;
    const QDBusMessage role = call(m_accessibility, node.service, node.path, QStringLiteral("GetRoleName"));
    if (role.type() == QDBusMessage::ReplyMessage && !role.arguments().isEmpty())
        accessible.role = role.arguments().constFirst().toString();
    accessible.name =
        property(m_accessibility, node.service, node.path, kAccessible, QStringLiteral("Name")).toString();
    accessible.description =
        property(m_accessibility, node.service, node.path, kAccessible, QStringLiteral("Description"))
            .toString();
    const QDBusMessage state = call(m_accessibility, node.service, node.path, QStringLiteral("GetState"));
    if (state.type() == QDBusMessage::ReplyMessage && !state.arguments().isEmpty()) {
        QList<uint> bits;
        state.arguments().constFirst().value<QDBusArgument>() >> bits;
        accessible.showing = !bits.isEmpty() && (bits.constFirst() & (1u << kShowing)) != 0;
        accessible.enabled = !bits.isEmpty() && (bits.constFirst() & (1u << kEnabled)) != 0;
    }
    const QVariant value = property(m_accessibility, node.service, node.path,
                                    QStringLiteral("org.a11y.atspi.Value"), QStringLiteral("CurrentValue"));
    if (value.isValid())
        accessible.value = value.toDouble();
    return accessible;
}

QList<ScreenReader::Accessible>
ScreenReader::objectsOf(qint64 pid, const std::function<bool(const Accessible&)>& within) const
{
    QList<Accessible> found;
    const QString application = applicationOf(pid);
    if (application.isEmpty())
        return found;
    // Breadth first from the windows, so that a window comes before what it holds.
    QList<Node> windows = childrenOf({application, kRoot});
    QList<Node> next;
    for (const Node& window : std::as_const(windows)) {
        const Accessible read = this->read(window);
        if (within && !within(read))
            continue;
        found << read;
        next << childrenOf(window);
    }
    while (!next.isEmpty()) {
        const Node node = next.takeFirst();
        found << read(node);
        next << childrenOf(node);
    }
    return found;
}

std::optional<ScreenReader::Accessible>
ScreenReader::find(qint64 pid, const std::function<bool(const Accessible&)>& wanted,
                   const std::function<bool(const Accessible&)>& within) const
{
    for (const Accessible& accessible : objectsOf(pid, within)) {
        if (wanted(accessible))
            return accessible;
    }
    return std::nullopt;
}

bool ScreenReader::act(const Accessible& on, const QString& action) const
{
    const QString actions = QStringLiteral("org.a11y.atspi.Action");
    const QDBusMessage listed =
        call(m_accessibility, on.service, on.path, QStringLiteral("GetActions"), {}, actions);
    const QVariant names = answerOf(listed);
    if (!names.isValid())
        return false;
    // Each action is its name, its description and its key.
    const QDBusArgument list = names.value<QDBusArgument>();
    int index = -1;
    list.beginArray();
    for (int at = 0; !list.atEnd(); ++at) {
        QString name;
        QString description;
        QString key;
        list.beginStructure();
        list >> name >> description >> key;
        list.endStructure();
        if (index < 0 && name == action)
            index = at;
    }
    list.endArray();
    return index >= 0 &&
           answerOf(call(m_accessibility, on.service, on.path, QStringLiteral("DoAction"), {index}, actions))
               .toBool();
}

bool ScreenReader::setText(const Accessible& on, const QString& text) const
{
    return answerOf(call(m_accessibility, on.service, on.path, QStringLiteral("SetTextContents"), {text},
                         QStringLiteral("org.a11y.atspi.EditableText")))
        .toBool();
}

bool ScreenReader::setValue(const Accessible& on, double value) const
{
    QDBusMessage set = QDBusMessage::createMethodCall(
        on.service, on.path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"));
    set << QStringLiteral("org.a11y.atspi.Value") << QStringLiteral("CurrentValue")
        << QVariant::fromValue(QDBusVariant(value));
    return m_accessibility.call(set, QDBus::Block, 5000).type() == QDBusMessage::ReplyMessage;
}

bool ScreenReader::chooseRowOf(const Accessible& in) const
{
    const QVariant index =
        answerOf(call(m_accessibility, in.service, in.path, QStringLiteral("GetIndexInParent")));
    const QVariant parent =
        property(m_accessibility, in.service, in.path, kAccessible, QStringLiteral("Parent"));
    if (!index.isValid() || !parent.isValid())
        return false;
    QString service;
    QDBusObjectPath table;
    const QDBusArgument reference = parent.value<QDBusArgument>();
    reference.beginStructure();
    reference >> service >> table;
    reference.endStructure();
    const QString tables = QStringLiteral("org.a11y.atspi.Table");
    const QVariant row = answerOf(
        call(m_accessibility, service, table.path(), QStringLiteral("GetRowAtIndex"), {index}, tables));
    return row.isValid() && row.toInt() >= 0 &&
           answerOf(
               call(m_accessibility, service, table.path(), QStringLiteral("AddRowSelection"), {row}, tables))
               .toBool();
}
