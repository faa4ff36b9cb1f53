// SPDX-License-Identifier: GPL-3.0-or-later
// The parents' console's page of a child's reports, over a service of the test's own.
#include "console/reports_page.h"
#include "fake_parents_service.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChartView>
#include <QComboBox>
#include <QFile>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QLineSeries>
#include <QPieSeries>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QDate kToday = QDate::currentDate();

class ReportsPageTest : public testing::Test {
protected:
    ReportsPageTest()
    {
        ChildStatus anna{true, 12, 35, 90, true, true};
        anna.weekLimits = {60, 61, 62, 63, 64, 90, 120};
        service.statuses[QStringLiteral("anna")] = anna;
        service.statuses[QStringLiteral("ben")] = ChildStatus{};
        using Kind = UsageLine::Kind;
        service.usageLines[QStringLiteral("anna")] = {
            {Kind::Minutes, kToday.addDays(-2), QString(), 50},
            {Kind::Minutes, kToday, QString(), 35},
            {Kind::Blocked, kToday, QStringLiteral("black list"), 3},
            {Kind::Blocked, kToday.addDays(-1), QStringLiteral("out of plan"), 1},
            {Kind::Visited, kToday, QStringLiteral("school.example"), 9},
            {Kind::Visited, kToday.addDays(-1), QStringLiteral("wiki.example"), 4},
            {Kind::BlockedSite, kToday, QStringLiteral("games.example"), 3},
            // Before the last week: only the month shows it.
            {Kind::Minutes, kToday.addDays(-20), QString(), 70},
        };
        service.central.joined = true;
        service.central.groups = {QStringLiteral("lab"), QStringLiteral("home/2")};
        service.groupUsages[QStringLiteral("lab")] = {
            {
                {Kind::Minutes, kToday.addDays(-1), QString(), 200},
                {Kind::Minutes, kToday, QString(), 120},
                {Kind::Blocked, kToday, QStringLiteral("black list"), 7},
                {Kind::Visited, kToday, QStringLiteral("lab.example"), 40},
                {Kind::BlockedSite, kToday, QStringLiteral("chat.example"), 7},
            },
            45};
        service.groupUsages[QStringLiteral("home/2")] = {{{Kind::Minutes, kToday, QString(), 10}}};
        page.refresh();
    }

