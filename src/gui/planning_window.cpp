// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/planning_window.h"

#include "core/clock.h"
#include "core/text_file.h"
#include "gui/center_form.h"
#include "gui/code_entry.h"
#include "gui/dialogs.h"
#include "gui/given_names.h"
#include "gui/pictures.h"
#include "session/filter_session.h"

#include <QCloseEvent>
#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

namespace {

// The window is laid out in twips, as drawn: 15 to a pixel of 96 dots per inch.
constexpr int kTwipsPerPixel = 15;
constexpr int kCellWidth = 300;
constexpr int kCellHeight = 270;
constexpr int kFirstColumnLeft = 510;
constexpr int kFirstRowTop = 360;
constexpr int kHeaderTop = 90;
constexpr int kRightPartLeft = 2760;
constexpr int kRightPartWidth = 2300;

const QString kPasswordPrompt = QStringLiteral("Enter your password");
const std::array<QString, PlanningGrid::kDays> kDayNames{
    QStringLiteral("Monday"),   QStringLiteral("Tuesday"), QStringLiteral("Wednesday"),
    QStringLiteral("Thursday"), QStringLiteral("Friday"),  QStringLiteral("Saturday"),
    QStringLiteral("Sunday")};
const std::array<QString, PlanningGrid::kDays> kDayHeaders{
    QStringLiteral("M"), QStringLiteral("T"), QStringLiteral("W"), QStringLiteral("T"),
    QStringLiteral("F"), QStringLiteral("S"), QStringLiteral("S")};

void place(QWidget* widget, int left, int top, int width, int height)
{
    widget->setGeometry(left / kTwipsPerPixel, top / kTwipsPerPixel, width / kTwipsPerPixel,
                        height / kTwipsPerPixel);
}

// A colour given as &H00BBGGRR.
QString cssColour(quint32 bgr)
{
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF))
        .name();
}

QString cellStyle(PlanCell cell)
{
    return QStringLiteral("QPushButton { background-color: %1; border: 1px solid #808080; }"
                          "QPushButton:focus { border: 2px solid #000000; }")
        .arg(cssColour(planCellColour(cell)));
}

QString cellMeaning(PlanCell cell)
{
    switch (cell) {
    case PlanCell::Mark:
        return QStringLiteral("Authorized, period mark");
    case PlanCell::Between:
        return QStringLiteral("Authorized");
    case PlanCell::NotAuthorized:
        break;
    }
    return QStringLiteral("Not authorized");
}

QLabel* colouredLabel(QWidget* parent, const QString& caption, quint32 background, const QString& text)
{
    auto* label = new QLabel(caption, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("background-color: %1; color: %2;").arg(cssColour(background), text));
    return label;
}

} // namespace

Form9::Form9(FilterSession& session, SystemServices services, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_session(session)
    , m_services(std::move(services))
{
    setWindowTitle(QStringLiteral("Planning of connection"));
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(cssColour(0x00FFC0C0)));
    setPalette(background);

    buildGrid();
    buildRightPart();
    giveNames(m_controls.Lun, "Lun");
    giveNames(m_controls.Mar, "Mar");
    giveNames(m_controls.Mer, "Mer");
    giveNames(m_controls.Jeu, "Jeu");
    giveNames(m_controls.Ven, "Ven");
    giveNames(m_controls.Sam, "Sam");
    giveNames(m_controls.Dima, "Dima");
    giveNames(m_controls.Label1, "Label1");
    giveNames(m_controls.Label2, "Label2");
    giveNames(m_controls.Label5, "Label5");
    giveNames({{m_controls.Label3, "Label3"},
               {m_controls.Label4, "Label4"},
               {m_controls.Label6, "Label6"},
               {m_controls.Label7, "Label7"},
               {m_controls.Label8, "Label8"},
               {m_controls.Picture1, "Picture1"},
               {m_controls.Text2, "Text2"},
               {m_controls.Command1, "Command1"},
               {m_controls.Command2, "Command2"},
               {m_controls.Command3, "Command3"},
               {m_controls.Command4, "Command4"},
               {m_controls.Command5, "Command5"}});
    setFixedSize((kRightPartLeft + kRightPartWidth + 150) / kTwipsPerPixel,
                 (kFirstRowTop + kCellHeight * PlanningGrid::kHours + 150) / kTwipsPerPixel);
}

