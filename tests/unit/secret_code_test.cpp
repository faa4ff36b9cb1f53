// SPDX-License-Identifier: GPL-3.0-or-later
#include "bad_files.h"
#include "filter/secret_code.h"
#include "qt_printers.h"

#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

TEST(SecretCode, AcceptsTheCodeInAnyLetterCaseAndNothingElse)
{
    const SecretCode code = SecretCode::fromCode(QStringLiteral("Maison42"));
    EXPECT_TRUE(code.accepts(QStringLiteral("MAISON42")));
    EXPECT_TRUE(code.accepts(QStringLiteral("maison42")));
    EXPECT_FALSE(code.accepts(QStringLiteral("maison4")));
    EXPECT_FALSE(code.accepts(QString()));
    EXPECT_FALSE(code.hash().contains("MAISON42"));
    EXPECT_FALSE(code.hash().contains("Maison42"));
}

TEST(SecretCode, ACodeWithoutAUsableHashAcceptsNothing)
{
    EXPECT_FALSE(SecretCode().accepts(QString()));
    for (const QByteArray& bad : {QByteArray("MAISON42"), QByteArray(), QByteArray("$argon2id$v=19$broken")})
        EXPECT_FALSE(SecretCode::fromHash(bad).ok()) << bad.constData();
}

TEST(SecretCode, IsStoredAsAHashReadableByItsOwnerAlone)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("code.hash"));
    ASSERT_TRUE(writeSecretCode(path, SecretCode::fromCode(QStringLiteral("Chat"))).ok());
    struct stat status {};
    ASSERT_EQ(stat(QFile::encodeName(path).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray stored = file.readAll();
    EXPECT_TRUE(stored.startsWith("$argon2id$"));
    EXPECT_FALSE(stored.toUpper().contains("CHAT"));

    const StoredSecretCode read = readSecretCode(path);
    ASSERT_EQ(read.state, StoredSecretCode::State::Usable);
    EXPECT_TRUE(read.code.accepts(QStringLiteral("chat")));
}

TEST(SecretCode, TellsAMissingFileFromAnUnusableOne)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("code.hash"));
    EXPECT_EQ(readSecretCode(path).state, StoredSecretCode::State::Missing);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a hash\n");
    file.close();
    const StoredSecretCode read = readSecretCode(path);
    EXPECT_EQ(read.state, StoredSecretCode::State::Unusable);
    EXPECT_FALSE(read.problem.isEmpty());
    EXPECT_FALSE(read.code.accepts(QStringLiteral("not a hash")));
}

TEST(SecretCode, AHashIsUsableOnlyWithCostsACodeCheckCanAfford)
{
    const QByteArray written = SecretCode::fromCode(QStringLiteral("Chat")).hash();
    const QByteArray costs = "$m=65536,t=2,p=1$";
    ASSERT_TRUE(written.contains(costs)) << written.constData();
    struct Case {
        const char* costs;
        bool usable;
    };
    const Case cases[] = {
        {"$m=65536,t=2,p=1$", true},
        {"$m=1048576,t=10,p=1$", true},
        {"$m=262144,t=1,p=1$", true},
        {"$m=4194304,t=2,p=1$", false},
        {"$m=1048577,t=2,p=1$", false},
        {"$m=65535,t=2,p=1$", false},
        {"$m=8,t=2,p=1$", false},
        {"$m=65536,t=0,p=1$", false},
        {"$m=65536,t=11,p=1$", false},
        {"$m=65536,t=4000000000,p=1$", false},
        {"$m=65536,t=2,p=2$", false},
        {"$m=65536,t=2,p=0$", false},
        {"$m=99999999999999999999,t=2,p=1$", false},
    };
    for (const Case& c : cases) {
        QByteArray edited = written;
        edited.replace(costs, c.costs);
        const Result<SecretCode> code = SecretCode::fromHash(edited);
        EXPECT_EQ(code.ok(), c.usable) << c.costs;
        if (!code.ok()) {
            EXPECT_FALSE(code.error().isEmpty()) << c.costs;
        }
    }
}

TEST(SecretCode, AFileThatIsNotARegularOneOfAtMost1MBIsUnusableAndSaysWhy)
{
    const BadFiles bad;
    for (const BadFile& file : bad.files()) {
        const StoredSecretCode read = readWithoutWaiting(file, [&] { return readSecretCode(file.path); });
        EXPECT_EQ(read.state, StoredSecretCode::State::Unusable) << file.label;
        EXPECT_TRUE(read.problem.contains(file.reason)) << file.label << ": " << read.problem.toStdString();
    }
}

} // namespace
