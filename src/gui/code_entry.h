// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QLineEdit;

// Makes an entry hide what is typed in it as one "*" a character, whatever the desktop style's
// own password character is: the parent sees how many characters went in, never which.
void hideCodeAsStars(QLineEdit& entry);
