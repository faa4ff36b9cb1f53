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
    m_controls.Label3 = placedLabel(this, QStringLiteral("Drive"), {16, 24, 40, 20});
    m_controls.Combo1 = new QComboBox(this);
    m_controls.Combo1->setGeometry(60, 22, 170, 24);
    m_controls.Combo1->setAccessibleName(QStringLiteral("Drive"));
    m_controls.Label9 = placedLabel(this, QStringLiteral("VCD"), {246, 24, 36, 20});
    m_controls.vcd = new QCheckBox(this);
    m_controls.vcd->setGeometry(284, 24, 20, 20);
    m_controls.vcd->setAccessibleName(QStringLiteral("VCD"));

    m_controls.File1 = new QListWidget(this);
    m_controls.File1->setGeometry(16, 56, 230, 340);
    m_controls.File1->setAccessibleName(QStringLiteral("Films"));

    m_controls.player = new QVideoWidget(this);
    m_controls.player->setGeometry(258, 56, 506, 340);
    m_controls.player->setAccessibleName(QStringLiteral("Picture of the film"));
    // The picture area stays black until a film shows.
    m_controls.player->setAutoFillBackground(true);
    QPalette black = m_controls.player->palette();
    black.setColor(QPalette::Window, Qt::black);
    m_controls.player->setPalette(black);

    m_controls.Picture1 = new QLabel(this);
    m_controls.Picture1->setPixmap(picture(QStringLiteral("player_panel")));
    m_controls.Picture1->setScaledContents(true);
    m_controls.Picture1->setGeometry(500, 408, 264, 56);
    m_controls.Picture1->setAccessibleName(QStringLiteral("Times"));

    m_shared.Label2->setGeometry(16, 408, 200, 20);
    makeSharedControls(m_controls.Picture1);
    m_shared.Text1->setGeometry(16, 430, 470, 24);
    m_shared.Label5->setGeometry(10, 6, 80, 20);
    m_shared.Label4->setGeometry(94, 6, 80, 20);
    m_shared.Label6->setGeometry(10, 30, 80, 20);
    m_shared.Label7->setGeometry(94, 30, 80, 20);
    m_shared.Shape1->move(740, 414);
    m_shared.Slider1->setGeometry(500, 474, 264, 22);
    m_shared.Picture2->setGeometry(16, 466, 470, 80);
    m_shared.Label11->setGeometry(500, 510, 264, 20);

    m_controls.Label8 = makeMinimiseSpot();
    m_controls.Label1 = makeCloseSpot();
    giveNames({{this, "Form6"},
               {m_controls.Label3, "Label3"},
               {m_controls.Combo1, "Combo1"},
               {m_controls.Label9, "Label9"},
               {m_controls.vcd, "vcd"},
               {m_controls.File1, "File1"},
               {m_controls.player, "player"},
               {m_controls.Picture1, "Picture1"},
               {m_controls.Label8, "Label8"},
               {m_controls.Label1, "Label1"}});

    connect(m_controls.Combo1, &QComboBox::activated, this, &Form6::Combo1_Click);
    connect(m_controls.File1, &QListWidget::itemClicked, this, &Form6::File1_Click);

    m_model =
        std::make_unique<MoviePlayerModel>(makePlayer(m_controls.player), m_services.ground.folder.path());
    Form_Load();
}

Form6::~Form6() = default;

void Form6::Form_Load()
{
    CenterForm(*this);
    m_controls.Combo1->addItems({QStringLiteral("G:"), QStringLiteral("H:"), QStringLiteral("I:"),
                                 QStringLiteral("J:"), QStringLiteral("K:"), QStringLiteral("L:"),
                                 QStringLiteral("M:"), QStringLiteral("N:"), QStringLiteral("C:"),
                                 QStringLiteral("D:"), QStringLiteral("E:"), QStringLiteral("F:")});
    m_controls.Combo1->addItems(mountedDriveRoots());
    m_controls.Combo1->setCurrentIndex(-1);
    attach(m_model->nowPlaying(), m_model->player());
    m_model->open(m_shared.Slider1->value());
    showFiles();
}

void Form6::showFiles()
{
    m_controls.File1->clear();
    m_controls.File1->addItems(m_model->files().files());
}

void Form6::Combo1_Click()
{
    if (m_controls.Combo1->currentIndex() < 0)
        return;
    if (m_model->chooseDrive(m_controls.Combo1->currentText(), m_controls.vcd->isChecked()))
        showFiles();
}

void Form6::File1_Click()
{
    m_model->nowPlaying().play(m_controls.File1->currentRow());
    showTitle();
}

void Form6::selectRow(int row)
{
    m_controls.File1->setCurrentRow(row);
}

void Form6::setVolume(int sliderValue)
{
    m_model->setVolume(sliderValue);
}
