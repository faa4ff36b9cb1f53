// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui_fixture.h"
#include "qt_printers.h"

#include <QAction>
#include <QEventLoop>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QSlider>
#include <QTest>
#include <QTimer>

namespace {

// Monday 14 December 2026.
QDateTime monday(int hour, int minute, int second)
{
    return QDateTime(QDate(2026, 12, 14), QTime(hour, minute, second));
}

class ConnectionClockTest : public GuiFixture {
protected:
    std::unique_ptr<Form1> form()
    {
        auto loaded = loadedMainWindow();
        // The test drives every tick itself.
        for (const char* name : {"Timer1", "Timer2", "Timer3"})
            named<QTimer>(*loaded, name)->stop();
        named<QTimer>(*loaded, "Timer3")->start(100000);
        return loaded;
    }

    void tickAt(Form1& window, const QDateTime& moment, const char* timer)
    {
        clock.set(moment);
        tick(named<QTimer>(window, timer));
    }
};

TEST_F(ConnectionClockTest, ThePlanTickShowsTheMomentAndFollowsThePlanToTheSecond)
{
    data.writeFile(QStringLiteral("plan.don"), "2-08:00:00 - 12:00:00;\r\n");
    const auto window = form();
    struct Case {
        QDateTime now;
        int outOfPlan;
    };
    for (const Case& c : {Case{monday(8, 0, 0), 1}, Case{monday(8, 0, 1), 0}, Case{monday(12, 0, 0), 1}}) {
        tickAt(*window, c.now, "Timer2");
        EXPECT_EQ(lastSession().outOfPlan(), std::optional<int>(c.outOfPlan))
            << c.now.toString().toStdString();
    }
    EXPECT_EQ(named<QLabel>(*window, "Label2")->text(), QStringLiteral("14/12/26 12:00:00"));
    EXPECT_EQ(named<QLabel>(*window, "jour")->text(), QLocale::system().dayName(1));
}

TEST_F(ConnectionClockTest, ASavedPlanAppliesOnlyOnceItIsLoaded)
{
    const auto window = form();
    tickAt(*window, monday(10, 0, 0), "Timer2");
    EXPECT_EQ(lastSession().outOfPlan(), std::optional<int>(0)); // the delivered plan allows every day
    data.writeFile(QStringLiteral("plan.don"), "3-01:00:00 - 00:00:00;\r\n");
    tickAt(*window, monday(10, 0, 1), "Timer2");
    EXPECT_EQ(lastSession().outOfPlan(), std::optional<int>(0));
    named<QAction>(*window, "m_charger_plan")->trigger();
    EXPECT_EQ(lastSession().planText(), QStringLiteral("3-01:00:00 - 00:00:00\r\n\r\n\r\n"));
    tickAt(*window, monday(10, 0, 2), "Timer2");
    EXPECT_EQ(lastSession().outOfPlan(), std::optional<int>(1));
}

TEST_F(ConnectionClockTest, TheBarCountsMinutesFromTheConnectionStartAndRefusesOddValues)
{
    const auto window = form();
    const QProgressBar* bar = named<QProgressBar>(*window, "ProgressBar1");
    tickAt(*window, monday(10, 0, 59), "Timer2");
    EXPECT_EQ(bar->value(), 0); // no start yet
    tickAt(*window, monday(10, 0, 59), "Timer1");
    EXPECT_EQ(named<QLabel>(*window, "Label1")->text(), QStringLiteral("14/12/26 10:00:59"));
    tickAt(*window, monday(10, 1, 0), "Timer2");
    EXPECT_EQ(bar->value(), 1);
    tickAt(*window, monday(9, 0, 0), "Timer2"); // the clock was set back
    EXPECT_EQ(bar->value(), 1);
    tickAt(*window, monday(10, 0, 59).addDays(1).addSecs(1), "Timer2");
    EXPECT_EQ(bar->value(), 1441);
    tickAt(*window, monday(10, 0, 59).addDays(2), "Timer2");
    EXPECT_EQ(bar->value(), 1441); // past the bar's end
}

// Whatever opens a box while the plan tick lets events run, the later ticks go on doing their
// work while it stays open: a child could otherwise stop the plan, the limit and the program
// closer by leaving it open.
TEST_F(ConnectionClockTest, ABoxOpenedWhileThePlanTickLetsEventsRunDoesNotStallTheLaterTicks)
{
    data.writeFile(QStringLiteral("programme.don"), "Solitaire\n\r\r\n");
    const auto window = loadedMainWindow();
    desktop.title = QStringLiteral("Solitaire");
    int closedWhileOpen = -1;
    QMetaObject::invokeMethod(
        window.get(),
        [&] {
            // Stands for a modal box: an event loop of its own, left open for a while.
            QEventLoop box;
            QTimer::singleShot(1000, &box, &QEventLoop::quit);
            box.exec();
            closedWhileOpen = desktop.keystrokes;
        },
        Qt::QueuedConnection);
    tick(named<QTimer>(*window, "Timer2"));
    EXPECT_GT(closedWhileOpen, 0);
}

TEST_F(ConnectionClockTest, TheLimitSliderFollowsTheReglageItem)
{
    const auto window = form();
    QAction* reglage = named<QAction>(*window, "m_reglage");
    auto* slider2 = named<QSlider>(*window, "Slider2");
    const QTimer* timer1 = named<QTimer>(*window, "Timer1");
    lastSession().stopConnectionClock(); // the first page fixed the start
    ASSERT_TRUE(lastSession().settingsLock().unlock(QString::fromLatin1(kCode), clock.now()));
    reglage->trigger();
    EXPECT_TRUE(slider2->isEnabled());
    EXPECT_TRUE(timer1->isActive());
    slider2->setValue(90);
    EXPECT_EQ(lastSession().timeLimit(), 90);
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(slider2, &move);
    EXPECT_EQ(slider2->toolTip(), QStringLiteral(" 90 min"));

    lastSession().stopConnectionClock();
    EXPECT_FALSE(timer1->isActive());
    reglage->trigger();
    EXPECT_FALSE(slider2->isEnabled());
    EXPECT_FALSE(timer1->isActive());
    EXPECT_EQ(lastSession().timeLimit(), 90);
}

TEST_F(ConnectionClockTest, ARightPressOnTheStartLabelFixesTheStart)
{
    const auto window = form();
    QTimer* timer1 = named<QTimer>(*window, "Timer1");
    auto* label1 = named<QLabel>(*window, "Label1");
    timer1->start();
    QTest::mousePress(label1, Qt::LeftButton);
    EXPECT_TRUE(timer1->isActive());
    QTest::mousePress(label1, Qt::RightButton);
    EXPECT_FALSE(timer1->isActive());
    EXPECT_FALSE(lastSession().connectionClockRunning());
}

TEST_F(ConnectionClockTest, TheDurationIsShownOnARightPressOfLabel2OrAClickOfLabel3)
{
    const auto window = form();
    auto* label2 = named<QLabel>(*window, "Label2");
    auto* label3 = named<QLabel>(*window, "Label3");
    tickAt(*window, monday(10, 0, 30), "Timer1");
    tickAt(*window, monday(12, 5, 0), "Timer2");
    const QString separator = QLocale::system().decimalPoint();

    QTest::mousePress(label2, Qt::LeftButton);
    EXPECT_TRUE(dialogs.shown().isEmpty());
    QTest::mousePress(label2, Qt::RightButton);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].text,
              QStringLiteral("Durée de la connexion =  2 H et 5%1 min").arg(separator));
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("Calcul..."));
    EXPECT_EQ(label3->text(), QStringLiteral(" 2 H et  5 min"));

    tickAt(*window, monday(10, 59, 0), "Timer2");
    QTest::mouseClick(label3, Qt::LeftButton);
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown()[1].text,
              QStringLiteral("Durée de la connexion =  0 H et 59%1 min").arg(separator));
    EXPECT_EQ(label3->text(), QStringLiteral(" 0 H et  59 min"));
}

} // namespace
