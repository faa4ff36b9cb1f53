// SPDX-License-Identifier: GPL-3.0-or-later
// The time of an account the Sentrel service manages: the service counts it, and the window and
// the tray show what it says.
#include "core/clock.h"
#include "gui/ask_time_dialog.h"
#include "gui/dialogs.h"
#include "gui/main_window.h"
#include "gui/sys_tray.h"
#include "session/filter_session.h"
#include "session/rules_service.h"

#include <QAction>
#include <QInputDialog>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimer>

namespace {

// The limit is written once the slider rests this long: dragging it writes nothing meanwhile.
constexpr std::chrono::milliseconds kLimitSettles{600};

} // namespace

void Form1::followTheServicesTime(RulesService& service)
{
    m_menu.m_ask_time->setVisible(true);
    m_menu.m_give_time->setVisible(true);
    m_limitToWrite = new QTimer(this);
    m_limitToWrite->setObjectName(QStringLiteral("limitToWrite"));
    m_limitToWrite->setSingleShot(true);
    m_limitToWrite->setInterval(kLimitSettles);
    connect(m_limitToWrite, &QTimer::timeout, this, [this] {
        if (const Status written = m_session.changeRules(rule_change::SetDailyLimit{Slider2->value()});
            !written.ok())
            m_services.dialogs.show({written.error(), QString(), Dialogs::Icon::Warning});
    });
    service.followTime([this](const ServiceTime& time) { heardTime(time); });
}

void Form1::heardTime(const ServiceTime& time)
{
    const TimeNotices::News news = m_timeNotices.heard(time, m_session.plan(), m_services.clock.now());
    if (gSysTray)
        gSysTray->ChangeToolTip(news.tip);
    for (const QString& notice : news.notices)
        showNotice(notice);
    // The window shows the service's figures; a limit the parent is choosing stays as chosen.
    if (!Slider2->isSliderDown() && !m_limitToWrite->isActive()) {
        const QSignalBlocker quiet(Slider2);
        Slider2->setValue(time.limitToday);
    }
    ProgressBar1->setValue(time.minutesUsed);
    m_menu.m_ask_time->setEnabled(time.request != QLatin1String("waiting") && time.requestsLeft > 0);
}

void Form1::askForTime()
{
    RulesService* service = m_session.rulesService();
    if (!service)
        return;
    AskTimeDialog dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (const Status asked = service->askForTime(dialog.minutes(), dialog.reason()); !asked.ok()) {
        m_services.dialogs.show({asked.error(), QString(), Dialogs::Icon::Information});
        return;
    }
    m_timeNotices.asked();
    m_menu.m_ask_time->setEnabled(false);
    showNotice(QStringLiteral("Your request went to your parents."));
}

void Form1::giveTime()
{
    RulesService* service = m_session.rulesService();
    if (!service)
        return;
    bool chosen = false;
    const int minutes = QInputDialog::getInt(this, QStringLiteral("Sentrel - Give more time"),
                                             QStringLiteral("Minutes more today:"), 15, 1, 240, 5, &chosen);
    if (!chosen)
        return;
    const Result<int> given = service->giveTime(minutes);
    if (!given.ok()) {
        m_services.dialogs.show({given.error(), QString(), Dialogs::Icon::Warning});
        return;
    }
    showNotice(QStringLiteral("%1 minutes more today.").arg(minutes));
}
