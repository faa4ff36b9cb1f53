// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/planning_grid_view.h"

#include "widgets/twips.h"

#include <QColor>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr int kCellWidth = 300;
constexpr int kCellHeight = 270;
constexpr int kHoursLeft = 30;
constexpr int kHoursWidth = 465;
constexpr int kFirstColumnLeft = 510;
constexpr int kFirstRowTop = 360;
constexpr int kHeaderTop = 90;

QString cellStyle(PlanCell cell)
{
    return QStringLiteral("QPushButton { background-color: %1; border: 1px solid #808080; }"
                          "QPushButton:focus { border: 2px solid #000000; }")
        .arg(cssColour(planCellColour(cell)));
}

} // namespace

QString cssColour(quint32 bgr)
{
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF))
        .name();
}

QLabel* colouredLabel(QWidget* parent, const QString& caption, quint32 background, const QString& textColour)
{
    auto* label = new QLabel(caption, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(
        QStringLiteral("background-color: %1; color: %2;").arg(cssColour(background), textColour));
    return label;
}

QString PlanningGridView::meaning(PlanCell cell)
{
    switch (cell) {
    case PlanCell::Mark:
        return tr("Authorized, period mark");
    case PlanCell::Between:
        return tr("Authorized");
    case PlanCell::NotAuthorized:
        break;
    }
    return tr("Not authorized");
}

PlanningGridView::PlanningGridView(QWidget* parent)
    : QWidget(parent)
{
    const std::array<QString, PlanningGrid::kDays> dayNames{tr("Monday"),   tr("Tuesday"), tr("Wednesday"),
                                                            tr("Thursday"), tr("Friday"),  tr("Saturday"),
                                                            tr("Sunday")};
    const std::array<QString, PlanningGrid::kDays> dayHeaders{
        tr("M", "Monday"), tr("T", "Tuesday"),  tr("W", "Wednesday"), tr("T", "Thursday"),
        tr("F", "Friday"), tr("S", "Saturday"), tr("S", "Sunday")};

    m_week = colouredLabel(this, tr("Week"), 0x0000C000, QStringLiteral("black"));
    placeInTwips(m_week, kHoursLeft, kHeaderTop, kHoursWidth, kCellHeight);
    for (int row = 0; row < PlanningGrid::kHours; ++row) {
        QLabel*& hour = m_hours[std::size_t(row)];
        hour = colouredLabel(this, PlanningGrid::hourLabel(row), 0x000000FF, QStringLiteral("white"));
        placeInTwips(hour, kHoursLeft, kFirstRowTop + kCellHeight * row, kHoursWidth, kCellHeight);
    }
    for (int day = 0; day < PlanningGrid::kDays; ++day) {
        const int left = kFirstColumnLeft + kCellWidth * day;
        QLabel*& header = m_days[std::size_t(day)];
        header = colouredLabel(this, dayHeaders[std::size_t(day)], 0x00FF0000, QStringLiteral("white"));
        header->setAccessibleDescription(dayNames[std::size_t(day)]);
        placeInTwips(header, left, kHeaderTop, kCellWidth, kCellHeight);
        for (int row = 0; row < PlanningGrid::kHours; ++row) {
            auto* cell = new QPushButton(this);
            cell->setAccessibleName(dayNames[std::size_t(day)] + QLatin1Char(' ') +
                                    PlanningGrid::hourLabel(row));
            placeInTwips(cell, left, kFirstRowTop + kCellHeight * row, kCellWidth, kCellHeight);
            connect(cell, &QPushButton::clicked, this, [this, day, row] {
                m_grid.click(day, row);
                paint();
            });
            m_columns[std::size_t(day)][std::size_t(row)] = cell;
        }
    }
    setFixedSize((kFirstColumnLeft + kCellWidth * PlanningGrid::kDays) / kTwipsPerPixel,
                 (kFirstRowTop + kCellHeight * PlanningGrid::kHours) / kTwipsPerPixel);
    paint();
}

void PlanningGridView::load(const QString& planText)
{
    m_grid.load(planText);
    paint();
}

void PlanningGridView::showPlan(const QString& planText)
{
    m_grid = PlanningGrid();
    load(planText);
}

void PlanningGridView::authorizeAll()
{
    m_grid.authorizeAll();
    paint();
}

void PlanningGridView::prohibitAll()
{
    m_grid.prohibitAll();
    paint();
}

void PlanningGridView::paint()
{
    for (int day = 0; day < PlanningGrid::kDays; ++day) {
        for (int row = 0; row < PlanningGrid::kHours; ++row) {
            const PlanCell cell = m_grid.cell(day, row);
            std::optional<PlanCell>& painted = m_painted[std::size_t(day)][std::size_t(row)];
            if (painted == cell)
                continue;
            painted = cell;
            QPushButton* button = column(day)[std::size_t(row)];
            button->setStyleSheet(cellStyle(cell));
            button->setAccessibleDescription(meaning(cell));
        }
    }
}