    QChart* chart(const QString& name) const
    {
        for (const QChartView* view : page.findChildren<QChartView*>()) {
            if (view->accessibleName() == name)
                return view->chart();
        }
        return nullptr;
    }
    template <typename Series> Series* only(const QString& chartName) const
    {
        for (QAbstractSeries* drawn : chart(chartName)->series()) {
            if (auto* series = qobject_cast<Series*>(drawn))
                return series;
        }
        return nullptr;
    }
    QList<qreal> minutesShown() const
    {
        QList<qreal> minutes;
        const QBarSet* used = only<QBarSeries>(QStringLiteral("Minutes a day"))->barSets().value(0);
        for (int day = 0; day < used->count(); ++day)
            minutes << used->at(day);
        return minutes;
    }
    QComboBox* choice(const char* name) const
    {
        for (QComboBox* box : page.findChildren<QComboBox*>()) {
            if (box->accessibleName() == QLatin1String(name))
                return box;
        }
        return nullptr;
    }
    QComboBox* daysChoice() const { return choice("Days shown"); }
    QComboBox* whoseChoice() const { return choice("Whose report"); }
    QStringList offered() const
    {
        QStringList items;
        for (int item = 0; item < whoseChoice()->count(); ++item)
            items << whoseChoice()->itemText(item);
        return items;
    }
    QList<qreal> limitShown() const
    {
        QList<qreal> limits;
        for (const QPointF& day : only<QLineSeries>(QStringLiteral("Minutes a day"))->points())
            limits << day.y();
        return limits;
    }
    QStringList sitesShown(const char* chartName) const
    {
        auto* bars = only<QHorizontalBarSeries>(QString::fromUtf8(chartName));
        return qobject_cast<QBarCategoryAxis*>(bars->attachedAxes().value(0))->categories();
    }
    // The page's message: the one label that is neither empty nor a control's name.
    QString said() const
    {
        for (const QLabel* label : page.findChildren<QLabel*>()) {
            if (!label->text().isEmpty() && !label->buddy())
                return label->text();
        }
        return QString();
    }
    void exportTo(const QString& file)
    {
        fileChosen = file;
        page.findChild<QPushButton*>()->click();
    }
    QByteArray written() const
    {
        QFile file(fileChosen);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    FakeParentsService service;
    QString fileChosen;
    QString suggested;
    ReportsPage page{service, [this](const QString& name) {
                         suggested = name;
                         return fileChosen;
                     }};
};

TEST_F(ReportsPageTest, TheChartsHoldTheChildsDaysReasonsAndSitesWithADayWithoutRowsAtZero)
{
    EXPECT_EQ(service.log, QStringList{QStringLiteral("usage anna 7")}) << "a week unless told";
    EXPECT_EQ(minutesShown(), (QList<qreal>{0, 0, 0, 0, 50, 0, 35}));
    const QLineSeries* limit = only<QLineSeries>(QStringLiteral("Minutes a day"));
    ASSERT_EQ(limit->count(), 7);
    for (int day = 0; day < 7; ++day) {
        const int weekday = kToday.addDays(day - 6).dayOfWeek();
        EXPECT_EQ(limit->at(day),
                  QPointF(day, service.statuses[QStringLiteral("anna")].weekLimits[weekday - 1]))
            << "day " << day;
    }

    QStringList reasons;
    for (const QPieSlice* slice : only<QPieSeries>(QStringLiteral("Pages blocked per reason"))->slices())
        reasons << QStringLiteral("%1 = %2").arg(slice->label()).arg(slice->value());
    EXPECT_EQ(reasons,
              (QStringList{QStringLiteral("black list: 3 = 3"), QStringLiteral("out of plan: 1 = 1")}));

    // The most visited at the top, which a horizontal chart's axis lists last.
    auto* visited = only<QHorizontalBarSeries>(QStringLiteral("Sites most visited"));
    auto* sites = qobject_cast<QBarCategoryAxis*>(visited->attachedAxes().value(0));
    ASSERT_NE(sites, nullptr);
    EXPECT_EQ(sites->categories(),
              (QStringList{QStringLiteral("wiki.example"), QStringLiteral("school.example")}));
    EXPECT_EQ(visited->barSets().value(0)->at(1), 9);
    const auto* blocked = only<QHorizontalBarSeries>(QStringLiteral("Sites most blocked"));
    EXPECT_EQ(blocked->barSets().value(0)->count(), 1);
    EXPECT_EQ(blocked->barSets().value(0)->at(0), 3);

    daysChoice()->setCurrentIndex(1);
    EXPECT_EQ(service.log.last(), QStringLiteral("usage anna 30"));
    const QList<qreal> month = minutesShown();
    ASSERT_EQ(month.size(), 30);
    EXPECT_EQ(month.at(29 - 20), 70);
    EXPECT_EQ(month.last(), 35);
}

TEST_F(ReportsPageTest, ARefusalIsShownInTheServicesWordsAndTheChartsShownStay)
{
    service.refusal = QStringLiteral("Only an administrator of this computer may do this.");
    daysChoice()->setCurrentIndex(1);
    EXPECT_EQ(said(), service.refusal);
    EXPECT_EQ(minutesShown(), (QList<qreal>{0, 0, 0, 0, 50, 0, 35}));

    // What an export writes is what the page shows.
    QTemporaryDir scratch;
    exportTo(scratch.filePath(QStringLiteral("anna.csv")));
    QFile written(fileChosen);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll().count("Minutes,"), 7);
}

TEST_F(ReportsPageTest, AnExportWritesTheRowsShownAndAFileThatCannotBeWrittenIsSaid)
{
    QTemporaryDir scratch;
    exportTo(scratch.filePath(QStringLiteral("anna.csv")));
    EXPECT_EQ(said(), QStringLiteral("The report is written to %1.").arg(fileChosen));
    QFile written(fileChosen);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray csv = written.readAll();
    const int todaysLimit = service.statuses[QStringLiteral("anna")].weekLimits[kToday.dayOfWeek() - 1];
    EXPECT_TRUE(csv.contains(
        QStringLiteral("Minutes,%1,,35,%2\r\n").arg(kToday.toString(Qt::ISODate)).arg(todaysLimit).toUtf8()))
        << csv.constData();
    EXPECT_TRUE(csv.contains("Most visited,,school.example,9,\r\n")) << csv.constData();
    EXPECT_TRUE(csv.contains("Most blocked,,games.example,3,\r\n")) << csv.constData();

    exportTo(scratch.filePath(QStringLiteral("gone/anna.csv")));
    EXPECT_TRUE(said().startsWith(QStringLiteral("The report cannot be written to %1: ").arg(fileChosen)))
        << qPrintable(said());
    // A parent who gave up on the file dialog writes nothing.
    const QString before = said();
    exportTo(QString());
    EXPECT_EQ(said(), before);
}

