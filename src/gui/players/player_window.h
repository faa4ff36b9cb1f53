// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/system_services.h"

#include <QPixmap>
#include <QWidget>

#include <memory>

class MediaPlayer;
class NowPlaying;
class QLabel;
class QLineEdit;
class QMovie;
class QSlider;
class QTimer;

// What the MP3 player and the movie player have in common: the title typed out in `Text1`, its
// length and the time played, the blinking light, the volume, the banner, the maker's link,
// the two hot spots and the two timers. Each window makes its own player and play list and
// hands them over with attach().
class PlayerWindow : public QWidget {
    Q_OBJECT

public:
    ~PlayerWindow() override;

protected:
    struct Texts {
        QString caption;
        QString titleHeading;
        QString durationCaption;
        QString runOutCaption;
    };

    PlayerWindow(SystemServices services, const Texts& texts, QSize size, QWidget* parent);

    // Makes the shared controls; the times and their captions go in `timesPanel`.
    void makeSharedControls(QWidget* timesPanel);
    // The minimise and close hot spots at the top right corner.
    QLabel* makeMinimiseSpot();
    QLabel* makeCloseSpot();
    // The player of the system, or one that plays nothing where the system has none to give.
    std::unique_ptr<MediaPlayer> makePlayer(QObject* pictureOutput) const;
    // Starts the timers on the title state and the player, which outlive neither the window.
    void attach(NowPlaying& nowPlaying, MediaPlayer& player);

    // The title chosen by a click, or by the move on: its name and its length.
    void showTitle();
    // Selects the row of the play list, or none for -1.
    virtual void selectRow(int row) = 0;
    virtual void setVolume(int sliderValue) = 0;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // The banner is shown whole in its place, its proportions kept, whatever its own size.
    void showEvent(QShowEvent* event) override;

    // The controls both players have, which each window places on its own background.
    struct SharedControls {
        QLabel* Label2 = nullptr;
        QLineEdit* Text1 = nullptr;
        QLabel* Label5 = nullptr;
        QLabel* Label4 = nullptr;
        QLabel* Label6 = nullptr;
        QLabel* Label7 = nullptr;
        QLabel* Shape1 = nullptr;
        QSlider* Slider1 = nullptr;
        QLabel* Picture2 = nullptr;
        QLabel* Label11 = nullptr;
        QTimer* Timer1 = nullptr;
        QTimer* Timer2 = nullptr;
    };
    SharedControls m_shared;
    SystemServices m_services;

private:
    void Timer1_Timer();
    void Timer2_Timer();
    void Label11_Click();
    QLabel* makeHotSpot(const QString& face, const QString& name, int fromRight);
    void setLinkColour(const QColor& colour);

    const Texts m_texts;
    const QPixmap m_background;
    NowPlaying* m_nowPlaying = nullptr;
    QLabel* m_minimiseSpot = nullptr;
    QLabel* m_closeSpot = nullptr;
    QMovie* m_banner = nullptr;
};

// Every widget in one of the player windows is placed by hand on the fixed background.
QLabel* placedLabel(QWidget* parent, const QString& text, const QRect& geometry);
