// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "media/play_list.h"

#include <QStringList>

// The files of one folder that match a set of patterns, listed as a file list box lists them:
// plain files only, hidden ones left out, sorted by name without regard to case.
class FileList final : public PlayList {
public:
    // Points the list at a folder and lists it again. A folder that is missing, unreadable or
    // not given as a whole path is refused: the list keeps its folder and its files.
    bool setFolder(const QString& folder);
    // Patterns separated by ";" ("*.mpg;*.avi"), matched without regard to case; the folder is
    // listed again with them.
    void setPatterns(const QString& patterns);
    // Reads the folder again, for files that came or went.
    void refresh();

    const QString& folder() const { return m_folder; }
    const QStringList& files() const { return m_files; }

    int count() const override { return static_cast<int>(m_files.size()); }
    QString title(int index) const override { return m_files.value(index); }
    // Every file of the list lies in the one folder, whatever the index.
    QString folder(int) const override { return m_folder; }

private:
    QString m_folder;
    QStringList m_patterns;
    QStringList m_files;
};