TEST_F(ReportsPageTest, AGroupChosenShowsItsMachinesReportUnderItsLimitAndIsExportedUnderItsName)
{
    ASSERT_TRUE(whoseChoice()->isVisibleTo(&page));
    EXPECT_EQ(offered(), (QStringList{QStringLiteral("The child chosen above"),
                                      QStringLiteral("Group \"lab\""), QStringLiteral("Group \"home/2\"")}));
    whoseChoice()->setCurrentIndex(1);
    EXPECT_EQ(service.log.last(), QStringLiteral("group-usage lab 7"));
    EXPECT_EQ(minutesShown(), (QList<qreal>{0, 0, 0, 0, 0, 200, 120}));
    EXPECT_EQ(limitShown(), QList<qreal>(7, 45)) << "the group's limit holds every day";
    EXPECT_EQ(sitesShown("Sites most visited"), QStringList{QStringLiteral("lab.example")});
    EXPECT_EQ(sitesShown("Sites most blocked"), QStringList{QStringLiteral("chat.example")});
    EXPECT_EQ(only<QPieSeries>(QStringLiteral("Pages blocked per reason"))->slices().value(0)->value(), 7);
    EXPECT_FALSE(choice("Child")->isEnabled()) << "a group's report is no child's";

    daysChoice()->setCurrentIndex(1);
    EXPECT_EQ(service.log.last(), QStringLiteral("group-usage lab 30"));
    EXPECT_EQ(minutesShown().size(), 30);

    QTemporaryDir scratch;
    exportTo(scratch.filePath(QStringLiteral("lab.csv")));
    EXPECT_EQ(suggested, QStringLiteral("report-group-lab-%1.csv").arg(kToday.toString(Qt::ISODate)));
    EXPECT_TRUE(written().contains(
        QStringLiteral("Minutes,%1,,120,45\r\n").arg(kToday.toString(Qt::ISODate)).toUtf8()))
        << written().constData();
    EXPECT_TRUE(written().contains("Most blocked,,chat.example,7,\r\n")) << written().constData();

    // A group without a limit has the whole day, and its name makes no folder of the file's.
    whoseChoice()->setCurrentIndex(2);
    EXPECT_EQ(limitShown(), QList<qreal>(30, 24 * 60));
    exportTo(scratch.filePath(QStringLiteral("home.csv")));
    EXPECT_EQ(suggested, QStringLiteral("report-group-home-2-%1.csv").arg(kToday.toString(Qt::ISODate)));

    whoseChoice()->setCurrentIndex(0);
    EXPECT_EQ(service.log.last(), QStringLiteral("usage anna 30"));
    EXPECT_TRUE(choice("Child")->isEnabled());
    EXPECT_EQ(minutesShown().last(), 35);
}

TEST_F(ReportsPageTest, AGroupsRefusalIsSaidAndAGroupNoLongerFollowedGivesWayToTheChild)
{
    whoseChoice()->setCurrentIndex(1);
    service.refusal = QStringLiteral("The central server cannot be reached, and the report of the group "
                                     "\"lab\" is kept there: timeout");
    daysChoice()->setCurrentIndex(1);
    EXPECT_EQ(said(), service.refusal);
    EXPECT_EQ(minutesShown(), (QList<qreal>{0, 0, 0, 0, 0, 200, 120})) << "the charts shown stay";
    service.refusal.clear();

    // Asked again with the children: the group chosen stays while it is followed...
    service.central.groups = {QStringLiteral("home/2"), QStringLiteral("lab")};
    page.refresh();
    EXPECT_EQ(whoseChoice()->currentText(), QStringLiteral("Group \"lab\""));
    EXPECT_EQ(service.log.last(), QStringLiteral("group-usage lab 30"));
    EXPECT_EQ(said(), QString());

    // ...and once the computer follows none, the choice goes and the child's report is back.
    service.central = {};
    page.refresh();
    EXPECT_FALSE(whoseChoice()->isVisibleTo(&page));
    EXPECT_EQ(service.log.last(), QStringLiteral("usage anna 30"));
    EXPECT_TRUE(choice("Child")->isEnabled());
    EXPECT_EQ(minutesShown().last(), 35);
}

TEST_F(ReportsPageTest, EveryControlAndChartIsNamedAndReachedByTheKeys)
{
    QList<QWidget*> controls;
    for (QChartView* chart : page.findChildren<QChartView*>())
        controls << chart;
    EXPECT_EQ(controls.size(), 4);
    for (QComboBox* choice : page.findChildren<QComboBox*>())
        controls << choice;
    for (QWidget* control : controls) {
        EXPECT_FALSE(control->accessibleName().isEmpty()) << control->metaObject()->className();
        EXPECT_TRUE(control->focusPolicy() & Qt::TabFocus) << qPrintable(control->accessibleName());
    }
    EXPECT_TRUE(page.findChild<QPushButton*>()->focusPolicy() & Qt::TabFocus);
}

} // namespace
