// SPDX-License-Identifier: GPL-3.0-or-later
// The parents' console's page of the children, over a service of the test's own that answers as
// the real one does, refusals included.
#include "console/children_page.h"
#include "fake_parents_service.h"

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <map>

#include <gtest/gtest.h>

namespace {

class ChildrenPageTest : public testing::Test {
protected:
    ChildrenPageTest()
    {
        service.statuses[QStringLiteral("anna")] = ChildStatus{true, 12, 35, 90, true, true};
        service.statuses[QStringLiteral("ben")] = ChildStatus{};
        page.refresh();
    }

    QStringList row(int index) const
    {
        const auto* table = page.findChild<QTableWidget*>();
        QStringList cells;
        for (int column = 0; column < table->columnCount(); ++column)
            cells << table->item(index, column)->text();
        return cells;
    }
    void choose(int index) { page.findChild<QTableWidget*>()->selectRow(index); }
    QPushButton* button(const QString& text) const
    {
        for (QPushButton* button : page.findChildren<QPushButton*>()) {
            if (button->text().remove(QLatin1Char('&')) == text)
                return button;
        }
        return nullptr;
    }
    QString said() const { return page.findChild<QLabel*>()->text(); }

    FakeParentsService service;
    QStringList codesAsked;
    ChildrenPage page{
        {LocalAccount{QStringLiteral("anna"), false}, LocalAccount{QStringLiteral("ben"), false}},
        service,
        [this](const QString& account) -> std::optional<QString> {
            codesAsked << account;
            return QStringLiteral("Tulip 7");
        }};
};

TEST_F(ChildrenPageTest, EveryAccountShowsWhatTheServiceKnowsOfIt)
{
    EXPECT_EQ(row(0), (QStringList{QStringLiteral("anna"), QStringLiteral("yes"), QStringLiteral("now"),
                                   QStringLiteral("35 of 90"), QStringLiteral("allowed")}));
    EXPECT_EQ(row(1),
              (QStringList{QStringLiteral("ben"), QStringLiteral("no"), QString(), QString(), QString()}));
    // What the parent may do follows the chosen account.
    EXPECT_FALSE(button(QStringLiteral("Protect"))->isEnabled());
    choose(0);
    EXPECT_FALSE(button(QStringLiteral("Protect"))->isEnabled());
    EXPECT_TRUE(button(QStringLiteral("Stop protecting"))->isEnabled());
    EXPECT_TRUE(button(QStringLiteral("Choose the secret code..."))->isEnabled());
    choose(1);
    EXPECT_TRUE(button(QStringLiteral("Protect"))->isEnabled());
    EXPECT_FALSE(button(QStringLiteral("Stop protecting"))->isEnabled());
    EXPECT_FALSE(button(QStringLiteral("Choose the secret code..."))->isEnabled());
}

TEST_F(ChildrenPageTest, AChildProtectedGetsTheCodeTheParentChoosesAtOnce)
{
    choose(1);
    button(QStringLiteral("Protect"))->click();
    EXPECT_EQ(service.log, (QStringList{QStringLiteral("protect ben"), QStringLiteral("code ben Tulip 7")}));
    EXPECT_EQ(codesAsked, QStringList{QStringLiteral("ben")});
    EXPECT_EQ(row(1).value(1), QStringLiteral("yes"));
    EXPECT_EQ(said(), QStringLiteral("The secret code of ben is set."));
}

TEST_F(ChildrenPageTest, ARefusalIsShownInTheServicesWordsAndChangesNothing)
{
    service.refusal = QStringLiteral("Only an administrator of this computer may do this.");
    choose(1);
    button(QStringLiteral("Protect"))->click();
    EXPECT_EQ(said(), service.refusal);
    EXPECT_TRUE(codesAsked.isEmpty()) << "a code was asked for an account that is not protected";
    EXPECT_EQ(row(1).value(1), QStringLiteral("no"));
    EXPECT_TRUE(button(QStringLiteral("Protect"))->isEnabled());
}

} // namespace
