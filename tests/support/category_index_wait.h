// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "store/site_database.h"

#include <QThread>

// Lets the site database take its category index once built, as the scan's ticks would; false
// when it is not in step with the table within a minute.
inline bool categoryIndexInStep(SiteDatabase& sites)
{
    for (int waited = 0; waited < 60000; waited += 10) {
        sites.keepUrlIndexesInStep();
        if (sites.categoryIndexInStep())
            return true;
        QThread::msleep(10);
    }
    return false;
}
