// The main window's plan tick, connection clock and time limit.

#include "blocker/prohibited_window_closer.h"
#include "core/clock.h"
#include "planning/connection_time.h"
#include "planning/plan_check.h"
#include "planning/plan_file.h"
#include "shell/dialogs.h"
#include "shell/main_window.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QProgressBar>
#include <QSlider>
#include <QTimer>

namespace {

QDateTime toTheSecond(const QDateTime& moment)
{
    return moment.addMSecs(-moment.time().msec());
}

} // namespace

void Form1::Timer1_Timer()
{
    m_connectionStart = toTheSecond(m_services.clock.now());
    Label1->setText(clockText(*m_connectionStart));
}

void Form1::Timer2_Timer()
{
    // Letting pending events run may start this tick again; the tick already running finishes
    // the work.
    if (m_inPlanTick)
        return;
    m_inPlanTick = true;
    QCoreApplication::processEvents();

    const QDateTime now = toTheSecond(m_services.clock.now());
    m_currentMoment = now;
    Label2->setText(clockText(now));
    jour->setText(QLocale::system().dayName(now.date().dayOfWeek(), QLocale::LongFormat));

    if (m_connectionStart) {
        const qint64 elapsed = minuteBoundaries(*m_connectionStart, now);
        if (elapsed >= ProgressBar1->minimum() && elapsed <= ProgressBar1->maximum())
            ProgressBar1->setValue(static_cast<int>(elapsed));
    }

    if (Timer3->isActive())
        CloseProhibitedWindow(m_services.desktop, Text2);

    gOutOfPlan = outOfPlan(gPlan, now);
    m_inPlanTick = false;
}

void Form1::m_charger_plan_Click()
{
    gPlan = loadPlan(m_services.folder.planFile());
    Text4 = planLines(gPlan);
}

void Form1::m_reglage_Click()
{
    // The item ticks itself when chosen; its new tick says what to do.
    if (m_reglage->isChecked()) {
        Slider2->setEnabled(true);
        Timer1->start();
    } else {
        Slider2->setEnabled(false);
    }
}

void Form1::Slider2_Change()
{
    gTimeLimit = static_cast<qint16>(Slider2->value());
}

void Form1::showConnectionDuration()
{
    if (m_connectionStart && m_currentMoment)
        Label3->setText(QString::number(minuteBoundaries(*m_connectionStart, *m_currentMoment)));
    const DurationTexts texts =
        durationTexts(leadingNumber(Label3->text()), QLocale::system().decimalPoint().front());
    m_services.dialogs.show(
        {texts.message, QStringLiteral("Calcul..."), Dialogs::Icon::None, Dialogs::Buttons::Ok}, this);
    Label3->setText(texts.caption);
}

bool Form1::eventFilter(QObject* watched, QEvent* event)
{
    const auto* mouse = dynamic_cast<QMouseEvent*>(event);
    if (watched == Slider2 && event->type() == QEvent::MouseMove) {
        Slider2->setToolTip(signedText(Slider2->value()) + QStringLiteral(" min"));
    } else if (mouse && event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::RightButton) {
        if (watched == Label1)
            Timer1->stop();
        else if (watched == Label2)
            showConnectionDuration();
    } else if (mouse && event->type() == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton &&
               watched == Label3 && Label3->rect().contains(mouse->position().toPoint())) {
        showConnectionDuration();
    }
    return QMainWindow::eventFilter(watched, event);
}
