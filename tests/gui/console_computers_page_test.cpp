// SPDX-License-Identifier: GPL-3.0-or-later
// The parents' console's page of the computers and their central server, over a service of the
// test's own.
#include "console/computers_page.h"
#include "fake_parents_service.h"
#include "modal.h"

#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

const QString kInvitation = QStringLiteral("sentrel-invitation:eyJob3N0Ijoic2Nob29sIn0");

CentralServerStatus followedSchool()
{
    CentralServerStatus school;
    school.joined = true;
    school.server = QStringLiteral("postgresql://sentrel_m_1f@central.school.example:5432/sentrel");
    school.reached = true;
    school.lastCopy = QDateTime(QDate(2027, 1, 4), QTime(8, 30));
    school.queued = 3;
    school.groups = {QStringLiteral("room-12")};
    return school;
}

class ComputersPageTest : public testing::Test {
protected:
    ComputersPageTest()
    {
        service.acceptedInvitation = kInvitation;
        service.joinedCentral = followedSchool();
        page.refresh();
    }

    QPushButton* button(const QString& name) const
    {
        for (QPushButton* button : page.findChildren<QPushButton*>()) {
            if (button->text().remove(QLatin1Char('&')) == name)
                return button;
        }
        return nullptr;
    }
    bool shows(const QString& part) const
    {
        for (const QLabel* label : page.findChildren<QLabel*>()) {
            if (label->text().contains(part))
                return true;
        }
        return false;
    }
    QPlainTextEdit* invitation() const { return page.findChild<QPlainTextEdit*>(); }

    FakeParentsService service;
    ComputersPage page{service};
};

TEST_F(ComputersPageTest, TheFollowedServerItsLastCopyAndTheQueuedUsageAreShown)
{
    EXPECT_TRUE(shows(QStringLiteral("follows no central server")));
    EXPECT_FALSE(button(QStringLiteral("Leave the central server"))->isEnabled());

    service.central = followedSchool();
    page.refresh();
    EXPECT_TRUE(shows(QStringLiteral("central.school.example:5432/sentrel, which answers")));
    EXPECT_TRUE(shows(QStringLiteral("room-12")));
    EXPECT_TRUE(shows(QStringLiteral("3 row")));
    EXPECT_TRUE(shows(QLocale().toString(followedSchool().lastCopy, QLocale::ShortFormat)));
    EXPECT_TRUE(button(QStringLiteral("Leave the central server"))->isEnabled());

    service.central.reached = false;
    service.central.problem = QStringLiteral("Connection refused.");
    service.central.lastCopy = {};
    page.refresh();
    EXPECT_TRUE(shows(QStringLiteral("cannot be reached: Connection refused.")));
    EXPECT_TRUE(shows(QStringLiteral("not since the service started")));
    EXPECT_EQ(invitation()->accessibleName(), QStringLiteral("Invitation"));
}

TEST_F(ComputersPageTest, AJoinSendsThePastedInvitationAndShowsTheServerFollowed)
{
    invitation()->setPlainText(QStringLiteral("  ") + kInvitation + QStringLiteral("\n"));
    button(QStringLiteral("Join with this invitation"))->click();
    EXPECT_EQ(service.log, QStringList{QStringLiteral("join ") + kInvitation});
    EXPECT_TRUE(shows(QStringLiteral("follows the central server")));
    EXPECT_TRUE(shows(QStringLiteral("which answers")));
    EXPECT_TRUE(invitation()->toPlainText().isEmpty());
}

TEST_F(ComputersPageTest, ARefusedJoinIsShownAndChangesNothing)
{
    const struct {
        const char* what;
        QString refusal;
        QString pasted;
        QString said;
    } kCases[] = {
        {"a spent invitation", {}, kInvitation + QStringLiteral("x"), QStringLiteral("used already")},
        {"polkit said no", QStringLiteral("Not authorised."), kInvitation, QStringLiteral("Not authorised.")},
    };
    for (const auto& refused : kCases) {
        SCOPED_TRACE(refused.what);
        service.refusal = refused.refusal;
        invitation()->setPlainText(refused.pasted);
        button(QStringLiteral("Join with this invitation"))->click();
        EXPECT_TRUE(shows(refused.said));
        EXPECT_FALSE(service.central.joined);
        EXPECT_TRUE(shows(QStringLiteral("follows no central server")));
        // Kept, to be corrected rather than pasted again.
        EXPECT_EQ(invitation()->toPlainText(), refused.pasted);
        EXPECT_TRUE(button(QStringLiteral("Join with this invitation"))->isEnabled());
    }
    service.refusal.clear();
    service.log.clear();
    invitation()->clear();
    button(QStringLiteral("Join with this invitation"))->click();
    EXPECT_TRUE(service.log.isEmpty()) << "nothing pasted, nothing sent";
}

TEST_F(ComputersPageTest, LeavingAsksFirstSayingTheChildrenKeepTheirLastCopy)
{
    service.central = followedSchool();
    page.refresh();
    QString asked;
    const auto answer = [&asked](QMessageBox::StandardButton chosen) {
        return [&asked, chosen](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_TRUE(box);
            asked = box->text();
            box->button(chosen)->click();
        };
    };
    onNextModal(answer(QMessageBox::No));
    button(QStringLiteral("Leave the central server"))->click();
    EXPECT_TRUE(asked.contains(QStringLiteral("keep the last copy"))) << asked.toStdString();
    EXPECT_TRUE(service.log.isEmpty());
    EXPECT_TRUE(service.central.joined);

    onNextModal(answer(QMessageBox::Yes));
    button(QStringLiteral("Leave the central server"))->click();
    EXPECT_EQ(service.log, QStringList{QStringLiteral("leave")});
    EXPECT_TRUE(shows(QStringLiteral("3 row(s) of usage it never got are dropped")));
    EXPECT_TRUE(shows(QStringLiteral("follows no central server")));
    EXPECT_FALSE(button(QStringLiteral("Leave the central server"))->isEnabled());
}

} // namespace
