// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_bytes.h"
#include "qt_printers.h"
#include "temp_data_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(DataFolder, FollowsTheXdgDataHome)
{
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", "/srv/family/data");
    EXPECT_EQ(DataFolder::defaultPath(), QStringLiteral("/srv/family/data/vardel"));
    qunsetenv("XDG_DATA_HOME");
    EXPECT_EQ(DataFolder::defaultPath(), QDir::homePath() + QStringLiteral("/.local/share/vardel"));
    if (!saved.isNull())
        qputenv("XDG_DATA_HOME", saved);
}

TEST(DataFolder, AFirstStartBuildsTheWholeFolder)
{
    TempDataFolder data;
    const QString root = data.folder().path();
    for (const char* entry :
         {"interdit.htm", "plan.don", "programme.don", "tolvane.conf", "music/welcome.wav", "music/arabic",
          "music/rharbi", "music/rai", "music/chaabi", "music/hindi", "music/Coran", "clip",
          "aide/index.html", "aide/style.css", "aide/images/main-window.png"})
        EXPECT_TRUE(QFile::exists(root + QLatin1Char('/') + QString::fromLatin1(entry))) << entry;
    EXPECT_FALSE(QFile::exists(root + QStringLiteral("/music/rai/.keep")));
    EXPECT_EQ(data.readFile(QStringLiteral("programme.don")), QByteArray());
    EXPECT_EQ(
        data.readFile(QStringLiteral("plan.don")),
        QByteArray("2-01:00:00 - 00:00:00;3-01:00:00 - 00:00:00;4-01:00:00 - 00:00:00;5-01:00:00 - 00:00:00;"
                   "6-01:00:00 - 00:00:00;7-01:00:00 - 00:00:00;1-01:00:00 - 00:00:00;\r\n"));
    EXPECT_TRUE(data.openSites() != nullptr);
    // Nothing of the staging is left beside the folder.
    EXPECT_EQ(
        QDir(root + QStringLiteral("/..")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList{QStringLiteral("vardel")});
}

TEST(DataFolder, AnExistingFolderIsNeitherOverwrittenNorCompleted)
{
    QTemporaryDir root;
    const DataFolder folder(root.path() + QStringLiteral("/vardel"));
    ASSERT_TRUE(QDir().mkpath(folder.path()));
    QFile plan(folder.planFile());
    ASSERT_TRUE(plan.open(QIODevice::WriteOnly));
    plan.write("2-08:00:00 - 12:00:00;\r\n");
    plan.close();

    ASSERT_TRUE(provisionDataFolder(folder, QStringLiteral(TOLVANE_SOURCE_DATA_DIR)).ok());
    EXPECT_EQ(fileBytes(folder.planFile()), QByteArray("2-08:00:00 - 12:00:00;\r\n"));
    EXPECT_FALSE(QFile::exists(folder.sitesDatabase()));
    EXPECT_FALSE(QFile::exists(folder.programFile()));
}

TEST(DataFolder, WithoutTheDeliveredContentNothingIsCreatedAndTheReasonIsGiven)
{
    QTemporaryDir root;
    const DataFolder folder(root.path() + QStringLiteral("/vardel"));
    const QString notFound = findDeliveredContent({root.path() + QStringLiteral("/nowhere")});
    EXPECT_TRUE(notFound.isEmpty());
    const Status made = provisionDataFolder(folder, notFound);
    EXPECT_FALSE(made.ok());
    EXPECT_TRUE(made.error().contains(folder.path()));
    EXPECT_FALSE(QFile::exists(folder.path()));
}

TEST(DataFolder, TheDeliveredContentIsFoundAmongTheCandidates)
{
    QTemporaryDir root;
    EXPECT_EQ(findDeliveredContent({root.path(), QStringLiteral(TOLVANE_SOURCE_DATA_DIR)}),
              QDir(QStringLiteral(TOLVANE_SOURCE_DATA_DIR)).absolutePath());
}

TEST(DataFolder, TheManualIsTheFoldersOwnElseTheDeliveredOne)
{
    QTemporaryDir root;
    const QString own = root.filePath(QStringLiteral("vardel/aide"));
    const QString delivered = root.filePath(QStringLiteral("share/aide"));
    const auto withManual = [](const QString& folder) {
        ASSERT_TRUE(QDir().mkpath(folder));
        QFile index(folder + QStringLiteral("/index.html"));
        ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    };
    const DataFolder folder(root.filePath(QStringLiteral("vardel")), root.filePath(QStringLiteral("share")));
    const DataFolder alone(root.filePath(QStringLiteral("vardel")));
    // Neither has one: the folder's own is named, where the parent would look for it.
    EXPECT_EQ(folder.manualFolder(), own);
    withManual(delivered);
    EXPECT_EQ(folder.manualFolder(), delivered);
    EXPECT_EQ(alone.manualFolder(), own);
    withManual(own);
    EXPECT_EQ(folder.manualFolder(), own);
}

TEST(DataFolder, ThePagesOutsideTheWebAreTheFoldersOwnListElseTheDeliveredOne)
{
    QTemporaryDir root;
    const QString own = root.filePath(QStringLiteral("vardel/pages-outside-the-web.txt"));
    const QString delivered = root.filePath(QStringLiteral("share/pages-outside-the-web.txt"));
    const auto write = [](const QString& file) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
        QFile list(file);
        ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    };
    const DataFolder folder(root.filePath(QStringLiteral("vardel")), root.filePath(QStringLiteral("share")));
    EXPECT_EQ(folder.pagesOutsideTheWebFile(), own);
    write(delivered);
    EXPECT_EQ(folder.pagesOutsideTheWebFile(), delivered);
    write(own);
    EXPECT_EQ(folder.pagesOutsideTheWebFile(), own);
}

} // namespace
