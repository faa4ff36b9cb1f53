// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The titles a player goes through in order, each with the folder its file lies in. Reading past
// either end gives an empty text, as reading a list box past its end does.
class PlayList {
public:
    virtual ~PlayList() = default;

    virtual int count() const = 0;
    virtual QString title(int index) const = 0;
    virtual QString folder(int index) const = 0;
};
