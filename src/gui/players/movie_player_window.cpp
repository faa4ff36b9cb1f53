// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/players/movie_player_window.h"

#include "gui/center_form.h"
#include "gui/given_names.h"
#include "gui/pictures.h"
#include "media/media_player.h"
#include "media/mounted_volumes.h"
#include "media/movie_player_model.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSlider>
#include <QVideoWidget>

Form6::Form6(SystemServices services, QWidget* parent)
    : PlayerWindow(std::move(services),
                   {.caption = QStringLiteral("Sentrel - Cyber Movies"),
                    .titleHeading = QStringLiteral("Current movie"),
                    .durationCaption = QStringLiteral("Duration:"),
                    .runOutCaption = QStringLiteral("Run out:")},
                   QSize(780, 560), parent)
{
    Label3 = placedLabel(this, QStringLiteral("Drive"), {16, 24, 40, 20});
    Combo1 = new QComboBox(this);
    Combo1->setGeometry(60, 22, 170, 24);
    Combo1->setAccessibleName(QStringLiteral("Drive"));
    Label9 = placedLabel(this, QStringLiteral("VCD"), {246, 24, 36, 20});
    vcd = new QCheckBox(this);
    vcd->setGeometry(284, 24, 20, 20);
    vcd->setAccessibleName(QStringLiteral("VCD"));

    File1 = new QListWidget(this);
    File1->setGeometry(16, 56, 230, 340);
    File1->setAccessibleName(QStringLiteral("Films"));

    player = new QVideoWidget(this);
    player->setGeometry(258, 56, 506, 340);
    player->setAccessibleName(QStringLiteral("Picture of the film"));
    // The picture area stays black until a film shows.
    player->setAutoFillBackground(true);
    QPalette black = player->palette();
    black.setColor(QPalette::Window, Qt::black);
    player->setPalette(black);

    Picture1 = new QLabel(this);
    Picture1->setPixmap(picture(QStringLiteral("player_panel")));
    Picture1->setScaledContents(true);
    Picture1->setGeometry(500, 408, 264, 56);
    Picture1->setAccessibleName(QStringLiteral("Times"));

    Label2->setGeometry(16, 408, 200, 20);
    makeSharedControls(Picture1);
    Text1->setGeometry(16, 430, 470, 24);
    Label5->setGeometry(10, 6, 80, 20);
    Label4->setGeometry(94, 6, 80, 20);
    Label6->setGeometry(10, 30, 80, 20);
    Label7->setGeometry(94, 30, 80, 20);
    Shape1->move(740, 414);
    Slider1->setGeometry(500, 474, 264, 22);
    Picture2->setGeometry(16, 466, 470, 80);
    Label11->setGeometry(500, 510, 264, 20);

    Label8 = makeMinimiseSpot();
    Label1 = makeCloseSpot();
    giveNames({{this, "Form6"},
               {Label3, "Label3"},
               {Combo1, "Combo1"},
               {Label9, "Label9"},
               {vcd, "vcd"},
               {File1, "File1"},
               {player, "player"},
               {Picture1, "Picture1"},
               {Label8, "Label8"},
               {Label1, "Label1"}});

    connect(Combo1, &QComboBox::activated, this, &Form6::Combo1_Click);
    connect(File1, &QListWidget::itemClicked, this, &Form6::File1_Click);

    m_model = std::make_unique<MoviePlayerModel>(makePlayer(player), m_services.ground.folder.path());
    Form_Load();
}

Form6::~Form6() = default;

void Form6::Form_Load()
{
    CenterForm(*this);
    Combo1->addItems({QStringLiteral("G:"), QStringLiteral("H:"), QStringLiteral("I:"), QStringLiteral("J:"),
                      QStringLiteral("K:"), QStringLiteral("L:"), QStringLiteral("M:"), QStringLiteral("N:"),
                      QStringLiteral("C:"), QStringLiteral("D:"), QStringLiteral("E:"),
                      QStringLiteral("F:")});
    Combo1->addItems(mountedDriveRoots());
    Combo1->setCurrentIndex(-1);
    attach(m_model->nowPlaying(), m_model->player());
    m_model->open(Slider1->value());
    showFiles();
}

void Form6::showFiles()
{
    File1->clear();
    File1->addItems(m_model->files().files());
}

void Form6::Combo1_Click()
{
    if (Combo1->currentIndex() < 0)
        return;
    if (m_model->chooseDrive(Combo1->currentText(), vcd->isChecked()))
        showFiles();
}

void Form6::File1_Click()
{
    m_model->nowPlaying().play(File1->currentRow());
    showTitle();
}

void Form6::selectRow(int row)
{
    File1->setCurrentRow(row);
}

void Form6::setVolume(int sliderValue)
{
    m_model->setVolume(sliderValue);
}
