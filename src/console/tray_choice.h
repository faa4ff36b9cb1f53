// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "console/autostart_entry.h"

#include <QWidget>

class QCheckBox;
class QLabel;

// The parent's choice to keep the console in the notification area, kept as its autostart entry:
// the box shows whether the entry is there, and a change the folder refuses is undone and said.
class TrayChoice : public QWidget {
    Q_OBJECT

public:
    explicit TrayChoice(AutostartEntry entry, QWidget* parent = nullptr);

    bool isChosen() const;

signals:
    void chosen(bool inTray);

private:
    void choose(bool inTray);

    AutostartEntry m_entry;
    QCheckBox* m_box;
    QLabel* m_said;
};
