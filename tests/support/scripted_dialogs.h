// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/dialogs.h"

#include <QList>

#include <deque>

// Message boxes that are never shown: each one is recorded and gets the next scripted answer,
// or OK (Yes for a question) when nothing is scripted.
class ScriptedDialogs final : public Dialogs {
public:
    void setNextAnswer(Answer answer) { m_answers.push_back(answer); }
    const QList<Message>& shown() const { return m_shown; }
    QString lastText() const { return m_shown.isEmpty() ? QString() : m_shown.last().text; }

    Answer show(const Message& message, QWidget*) override
    {
        m_shown.append(message);
        if (m_answers.empty())
            return message.buttons == Buttons::YesNo ? Answer::Yes : Answer::Ok;
        const Answer answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }

private:
    std::deque<Answer> m_answers;
    QList<Message> m_shown;
};
