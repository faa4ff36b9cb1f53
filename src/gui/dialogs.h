// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

// Every message box Sentrel shows goes through here, so that a test can read what would have
// been shown and give the answer a parent would.
class Dialogs {
public:
    enum class Icon { None, Information, Question, Warning, Critical };
    enum class Buttons { Ok, OkCancel, YesNo };
    enum class Answer { Ok, Cancel, Yes, No };

    struct Message {
        QString text;
        // Empty: the application's name stands as the title.
        QString title;
        Icon icon = Icon::None;
        Buttons buttons = Buttons::Ok;
    };

    virtual ~Dialogs() = default;
    // Modal; returns the button pressed (closing the box counts as Cancel or No).
    virtual Answer show(const Message& message, QWidget* parent = nullptr) = 0;
};

class MessageBoxDialogs final : public Dialogs {
public:
    Answer show(const Message& message, QWidget* parent = nullptr) override;
};
