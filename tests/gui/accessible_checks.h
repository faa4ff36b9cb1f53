// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

// A name given to a label replaces what it shows, and a label showing a value would then be read
// as a fixed word. Labels showing no text (a picture, a light) are named for what they show.
void expectLabelsReadAsShown(const QWidget& window);