const Form9::Column& Form9::column(int day) const
{
    const std::array<const Column*, PlanningGrid::kDays> columns{
        &m_controls.Lun, &m_controls.Mar, &m_controls.Mer, &m_controls.Jeu,
        &m_controls.Ven, &m_controls.Sam, &m_controls.Dima};
    return *columns[day];
}

void Form9::buildGrid()
{
    m_controls.Label4 = colouredLabel(this, QStringLiteral("Week"), 0x0000C000, QStringLiteral("black"));
    place(m_controls.Label4, 30, kHeaderTop, 465, kCellHeight);
    for (int row = 0; row < PlanningGrid::kHours; ++row) {
        m_controls.Label1[row] =
            colouredLabel(this, PlanningGrid::hourLabel(row), 0x000000FF, QStringLiteral("white"));
        place(m_controls.Label1[row], 30, kFirstRowTop + kCellHeight * row, 465, kCellHeight);
    }
    std::array<Column*, PlanningGrid::kDays> columns{&m_controls.Lun, &m_controls.Mar, &m_controls.Mer,
                                                     &m_controls.Jeu, &m_controls.Ven, &m_controls.Sam,
                                                     &m_controls.Dima};
    for (int day = 0; day < PlanningGrid::kDays; ++day) {
        const int left = kFirstColumnLeft + kCellWidth * day;
        m_controls.Label2[day] = colouredLabel(this, kDayHeaders[day], 0x00FF0000, QStringLiteral("white"));
        m_controls.Label2[day]->setAccessibleDescription(kDayNames[day]);
        place(m_controls.Label2[day], left, kHeaderTop, kCellWidth, kCellHeight);
        for (int row = 0; row < PlanningGrid::kHours; ++row) {
            auto* cell = new QPushButton(this);
            cell->setAccessibleName(kDayNames[day] + QLatin1Char(' ') + PlanningGrid::hourLabel(row));
            place(cell, left, kFirstRowTop + kCellHeight * row, kCellWidth, kCellHeight);
            connect(cell, &QPushButton::clicked, this, [this, day, row] { cellClicked(day, row); });
            (*columns[day])[row] = cell;
        }
    }
    paint();
}

