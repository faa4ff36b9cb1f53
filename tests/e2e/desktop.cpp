// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

namespace desktop {

QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

bool waitFor(const std::function<bool()>& condition, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QThread::msleep(100);
    }
    return true;
}

QStringList windowsNamed(const QString& title)
{
    return run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--name"), title})
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void typeInto(const QString& window, const QStringList& keystrokes)
{
    run(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
    for (const QString& keystroke : keystrokes) {
        // Named keys go as keys, everything else as text.
        if (keystroke == QLatin1String("Tab") || keystroke == QLatin1String("Return"))
            run(QStringLiteral("xdotool"), {QStringLiteral("key"), keystroke});
        else
            run(QStringLiteral("xdotool"),
                {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), keystroke});
    }
}

WindowState stateOf(const QString& window)
{
    const QString info = run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window});
    const auto number = [&](const QString& label) {
        return QRegularExpression(label + QStringLiteral(":\\s+(\\d+)")).match(info).captured(1).toInt();
    };
    return {info.contains(QLatin1String("Map State: IsViewable")), number(QStringLiteral("Width")),
            number(QStringLiteral("Height"))};
}

QStringList visibleWindowsOfProgram(const QString& program)
{
    QStringList visible;
    const QStringList windows =
        run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--classname"), program})
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& window : windows) {
        const WindowState state = stateOf(window);
        if (state.viewable && state.width > 64 && state.height > 64)
            visible << window;
    }
    return visible;
}

namespace {

// The lines of an `xwininfo -tree` listing that show windows of the program (by their class),
// trimmed, so each starts with the window's id.
QStringList linesOfProgram(const QString& tree, const QString& program)
{
    QStringList lines;
    for (const QString& line : tree.split(QLatin1Char('\n'))) {
        if (line.contains(QStringLiteral("(\"%1\"").arg(program)))
            lines << line.trimmed();
    }
    return lines;
}

} // namespace

QString trayIconOf(const QString& program)
{
    // The notification-area host holds the icons it shows as windows of its own tree.
    const QStringList hosts =
        run(QStringLiteral("xdotool"),
            {QStringLiteral("search"), QStringLiteral("--class"), QStringLiteral("trayer")})
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& host : hosts) {
        const QStringList icons = linesOfProgram(
            run(QStringLiteral("xwininfo"), {QStringLiteral("-tree"), QStringLiteral("-id"), host}), program);
        if (!icons.isEmpty())
            return icons.first().section(QLatin1Char(' '), 0, 0);
    }
    return {};
}

bool hasTrayIcon(const QString& program)
{
    return !trayIconOf(program).isEmpty();
}

QString windowsOfProgram(const QString& program)
{
    return linesOfProgram(run(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")}),
                          program)
               .join(QLatin1Char('\n')) +
           QLatin1Char('\n');
}

void pressKeys(const QStringList& keys)
{
    for (const QString& key : keys) {
        run(QStringLiteral("xdotool"), {QStringLiteral("key"), key});
        QThread::msleep(150);
    }
}

} // namespace desktop
