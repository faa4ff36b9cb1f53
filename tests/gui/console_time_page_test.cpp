// SPDX-License-Identifier: GPL-3.0-or-later
// The parents' console's page of a child's time, over a service of the test's own.
#include "console/time_page.h"
#include "fake_parents_service.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace {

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
    bool shows(const QString& text) const
    {
        for (const QLabel* label : page.findChildren<QLabel*>()) {
            if (label->text() == text)
                return true;
        }
        return false;
    }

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
    EXPECT_EQ(service.log, (QStringList{QStringLiteral("limit anna 2 45"), QStringLiteral("grant anna 30"),
                                        QStringLiteral("grant anna 15")}))
        << "only the day changed is sent, and the request is granted what it asked";
    EXPECT_TRUE(shows(QStringLiteral("Extra time today: 55 min")));
    EXPECT_EQ(box(QStringLiteral("Tuesday"))->value(), 45);

    for (QRadioButton* choice : page.findChildren<QRadioButton*>()) {
        if (choice->text().remove(QLatin1Char('&')) == QLatin1String("Lock the screen"))
            choice->setChecked(true);
    }
    EXPECT_FALSE(box(QStringLiteral("Seconds before the session ends"))->isEnabled());
    button(QStringLiteral("Save what happens then"))->click();
    EXPECT_EQ(service.log.last(), QStringLiteral("when-over anna lock 60"));
}

TEST_F(TimePageTest, ARefusalIsShownInTheServicesWordsAndThePageKeepsTheServicesState)
{
    service.refusal = QStringLiteral("Only an administrator of this computer may do this.");
    button(QStringLiteral("Refuse it"))->click();
    EXPECT_TRUE(shows(service.refusal));
    EXPECT_TRUE(shows(QStringLiteral("Asks for 30 min more: \"The class film\"")));
    EXPECT_TRUE(button(QStringLiteral("Refuse it"))->isEnabled());
}

} // namespace
