// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/players/player_window.h"

#include <memory>

class MusicPlayerModel;
class QComboBox;
class QFrame;
class QListWidget;
class QPushButton;

// The MP3 player ("Cyber Radio"): a category of the data folder or of another drive lists its
// titles, the child picks some into the selection and clicks one to play it; the next ones
// follow. The welcome sound plays as it opens.
class Form3 final : public PlayerWindow {
    Q_OBJECT

public:
    explicit Form3(SystemServices services, QWidget* parent = nullptr);
    ~Form3() override;

protected:
    void selectRow(int row) override;
    void setVolume(int sliderValue) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void Command7_Click();
    void Command8_Click();
    void Command9_Click();
    void Picture1_Click();
    void List1_Click();
    void chooseCategory(int index);
    void showFiles(bool newFolder);
    void showSelection();
    void showCategory();

    struct Controls {
        QComboBox* Combo1 = nullptr;
        QLabel* Label8 = nullptr;
        QPushButton* Command5 = nullptr;
        QPushButton* Command6 = nullptr;
        QPushButton* Command7 = nullptr;
        QPushButton* Command8 = nullptr;
        QPushButton* Command9 = nullptr;
        QLabel* Picture1 = nullptr;
        QPushButton* Command1 = nullptr;
        QPushButton* Command4 = nullptr;
        QPushButton* Command2 = nullptr;
        QPushButton* Command3 = nullptr;
        QLabel* Label3 = nullptr;
        QListWidget* File1 = nullptr;
        QLabel* Label1 = nullptr;
        QListWidget* List1 = nullptr;
        QListWidget* List2 = nullptr;
        QFrame* Picture3 = nullptr;
        QLabel* Image1 = nullptr;
        QLabel* reduire = nullptr;
        QLabel* fermer = nullptr;
    };
    Controls m_controls;
    std::unique_ptr<MusicPlayerModel> m_model;
};
