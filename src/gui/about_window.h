// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include <array>

class QLabel;
class QPushButton;

// What the software does and how to reach its maker. It holds nothing of the running system,
// so it cannot fail; "OK" unloads it and the next opening starts afresh, centred again.
class Form5 : public QWidget {
    Q_OBJECT

public:
    explicit Form5(QWidget* parent = nullptr);

private:
    void Form_Load();

    struct Controls {
        QLabel* Picture1 = nullptr;
        QLabel* lblTitle = nullptr;
        QLabel* lblDescription = nullptr;
        std::array<QLabel*, 6> Label2{};
        QPushButton* cmdOK = nullptr;
        QLabel* Picture4 = nullptr;
        // The heading, the office and mobile telephones, the e-mail address and the web site.
        std::array<QLabel*, 5> Label1{};
    };
    Controls m_controls;
};
