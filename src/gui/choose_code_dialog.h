// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class Dialogs;
class QLineEdit;
class SecretCode;

// Asks the parent to choose the secret code, typed twice and hidden. It closes with OK only once
// both entries agree and are not empty. Given the code in force, it first asks for that one too,
// so that only the parent can change it.
class ChooseCodeDialog : public QDialog {
    Q_OBJECT

public:
    explicit ChooseCodeDialog(Dialogs& dialogs, QWidget* parent = nullptr,
                              const SecretCode* current = nullptr);

    QString chosenCode() const;
    void accept() override;

private:
    void startOver(const QString& reason);

    Dialogs& m_dialogs;
    const SecretCode* m_current;
    QLineEdit* m_currentCode;
    QLineEdit* m_code;
    QLineEdit* m_confirmation;
};
