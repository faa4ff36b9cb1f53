// SPDX-License-Identifier: GPL-3.0-or-later
#include "planning/planning_grid.h"

#include <QStringList>

namespace {

constexpr std::array<int, PlanningGrid::kDays> kDayCodes{2, 3, 4, 5, 6, 7, 1};
// "Load" pairs the marks again from Sunday on, whereas saving walks the week from Monday.
constexpr std::array<int, PlanningGrid::kDays> kFillOrder{6, 0, 1, 2, 3, 4, 5};

QString trimSpaces(const QString& piece)
{
    qsizetype first = 0;
    qsizetype last = piece.size();
    while (first < last && piece.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && piece.at(last - 1) == QLatin1Char(' '))
        --last;
    return piece.mid(first, last - first);
}

// The column a piece's first character names, or -1.
int columnOfDay(QChar day)
{
    for (int column = 0; column < PlanningGrid::kDays; ++column) {
        if (day == QLatin1Char(static_cast<char>('0' + kDayCodes[column])))
            return column;
    }
    return -1;
}

} // namespace

quint32 planCellColour(PlanCell cell)
{
    switch (cell) {
    case PlanCell::Mark:
        return 0x0000FF00;
    case PlanCell::Between:
        return 0x0080FFFF;
    case PlanCell::NotAuthorized:
        break;
    }
    return 0x00FFFFFF;
}

QString PlanningGrid::hourLabel(int row)
{
    return QStringLiteral("%1:00").arg((row + 1) % 24, 2, 10, QLatin1Char('0'));
}

int PlanningGrid::dayCode(int column)
{
    return kDayCodes[column];
}

void PlanningGrid::click(int column, int row)
{
    PlanCell& cell = m_cells[column][row];
    if (cell != PlanCell::NotAuthorized) {
        cell = PlanCell::NotAuthorized;
        return;
    }
    cell = PlanCell::Mark;
    countMark(column, row);
}

void PlanningGrid::countMark(int column, int row)
{
    if (++m_compteur > 2)
        m_compteur = 1;
    if (m_compteur == 1) {
        m_ligdebut = static_cast<qint16>(row + 1);
        return;
    }
    m_ligfin = static_cast<qint16>(row - 1);
    // The start row may come from another column and lie below the end: nothing is filled then.
    for (int between = m_ligdebut; between <= m_ligfin; ++between)
        m_cells[column][between] = PlanCell::Between;
}

void PlanningGrid::authorizeAll()
{
    for (auto& column : m_cells) {
        column.fill(PlanCell::Between);
        column.front() = PlanCell::Mark;
        column.back() = PlanCell::Mark;
    }
}

void PlanningGrid::prohibitAll()
{
    for (auto& column : m_cells)
        column.fill(PlanCell::NotAuthorized);
}

void PlanningGrid::load(const QString& planText)
{
    for (const QString& rawPiece : planText.split(QLatin1Char(';'))) {
        const QString piece = trimSpaces(rawPiece);
        if (piece.isEmpty())
            continue;
        const int column = columnOfDay(piece.at(0));
        if (column < 0)
            continue;
        const QString start = piece.mid(2, 8).left(5);
        const QString end = piece.mid(13, 8).left(5);
        for (int row = 0; row < kHours; ++row) {
            const QString label = hourLabel(row);
            if (label == start || label == end)
                m_cells[column][row] = PlanCell::Mark;
        }
    }
    for (const int column : kFillOrder) {
        for (int row = 0; row < kHours; ++row) {
            if (m_cells[column][row] == PlanCell::Mark)
                countMark(column, row);
            else
                m_cells[column][row] = PlanCell::NotAuthorized;
        }
    }
}

QString PlanningGrid::planText() const
{
    QString text;
    // Pairing runs over the whole week: an odd mark in one day ends in the next day with a mark.
    int n = 0;
    for (int column = 0; column < kDays; ++column) {
        for (int row = 0; row < kHours; ++row) {
            if (m_cells[column][row] != PlanCell::Mark)
                continue;
            if (++n > 2)
                n = 1;
            if (n == 1)
                text += QStringLiteral("%1-%2:00 - ").arg(dayCode(column)).arg(hourLabel(row));
            else
                text += hourLabel(row) + QStringLiteral(":00;");
        }
    }
    return text;
}
