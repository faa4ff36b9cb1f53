// SPDX-License-Identifier: GPL-3.0-or-later
// The tolvane of an unpacked sentrel package, started as a parent meets it: in an account that has
// never run it, then again at the next login from the package's autostart entry.
// tests/e2e/package_test.sh unpacks the package and names its root in TOLVANE_PACKAGE_ROOT.
#include "desktop.h"
#include "file_bytes.h"
#include "first_start.h"
#include "qt_printers.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using namespace first_start;

QString packageRoot()
{
    return qEnvironmentVariable("TOLVANE_PACKAGE_ROOT");
}

QString deliveredData()
{
    return packageRoot() + QStringLiteral("/usr/share/tolvane/data");
}

// The command the autostart entry runs: its program, found in the package's /usr/bin as a login
// would find it on the PATH, and its arguments; nothing when the entry names none.
QStringList autostartCommand()
{
    QFile entry(packageRoot() + QStringLiteral("/etc/xdg/autostart/tolvane.desktop"));
    if (!entry.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    while (!entry.atEnd()) {
        const QString line = QString::fromUtf8(entry.readLine()).trimmed();
        if (!line.startsWith(QLatin1String("Exec=")))
            continue;
        QStringList command = line.mid(5).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (!command.isEmpty())
            command.first() = packageRoot() + QStringLiteral("/usr/bin/") + command.first();
        return command;
    }
    return {};
}

// Files below the folder, by path relative to it; the place-holders that keep empty folders in
// the sources are no part of what is delivered.
QStringList filesBelow(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (QFileInfo(path).fileName() != QLatin1String(".keep"))
            files << QDir(folder).relativeFilePath(path);
    }
    files.sort();
    return files;
}

class PackageE2E : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(packageRoot().isEmpty()) << "TOLVANE_PACKAGE_ROOT names no unpacked package";
        ASSERT_TRUE(QFileInfo(program).isExecutable()) << program.toStdString();
    }

    const QString program = packageRoot() + QStringLiteral("/usr/bin/tolvane");
    SentrelProcess sentrel{program, SentrelProcess::Home::NewAccount};
};

TEST_F(PackageE2E, AFirstStartAsksForTheCodeAndMakesTheDataFolderFromThePackagesData)
{
    // A file only the package holds, so that a folder made from the sources' data/ (which this
    // build's tolvane also knows of) cannot pass for one made from the package.
    const QString marker = QStringLiteral("delivered-by-the-package.txt");
    QFile markerFile(deliveredData() + QLatin1Char('/') + marker);
    ASSERT_TRUE(markerFile.open(QIODevice::WriteOnly));
    markerFile.write("from /usr/share/tolvane/data\n");
    markerFile.close();
    const QStringList delivered = filesBelow(deliveredData());

    sentrel.start();
    const QString dialog = codeDialog();
    ASSERT_FALSE(dialog.isEmpty()) << "no code dialog at the first start";
    expectStartUpPicture();
    chooseCode(sentrel, dialog, QStringLiteral("Maison42"));

    const QString folder = sentrel.folder().path();
    EXPECT_TRUE(folder.endsWith(QLatin1String("/.local/share/vardel")));
    QStringList expected = delivered;
    expected << QStringLiteral("code.hash") << QStringLiteral("sites.db");
    expected.sort();
    EXPECT_EQ(filesBelow(folder), expected);
    for (const QString& file : delivered)
        EXPECT_EQ(fileBytes(folder + QLatin1Char('/') + file),
                  fileBytes(deliveredData() + QLatin1Char('/') + file))
            << file.toStdString();
    // The package delivers what the sources' data/ holds, and the music categories' empty folders.
    QStringList sources = filesBelow(QStringLiteral(TOLVANE_SOURCE_DATA_DIR));
    sources << marker;
    sources.sort();
    EXPECT_EQ(delivered, sources);
    const QDir musicSources(QStringLiteral(TOLVANE_SOURCE_DATA_DIR "/music"));
    for (const QString& music : musicSources.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/music/") + music).isDir()) << music.toStdString();
    // Installed files are read-only to the account; the parent's copies must not be.
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/plan.don")).isWritable());

    expectSettledInTheTray(sentrel);
}

// The autostart entry runs in every account that logs in, a parent's too: where Sentrel was never
// set up and no service manages the account, it ends at once, asking nothing, making nothing, and
// watching none of the account's browsers.
TEST_F(PackageE2E, ALoginInAnAccountThatNeverSetItUpStartsNothing)
{
    const QStringList autostarted = autostartCommand();
    ASSERT_FALSE(autostarted.isEmpty());
    ASSERT_EQ(QFileInfo(autostarted.first()).canonicalFilePath(), QFileInfo(program).canonicalFilePath())
        << "the autostart entry starts " << autostarted.first().toStdString();
    sentrel.start({}, autostarted.mid(1));
    EXPECT_EQ(sentrel.endsWithin(10000), std::optional<int>(0)) << "the login entry's Sentrel stayed";
    EXPECT_FALSE(QFileInfo::exists(sentrel.folder().path())) << "it made a data folder";
    const QString windows = desktop::windowsOfProgram(QStringLiteral("tolvane")).trimmed();
    EXPECT_TRUE(windows.isEmpty()) << windows.toStdString();
}

TEST_F(PackageE2E, ALaterLoginStartsItFromTheAutostartEntryIntoTheTrayWithoutAsking)
{
    sentrel.start();
    chooseCode(sentrel, codeDialog(), QStringLiteral("Chat"));
    sentrel.stop();

    // The same program in the same account, whose home the first start filled.
    sentrel.start({}, autostartCommand().mid(1));
    expectStartUpPicture();
    expectSettledInTheTray(sentrel);
    EXPECT_TRUE(desktop::windowsNamed(kCodeDialogTitle).isEmpty());
}

} // namespace
