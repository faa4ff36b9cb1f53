// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

#include <optional>

class SiteDatabase;

// The three stored filter settings as Sentrel takes them at start. A level that cannot
// be read stays unset; a switch that cannot be read counts as on, so an unreadable record errs
// on the side of more protection.
struct SettingsRecord {
    std::optional<qint16> level;
    bool popup = true;
    bool whiteList = true;
};

SettingsRecord readSettingsRecord(SiteDatabase& sites);
