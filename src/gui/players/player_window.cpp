// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/players/player_window.h"

#include "filter/browser_windows.h"
#include "gui/given_names.h"
#include "gui/maker_site.h"
#include "gui/pictures.h"
#include "media/media_player.h"
#include "media/now_playing.h"
#include "media/player_folders.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QMovie>
#include <QPainter>
#include <QSlider>
#include <QTimer>

namespace {

// Stands in for a missing player: the window still opens and lists its files, and the silence
// tells that nothing can play; a click must never end the program.
class SilentPlayer final : public MediaPlayer {
public:
    void setFileName(const QString&) override {}
    double duration() const override { return 0; }
    double currentPosition() const override { return 0; }
    // Neither stopped nor playing: the move to the next title waits, as for a file that opens.
    int playState() const override { return -1; }
    void setVolume(int) override {}
};

} // namespace

QLabel* placedLabel(QWidget* parent, const QString& text, const QRect& geometry)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(geometry);
    return label;
}

PlayerWindow::PlayerWindow(SystemServices services, const Texts& texts, QSize size, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_services(std::move(services))
    , m_texts(texts)
    , m_background(picture(QStringLiteral("player_background")))
{
    setWindowTitle(texts.caption);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(size);
    // The labels stand on the dark background picture.
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, Qt::white);
    setPalette(colours);
    // Over the background the link turns white again.
    setMouseTracking(true);

    m_shared.Label2 = new QLabel(texts.titleHeading, this);
}

PlayerWindow::~PlayerWindow() = default;

void PlayerWindow::makeSharedControls(QWidget* timesPanel)
{
    m_shared.Text1 = new QLineEdit(this);
    m_shared.Text1->setReadOnly(true);
    m_shared.Text1->setAccessibleName(m_shared.Label2->text());

    // The labels are read as they show; the two times say what they are in a description.
    m_shared.Label5 = new QLabel(m_texts.durationCaption, timesPanel);
    m_shared.Label6 = new QLabel(m_texts.runOutCaption, timesPanel);
    m_shared.Label4 = new QLabel(timesPanel);
    m_shared.Label4->setAccessibleDescription(QStringLiteral("Length of the title"));
    m_shared.Label7 = new QLabel(timesPanel);
    m_shared.Label7->setAccessibleDescription(QStringLiteral("Time played"));

    m_shared.Shape1 = new QLabel(this);
    m_shared.Shape1->setFixedSize(14, 14);
    m_shared.Shape1->setStyleSheet(
        QStringLiteral("background-color: #40ff60; border: 1px solid #105020; border-radius: 7px;"));
    m_shared.Shape1->setAccessibleName(QStringLiteral("Playing light"));

    m_shared.Slider1 = new QSlider(Qt::Horizontal, this);
    m_shared.Slider1->setRange(1, kVolumeSliderTop);
    m_shared.Slider1->setSingleStep(1);
    m_shared.Slider1->setPageStep(5);
    m_shared.Slider1->setTickPosition(QSlider::NoTicks);
    m_shared.Slider1->setValue(1901);
    m_shared.Slider1->setAccessibleName(QStringLiteral("Volume"));
    m_shared.Slider1->setToolTip(QStringLiteral("Volume"));

    // An absent banner leaves its place empty: the window works without it.
    m_shared.Picture2 = new QLabel(this);
    m_shared.Picture2->setAlignment(Qt::AlignCenter);
    m_shared.Picture2->setAccessibleName(QStringLiteral("Banner"));
    m_banner =
        new QMovie(m_services.ground.folder.path() + QStringLiteral("/ban_lecteur.gif"), QByteArray(), this);
    if (m_banner->isValid()) {
        m_shared.Picture2->setMovie(m_banner);
        m_banner->start();
    }

    m_shared.Label11 = new QLabel(makerSite(), this);
    m_shared.Label11->setCursor(Qt::PointingHandCursor);
    m_shared.Label11->setToolTip(makerSite());
    m_shared.Label11->setMouseTracking(true);
    m_shared.Label11->installEventFilter(this);

    m_shared.Timer1 = new QTimer(this);
    m_shared.Timer1->setInterval(1000);
    m_shared.Timer2 = new QTimer(this);
    m_shared.Timer2->setInterval(100);

    giveNames({{m_shared.Label2, "Label2"},
               {m_shared.Text1, "Text1"},
               {m_shared.Label5, "Label5"},
               {m_shared.Label4, "Label4"},
               {m_shared.Label6, "Label6"},
               {m_shared.Label7, "Label7"},
               {m_shared.Shape1, "Shape1"},
               {m_shared.Slider1, "Slider1"},
               {m_shared.Picture2, "Picture2"},
               {m_shared.Label11, "Label11"},
               {m_shared.Timer1, "Timer1"},
               {m_shared.Timer2, "Timer2"}});
}

