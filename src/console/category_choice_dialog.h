// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

// The lists a parent chose to import: their file, and the categories of it they want.
struct ChosenLists {
    QString file;
    QStringList categories;
};

// Asks the parent for a file of lists (an archive of categories or a plain list), then, when it
// holds more than one, which of its categories to import; nothing when they gave up. A file that
// cannot be read is said, and asked again.
std::optional<ChosenLists> chooseLists(QWidget* parent);
