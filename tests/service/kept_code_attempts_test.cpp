// SPDX-License-Identifier: GPL-3.0-or-later
#include "service/kept_code_attempts.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QDateTime kStart(QDate(2026, 12, 14), QTime(10, 0));

TEST(KeptCodeAttempts, TheWaitOfWrongCodesOutlivesARestart)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("attempts"));
    CodeAttempts attempts;
    for (int i = 0; i < 10; ++i)
        attempts.failed(kStart);
    ASSERT_TRUE(writeCodeAttempts(file, attempts).ok());
    EXPECT_EQ(QFileInfo(file).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);

    const CodeAttempts read = readCodeAttempts(file);
    EXPECT_EQ(read.failures(), 10);
    EXPECT_EQ(read.wait(kStart), attempts.wait(kStart));
    EXPECT_EQ(read.wait(kStart).count(), 60000);
}

TEST(KeptCodeAttempts, AMissingFileIsAFreshStartAndADamagedOneIsNot)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("attempts"));
    EXPECT_EQ(readCodeAttempts(file).failures(), 0);
    for (const QByteArray& bytes :
         {QByteArray("x\n\n\n"), QByteArray("-4\n\n\n"), QByteArray("2\nnot a moment\n\n"), QByteArray("")}) {
        QFile damaged(file);
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        damaged.write(bytes);
        damaged.close();
        // The next wrong entry waits, as after the free ones.
        CodeAttempts read = readCodeAttempts(file);
        EXPECT_EQ(read.failures(), CodeAttempts::kFailuresBeforeWaiting) << bytes.constData();
        read.failed(kStart);
        EXPECT_GT(read.wait(kStart).count(), 0) << bytes.constData();
    }
}

} // namespace
