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
#include "widgets/planning_grid_view.h"
#include "widgets/twips.h"

#include <QCloseEvent>
#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

namespace {

constexpr int kHeaderTop = 90;
constexpr int kRightPartLeft = 2760;
constexpr int kRightPartWidth = 2300;

const QString kPasswordPrompt = QStringLiteral("Enter your password");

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

    m_controls.grid = new PlanningGridView(this);
    m_controls.grid->move(0, 0);
    buildRightPart();
    nameTheGrid();
    giveNames(m_controls.Label5, "Label5");
    giveNames({{m_controls.Label3, "Label3"},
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
                 m_controls.grid->height() + 150 / kTwipsPerPixel);
}

void Form9::nameTheGrid()
{
    const PlanningGridView& grid = *m_controls.grid;
    const std::array<const char*, PlanningGrid::kDays> columnNames{"Lun", "Mar", "Mer", "Jeu",
                                                                   "Ven", "Sam", "Dima"};
    for (int day = 0; day < PlanningGrid::kDays; ++day)
        giveNames(grid.column(day), columnNames[std::size_t(day)]);
    giveNames(grid.hourLabels(), "Label1");
    giveNames(grid.dayLabels(), "Label2");
    giveNames({{grid.weekLabel(), "Label4"}});
}

void Form9::buildRightPart()
{
    const int left = kRightPartLeft;
    m_controls.Picture1 = new QLabel(this);
    m_controls.Picture1->setPixmap(
        picture(QStringLiteral("newicon")).scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    m_controls.Picture1->setAccessibleName(QStringLiteral("Sentrel"));
    placeInTwips(m_controls.Picture1, left, kHeaderTop, 600, 600);
    m_controls.Label6 = new QLabel(QStringLiteral("Connexion"), this);
    m_controls.Label7 = new QLabel(QStringLiteral("à internet"), this);
    QFont title = m_controls.Label6->font();
    title.setBold(true);
    title.setPointSize(title.pointSize() + 2);
    for (QLabel* label : {m_controls.Label6, m_controls.Label7})
        label->setFont(title);
    placeInTwips(m_controls.Label6, left + 700, kHeaderTop, 1600, 300);
    placeInTwips(m_controls.Label7, left + 700, kHeaderTop + 300, 1600, 300);

    m_controls.Command1 = new QPushButton(QStringLiteral("&Validate"), this);
    m_controls.Command2 = new QPushButton(QStringLiteral("&Close"), this);
    m_controls.Command3 = new QPushButton(QStringLiteral("&Load"), this);
    m_controls.Command4 = new QPushButton(QStringLiteral("Total &Authorization"), this);
    m_controls.Command5 = new QPushButton(QStringLiteral("Total &Prohibition"), this);
    int top = 900;
    for (QPushButton* button : {m_controls.Command1, m_controls.Command2, m_controls.Command3,
                                m_controls.Command4, m_controls.Command5}) {
        placeInTwips(button, left, top, kRightPartWidth, 420);
        button->setAccessibleName(button->text().remove(QLatin1Char('&')));
        top += 480;
    }

    m_controls.Label3 = new QLabel(kPasswordPrompt, this);
    placeInTwips(m_controls.Label3, left, top + 120, kRightPartWidth, 300);
    m_controls.Text2 = new QLineEdit(this);
    hideCodeAsStars(*m_controls.Text2);
    m_controls.Text2->setAccessibleName(kPasswordPrompt);
    m_controls.Label3->setBuddy(m_controls.Text2);
    placeInTwips(m_controls.Text2, left, top + 420, kRightPartWidth, 360);

    top += 1100;
    m_controls.Label8 = new QLabel(QStringLiteral("Caption :"), this);
    placeInTwips(m_controls.Label8, left, top, kRightPartWidth, 300);
    const std::array<std::pair<QString, PlanCell>, 3> legend{
        {{QStringLiteral("Authorized"), PlanCell::Mark},
         {QStringLiteral("Authorized"), PlanCell::Between},
         {QStringLiteral("Not authorized"), PlanCell::NotAuthorized}}};
    for (std::size_t i = 0; i < legend.size(); ++i) {
        m_controls.Label5[i] =
            colouredLabel(this, legend[i].first, planCellColour(legend[i].second), QStringLiteral("black"));
        m_controls.Label5[i]->setAccessibleDescription(PlanningGridView::meaning(legend[i].second));
        placeInTwips(m_controls.Label5[i], left, top + 330 + 330 * static_cast<int>(i), kRightPartWidth, 300);
    }

    connect(m_controls.Command1, &QPushButton::clicked, this, &Form9::Command1_Click);
    connect(m_controls.Command2, &QPushButton::clicked, this, &QWidget::close);
    connect(m_controls.Command3, &QPushButton::clicked, this, [this] { m_controls.grid->load(Text1); });
    connect(m_controls.Command4, &QPushButton::clicked, m_controls.grid, &PlanningGridView::authorizeAll);
    connect(m_controls.Command5, &QPushButton::clicked, m_controls.grid, &PlanningGridView::prohibitAll);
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
    m_controls.grid->prohibitAll();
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
    Text1 = m_controls.grid->grid().planText();
    const Status written = m_session.changeRules(rule_change::WritePlan{Text1});
    if (written.ok())
        return;
    m_services.dialogs.show({QStringLiteral("The planning of connection could not be saved: %1.\n\n"
                                            "The plan file stays as it was.")
                                 .arg(written.error()),
                             QStringLiteral("Sentrel"), Dialogs::Icon::Critical, Dialogs::Buttons::Ok},
                            this);
}
