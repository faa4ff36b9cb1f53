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
    Label8 = placedLabel(this, QStringLiteral("Drive"), {16, 24, 40, 20});
    Combo1 = new QComboBox(this);
    Combo1->setEditable(true);
    Combo1->setGeometry(60, 22, 170, 24);
    Combo1->setAccessibleName(QStringLiteral("Drive"));

    QPushButton** categories[] = {&Command5, &Command6, &Command7, &Command8, &Command9};
    for (std::size_t i = 0; i < kMusicCategories.size(); ++i)
        *categories[i] = button(this, QString::fromLatin1(kMusicCategories[i].caption),
                                {16 + static_cast<int>(i) * 73, 56, 68, 26});

    Picture1 = new QLabel(this);
    Picture1->setPixmap(picture(QStringLiteral("player_panel")));
    Picture1->setScaledContents(true);
    Picture1->setGeometry(16, 92, 130, 250);
    Picture1->setAccessibleName(QStringLiteral("Recitations"));
    Picture1->setToolTip(QStringLiteral("Recitations"));
    Picture1->installEventFilter(this);
    Command1 = button(Picture1, QStringLiteral("Add all"), {10, 12, 110, 26});
    Command4 = button(Picture1, QStringLiteral("Remove all"), {10, 46, 110, 26});
    Command2 = button(Picture1, QStringLiteral("Add >>"), {10, 80, 110, 26});
    Command3 = button(Picture1, QStringLiteral("<< Remove"), {10, 114, 110, 26});
    Label3 = placedLabel(Picture1, QString(), {10, 216, 110, 20});
    Label3->setAccessibleDescription(QStringLiteral("Titles listed"));
    // A click on the count is not a click on the panel.
    Label3->setAttribute(Qt::WA_NoMousePropagation);

    File1 = list(this, QStringLiteral("Files"), {156, 92, 220, 250});
    Label1 = placedLabel(this, QStringLiteral("List selected songs..."), {386, 70, 238, 20});
    List1 = list(this, QStringLiteral("Selected titles"), {386, 92, 238, 250});
    // The folder of each chosen title, kept beside List1 and never shown.
    List2 = list(this, QStringLiteral("Folders of the selected titles"), {-1000, -1000, 10, 10});
    List2->hide();

    Label2->setGeometry(16, 352, 200, 20);
    makeSharedControls(this);
    Text1->setGeometry(16, 374, 360, 24);
    Label5->setGeometry(386, 352, 70, 20);
    Label4->setGeometry(460, 352, 70, 20);
    Label6->setGeometry(386, 374, 70, 20);
    Label7->setGeometry(460, 374, 70, 20);
    Shape1->move(600, 356);
    Slider1->setGeometry(386, 404, 238, 22);
    Picture2->setGeometry(16, 408, 360, 54);
    Label11->setGeometry(386, 436, 238, 20);

    Picture3 = new QFrame(this);
    Picture3->setGeometry(Picture2->geometry());
    Image1 = new QLabel(Picture3);
    Image1->setPixmap(picture(QStringLiteral("recitations")));
    Image1->setScaledContents(true);
    Image1->setGeometry(0, 0, Picture3->width(), Picture3->height());
    Image1->setAccessibleName(QStringLiteral("Recitations"));
    Picture3->setAccessibleName(QStringLiteral("Recitations"));
    Picture3->hide();

    reduire = makeMinimiseSpot();
    fermer = makeCloseSpot();
    giveNames({{this, "Form3"},        {Combo1, "Combo1"},     {Label8, "Label8"},     {Command5, "Command5"},
               {Command6, "Command6"}, {Command7, "Command7"}, {Command8, "Command8"}, {Command9, "Command9"},
               {Picture1, "Picture1"}, {Command1, "Command1"}, {Command4, "Command4"}, {Command2, "Command2"},
               {Command3, "Command3"}, {Label3, "Label3"},     {File1, "File1"},       {Label1, "Label1"},
               {List1, "List1"},       {List2, "List2"},       {Picture3, "Picture3"}, {Image1, "Image1"},
               {reduire, "reduire"},   {fermer, "fermer"}});

    connect(Command1, &QPushButton::clicked, this, &Form3::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form3::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Form3::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &Form3::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &Form3::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &Form3::Command6_Click);
    connect(Command7, &QPushButton::clicked, this, &Form3::Command7_Click);
    connect(Command8, &QPushButton::clicked, this, &Form3::Command8_Click);
    connect(Command9, &QPushButton::clicked, this, &Form3::Command9_Click);
    connect(List1, &QListWidget::itemClicked, this, &Form3::List1_Click);

    m_model = std::make_unique<MusicPlayerModel>(makePlayer(nullptr), m_services.ground.folder.path());
    Form_Load();
}

Form3::~Form3() = default;

void Form3::Form_Load()
{
    CenterForm(*this);
    for (char letter = 'A'; letter <= 'Y'; ++letter)
        Combo1->addItem(QString(QLatin1Char(letter)) + QLatin1Char(':'));
    Combo1->addItems(mountedDriveRoots());
    Combo1->setEditText(kDataDrive);
    attach(m_model->nowPlaying(), m_model->player());
    m_model->open(Slider1->value());
    showFiles(true);
}

void Form3::showFiles(bool newFolder)
{
    File1->clear();
    File1->addItems(m_model->files().files());
    if (newFolder)
        Label3->setText(m_model->countText());
}

void Form3::showSelection()
{
    const int row = List1->currentRow();
    List1->clear();
    List1->addItems(m_model->selection().titles());
    List2->clear();
    List2->addItems(m_model->selection().folders());
    if (row < List1->count())
        List1->setCurrentRow(row);
}

void Form3::showCategory()
{
    Picture3->setVisible(m_model->recitationsChosen());
    Label1->setText(m_model->selectionHeading());
}

void Form3::chooseCategory(int index)
{
    showFiles(m_model->chooseCategory(
        Combo1->currentText(),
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
    showFiles(m_model->chooseRecitations(Combo1->currentText()));
    showCategory();
}

void Form3::Command1_Click()
{
    m_model->addAll();
    showSelection();
}

void Form3::Command2_Click()
{
    m_model->add(selectedRow(File1));
    showSelection();
}

void Form3::Command3_Click()
{
    m_model->removeAt(selectedRow(List1));
    // The entry removed was the selected one; nothing is selected after it.
    List1->setCurrentRow(-1);
    showSelection();
}

void Form3::Command4_Click()
{
    m_model->clear();
    showSelection();
}

void Form3::List1_Click()
{
    m_model->nowPlaying().play(List1->currentRow());
    showTitle();
}

void Form3::selectRow(int row)
{
    List1->setCurrentRow(row);
}

void Form3::setVolume(int sliderValue)
{
    m_model->setVolume(sliderValue);
}

bool Form3::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Picture1 && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && Picture1->rect().contains(mouse->position().toPoint())) {
            Picture1_Click();
            return true;
        }
    }
    return PlayerWindow::eventFilter(watched, event);
}
