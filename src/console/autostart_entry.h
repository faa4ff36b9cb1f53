// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/result.h"

#include <QString>

// The console's entry in an autostart folder of the parent's own account, which starts it in the
// notification area each time the parent logs in. Its being there is the parent's choice: nothing
// else keeps it.
class AutostartEntry {
public:
    explicit AutostartEntry(QString folder);
    // $XDG_CONFIG_HOME/autostart, by default ~/.config/autostart.
    static QString parentsFolder();

    QString path() const;
    bool exists() const;
    Status write() const;
    Status remove() const;

private:
    QString m_folder;
};
