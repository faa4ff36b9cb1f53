// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "console/parents_service.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QVBoxLayout;

// A page of the console that shows the rules of one protected child, chosen at its top among
// those the service protects, and says under its parts what the service answered.
class ChildPage : public QWidget {
    Q_OBJECT

public:
    // Asks the service again for the protected children, and for the one chosen.
    void refresh();

signals:
    // A service call came back; for the tests.
    void answered();

protected:
    ChildPage(ParentsService& service, QWidget* parent);

    // A child newly chosen, or chosen again once the protected children were asked again; none
    // when the service protects none.
    virtual void childChosen() { showChild(); }
    // Asks the service for what the page shows of the chosen child, as after a change; nothing
    // when none is chosen.
    virtual void showChild() = 0;
    // Where the page lays out its parts, under the choice of the child; endParts() puts the line
    // of answers under them.
    QVBoxLayout* parts() const { return m_layout; }
    void endParts();

    // What shows the service's answer about `account`, if it is still the one chosen when it
    // comes; a refusal is said instead.
    template <typename Value, typename Show>
    std::function<void(const Result<Value>&)> forTheChosen(const QString& account, Show show)
    {
        return [this, account, show](const Result<Value>& told) {
            emit answered();
            if (account != child())
                return;
            if (told.ok())
                show(told.value());
            else
                say(told.error());
        };
    }
    // Shows the outcome of a change, and the child's rules anew once it was made: after a refusal
    // the page still shows the service's state.
    void afterChange(const Status& done, const QString& madeText);
    QString child() const;
    // Whether the parent may choose a child: not while the page shows what is no child's.
    void setChildChoiceEnabled(bool enabled);
    void say(const QString& text);

    ParentsService& m_service;

private:
    QComboBox* m_child;
    QVBoxLayout* m_layout;
    QLabel* m_said;
};
