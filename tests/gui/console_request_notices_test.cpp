// SPDX-License-Identifier: GPL-3.0-or-later
// A child's request for time, told to the parent on the desktop and answered from there, over a
// service and a notification server of the test's own.
#include "console/request_notices.h"
#include "fake_parents_service.h"

#include <gtest/gtest.h>

namespace {

// The notices shown, in order, and the parent's hand to pick a choice on any of them.
class FakeNotifier : public Notifier {
public:
    void show(const Notice& notice, std::function<void(const QString& key)> chosen) override
    {
        shown.push_back(notice);
        choices.push_back(std::move(chosen));
    }
    void pick(std::size_t notice, const QString& key) { choices.at(notice)(key); }
    QStringList keys(std::size_t notice) const
    {
        QStringList keys;
        for (const NoticeAction& action : shown.at(notice).actions)
            keys << action.key;
        return keys;
    }

    std::vector<Notice> shown;
    std::vector<std::function<void(const QString&)>> choices;
};

class RequestNoticesTest : public testing::Test {
protected:
    RequestNoticesTest() { service.statuses[QStringLiteral("anna")].extraToday = 10; }

    FakeParentsService service;
    FakeNotifier notifier;
    RequestNotices notices{service, notifier};
};

TEST_F(RequestNoticesTest, EachRequestShowsTheChildTheMinutesTheReasonAndTheThreeAnswers)
{
    service.requestTime(QStringLiteral("anna"), 30, QStringLiteral("The class film <b>now</b>"));
    service.requestTime(QStringLiteral("ben"), 15, QString());
    ASSERT_EQ(notifier.shown.size(), 2u);
    const Notice& anna = notifier.shown[0];
    EXPECT_EQ(anna.summary, QStringLiteral("anna asks for more time"));
    EXPECT_EQ(anna.body,
              QStringLiteral("anna asks for 30 minutes more today: \"The class film <b>now</b>\""));
    QStringList labels;
    for (const NoticeAction& action : anna.actions)
        labels << action.label;
    EXPECT_EQ(labels, (QStringList{QStringLiteral("Grant 15 minutes"), QStringLiteral("Grant 30 minutes"),
                                   QStringLiteral("Refuse")}));
    EXPECT_EQ(notifier.shown[1].body,
              QStringLiteral("ben asks for 15 minutes more today, without a reason."));
    EXPECT_TRUE(service.log.isEmpty()) << "a notice alone answers nothing";
}

TEST_F(RequestNoticesTest, EachChoiceAnswersItsOwnChildAndTheOutcomeIsTold)
{
    struct Case {
        std::size_t action;
        QString call;
        QString told;
        QString body;
    };
    const Case cases[] = {
        {0, QStringLiteral("grant anna 15"), QStringLiteral("anna has 15 minutes more today"),
         QStringLiteral("Extra time today: 25 min")},
        {1, QStringLiteral("grant anna 30"), QStringLiteral("anna has 30 minutes more today"),
         QStringLiteral("Extra time today: 40 min")},
        {2, QStringLiteral("refuse anna"), QStringLiteral("anna's request is refused"), QString()},
    };
    for (const Case& each : cases) {
        FakeParentsService fresh;
        fresh.statuses[QStringLiteral("anna")].extraToday = 10;
        FakeNotifier desktop;
        const RequestNotices told(fresh, desktop);
        fresh.requestTime(QStringLiteral("ben"), 60, QStringLiteral("game"));
        fresh.requestTime(QStringLiteral("anna"), 45, QStringLiteral("homework"));
        desktop.pick(1, desktop.keys(1).at(qsizetype(each.action)));
        EXPECT_EQ(fresh.log, QStringList{each.call}) << qPrintable(each.call);
        ASSERT_EQ(desktop.shown.size(), 3u) << qPrintable(each.call);
        EXPECT_EQ(desktop.shown[2].summary, each.told);
        EXPECT_EQ(desktop.shown[2].body, each.body);
        EXPECT_TRUE(desktop.shown[2].actions.isEmpty()) << "an outcome asks nothing more";
        EXPECT_EQ(fresh.waiting.count(QStringLiteral("anna")), 0u);
        EXPECT_EQ(fresh.waiting.count(QStringLiteral("ben")), 1u) << "the other child still waits";
    }
}

TEST_F(RequestNoticesTest, ARefusalOfTheServiceIsShownForEitherAnswer)
{
    service.refusal = QStringLiteral("Not authorized: the password was not given.");
    service.requestTime(QStringLiteral("anna"), 30, QStringLiteral("film"));
    notifier.pick(0, notifier.keys(0).at(0));
    notifier.pick(0, notifier.keys(0).at(2));
    ASSERT_EQ(notifier.shown.size(), 3u);
    for (std::size_t told = 1; told < 3; ++told) {
        EXPECT_EQ(notifier.shown[told].summary, QStringLiteral("Sentrel could not answer anna"));
        EXPECT_EQ(notifier.shown[told].body, service.refusal);
    }
    EXPECT_EQ(service.waiting.count(QStringLiteral("anna")), 1u);
}

TEST_F(RequestNoticesTest, AKeyTheServerAddsOfItsOwnAnswersNothing)
{
    service.requestTime(QStringLiteral("anna"), 30, QStringLiteral("film"));
    for (const QString& key : {QStringLiteral("default"), QStringLiteral("grant-60"),
                               QStringLiteral("grant-"), QStringLiteral("grant-15x"), QString()})
        notifier.pick(0, key);
    EXPECT_TRUE(service.log.isEmpty()) << qPrintable(service.log.join(QLatin1Char('\n')));
    EXPECT_EQ(notifier.shown.size(), 1u);
}

} // namespace
