#pragma once

#include "core/result.h"

#include <QByteArray>
#include <QStringList>

#include <vector>

// Address lists sorted in categories, as the public black lists are published: an archive (.tar,
// .tar.gz) or a folder holding `<category>/domains` and `<category>/urls`, one entry a line, or a
// plain text file, which is one category of its own. Nothing is unpacked to disk: the lists are
// read from the archive itself.
class CategoryLists {
public:
    struct Category {
        QString name;
        // Entries, not counting empty lines and `#` comments.
        qsizetype lines = 0;
    };

    static Result<CategoryLists> read(const QString& path);

    const std::vector<Category>& categories() const { return m_categories; }
    // The category's entries as every path into the lists stores them: trimmed and in lower case.
    QStringList entries(const QString& category) const;

private:
    void add(const QString& category, const QByteArray& text);

    std::vector<Category> m_categories;
    std::vector<QByteArray> m_texts;
};
