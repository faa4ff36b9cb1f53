// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusConnection>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// What a screen reader is told of a program on the test desktop: the texts, roles and values of
// what it shows, as the program hands them to the accessibility bus; and what a person who uses
// one does there: pressing, typing into a field, setting a value, choosing a row. An account's session bus is
// brought up for the program with at-spi's launcher on it, as on a desktop whose assistive
// technologies are on; the launcher starts the accessibility bus, which the program finds through
// its session bus and this reader joins as root.
class ScreenReader {
public:
    // Starts a program in the account, with `extra` added to its environment.
    using Start = std::function<void(QProcess& process, const QString& program, const QStringList& arguments,
                                     const QProcessEnvironment& extra)>;

    // The session bus's socket is made in `folder`, where the account may write.
    ScreenReader(const QString& folder, Start start);
    ~ScreenReader();
    ScreenReader(const ScreenReader&) = delete;
    ScreenReader& operator=(const ScreenReader&) = delete;

    // Whether both buses came up and the reader is on the accessibility bus.
    bool ready() const { return m_accessibility.isConnected(); }
    // What a program of the account needs to find the session bus.
    QProcessEnvironment sessionEnvironment() const;

    // One thing the program shows, as the reader was told of it.
    struct Accessible {
        QString role; // as at-spi names it: "slider", "tool tip", "label"
        QString name;
        QString description;
        bool showing = false;
        bool enabled = false;
        std::optional<double> value; // for a slider, a progress bar
        // Where on the accessibility bus the reader reaches it.
        QString service;
        QString path;
    };
    // Everything the program whose process is `pid` shows, its windows first, each before what it
    // holds; `within` limits it to the windows named so and what they hold.
    QList<Accessible> objectsOf(qint64 pid, const std::function<bool(const Accessible&)>& within = {}) const;
    // The first of them that `wanted` picks.
    std::optional<Accessible> find(qint64 pid, const std::function<bool(const Accessible&)>& wanted,
                                   const std::function<bool(const Accessible&)>& within = {}) const;

    // Each is false when the program refused it or did not answer.
    // Runs the action of `on` that at-spi names `action` ("Press" for a button or a tab).
    bool act(const Accessible& on, const QString& action) const;
    // Replaces the text of an edit box.
    bool setText(const Accessible& on, const QString& text) const;
    // Sets the value of a spin box or a slider.
    bool setValue(const Accessible& on, double value) const;
    // Chooses the row of a table that holds the cell `in`.
    bool chooseRowOf(const Accessible& in) const;

private:
    struct Node {
        QString service;
        QString path;
    };
    QString applicationOf(qint64 pid) const;
    Accessible read(const Node& node) const;
    QList<Node> childrenOf(const Node& node) const;

    Start m_start;
    QProcess m_sessionBus;
    QProcess m_launcher;
    QString m_sessionAddress;
    QDBusConnection m_accessibility{QString()};
};
