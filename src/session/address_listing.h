// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/result.h"

#include <QObject>
#include <QStringList>
#include <QTimer>

#include <chrono>
#include <functional>

class AddressListModel;

// Fills a list editor's model from a cursor without holding up the event loop: at each turn of
// the loop it reads slices of rows for a few milliseconds at most, adds them to the model and
// gives the loop back, so the window, its stop button and the main window's timers all go on
// while a long list comes in. Nothing but a turn of the loop ever reads the cursor.
class AddressListing final : public QObject {
    Q_OBJECT

public:
    struct Slice {
        QStringList addresses;
        // Whether the cursor has rows after these.
        bool more = false;
    };
    // Reads the next rows, `count` at most. It is released as soon as the listing ends, so what
    // it holds (a query cursor) goes with it.
    using Source = std::function<Result<Slice>(int count)>;

    explicit AddressListing(AddressListModel& model, QObject* parent = nullptr);

    // Empties the model and lists the source from the next turn of the loop on; a listing
    // still running is dropped.
    void start(Source source);
    // Ends the listing at once; the rows listed stay. Nothing happens when none runs.
    void stop();
    bool running() const { return static_cast<bool>(m_source); }
    qint64 listed() const { return m_listed; }

    // Rows read by one statement, and how long a turn may read before the loop has its turn.
    void setPace(int sliceRows, std::chrono::milliseconds turnBudget);

signals:
    void progressed(qint64 listed);
    // At the end of the rows, on a stop, or on a failure with its description.
    void finished(const QString& failure);

private:
    void turn();
    void end(const QString& failure);

    AddressListModel& m_model;
    QTimer m_turns;
    Source m_source;
    qint64 m_listed = 0;
    int m_sliceRows = 1024;
    std::chrono::milliseconds m_turnBudget{8};
};
