// SPDX-License-Identifier: GPL-3.0-or-later
// The prohibited-programs file: the reader must hand back its text whole, a title captured and
// appended must have its window closed from then on, and a list written back must read back with
// the one line end the writer adds.
//
// The input, in UTF-8: the foreground window's title on the first line, the file's bytes after it.
// The file is a real one, in a folder of its own that lives as long as the run.
#include "blocker/program_list.h"
#include "blocker/prohibited_window_closer.h"
#include "fake_desktop.h"
#include "fuzz_target.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringView>
#include <QTemporaryDir>

#include <string_view>

namespace {

const QString& listPath()
{
    static const QTemporaryDir folder;
    static const QString path = folder.filePath(QStringLiteral("programme.don"));
    return path;
}

bool closes(const QString& listText, const QString& title)
{
    FakeDesktop desktop;
    desktop.title = title;
    CloseProhibitedWindow(desktop, listText);
    return desktop.keystrokes == 1;
}

std::u16string_view unitsOf(const QString& text)
{
    return {QStringView(text).utf16(), static_cast<std::size_t>(text.size())};
}

bool holdsPlainly(const QString& text, const QString& piece)
{
    return unitsOf(text).find(unitsOf(piece)) != std::u16string_view::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const qsizetype lineEnd = input.indexOf('\n');
    const QString title = QString::fromUtf8(lineEnd < 0 ? input : input.left(lineEnd));
    const QByteArray bytes = lineEnd < 0 ? QByteArray() : input.mid(lineEnd + 1);

    const QString& path = listPath();
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(file.write(bytes) == bytes.size());
    file.close();

    const QString list = ReadProgramList(path);
    FUZZ_CHECK(list == QString::fromUtf8(bytes));
    FUZZ_CHECK(closes(list, title) == (!title.isEmpty() && holdsPlainly(list, title)));

    FUZZ_CHECK(WriteProgramList(path, list).ok());
    const QString rewritten = ReadProgramList(path);
    // A text that begins with U+FEFF is written as a byte order mark, which the reader drops as it
    // drops the one an editor writes.
    const bool markFirst = list.startsWith(QChar(0xFEFF));
    FUZZ_CHECK(rewritten == (markFirst ? list.mid(1) : list) + QStringLiteral("\r\n"));

    if (!title.isEmpty()) {
        FUZZ_CHECK(AppendProgramTitle(path, title));
        const QString appended = ReadProgramList(path);
        FUZZ_CHECK(appended == rewritten + title + QStringLiteral("\n\r\r\n"));
        FUZZ_CHECK(closes(appended, title));
    }
    return 0;
}
