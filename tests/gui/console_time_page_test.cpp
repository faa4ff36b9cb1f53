// SPDX-License-Identifier: GPL-3.0-or-later
// The parents' console's page of a child's time, over a service of the test's own.
#include "console/time_page.h"
#include "fake_parents_service.h"
#include "shown_label.h"
#include "widgets/planning_grid_view.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Monday from 08:00 to 12:00, as plan.don holds it.
const QString kAnnasPlan = QStringLiteral("2-08:00:00 - 12:00:00;\r\n");

class TimePageTest : public testing::Test {
protected:
    TimePageTest()
    {
        ChildStatus anna{true, 12, 35, 90, true, true};
        anna.weekLimits = {60, 60, 90, 60, 60, 120, 120};
        anna.extraToday = 10;
        service.statuses[QStringLiteral("anna")] = anna;
        service.statuses[QStringLiteral("ben")] = ChildStatus{};
        service.waiting[QStringLiteral("anna")] = WaitingRequest{30, QStringLiteral("The class film")};
        service.plans[QStringLiteral("anna")] = kAnnasPlan;
        page.refresh();
    }

    QSpinBox* box(const QString& name) const
    {
        for (QSpinBox* box : page.findChildren<QSpinBox*>()) {
            if (box->accessibleName() == name)
                return box;
        }
        return nullptr;
    }
    QPushButton* button(const QString& name) const
    {
        for (QPushButton* button : page.findChildren<QPushButton*>()) {
            if (button->text().remove(QLatin1Char('&')) == name || button->accessibleName() == name)
                return button;
        }
        return nullptr;
    }
    // What a cell of the plan shows, as a screen reader says it.
    QString cell(const char* dayAndHour) const
    {
        return button(QLatin1String(dayAndHour))->accessibleDescription();
    }
    bool shows(const QString& text) const { return showsLabel(page, text); }

    FakeParentsService service;
    TimePage page{service};
};

TEST_F(TimePageTest, TheProtectedChildsWeekExtraTimeRequestAndEndAreShown)
{
    const auto* children = page.findChild<QComboBox*>();
    ASSERT_EQ(children->count(), 1) << "only a protected child has a time the service keeps";
    EXPECT_EQ(children->currentText(), QStringLiteral("anna"));
    EXPECT_EQ(box(QStringLiteral("Wednesday"))->value(), 90);
    EXPECT_EQ(box(QStringLiteral("Sunday"))->value(), 120);
    EXPECT_TRUE(shows(QStringLiteral("Extra time today: 10 min")));
    EXPECT_TRUE(shows(QStringLiteral("Asks for 30 min more: \"The class film\"")));
    EXPECT_TRUE(page.findChild<QRadioButton*>()->isChecked());
    EXPECT_EQ(box(QStringLiteral("Seconds before the session ends"))->value(), 60);
}

TEST_F(TimePageTest, EachChangeReachesTheServiceAndThePageShowsItsNewState)
{
    box(QStringLiteral("Tuesday"))->setValue(45);
    button(QStringLiteral("Save the week"))->click();
    button(QStringLiteral("Grant it"))->click();
    EXPECT_TRUE(shows(QStringLiteral("No request waits.")));
    EXPECT_FALSE(button(QStringLiteral("Grant it"))->isEnabled());
    button(QStringLiteral("Give 15 minutes more today"))->click();
    box(QStringLiteral("Other minutes today, fewer when negative"))->setValue(-5);
    button(QStringLiteral("Give"))->click();
    EXPECT_EQ(service.log, (QStringList{QStringLiteral("limit anna 2 45"), QStringLiteral("grant anna 30"),
                                        QStringLiteral("grant anna 15"), QStringLiteral("grant anna -5")}))
        << "only the day changed is sent, and the request is granted what it asked";
    EXPECT_TRUE(shows(QStringLiteral("5 minutes fewer today.")));
    EXPECT_TRUE(shows(QStringLiteral("Extra time today: 50 min")));
    EXPECT_EQ(box(QStringLiteral("Tuesday"))->value(), 45);

    for (QRadioButton* choice : page.findChildren<QRadioButton*>()) {
        if (choice->text().remove(QLatin1Char('&')) == QLatin1String("Lock the screen"))
            choice->setChecked(true);
    }
    EXPECT_FALSE(box(QStringLiteral("Seconds before the session ends"))->isEnabled());
    button(QStringLiteral("Save what happens then"))->click();
    EXPECT_EQ(service.log.last(), QStringLiteral("when-over anna lock 60"));
}

