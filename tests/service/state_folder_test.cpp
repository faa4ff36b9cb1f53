// SPDX-License-Identifier: GPL-3.0-or-later
#include "filter/secret_code.h"
#include "planning/plan_file.h"
#include "service/state_folder.h"
#include "store/data_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Copies as root would; the real copy as the account is tried against real accounts in the
// service's own test.
class CopyingAccounts final : public UserAccounts {
public:
    std::optional<UserAccount> byName(const QString&) const override { return std::nullopt; }
    std::optional<UserAccount> byUid(uint) const override { return std::nullopt; }
    bool mayBecomeRoot(const UserAccount&) const override { return false; }
    Status copyFileAs(const UserAccount&, const QString& from, const QString& to) const override
    {
        if (refused.contains(QFileInfo(from).fileName()))
            return Status::failure(QStringLiteral("Permission denied"));
        return QFile::copy(from, to) ? Status::success() : Status::failure(QStringLiteral("copy failed"));
    }
    QStringList refused;
};

class StateFolderTest : public ::testing::Test {
protected:
    StateFolderTest()
        : m_state(m_scratch.filePath(QStringLiteral("state")))
    {
        QDir().mkpath(m_state.path());
        m_child.uid = 1500;
        m_child.name = QStringLiteral("anna");
    }

    // The account's own data folder as tolvane left it.
    QString ownFolder()
    {
        const QString path = m_scratch.filePath(QStringLiteral("own"));
        EXPECT_TRUE(provisionDataFolder(DataFolder(path), QStringLiteral(TOLVANE_SOURCE_DATA_DIR)).ok());
        const DataFolder own(path);
        EXPECT_TRUE(writePlan(own.planFile(), QStringLiteral("2-08:00:00 - 09:00:00;")).ok());
        EXPECT_TRUE(
            writeSecretCode(own.secretCodeFile(), SecretCode::fromCode(QStringLiteral("parent"))).ok());
        return path;
    }

    QTemporaryDir m_scratch;
    StateFolder m_state;
    UserAccount m_child;
    CopyingAccounts m_accounts;
};

TEST_F(StateFolderTest, AnAccountsOwnRulesMoveUnderTheServiceTheFirstTime)
{
    ASSERT_TRUE(
        m_state.manage(m_child, ownFolder(), QStringLiteral(TOLVANE_SOURCE_DATA_DIR), m_accounts).ok());
    const DataFolder managed(m_state.accountFolder(QStringLiteral("anna")));
    EXPECT_EQ(loadPlan(managed.planFile()).value(0), QStringLiteral("2-08:00:00 - 09:00:00"));
    EXPECT_TRUE(readSecretCode(managed.secretCodeFile()).code.accepts(QStringLiteral("PARENT")));
    EXPECT_TRUE(QFileInfo::exists(managed.sitesDatabase()));
    // The account reads its rules but the code's hash is the service's alone.
    EXPECT_TRUE(QFileInfo(managed.path()).permissions() & QFileDevice::ReadOther);
    EXPECT_TRUE(QFileInfo(managed.planFile()).permissions() & QFileDevice::ReadOther);
    EXPECT_FALSE(QFileInfo(managed.secretCodeFile()).permissions() & QFileDevice::ReadOther);
    EXPECT_EQ(m_state.managedAccounts(), QStringList{QStringLiteral("anna")});

    // Managed already: the service's copy is the only one that counts, and stays as it is.
    ASSERT_TRUE(writePlan(managed.planFile(), QStringLiteral("3-10:00:00 - 11:00:00;")).ok());
    ASSERT_TRUE(
        m_state.manage(m_child, ownFolder(), QStringLiteral(TOLVANE_SOURCE_DATA_DIR), m_accounts).ok());
    EXPECT_EQ(loadPlan(managed.planFile()).value(0), QStringLiteral("3-10:00:00 - 11:00:00"));
}

TEST_F(StateFolderTest, WithoutOwnRulesTheAccountStartsFromTheDeliveredOnes)
{
    ASSERT_TRUE(m_state
                    .manage(m_child, m_scratch.filePath(QStringLiteral("none")),
                            QStringLiteral(TOLVANE_SOURCE_DATA_DIR), m_accounts)
                    .ok());
    const DataFolder managed(m_state.accountFolder(QStringLiteral("anna")));
    EXPECT_FALSE(loadPlan(managed.planFile()).isEmpty());
    EXPECT_EQ(readSecretCode(managed.secretCodeFile()).state, StoredSecretCode::State::Missing);
}

TEST_F(StateFolderTest, AFileTheAccountCannotReadStopsTheMoveWholeAndSaysWhich)
{
    m_accounts.refused << QStringLiteral("programme.don");
    const QString own = ownFolder();
    QFile programs(DataFolder(own).programFile());
    ASSERT_TRUE(programs.open(QIODevice::WriteOnly));
    programs.close();
    const Status made = m_state.manage(m_child, own, QStringLiteral(TOLVANE_SOURCE_DATA_DIR), m_accounts);
    ASSERT_FALSE(made.ok());
    EXPECT_TRUE(made.error().contains(QStringLiteral("Permission denied"))) << qPrintable(made.error());
    EXPECT_FALSE(m_state.manages(QStringLiteral("anna")));
    EXPECT_TRUE(
        QDir(m_state.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(StateFolderTest, OnlyNamesThatHoldNoPathAreAccounts)
{
    struct Case {
        const char* name;
        bool account;
    };
    const Case cases[] = {{"anna", true},    {"_sentrel", true}, {"pc01$", true},   {"a-b_c9", true},
                          {"", false},       {".", false},       {"..", false},     {"a/b", false},
                          {"../etc", false}, {"Anna", false},    {"9lives", false}, {".new-anna", false}};
    for (const Case& c : cases)
        EXPECT_EQ(StateFolder::isAccountName(QString::fromUtf8(c.name)), c.account) << c.name;

    m_child.name = QStringLiteral("../escape");
    EXPECT_FALSE(m_state.manage(m_child, {}, QStringLiteral(TOLVANE_SOURCE_DATA_DIR), m_accounts).ok());
    EXPECT_FALSE(m_state.unmanage(QStringLiteral("..")).ok());
    EXPECT_TRUE(QFileInfo::exists(m_state.path()));
}

TEST_F(StateFolderTest, UnmanagingRemovesTheAccountsFolder)
{
    ASSERT_TRUE(m_state.manage(m_child, {}, QStringLiteral(TOLVANE_SOURCE_DATA_DIR), m_accounts).ok());
    ASSERT_TRUE(m_state.unmanage(QStringLiteral("anna")).ok());
    EXPECT_FALSE(m_state.manages(QStringLiteral("anna")));
    EXPECT_FALSE(m_state.unmanage(QStringLiteral("anna")).ok());
}

} // namespace
