// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/players/mp3_player_window.h"

#include "gui/center_form.h"
#include "gui/given_names.h"
#include "gui/pictures.h"
#include "media/media_player.h"
#include "media/mounted_volumes.h"
#include "media/music_player_model.h"
#include "media/player_folders.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

namespace {

QPushButton* button(QWidget* parent, const QString& caption, const QRect& geometry)
{
    auto* b = new QPushButton(caption, parent);
    b->setGeometry(geometry);
    b->setAccessibleName(caption);
    return b;
}

QListWidget* list(QWidget* parent, const QString& name, const QRect& geometry)
{
    auto* l = new QListWidget(parent);
    l->setGeometry(geometry);
    l->setAccessibleName(name);
    return l;
}

// The row the user selected; the current row alone may be only where the focus rests.
int selectedRow(const QListWidget* list)
{
    const QListWidgetItem* item = list->currentItem();
    return item && item->isSelected() ? list->row(item) : -1;
}

} // namespace

Form3::Form3(SystemServices services, QWidget* parent)
    : PlayerWindow(std::move(services),
                   {.caption = QStringLiteral("Sentrel - Cyber Radio"),
                    .titleHeading = QStringLiteral("In progress..."),
                    .durationCaption = QStringLiteral("Duration"),
                    .runOutCaption = QStringLiteral("Run out")},
                   QSize(640, 470), parent)
{
    m_controls.Label8 = placedLabel(this, QStringLiteral("Drive"), {16, 24, 40, 20});
    m_controls.Combo1 = new QComboBox(this);
    m_controls.Combo1->setEditable(true);
    m_controls.Combo1->setGeometry(60, 22, 170, 24);
    m_controls.Combo1->setAccessibleName(QStringLiteral("Drive"));

    QPushButton** categories[] = {&m_controls.Command5, &m_controls.Command6, &m_controls.Command7,
                                  &m_controls.Command8, &m_controls.Command9};
    for (std::size_t i = 0; i < kMusicCategories.size(); ++i)
        *categories[i] = button(this, QString::fromLatin1(kMusicCategories[i].caption),
                                {16 + static_cast<int>(i) * 73, 56, 68, 26});

    m_controls.Picture1 = new QLabel(this);
    m_controls.Picture1->setPixmap(picture(QStringLiteral("player_panel")));
    m_controls.Picture1->setScaledContents(true);
    m_controls.Picture1->setGeometry(16, 92, 130, 250);
    m_controls.Picture1->setAccessibleName(QStringLiteral("Recitations"));
    m_controls.Picture1->setToolTip(QStringLiteral("Recitations"));
    m_controls.Picture1->installEventFilter(this);
    m_controls.Command1 = button(m_controls.Picture1, QStringLiteral("Add all"), {10, 12, 110, 26});
    m_controls.Command4 = button(m_controls.Picture1, QStringLiteral("Remove all"), {10, 46, 110, 26});
    m_controls.Command2 = button(m_controls.Picture1, QStringLiteral("Add >>"), {10, 80, 110, 26});
    m_controls.Command3 = button(m_controls.Picture1, QStringLiteral("<< Remove"), {10, 114, 110, 26});
    m_controls.Label3 = placedLabel(m_controls.Picture1, QString(), {10, 216, 110, 20});
    m_controls.Label3->setAccessibleDescription(QStringLiteral("Titles listed"));
    // A click on the count is not a click on the panel.
    m_controls.Label3->setAttribute(Qt::WA_NoMousePropagation);

    m_controls.File1 = list(this, QStringLiteral("Files"), {156, 92, 220, 250});
    m_controls.Label1 = placedLabel(this, QStringLiteral("List selected songs..."), {386, 70, 238, 20});
    m_controls.List1 = list(this, QStringLiteral("Selected titles"), {386, 92, 238, 250});
    // The folder of each chosen title, kept beside List1 and never shown.
    m_controls.List2 = list(this, QStringLiteral("Folders of the selected titles"), {-1000, -1000, 10, 10});
    m_controls.List2->hide();

    m_shared.Label2->setGeometry(16, 352, 200, 20);
    makeSharedControls(this);
    m_shared.Text1->setGeometry(16, 374, 360, 24);
    m_shared.Label5->setGeometry(386, 352, 70, 20);
    m_shared.Label4->setGeometry(460, 352, 70, 20);
    m_shared.Label6->setGeometry(386, 374, 70, 20);
    m_shared.Label7->setGeometry(460, 374, 70, 20);
    m_shared.Shape1->move(600, 356);
    m_shared.Slider1->setGeometry(386, 404, 238, 22);
    m_shared.Picture2->setGeometry(16, 408, 360, 54);
    m_shared.Label11->setGeometry(386, 436, 238, 20);

    m_controls.Picture3 = new QFrame(this);
    m_controls.Picture3->setGeometry(m_shared.Picture2->geometry());
    m_controls.Image1 = new QLabel(m_controls.Picture3);
    m_controls.Image1->setPixmap(picture(QStringLiteral("recitations")));
    m_controls.Image1->setScaledContents(true);
    m_controls.Image1->setGeometry(0, 0, m_controls.Picture3->width(), m_controls.Picture3->height());
    m_controls.Image1->setAccessibleName(QStringLiteral("Recitations"));
    m_controls.Picture3->setAccessibleName(QStringLiteral("Recitations"));
    m_controls.Picture3->hide();

    m_controls.reduire = makeMinimiseSpot();
    m_controls.fermer = makeCloseSpot();
    giveNames({{this, "Form3"},
               {m_controls.Combo1, "Combo1"},
               {m_controls.Label8, "Label8"},
               {m_controls.Command5, "Command5"},
               {m_controls.Command6, "Command6"},
               {m_controls.Command7, "Command7"},
               {m_controls.Command8, "Command8"},
               {m_controls.Command9, "Command9"},
               {m_controls.Picture1, "Picture1"},
               {m_controls.Command1, "Command1"},
               {m_controls.Command4, "Command4"},
               {m_controls.Command2, "Command2"},
               {m_controls.Command3, "Command3"},
               {m_controls.Label3, "Label3"},
               {m_controls.File1, "File1"},
               {m_controls.Label1, "Label1"},
               {m_controls.List1, "List1"},
               {m_controls.List2, "List2"},
               {m_controls.Picture3, "Picture3"},
               {m_controls.Image1, "Image1"},
               {m_controls.reduire, "reduire"},
               {m_controls.fermer, "fermer"}});

    connect(m_controls.Command1, &QPushButton::clicked, this, &Form3::Command1_Click);
    connect(m_controls.Command2, &QPushButton::clicked, this, &Form3::Command2_Click);
    connect(m_controls.Command3, &QPushButton::clicked, this, &Form3::Command3_Click);
    connect(m_controls.Command4, &QPushButton::clicked, this, &Form3::Command4_Click);
    connect(m_controls.Command5, &QPushButton::clicked, this, &Form3::Command5_Click);
    connect(m_controls.Command6, &QPushButton::clicked, this, &Form3::Command6_Click);
    connect(m_controls.Command7, &QPushButton::clicked, this, &Form3::Command7_Click);
    connect(m_controls.Command8, &QPushButton::clicked, this, &Form3::Command8_Click);
    connect(m_controls.Command9, &QPushButton::clicked, this, &Form3::Command9_Click);
    connect(m_controls.List1, &QListWidget::itemClicked, this, &Form3::List1_Click);

    m_model = std::make_unique<MusicPlayerModel>(makePlayer(nullptr), m_services.ground.folder.path());
    Form_Load();
}

