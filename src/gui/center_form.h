// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

// Places a window in the middle of its screen, reckoned from its inner size (see centering.h).
void CenterForm(QWidget& window);
