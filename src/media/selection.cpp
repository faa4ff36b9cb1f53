// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/selection.h"

void Selection::add(const QString& title, const QString& folder)
{
    m_titles.append(title);
    m_folders.append(folder);
}

void Selection::addAll(const FileList& files)
{
    for (const QString& file : files.files())
        add(file, files.folder());
}

void Selection::removeAt(int index)
{
    if (index < 0 || index >= count())
        return;
    m_titles.removeAt(index);
    m_folders.removeAt(index);
}

void Selection::clear()
{
    m_titles.clear();
    m_folders.clear();
}
