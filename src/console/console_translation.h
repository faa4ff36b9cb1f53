// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>

class QCoreApplication;

// Puts the console's texts, and Qt's own (the dialogs' buttons), in the language of `locale` when
// the console has a translation into it; the English source texts stay otherwise. Whether the
// console's own translation was found.
bool translateConsole(QCoreApplication& application, const QLocale& locale);
