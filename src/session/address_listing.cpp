// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/address_listing.h"

#include "session/address_list_model.h"

#include <QElapsedTimer>

AddressListing::AddressListing(AddressListModel& model, QObject* parent)
    : QObject(parent)
    , m_model(model)
{
    m_turns.setInterval(0);
    connect(&m_turns, &QTimer::timeout, this, &AddressListing::turn);
}

void AddressListing::setPace(int sliceRows, std::chrono::milliseconds turnBudget)
{
    m_sliceRows = std::max(1, sliceRows);
    m_turnBudget = turnBudget;
}

void AddressListing::start(Source source)
{
    m_source = std::move(source);
    m_listed = 0;
    m_model.clear();
    emit progressed(0);
    m_turns.start();
}

void AddressListing::stop()
{
    if (running())
        end(QString());
}

void AddressListing::turn()
{
    if (!m_source)
        return;
    QElapsedTimer spent;
    spent.start();
    QStringList rows;
    QString failure;
    bool more = true;
    // At least one slice a turn, so a listing always moves on.
    do {
        Result<Slice> slice = m_source(m_sliceRows);
        if (!slice.ok()) {
            failure = slice.error();
            break;
        }
        rows.append(std::move(slice.value().addresses));
        more = slice.value().more;
    } while (more && spent.elapsed() < m_turnBudget.count());

    m_listed += rows.size();
    m_model.append(rows);
    const bool ended = !failure.isEmpty() || !more;
    // The counter is shown before the listing says it ended, as each row had moved it on.
    emit progressed(m_listed);
    if (ended)
        end(failure);
}

void AddressListing::end(const QString& failure)
{
    m_turns.stop();
    m_source = nullptr;
    emit finished(failure);
}
