// SPDX-License-Identifier: GPL-3.0-or-later
#include "bad_files.h"
#include "blocker/program_list.h"
#include "blocker/prohibited_window_closer.h"
#include "fake_desktop.h"
#include "file_bytes.h"
#include "qt_printers.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(ProhibitedWindowCloser, ClosesAWindowWhoseWholeTitleOccursInTheList)
{
    const QString solitaire = QStringLiteral("Solitaire\n\r\r\n");
    struct Case {
        QString list;
        std::optional<QString> title;
        bool closed;
    };
    const Case cases[] = {
        {solitaire, QStringLiteral("Solitaire"), true},
        {solitaire, QStringLiteral("Solitaire - game"), false}, // the entry is only part of the title
        {solitaire, QStringLiteral("Sol"), true},               // the title is part of an entry
        {solitaire, QStringLiteral("solitaire"), false},        // letter case counts
        {solitaire, QString(), false},
        {solitaire, std::nullopt, false}, // no foreground window
        {QString(), QStringLiteral("Solitaire"), false},
        {QStringLiteral("Mines\r\nSolitaire\r\n"), QStringLiteral("Solitaire"), true},
    };
    for (const Case& c : cases) {
        FakeDesktop desktop;
        desktop.title = c.title;
        CloseProhibitedWindow(desktop, c.list);
        EXPECT_EQ(desktop.keystrokes, c.closed ? 1 : 0)
            << c.title.value_or(QStringLiteral("<none>")).toStdString();
    }
}

TEST(ProgramList, AppendingATitleToAMissingFileWritesItAndFourLineEndBytes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("programme.don"));
    ASSERT_TRUE(AppendProgramTitle(path, QStringLiteral("Jeu")));
    EXPECT_EQ(fileBytes(path), QByteArray("Jeu\x0a\x0d\x0d\x0a"));
    ASSERT_TRUE(AppendProgramTitle(path, QStringLiteral("Échecs")));
    EXPECT_EQ(fileBytes(path), QByteArray("Jeu\n\r\r\n") + QStringLiteral("Échecs").toUtf8() + "\n\r\r\n");
    EXPECT_EQ(ReadProgramList(path), QStringLiteral("Jeu\n\r\r\nÉchecs\n\r\r\n"));
}

TEST(ProgramList, WritingAddsOneLineEndEachTime)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("programme.don"));
    ASSERT_TRUE(WriteProgramList(path, QStringLiteral("Solitaire")).ok());
    EXPECT_EQ(fileBytes(path), QByteArray("Solitaire\r\n"));
    // Opening the editor and saving without a change lengthens the file by one line end.
    ASSERT_TRUE(WriteProgramList(path, ReadProgramList(path)).ok());
    EXPECT_EQ(fileBytes(path), QByteArray("Solitaire\r\n\r\n"));
    // Nothing of the temporary file is left beside the list.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("programme.don")});
}

TEST(ProgramList, AnythingButARegularFileOfAtMost1MBIsAnEmptyList)
{
    const BadFiles bad;
    for (const BadFile& file : bad.files())
        EXPECT_EQ(readWithoutWaiting(file, [&] { return ReadProgramList(file.path); }), QString())
            << file.label;
}

TEST(ProgramList, AppendingATitleFailsWhenItDoesNotReachTheFile)
{
    // /dev/full takes the open and the buffered write, then refuses the bytes when they are flushed.
    EXPECT_FALSE(AppendProgramTitle(QStringLiteral("/dev/full"), QStringLiteral("Jeu")));
    QTemporaryDir dir;
    EXPECT_FALSE(
        AppendProgramTitle(dir.filePath(QStringLiteral("missing/programme.don")), QStringLiteral("Jeu")));
}

struct EditingCase {
    const char* label;
    QString list;
    QString edited;
    friend void PrintTo(const EditingCase& c, std::ostream* out) { *out << c.label; }
};

class ProgramListEditingTest : public testing::TestWithParam<EditingCase> {};

TEST_P(ProgramListEditingTest, GivesBackTheVeryCharactersRead)
{
    const EditingCase& c = GetParam();
    EXPECT_EQ(programListForEditing(c.list), c.edited);
    EXPECT_EQ(programListFromEditing(c.edited), c.list);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramListEditingTest,
    testing::Values(EditingCase{"captured_title", QStringLiteral("Jeu\n\r\r\n"),
                                QStringLiteral("Jeu\u240A\u240D\n")},
                    EditingCase{"typed_lines", QStringLiteral("Jeu\r\nSolitaire\r\n\r\n"),
                                QStringLiteral("Jeu\nSolitaire\n\n")},
                    EditingCase{"lone_ends_at_the_edges", QStringLiteral("\rA\r\r\nB\n"),
                                QStringLiteral("\u240DA\u240D\nB\u240A")},
                    EditingCase{"other_characters_kept", QStringLiteral("Échecs\t\u00A0jeu"),
                                QStringLiteral("Échecs\t\u00A0jeu")},
                    EditingCase{"empty", QString(), QString()}),
    [](const testing::TestParamInfo<EditingCase>& info) { return std::string(info.param.label); });

} // namespace
