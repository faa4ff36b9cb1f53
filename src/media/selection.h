// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "media/file_list.h"
#include "media/play_list.h"

#include <QStringList>

// The MP3 player's chosen titles: `List1`'s names and, at the same index, `List2`'s folder each
// came from. Every change acts on both, so the two never drift apart. Duplicates are welcome.
class Selection final : public PlayList {
public:
    void add(const QString& title, const QString& folder);
    // Every file of the list, first to last, each with the list's folder.
    void addAll(const FileList& files);
    // Removes the entry at `index` from both; an index outside the selection removes nothing.
    void removeAt(int index);
    void clear();

    const QStringList& titles() const { return m_titles; }
    const QStringList& folders() const { return m_folders; }

    int count() const override { return static_cast<int>(m_titles.size()); }
    QString title(int index) const override { return m_titles.value(index); }
    QString folder(int index) const override { return m_folders.value(index); }

private:
    QStringList m_titles;
    QStringList m_folders;
};
