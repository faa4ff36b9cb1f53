// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/whole_file.h"
#include "file_bytes.h"
#include "qt_printers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kShared =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;

// Only the owner bits and the group and other ones: Qt also reports the user's own as a copy.
QFileDevice::Permissions modeOf(const QString& path)
{
    return QFile::permissions(path) &
           ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
}

class WholeFile : public testing::Test {
protected:
    QString path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    QStringList namesInFolder() const { return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir m_dir;
};

TEST_F(WholeFile, ReplacesTheOldFileAndLeavesNothingBeside)
{
    const QString plan = path("plan.don");
    ASSERT_TRUE(writeWholeFile(plan, QByteArray(4096, 'o')).ok());
    const Status written = writeWholeFile(plan, "new");
    ASSERT_TRUE(written.ok()) << written.error().toStdString();
    EXPECT_EQ(fileBytes(plan), QByteArray("new"));
    EXPECT_EQ(namesInFolder(), QStringList{QStringLiteral("plan.don")});
}

TEST_F(WholeFile, GivesExactlyThePermissionsAskedOrKeepsTheFilesOwn)
{
    const QString code = path("code.hash");
    ASSERT_TRUE(writeWholeFile(code, "old", kShared).ok());
    ASSERT_EQ(modeOf(code), kShared);
    // A secret written over a file others could read must not stay readable by them.
    ASSERT_TRUE(writeWholeFile(code, "secret", kOwnerOnly).ok());
    EXPECT_EQ(modeOf(code), kOwnerOnly);
    // Without permissions asked, a replaced file keeps its own.
    ASSERT_TRUE(writeWholeFile(code, "again").ok());
    EXPECT_EQ(modeOf(code), kOwnerOnly);
    EXPECT_EQ(fileBytes(code), QByteArray("again"));
}

TEST_F(WholeFile, SaysWhyWhenTheFileCannotBeWrittenAndChangesNothing)
{
    const QString notAFolder = path("programme.don");
    ASSERT_TRUE(writeWholeFile(notAFolder, "kept").ok());
    for (const QString& where :
         {path("missing/plan.don"), notAFolder + QStringLiteral("/plan.don"), QString(m_dir.path())}) {
        const Status written = writeWholeFile(where, "lost");
        EXPECT_FALSE(written.ok()) << where.toStdString();
        EXPECT_FALSE(written.error().isEmpty()) << where.toStdString();
    }
    EXPECT_EQ(fileBytes(notAFolder), QByteArray("kept"));
    EXPECT_EQ(namesInFolder(), QStringList{QStringLiteral("programme.don")});
}

} // namespace