QLabel* PlayerWindow::makeHotSpot(const QString& face, const QString& name, int fromRight)
{
    // The face is drawn, not written: the spot is a picture with a name, as an icon button is.
    auto* spot = new QLabel(this);
    spot->setGeometry(width() - fromRight, 2, 18, 18);
    spot->setPixmap(glyphPicture(face, spot->size(), palette().color(QPalette::WindowText)));
    spot->setAlignment(Qt::AlignCenter);
    spot->setAttribute(Qt::WA_TranslucentBackground);
    spot->setCursor(Qt::PointingHandCursor);
    spot->setToolTip(name);
    spot->setAccessibleName(name);
    spot->installEventFilter(this);
    return spot;
}

QLabel* PlayerWindow::makeMinimiseSpot()
{
    m_minimiseSpot = makeHotSpot(QStringLiteral("_"), QStringLiteral("Minimise"), 44);
    return m_minimiseSpot;
}

QLabel* PlayerWindow::makeCloseSpot()
{
    m_closeSpot = makeHotSpot(QStringLiteral("\u00d7"), QStringLiteral("Close"), 22);
    return m_closeSpot;
}

std::unique_ptr<MediaPlayer> PlayerWindow::makePlayer(QObject* pictureOutput) const
{
    std::unique_ptr<MediaPlayer> made;
    if (m_services.makeMediaPlayer)
        made = m_services.makeMediaPlayer(pictureOutput);
    if (!made)
        made = std::make_unique<SilentPlayer>();
    return made;
}

void PlayerWindow::attach(NowPlaying& nowPlaying, MediaPlayer& player)
{
    m_nowPlaying = &nowPlaying;
    // A real player learns the length a moment after the file opened, long after the click
    // showed it; the opening sound and the empty path past the end show none.
    player.onDurationChanged([this] {
        if (m_nowPlaying->onTitle())
            m_shared.Label4->setText(m_nowPlaying->lengthText());
    });
    connect(m_shared.Slider1, &QSlider::valueChanged, this, [this](int value) { setVolume(value); });
    connect(m_shared.Timer1, &QTimer::timeout, this, &PlayerWindow::Timer1_Timer);
    connect(m_shared.Timer2, &QTimer::timeout, this, &PlayerWindow::Timer2_Timer);
    m_shared.Timer1->start();
    m_shared.Timer2->start();
}

void PlayerWindow::showTitle()
{
    m_shared.Text1->setText(m_nowPlaying->text());
    if (m_nowPlaying->onTitle())
        m_shared.Label4->setText(m_nowPlaying->lengthText());
}

void PlayerWindow::Timer1_Timer()
{
    if (!m_nowPlaying->moveOn())
        return;
    selectRow(m_nowPlaying->onTitle() ? m_nowPlaying->current() : -1);
    showTitle();
}

void PlayerWindow::Timer2_Timer()
{
    const std::optional<QString> played = m_nowPlaying->tick();
    m_shared.Text1->setText(m_nowPlaying->text());
    if (!played)
        return;
    m_shared.Shape1->setHidden(!m_shared.Shape1->isHidden());
    m_shared.Label7->setText(*played);
}

void PlayerWindow::Label11_Click()
{
    // No browser, no window: the click simply does nothing.
    m_services.ground.browser.openWindow(makerSite());
}

void PlayerWindow::setLinkColour(const QColor& colour)
{
    QPalette colours = m_shared.Label11->palette();
    colours.setColor(QPalette::WindowText, colour);
    m_shared.Label11->setPalette(colours);
}

bool PlayerWindow::eventFilter(QObject* watched, QEvent* event)
{
    const auto* mouse = dynamic_cast<QMouseEvent*>(event);
    const bool leftClick = mouse && event->type() == QEvent::MouseButtonRelease &&
                           mouse->button() == Qt::LeftButton &&
                           static_cast<QWidget*>(watched)->rect().contains(mouse->position().toPoint());
    if (watched == m_shared.Label11) {
        if (event->type() == QEvent::MouseMove) {
            setLinkColour(palette().color(QPalette::Active, QPalette::Highlight));
            return true;
        }
        if (leftClick) {
            Label11_Click();
            return true;
        }
    } else if (watched == m_minimiseSpot && leftClick) {
        showMinimized();
        return true;
    } else if (watched == m_closeSpot && leftClick) {
        close();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void PlayerWindow::mouseMoveEvent(QMouseEvent* event)
{
    setLinkColour(Qt::white);
    QWidget::mouseMoveEvent(event);
}

void PlayerWindow::showEvent(QShowEvent* event)
{
    if (m_banner->isValid())
        m_banner->setScaledSize(
            m_banner->frameRect().size().scaled(m_shared.Picture2->size(), Qt::KeepAspectRatio));
    QWidget::showEvent(event);
}

void PlayerWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(rect(), m_background);
}
