// SPDX-License-Identifier: GPL-3.0-or-later
#include "tray_menu.h"

#include "desktop.h"

#include <QThread>

namespace tray {

void clickIcon(const QString& program, const QStringList& clicks)
{
    const QString icon = desktop::trayIconOf(program);
    desktop::run(QStringLiteral("xdotool"),
                 QStringList{QStringLiteral("mousemove"), QStringLiteral("--window"), icon,
                             QStringLiteral("8"), QStringLiteral("8")} +
                     clicks);
}

bool clickIconUntil(const QString& program, const QStringList& clicks, const std::function<bool()>& happened)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        clickIcon(program, clicks);
        if (desktop::waitFor(happened, 10000))
            return true;
    }
    return false;
}

void pointAwayFromIcon()
{
    desktop::run(QStringLiteral("xdotool"),
                 {QStringLiteral("mousemove"), QStringLiteral("640"), QStringLiteral("600")});
}

void pointAtIcon(const QString& program)
{
    // A pointer that jumps onto the icon in one move shows no tip once a menu of the icon has been
    // open: a hand moves on over it, and the tip comes.
    const QString icon = desktop::trayIconOf(program);
    for (const char* at : {"6", "8", "10"}) {
        desktop::run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--window"),
                                                 icon, QString::fromLatin1(at), QString::fromLatin1(at)});
        QThread::msleep(100);
    }
}

namespace {

// Opens the menu, chooses the item `upPresses` up from its start (the keys wrap round to its end and
// pass over what is greyed or a separator), and gives the focus to the window titled `title`
// that opens: its id, or an empty text. A menu shown before it took the keyboard lets keys typed
// meanwhile go by: on a loaded machine that happens, and the menu is closed and opened again, as
// a person does whose click did nothing.
QString chooseFromTheEnd(const QString& program, int upPresses, const QString& title)
{
    QStringList keys;
    for (int i = 0; i < upPresses; ++i)
        keys << QStringLiteral("Up");
    keys << QStringLiteral("Return");
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (!clickIconUntil(program, {QStringLiteral("click"), QStringLiteral("3")},
                            [&] { return !desktop::visibleWindowsOfProgram(program).isEmpty(); }))
            return {};
        QThread::msleep(300);
        desktop::pressKeys(keys);
        QStringList dialog;
        desktop::waitFor([&] { return !(dialog = desktop::windowsNamed(title)).isEmpty(); }, 5000);
        if (!dialog.isEmpty()) {
            desktop::run(QStringLiteral("xdotool"),
                         {QStringLiteral("windowactivate"), QStringLiteral("--sync"), dialog.first()});
            return dialog.first();
        }
        desktop::pressKeys({QStringLiteral("Escape")});
        desktop::waitFor([&] { return desktop::visibleWindowsOfProgram(program).isEmpty(); }, 3000);
    }
    return {};
}

} // namespace

QString openTheLock(const QString& program)
{
    return chooseFromTheEnd(program, 3, QStringLiteral("^Quit - Setting$"));
}

QString openAskForTime(const QString& program)
{
    return chooseFromTheEnd(program, 4, QStringLiteral("^Sentrel - Ask for more time$"));
}

void typeCodeAndPress(const QString& code, int tabsToButton)
{
    desktop::run(QStringLiteral("xdotool"),
                 {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), code});
    QStringList keys;
    for (int i = 0; i < tabsToButton; ++i)
        keys << QStringLiteral("Tab");
    desktop::pressKeys(keys << QStringLiteral("space"));
}

} // namespace tray
