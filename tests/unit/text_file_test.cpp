// SPDX-License-Identifier: GPL-3.0-or-later
#include "bad_files.h"
#include "core/text_file.h"
#include "qt_printers.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(SmallTextFile, IsRefusedWithItsReasonWhenNotARegularFileOfAtMost1MB)
{
    const BadFiles bad;
    for (const BadFile& file : bad.files()) {
        const Result<QString> text = readWithoutWaiting(file, [&] { return readSmallTextFile(file.path); });
        ASSERT_FALSE(text.ok()) << file.label;
        EXPECT_EQ(text.error(), file.reason) << file.label;
        const Status check = checkSmallTextFile(file.path);
        ASSERT_FALSE(check.ok()) << file.label;
        EXPECT_EQ(check.error(), file.reason) << file.label;
    }
    QTemporaryDir dir;
    const Result<QString> missing = readSmallTextFile(dir.filePath(QStringLiteral("none")));
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error(), QStringLiteral("is missing"));
}

TEST(SmallTextFile, IsReadWholeUpTo1MBThroughALink)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QByteArray bytes = QByteArray("\xc3\xa9") + QByteArray(1024 * 1024 - 2, 'x');
    file.write(bytes);
    file.close();
    const QString link = dir.filePath(QStringLiteral("link"));
    ASSERT_TRUE(QFile::link(path, link));
    const Result<QString> text = readSmallTextFile(link);
    ASSERT_TRUE(text.ok()) << text.error().toStdString();
    EXPECT_EQ(text.value(), QString::fromUtf8(bytes));
    EXPECT_TRUE(checkSmallTextFile(link).ok());
}

} // namespace
