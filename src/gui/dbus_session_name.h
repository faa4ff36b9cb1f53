// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "session/one_per_session.h"

#include <QObject>

// Sentrel's name on the session bus. Held, it answers the later starts' requests with
// comeForwardAsked, and the browser launcher's with addressesToOpen. Only the account's own
// processes reach its session bus.
class DBusSessionName final : public QObject, public SessionBusName {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.sentrel.Tolvane1")

public:
    static inline const QString kServiceName = QStringLiteral("org.sentrel.Tolvane");
    static inline const QString kObjectPath = QStringLiteral("/org/sentrel/Tolvane");

    using QObject::QObject;

    Claim claim() override;
    bool askHolderToComeForward() override;

public slots:
    // What a later start calls over the bus; the answer goes back once the window is forward.
    Q_SCRIPTABLE void ShowMainWindow();
    // What tolvane-browser calls: each address in a new window of the child's browser, or, with
    // none, a new window on the new-tab page.
    Q_SCRIPTABLE void OpenAddresses(const QStringList& addresses);

signals:
    void comeForwardAsked();
    void addressesToOpen(const QStringList& addresses);
};
