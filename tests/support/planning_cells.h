// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "named_child.h"

#include <QPushButton>

// The cell of the planning grid for `day` (Monday 0 to Sunday 6) and `row` (01:00 is 0), by the
// given name of its day column.
inline QPushButton* planCell(const QObject& planning, int day, int row)
{
    static const char* const columns[] = {"Lun", "Mar", "Mer", "Jeu", "Ven", "Sam", "Dima"};
    return named<QPushButton>(planning, columns[day], static_cast<std::size_t>(row));
}
