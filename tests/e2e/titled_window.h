// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "desktop.h"

#include <QProcess>
#include <QRegularExpression>

// A small real X program whose window carries the given title, brought to the foreground.
class TitledWindow {
public:
    explicit TitledWindow(const QString& title)
    {
        m_process.start(QStringLiteral("xmessage"),
                        {QStringLiteral("-title"), title, QStringLiteral("-center"),
                         QStringLiteral("A window of a program")});
        const QString pattern = QLatin1Char('^') + QRegularExpression::escape(title) + QLatin1Char('$');
        QStringList ids;
        desktop::waitFor([&] { return !(ids = desktop::windowsNamed(pattern)).isEmpty(); }, 10000);
        if (!ids.isEmpty())
            desktop::run(QStringLiteral("xdotool"),
                         {QStringLiteral("windowactivate"), QStringLiteral("--sync"), ids.first()});
    }
    ~TitledWindow()
    {
        m_process.kill();
        m_process.waitForFinished();
    }

    bool closedWithin(int milliseconds) { return m_process.waitForFinished(milliseconds); }
    bool open() const { return m_process.state() == QProcess::Running; }

private:
    QProcess m_process;
};