void Form9::buildRightPart()
{
    const int left = kRightPartLeft;
    m_controls.Picture1 = new QLabel(this);
    m_controls.Picture1->setPixmap(
        picture(QStringLiteral("newicon")).scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    m_controls.Picture1->setAccessibleName(QStringLiteral("Sentrel"));
    place(m_controls.Picture1, left, kHeaderTop, 600, 600);
    m_controls.Label6 = new QLabel(QStringLiteral("Connexion"), this);
    m_controls.Label7 = new QLabel(QStringLiteral("à internet"), this);
    QFont title = m_controls.Label6->font();
    title.setBold(true);
    title.setPointSize(title.pointSize() + 2);
    for (QLabel* label : {m_controls.Label6, m_controls.Label7})
        label->setFont(title);
    place(m_controls.Label6, left + 700, kHeaderTop, 1600, 300);
    place(m_controls.Label7, left + 700, kHeaderTop + 300, 1600, 300);

    m_controls.Command1 = new QPushButton(QStringLiteral("&Validate"), this);
    m_controls.Command2 = new QPushButton(QStringLiteral("&Close"), this);
    m_controls.Command3 = new QPushButton(QStringLiteral("&Load"), this);
    m_controls.Command4 = new QPushButton(QStringLiteral("Total &Authorization"), this);
    m_controls.Command5 = new QPushButton(QStringLiteral("Total &Prohibition"), this);
    int top = 900;
    for (QPushButton* button : {m_controls.Command1, m_controls.Command2, m_controls.Command3,
                                m_controls.Command4, m_controls.Command5}) {
        place(button, left, top, kRightPartWidth, 420);
        button->setAccessibleName(button->text().remove(QLatin1Char('&')));
        top += 480;
    }

    m_controls.Label3 = new QLabel(kPasswordPrompt, this);
    place(m_controls.Label3, left, top + 120, kRightPartWidth, 300);
    m_controls.Text2 = new QLineEdit(this);
    hideCodeAsStars(*m_controls.Text2);
    m_controls.Text2->setAccessibleName(kPasswordPrompt);
    m_controls.Label3->setBuddy(m_controls.Text2);
    place(m_controls.Text2, left, top + 420, kRightPartWidth, 360);

    top += 1100;
    m_controls.Label8 = new QLabel(QStringLiteral("Caption :"), this);
    place(m_controls.Label8, left, top, kRightPartWidth, 300);
    const std::array<std::pair<QString, PlanCell>, 3> legend{
        {{QStringLiteral("Authorized"), PlanCell::Mark},
         {QStringLiteral("Authorized"), PlanCell::Between},
         {QStringLiteral("Not authorized"), PlanCell::NotAuthorized}}};
    for (std::size_t i = 0; i < legend.size(); ++i) {
        m_controls.Label5[i] =
            colouredLabel(this, legend[i].first, planCellColour(legend[i].second), QStringLiteral("black"));
        m_controls.Label5[i]->setAccessibleDescription(cellMeaning(legend[i].second));
        place(m_controls.Label5[i], left, top + 330 + 330 * static_cast<int>(i), kRightPartWidth, 300);
    }

    connect(m_controls.Command1, &QPushButton::clicked, this, &Form9::Command1_Click);
    connect(m_controls.Command2, &QPushButton::clicked, this, &QWidget::close);
    connect(m_controls.Command3, &QPushButton::clicked, this, [this] {
        m_grid.load(Text1);
        paint();
    });
    connect(m_controls.Command4, &QPushButton::clicked, this, [this] {
        m_grid.authorizeAll();
        paint();
    });
    connect(m_controls.Command5, &QPushButton::clicked, this, [this] {
        m_grid.prohibitAll();
        paint();
    });
}

void Form9::showEvent(QShowEvent* event)
{
    // Each opening after a close is a new load; bringing an open window forward is not.
    if (!m_loaded) {
        m_loaded = true;
        Form_Load();
    }
    QWidget::showEvent(event);
}

void Form9::closeEvent(QCloseEvent* event)
{
    m_loaded = false;
    // The window is kept, hidden: a code left in its box would greet whoever opens it next.
    m_controls.Text2->clear();
    QWidget::closeEvent(event);
}

void Form9::Form_Load()
{
    CenterForm(*this);
    const Result<QString> text = readSmallTextFile(m_services.ground.folder.planFile());
    Text1 = text.ok() ? text.value() : QString();
    // The colours are the window's alone; the pairing fields carry over.
    m_grid.prohibitAll();
    paint();
}

void Form9::cellClicked(int day, int row)
{
    m_grid.click(day, row);
    paint();
}

void Form9::paint()
{
    for (int day = 0; day < PlanningGrid::kDays; ++day) {
        for (int row = 0; row < PlanningGrid::kHours; ++row) {
            const PlanCell cell = m_grid.cell(day, row);
            if (m_painted[day][row] == cell)
                continue;
            m_painted[day][row] = cell;
            QPushButton* button = column(day)[row];
            button->setStyleSheet(cellStyle(cell));
            button->setAccessibleDescription(cellMeaning(cell));
        }
    }
}

void Form9::showError(const QString& text)
{
    m_services.dialogs.show({text, QStringLiteral("Error"), Dialogs::Icon::None, Dialogs::Buttons::Ok}, this);
}

void Form9::Command1_Click()
{
    const QDateTime now = m_services.clock.now();
    const qint64 waitMs = m_session.settingsLock().codeWait(now).count();
    if (waitMs > 0) {
        showError(
            QStringLiteral("Operation is not authorized...Too many wrong codes: wait %1 s and try again")
                .arg((waitMs + 999) / 1000));
        return;
    }
    if (!m_session.settingsLock().checkCode(m_controls.Text2->text(), now)) {
        showError(QStringLiteral("Operation is not authorized...Enter your Password and try again"));
        return;
    }
    Text1 = m_grid.planText();
    const Status written = m_session.changeRules(rule_change::WritePlan{Text1});
    if (written.ok())
        return;
    m_services.dialogs.show({QStringLiteral("The planning of connection could not be saved: %1.\n\n"
                                            "The plan file stays as it was.")
                                 .arg(written.error()),
                             QStringLiteral("Sentrel"), Dialogs::Icon::Critical, Dialogs::Buttons::Ok},
                            this);
}
