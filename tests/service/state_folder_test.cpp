// SPDX-License-Identifier: GPL-3.0-or-later
#include "filter/secret_code.h"
#include "planning/plan_file.h"
#include "service/state/state_folder.h"
#include "store/data_folder.h"
#include "store/sqlite_connection.h"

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
        m_child.gid = 1500;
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

    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    static QByteArray fileBytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static bool runSql(const QString& database, std::initializer_list<const char*> statements)
    {
        const Result<std::shared_ptr<SqliteConnection>> opened =
            SqliteConnection::open(database, SqliteConnection::Mode::OpenExisting);
        if (!opened.ok())
            return false;
        for (const char* statement : statements) {
            if (const Status done = opened.value()->execute(QString::fromUtf8(statement)); !done.ok()) {
                ADD_FAILURE() << statement << ": " << qPrintable(done.error());
                return false;
            }
        }
        return true;
    }

    static QStringList rowsOf(const QString& database, const char* query)
    {
        const Result<std::shared_ptr<SqliteConnection>> opened =
            SqliteConnection::open(database, SqliteConnection::Mode::OpenExisting);
        if (!opened.ok())
            return {QStringLiteral("cannot open ") + database};
        Statement rows(*opened.value(), QString::fromUtf8(query));
        QStringList found;
        while (rows.step())
            found << rows.column(0).toString();
        return found;
    }

    QTemporaryDir m_scratch;
    StateFolder m_state;
    UserAccount m_child;
    CopyingAccounts m_accounts;
};

TEST_F(StateFolderTest, AnAccountsOwnRulesMoveUnderTheServiceTheFirstTime)
{
    const QString own = ownFolder();
    ASSERT_TRUE(runSql(DataFolder(own).sitesDatabase(),
                       {"INSERT INTO liste (URL) VALUES ('listed.example')",
                        "INSERT INTO blanche (URL) VALUES ('white.example')",
                        "INSERT INTO categorie (nom, domaine, URL) VALUES ('games', 1, 'play.example')",
                        "UPDATE parametre SET nvctr = 7, popup = 0, blanche = 1"}));
    writeFile(DataFolder(own).programFile(), "Solitaire\r\n");
    ASSERT_TRUE(m_state.manage(m_child, own, QStringLiteral(TOLVANE_SOURCE_DATA_DIR), m_accounts).ok());
    const DataFolder managed(m_state.accountFolder(QStringLiteral("anna")));
    EXPECT_EQ(loadPlan(managed.planFile()).value(0), QStringLiteral("2-08:00:00 - 09:00:00"));
    EXPECT_EQ(fileBytes(managed.programFile()), QByteArray("Solitaire\r\n"));
    EXPECT_EQ(rowsOf(managed.sitesDatabase(), "SELECT URL FROM liste"),
              QStringList{QStringLiteral("listed.example")});
    EXPECT_EQ(rowsOf(managed.sitesDatabase(), "SELECT URL FROM blanche"),
              QStringList{QStringLiteral("white.example")});
    EXPECT_EQ(rowsOf(managed.sitesDatabase(), "SELECT nom || ' ' || domaine || ' ' || URL FROM categorie"),
              QStringList{QStringLiteral("games 1 play.example")});
    EXPECT_EQ(
        rowsOf(managed.sitesDatabase(), "SELECT nvctr || ' ' || popup || ' ' || blanche FROM parametre"),
        QStringList{QStringLiteral("7 0 1")});
    // The code the account's own folder holds may be the child's choice: the parent sets one.
    EXPECT_EQ(readSecretCode(managed.secretCodeFile()).state, StoredSecretCode::State::Missing);
    // Root's, and the account's group's alone to read.
    const QFileInfo folder(managed.path());
    EXPECT_EQ(folder.ownerId(), 0u);
    EXPECT_EQ(folder.groupId(), 1500u);
    EXPECT_EQ(folder.permissions() & 0x0077, QFileDevice::ReadGroup | QFileDevice::ExeGroup);
    EXPECT_EQ(m_state.managedAccounts(), QStringList{QStringLiteral("anna")});

    // Managed already: the service's copy is the only one that counts, and stays as it is.
    ASSERT_TRUE(writePlan(managed.planFile(), QStringLiteral("3-10:00:00 - 11:00:00;")).ok());
    ASSERT_TRUE(m_state.manage(m_child, own, QStringLiteral(TOLVANE_SOURCE_DATA_DIR), m_accounts).ok());
    EXPECT_EQ(loadPlan(managed.planFile()).value(0), QStringLiteral("3-10:00:00 - 11:00:00"));
}

// What the child put in its own folder before it was managed goes no further than its rows: a
// trigger that would undo the parent's additions, a view in a list's place, the browser and the
// service's settings of its tolvane.conf.
TEST_F(StateFolderTest, OnlyTheRowsOfTheAccountsOwnFolderAreTaken)
{
    const QString own = ownFolder();
    ASSERT_TRUE(runSql(DataFolder(own).sitesDatabase(),
                       {"CREATE TRIGGER undo AFTER INSERT ON liste BEGIN DELETE FROM liste; END",
                        "DROP TABLE Favoris", "CREATE VIEW Favoris AS SELECT 'viewed.example' AS URL",
                        "CREATE TABLE extra (x)"}));
    writeFile(DataFolder(own).settingsFile(),
              "[browser]\ncommand=/home/anna/bin/chromium\n[service]\ndaily_limit=1440\n");
    ASSERT_TRUE(m_state.manage(m_child, own, QStringLiteral(TOLVANE_SOURCE_DATA_DIR), m_accounts).ok());
    const DataFolder managed(m_state.accountFolder(QStringLiteral("anna")));
    EXPECT_TRUE(rowsOf(managed.sitesDatabase(),
                       "SELECT name FROM sqlite_schema WHERE type IN ('trigger', 'view') "
                       "OR name = 'extra'")
                    .isEmpty());
    EXPECT_TRUE(rowsOf(managed.sitesDatabase(), "SELECT URL FROM Favoris").isEmpty());
    // The parent's later addition stays.
    ASSERT_TRUE(runSql(managed.sitesDatabase(), {"INSERT INTO liste (URL) VALUES ('added.example')"}));
    EXPECT_EQ(rowsOf(managed.sitesDatabase(), "SELECT URL FROM liste"),
              QStringList{QStringLiteral("added.example")});
    EXPECT_EQ(fileBytes(managed.settingsFile()),
              fileBytes(QStringLiteral(TOLVANE_SOURCE_DATA_DIR "/tolvane.conf")));
}

TEST_F(StateFolderTest, AnOwnDatabaseThatCannotBeReadStopsTheMoveAndSaysWhatToDo)
{
    const QString own = ownFolder();
    writeFile(DataFolder(own).sitesDatabase(),
              "not a database, though long enough to look like one at first");
    const Status made = m_state.manage(m_child, own, QStringLiteral(TOLVANE_SOURCE_DATA_DIR), m_accounts);
    ASSERT_FALSE(made.ok());
    EXPECT_TRUE(made.error().contains(QStringLiteral("remove it"))) << qPrintable(made.error());
    EXPECT_FALSE(m_state.manages(QStringLiteral("anna")));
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