TEST_F(TimePageTest, AChildOfAGroupHasTheGroupsLimitsAndExtraTimeChangedWithTheGroupsCode)
{
    service.statuses[QStringLiteral("anna")].group = QStringLiteral("lab");
    page.refresh();
    auto* code = page.findChild<QLineEdit*>();
    ASSERT_TRUE(code->isVisibleTo(&page));
    EXPECT_EQ(code->accessibleName(), QStringLiteral("Secret code of the group"));
    EXPECT_EQ(code->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(
        shows(QStringLiteral("anna follows the group \"lab\" of the central server: the limits and the "
                             "extra time below are the group's, on each of its computers, and change "
                             "with the group's secret code.")));

    box(QStringLiteral("Tuesday"))->setValue(45);
    button(QStringLiteral("Save the week"))->click();
    EXPECT_TRUE(service.log.isEmpty()) << "nothing goes to the server without the group's code";
    EXPECT_TRUE(shows(QStringLiteral("Type the secret code of the group \"lab\" first.")));

    code->setText(QStringLiteral("Not it"));
    button(QStringLiteral("Give 15 minutes more today"))->click();
    EXPECT_TRUE(shows(QStringLiteral("This is not the secret code.")));
    EXPECT_TRUE(shows(QStringLiteral("Extra time today: 10 min")));

    code->setText(service.groupCode);
    button(QStringLiteral("Save the week"))->click();
    EXPECT_TRUE(shows(QStringLiteral("The group's limits are saved, for each of its computers.")));
    button(QStringLiteral("Give 15 minutes more today"))->click();
    EXPECT_TRUE(shows(QStringLiteral("15 minutes more today for the group, on each of its computers.")));
    EXPECT_TRUE(shows(QStringLiteral("Extra time today: 25 min")));
    // The child asked on this computer: the answer is this computer's.
    button(QStringLiteral("Grant it"))->click();
    EXPECT_EQ(service.log.mid(1),
              (QStringList{QStringLiteral("group-limit anna Group 5 2 45"),
                           QStringLiteral("group-grant anna Group 5 15"), QStringLiteral("grant anna 30")}));

    // Another child, of no group: the code typed for the group is not kept for it.
    service.statuses[QStringLiteral("anna")].group.clear();
    page.refresh();
    EXPECT_FALSE(code->isVisibleTo(&page));
    EXPECT_TRUE(code->text().isEmpty());
}

TEST_F(TimePageTest, ARequestMadeWhileThePageIsOpenShowsAtOnceForTheChosenChildAlone)
{
    button(QStringLiteral("Refuse it"))->click();
    ASSERT_TRUE(shows(QStringLiteral("No request waits.")));
    service.requestTime(QStringLiteral("ben"), 15, QStringLiteral("game"));
    EXPECT_TRUE(shows(QStringLiteral("No request waits."))) << "another child's request is not anna's";
    box(QStringLiteral("Tuesday"))->setValue(45);
    service.requestTime(QStringLiteral("anna"), 45, QStringLiteral("homework"));
    EXPECT_TRUE(shows(QStringLiteral("Asks for 45 min more: \"homework\"")));
    EXPECT_TRUE(button(QStringLiteral("Grant it"))->isEnabled());
    EXPECT_EQ(box(QStringLiteral("Tuesday"))->value(), 45) << "a day the parent is changing is left as it is";

    // The page gone, the service still tells of requests, and nothing answers them.
    auto gone = std::make_unique<TimePage>(service);
    gone.reset();
    service.requestTime(QStringLiteral("anna"), 15, QStringLiteral("again"));
}

TEST_F(TimePageTest, ARefusalIsShownInTheServicesWordsAndThePageKeepsTheServicesState)
{
    service.refusal = QStringLiteral("Only an administrator of this computer may do this.");
    button(QStringLiteral("Refuse it"))->click();
    EXPECT_TRUE(shows(service.refusal));
    EXPECT_TRUE(shows(QStringLiteral("Asks for 30 min more: \"The class film\"")));
    EXPECT_TRUE(button(QStringLiteral("Refuse it"))->isEnabled());
}

TEST_F(TimePageTest, TheChildsPlanShowsOnTheGridAsTheServiceKeepsIt)
{
    EXPECT_EQ(cell("Monday 08:00"), QStringLiteral("Authorized, period mark"));
    EXPECT_EQ(cell("Monday 10:00"), QStringLiteral("Authorized"));
    EXPECT_EQ(cell("Monday 12:00"), QStringLiteral("Authorized, period mark"));
    EXPECT_EQ(cell("Monday 13:00"), QStringLiteral("Not authorized"));
    EXPECT_EQ(cell("Tuesday 08:00"), QStringLiteral("Not authorized"));
    EXPECT_TRUE(button(QStringLiteral("Save the plan"))->isEnabled());
}

struct PlanDrawing {
    const char* label;
    // The cells and buttons clicked, in order.
    std::vector<const char*> clicks;
    const char* sent;
};

class ConsolePlanSavingTest : public TimePageTest, public testing::WithParamInterface<PlanDrawing> {};

TEST_P(ConsolePlanSavingTest, SavingSendsThePlanTheGridWritesAndShowsTheServicesPlan)
{
    for (const char* control : GetParam().clicks)
        button(QLatin1String(control))->click();
    button(QStringLiteral("Save the plan"))->click();
    EXPECT_EQ(service.log.last(), QStringLiteral("plan anna ") + QLatin1String(GetParam().sent));
    EXPECT_TRUE(shows(QStringLiteral("The plan is saved.")));
    // The service's plan, as a grid of its own draws it from what the service now holds.
    PlanningGridView held;
    held.showPlan(service.plans[QStringLiteral("anna")]);
    for (int day = 0; day < PlanningGrid::kDays; ++day) {
        for (const QPushButton* expected : held.column(day))
            EXPECT_EQ(button(expected->accessibleName())->accessibleDescription(),
                      expected->accessibleDescription())
                << expected->accessibleName().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Plans, ConsolePlanSavingTest,
    testing::Values(PlanDrawing{"a_period_added_to_the_plan",
                                {"Wednesday 09:00", "Wednesday 11:00"},
                                "2-08:00:00 - 12:00:00;4-09:00:00 - 11:00:00;"},
                    PlanDrawing{"a_mark_cleared_leaves_the_period_open", {"Monday 12:00"}, "2-08:00:00 - "},
                    PlanDrawing{"every_hour_allowed",
                                {"Allow all"},
                                "2-01:00:00 - 00:00:00;3-01:00:00 - 00:00:00;4-01:00:00 - 00:00:00;"
                                "5-01:00:00 - 00:00:00;6-01:00:00 - 00:00:00;7-01:00:00 - 00:00:00;"
                                "1-01:00:00 - 00:00:00;"},
                    PlanDrawing{"no_hour_allowed", {"Allow none"}, ""}),
    [](const testing::TestParamInfo<PlanDrawing>& info) { return info.param.label; });

TEST_F(TimePageTest, ARefusedPlanIsSaidAndStaysDrawnToBeSavedAgain)
{
    service.refusal = QStringLiteral("Only an administrator of this computer may do this.");
    button(QStringLiteral("Tuesday 08:00"))->click();
    button(QStringLiteral("Tuesday 09:00"))->click();
    button(QStringLiteral("Save the plan"))->click();
    const QString drawn = QStringLiteral("plan anna 2-08:00:00 - 12:00:00;3-08:00:00 - 09:00:00;");
    EXPECT_EQ(service.log.last(), drawn);
    EXPECT_TRUE(shows(service.refusal));
    EXPECT_EQ(service.plans[QStringLiteral("anna")], kAnnasPlan);
    EXPECT_EQ(cell("Tuesday 08:00"), QStringLiteral("Authorized, period mark"));

    service.refusal.clear();
    button(QStringLiteral("Save the plan"))->click();
    EXPECT_EQ(service.log.last(), drawn);
    EXPECT_TRUE(shows(QStringLiteral("The plan is saved.")));
}

TEST_F(TimePageTest, APlanBeingDrawnOutlivesTheOtherChangesOfThePage)
{
    button(QStringLiteral("Friday 15:00"))->click();
    button(QStringLiteral("Give 15 minutes more today"))->click();
    box(QStringLiteral("Tuesday"))->setValue(45);
    button(QStringLiteral("Save the week"))->click();
    EXPECT_EQ(cell("Friday 15:00"), QStringLiteral("Authorized, period mark"));
}

TEST_F(TimePageTest, APlanTheServiceWouldNotTellCannotBeSavedOver)
{
    service.planRefusal = QStringLiteral("The plan of anna cannot be read.");
    page.refresh();
    EXPECT_TRUE(shows(service.planRefusal));
    EXPECT_EQ(cell("Monday 08:00"), QStringLiteral("Not authorized"));
    for (const char* control : {"Save the plan", "Allow all", "Allow none", "Monday 08:00"})
        EXPECT_FALSE(button(QLatin1String(control))->isEnabled()) << control;
    EXPECT_FALSE(service.log.join(u'\n').contains(QLatin1String("plan anna")));
}

} // namespace