Form3::~Form3() = default;

void Form3::Form_Load()
{
    CenterForm(*this);
    for (char letter = 'A'; letter <= 'Y'; ++letter)
        m_controls.Combo1->addItem(QString(QLatin1Char(letter)) + QLatin1Char(':'));
    m_controls.Combo1->addItems(mountedDriveRoots());
    m_controls.Combo1->setEditText(kDataDrive);
    attach(m_model->nowPlaying(), m_model->player());
    m_model->open(m_shared.Slider1->value());
    showFiles(true);
}

void Form3::showFiles(bool newFolder)
{
    m_controls.File1->clear();
    m_controls.File1->addItems(m_model->files().files());
    if (newFolder)
        m_controls.Label3->setText(m_model->countText());
}

void Form3::showSelection()
{
    const int row = m_controls.List1->currentRow();
    m_controls.List1->clear();
    m_controls.List1->addItems(m_model->selection().titles());
    m_controls.List2->clear();
    m_controls.List2->addItems(m_model->selection().folders());
    if (row < m_controls.List1->count())
        m_controls.List1->setCurrentRow(row);
}

void Form3::showCategory()
{
    m_controls.Picture3->setVisible(m_model->recitationsChosen());
    m_controls.Label1->setText(m_model->selectionHeading());
}

void Form3::chooseCategory(int index)
{
    showFiles(m_model->chooseCategory(
        m_controls.Combo1->currentText(),
        QString::fromLatin1(kMusicCategories[static_cast<std::size_t>(index)].folder)));
    showCategory();
}

void Form3::Command5_Click()
{
    chooseCategory(0);
}

void Form3::Command6_Click()
{
    chooseCategory(1);
}

void Form3::Command7_Click()
{
    chooseCategory(2);
}

void Form3::Command8_Click()
{
    chooseCategory(3);
}

void Form3::Command9_Click()
{
    chooseCategory(4);
}

void Form3::Picture1_Click()
{
    showFiles(m_model->chooseRecitations(m_controls.Combo1->currentText()));
    showCategory();
}

void Form3::Command1_Click()
{
    m_model->addAll();
    showSelection();
}

void Form3::Command2_Click()
{
    m_model->add(selectedRow(m_controls.File1));
    showSelection();
}

void Form3::Command3_Click()
{
    m_model->removeAt(selectedRow(m_controls.List1));
    // The entry removed was the selected one; nothing is selected after it.
    m_controls.List1->setCurrentRow(-1);
    showSelection();
}

void Form3::Command4_Click()
{
    m_model->clear();
    showSelection();
}

void Form3::List1_Click()
{
    m_model->nowPlaying().play(m_controls.List1->currentRow());
    showTitle();
}

void Form3::selectRow(int row)
{
    m_controls.List1->setCurrentRow(row);
}

void Form3::setVolume(int sliderValue)
{
    m_model->setVolume(sliderValue);
}

bool Form3::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_controls.Picture1 && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton &&
            m_controls.Picture1->rect().contains(mouse->position().toPoint())) {
            Picture1_Click();
            return true;
        }
    }
    return PlayerWindow::eventFilter(watched, event);
}
