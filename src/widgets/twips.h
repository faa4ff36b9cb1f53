// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

// Sentrel's windows are laid out in twips, as they were drawn: 15 to a pixel of 96 dots per inch.
constexpr int kTwipsPerPixel = 15;

inline void placeInTwips(QWidget* widget, int left, int top, int width, int height)
{
    widget->setGeometry(left / kTwipsPerPixel, top / kTwipsPerPixel, width / kTwipsPerPixel,
                        height / kTwipsPerPixel);
}
