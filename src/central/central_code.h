// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The parent's code as the server hashes and checks it: upper-cased, by Qt rather than by the
// server, whose upper() follows its locale, so that letter case matters no more there than on the
// machines.
inline QString centralCodeForm(const QString& code)
{
    return code.toUpper();
}
