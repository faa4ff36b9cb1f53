// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/result.h"

#include <QString>
#include <QStringList>

// The weekly plan as the running system holds it: the file's text cut at every ";", keeping every
// piece, the empty ones and the one after the last ";" (normally the closing CR LF) included.
// A missing, unreadable or empty file gives no pieces at all.
QStringList loadPlan(const QString& path);
QStringList splitPlan(const QString& text);
// The pieces one per line, each ended by CR LF, as the plan box shows them.
QString planLines(const QStringList& plan);
// Replaces plan.don with the entries followed by CR LF. The new file takes the old one's place only
// once it is complete: a failed write leaves the plan in force whole, and says why.
Status writePlan(const QString& path, const QString& entries);
