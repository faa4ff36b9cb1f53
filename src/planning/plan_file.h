#pragma once

#include <QString>
#include <QStringList>

// The weekly plan as the running system holds it: the file's text cut at every ";", keeping every
// piece, the empty ones and the one after the last ";" (normally the closing CR LF) included.
// A missing, unreadable or empty file gives no pieces at all.
QStringList loadPlan(const QString& path);
QStringList splitPlan(const QString& text);
// The pieces one per line, each ended by CR LF, as the plan box shows them.
QString planLines(const QStringList& plan);
