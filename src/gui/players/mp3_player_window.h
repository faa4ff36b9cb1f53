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

    QComboBox* Combo1;
    QLabel* Label8;
    QPushButton* Command5;
    QPushButton* Command6;
    QPushButton* Command7;
    QPushButton* Command8;
    QPushButton* Command9;
    QLabel* Picture1;
    QPushButton* Command1;
    QPushButton* Command4;
    QPushButton* Command2;
    QPushButton* Command3;
    QLabel* Label3;
    QListWidget* File1;
    QLabel* Label1;
    QListWidget* List1;
    QListWidget* List2;
    QFrame* Picture3;
    QLabel* Image1;
    QLabel* reduire;
    QLabel* fermer;

protected:
    void selectRow(int row) override;
    void setVolume(int sliderValue) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void chooseCategory(int index);
    void showFiles(bool newFolder);
    void showSelection();
    void showCategory();

    std::unique_ptr<MusicPlayerModel> m_model;
};
