// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/file_list.h"

#include <QDir>
#include <QFileInfo>

namespace {

bool isListableFolder(const QString& folder)
{
    // A relative path would be read from wherever the program happened to start, and an empty
    // one is that place itself: neither names a drive or a folder the parent meant.
    if (folder.isEmpty() || QDir::isRelativePath(folder))
        return false;
    const QFileInfo info(folder);
    return info.isDir() && info.isReadable() && info.isExecutable();
}

} // namespace

bool FileList::setFolder(const QString& folder)
{
    if (!isListableFolder(folder))
        return false;
    m_folder = folder;
    refresh();
    return true;
}

void FileList::setPatterns(const QString& patterns)
{
    m_patterns = patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    refresh();
}

void FileList::refresh()
{
    if (m_folder.isEmpty()) {
        m_files.clear();
        return;
    }
    // Without QDir::CaseSensitive the patterns match "Song.MP3" as the file list box did.
    const QDir dir(m_folder);
    m_files = dir.entryList(m_patterns, QDir::Files | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
}
