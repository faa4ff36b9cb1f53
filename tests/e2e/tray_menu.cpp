// SPDX-License-Identifier: GPL-3.0-or-later
#include "tray_menu.h"

#include "desktop.h"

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

QString openTheLock(const QString& program)
{
    if (!clickIconUntil(program, {QStringLiteral("click"), QStringLiteral("3")},
                        [&] { return !desktop::visibleWindowsOfProgram(program).isEmpty(); }))
        return {};
    desktop::pressKeys(
        {QStringLiteral("Up"), QStringLiteral("Up"), QStringLiteral("Up"), QStringLiteral("Return")});
    QStringList dialog;
    desktop::waitFor(
        [&] { return !(dialog = desktop::windowsNamed(QStringLiteral("^Quit - Setting$"))).isEmpty(); },
        5000);
    if (!dialog.isEmpty())
        desktop::run(QStringLiteral("xdotool"),
                     {QStringLiteral("windowactivate"), QStringLiteral("--sync"), dialog.first()});
    return dialog.value(0);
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
