// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/players/player_window.h"

#include <memory>

class MoviePlayerModel;
class QCheckBox;
class QComboBox;
class QListWidget;
class QVideoWidget;

// The movie player ("Cyber Movies"): the films of a folder, of the data folder, a drive or a
// video CD, play one after the other from the one clicked, in a large picture area.
class Form6 final : public PlayerWindow {
    Q_OBJECT

public:
    explicit Form6(SystemServices services, QWidget* parent = nullptr);
    ~Form6() override;

protected:
    void selectRow(int row) override;
    void setVolume(int sliderValue) override;

private:
    void Form_Load();
    void Combo1_Click();
    void File1_Click();
    void showFiles();

    struct Controls {
        QLabel* Label3 = nullptr;
        QComboBox* Combo1 = nullptr;
        QLabel* Label9 = nullptr;
        QCheckBox* vcd = nullptr;
        QListWidget* File1 = nullptr;
        QVideoWidget* player = nullptr;
        QLabel* Picture1 = nullptr;
        QLabel* Label8 = nullptr;
        QLabel* Label1 = nullptr;
    };
    Controls m_controls;
    std::unique_ptr<MoviePlayerModel> m_model;
};
