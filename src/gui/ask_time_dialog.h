// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;

// The child asks a parent for more time today: a short reason, and 15, 30 or 60 minutes.
class AskTimeDialog : public QDialog {
    Q_OBJECT

public:
    explicit AskTimeDialog(QWidget* parent = nullptr);

    QString reason() const;
    int minutes() const;

private:
    QLineEdit* m_reason;
    QComboBox* m_minutes;
};
