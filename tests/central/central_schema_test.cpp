// SPDX-License-Identifier: GPL-3.0-or-later
#include "central_fixture.h"

#include <QProcess>
#include <QSqlQuery>

namespace {

using CentralSchemaTest = CentralTest;

TEST_F(CentralSchemaTest, EveryMigrationIsAppliedOnceAndInOrder)
{
    const auto administrator = admin();
    ASSERT_TRUE(administrator);
    // The suite's set-up applied them; a second run applies nothing.
    const Result<int> again = upgradeCentralSchema(*administrator);
    ASSERT_TRUE(again.ok()) << again.error().toStdString();
    EXPECT_EQ(again.value(), latestCentralSchema());
    Result<QSqlQuery> noted = administrator->run(
        QStringLiteral("SELECT count(*), max(number), count(DISTINCT number) FROM sentrel.migrations"));
    ASSERT_TRUE(noted.ok()) << noted.error().toStdString();
    ASSERT_TRUE(noted.value().next());
    EXPECT_EQ(noted.value().value(0).toInt(), latestCentralSchema());
    EXPECT_EQ(noted.value().value(1).toInt(), latestCentralSchema());
}

TEST_F(CentralSchemaTest, ADatabaseNewerThanThisProgramIsLeftUntouched)
{
    const auto administrator = admin();
    ASSERT_TRUE(administrator);
    const int newer = latestCentralSchema() + 1;
    ASSERT_TRUE(
        administrator
            ->run(QStringLiteral("INSERT INTO sentrel.migrations (number, name) VALUES (?, 'future')"),
                  {newer})
            .ok());
    const Result<int> refused = upgradeCentralSchema(*administrator);
    administrator->run(QStringLiteral("DELETE FROM sentrel.migrations WHERE number = ?"), {newer});
    ASSERT_FALSE(refused.ok());
    EXPECT_TRUE(refused.error().contains(QStringLiteral("update Sentrel"))) << refused.error().toStdString();
}

TEST_F(CentralSchemaTest, SentrelctlMakesTheDatabaseReadyOrSaysWhyNot)
{
    const auto sentrelctl = [](const QString& address) {
        QProcess run;
        run.start(QStringLiteral(SENTRELCTL_BINARY),
                  {QStringLiteral("central"), QStringLiteral("init"), address});
        run.waitForFinished(60000);
        return std::make_tuple(run.exitCode(), QString::fromUtf8(run.readAllStandardOutput()),
                               QString::fromUtf8(run.readAllStandardError()));
    };
    const auto [done, said, _] = sentrelctl(s_cluster->adminAddress());
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(said.contains(QStringLiteral("is ready (schema version %1)").arg(latestCentralSchema())))
        << said.toStdString();

    const QString wrongPassword =
        s_cluster->address(QString::fromUtf8(PostgresCluster::kAdmin), QStringLiteral("not-the-password"),
                           s_cluster->authority());
    const auto [refused, __, why] = sentrelctl(wrongPassword);
    EXPECT_EQ(refused, 1);
    EXPECT_TRUE(why.contains(QStringLiteral("password authentication failed"))) << why.toStdString();
    EXPECT_FALSE(why.contains(QStringLiteral("not-the-password")));
}

} // namespace
