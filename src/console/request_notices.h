// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "console/notifier.h"
#include "console/parents_service.h"

#include <QCoreApplication>

// Tells the parent of each child's request for more time, wherever they are on their desktop, and
// answers it with the choice they make there. What the service then says, a refusal above all,
// comes back as a notice of its own: a parent who clicked must learn whether it worked.
class RequestNotices {
    Q_DECLARE_TR_FUNCTIONS(RequestNotices)

public:
    RequestNotices(ParentsService& service, Notifier& notifier);

    static Notice requestNotice(const QString& account, int minutes, const QString& reason);

private:
    void answer(const QString& account, const QString& key);
    void tell(const QString& summary, const QString& body);

    ParentsService& m_service;
    Notifier& m_notifier;
};
