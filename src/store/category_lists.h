// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/result.h"
#include "store/category_address.h"

#include <QByteArray>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

// Address lists sorted in categories, as the public black lists are published: an archive (.tar,
// .tar.gz) or a folder holding `<category>/domains` and `<category>/urls`, one entry a line, or a
// plain text file, which is one category of its own where a line with a path is an address and
// any other a domain. Nothing is unpacked to disk: the lists are read from the archive itself.
class CategoryLists {
public:
    struct Category {
        QString name;
        // Entries, not counting empty lines and `#` comments.
        qsizetype lines = 0;
    };

    // `shownName`, when given, stands for the path where the path itself means nothing to a
    // parent (such as a file handed over by descriptor): a plain list takes its category's name
    // from it.
    static Result<CategoryLists> read(const QString& path, const QString& shownName = {});

    const std::vector<Category>& categories() const { return m_categories; }
    // Calls `visit` with each entry of the category, trimmed, as its list writes it.
    using Visit = std::function<void(CategoryEntryKind kind, QByteArrayView entry)>;
    void forEachEntry(const QString& category, const Visit& visit) const;

private:
    // One list file; a plain text file says the kind of each line by itself.
    struct List {
        std::optional<CategoryEntryKind> kind;
        QByteArray text;
    };
    void add(const QString& category, std::optional<CategoryEntryKind> kind, const QByteArray& text);

    std::vector<Category> m_categories;
    // The lists of each category, in the order of m_categories.
    std::vector<std::vector<List>> m_lists;
};
