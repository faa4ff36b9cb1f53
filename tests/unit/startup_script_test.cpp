// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_bytes.h"
#include "qt_printers.h"
#include "session/startup_script.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <unistd.h>

#include <gtest/gtest.h>

namespace {

TEST(StartupScript, StartsTheProgramAtTheNormalPriorityQuotedWhereTheShellWouldSplitIt)
{
    struct Case {
        const char* program;
        const char* script;
    };
    const Case cases[] = {
        {"/usr/local/bin/tolvane", "#!/bin/sh\nexec /usr/local/bin/tolvane\n"},
        {"/home/parent/My Programs/tolvane", "#!/bin/sh\nexec '/home/parent/My Programs/tolvane'\n"},
        {"/opt/it's/tolvane", "#!/bin/sh\nexec '/opt/it'\\''s/tolvane'\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(startupScript(QString::fromUtf8(c.program), StartPriority::Normal),
                  QString::fromUtf8(c.script));
}

TEST(StartupScript, EachWriteReplacesTheWholeFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lancer.sh"));
    ASSERT_TRUE(writeStartupScript(path, QStringLiteral("/usr/bin/tolvane"), StartPriority::High).ok());
    ASSERT_TRUE(writeStartupScript(path, QStringLiteral("/usr/bin/tolvane"), StartPriority::Normal).ok());
    EXPECT_EQ(fileBytes(path), QByteArray("#!/bin/sh\nexec /usr/bin/tolvane\n"));
    EXPECT_TRUE(QFile::permissions(path) & QFileDevice::ExeOwner);
}

TEST(StartupScript, AWriteThatCannotBeDoneSaysWhyAndLeavesNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lancer.sh"));
    ASSERT_TRUE(QDir().mkdir(path));
    const Status written = writeStartupScript(path, QStringLiteral("/usr/bin/tolvane"), StartPriority::High);
    EXPECT_FALSE(written.ok());
    EXPECT_FALSE(written.error().isEmpty());
    EXPECT_TRUE(QFileInfo(path).isDir());
}

// lancer.sh for High, run for real with a program that prints the priority it was started at.
class HighPriorityScript : public testing::Test {
protected:
    void SetUp() override
    {
        // Open to every account: the script is also run by one without any right.
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                              QFileDevice::ExeOther);
        const QString program = dir.filePath(QStringLiteral("print niceness"));
        QFile file(program);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\nnice\n");
        file.close();
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther |
                            QFileDevice::ExeOther);
        ASSERT_TRUE(writeStartupScript(script, program, StartPriority::High).ok());
        QFile::setPermissions(script, QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                          QFileDevice::ReadOther | QFileDevice::ExeOther);
    }

    struct Run {
        QString started;
        QString said;
    };
    Run run(const QString& command, const QStringList& arguments)
    {
        QProcess process;
        process.start(command, arguments);
        EXPECT_TRUE(process.waitForFinished(10000));
        return {QString::fromUtf8(process.readAllStandardOutput()).trimmed(),
                QString::fromUtf8(process.readAllStandardError())};
    }

    QTemporaryDir dir;
    const QString script = dir.filePath(QStringLiteral("lancer.sh"));
};

TEST_F(HighPriorityScript, RaisesThePriorityWhereTheAccountMayAndSaysSoWhereItMayNot)
{
    const QString normal = run(QStringLiteral("nice"), {}).started;
    const Run own = run(script, {});
    if (accountMayRaisePriority()) {
        EXPECT_EQ(own.started.toInt(), normal.toInt() - 5);
        EXPECT_TRUE(own.said.isEmpty()) << own.said.toStdString();
    } else {
        EXPECT_EQ(own.started, normal);
        EXPECT_TRUE(own.said.contains(QStringLiteral("starts at the normal priority")))
            << own.said.toStdString();
    }
}

TEST_F(HighPriorityScript, AnOrdinaryAccountStartsSentrelAtTheNormalPriority)
{
    if (geteuid() != 0)
        GTEST_SKIP()
            << "only root can run the script as another account; this account's run is the test above";
    const QStringList asNobody{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                               QStringLiteral("--clear-groups"), script};
    const QString normal = run(QStringLiteral("nice"), {}).started;
    const Run nobody = run(QStringLiteral("setpriv"), asNobody);
    EXPECT_EQ(nobody.started, normal);
    EXPECT_TRUE(nobody.said.contains(QStringLiteral("this account may not raise the priority")))
        << nobody.said.toStdString();
}

} // namespace
