// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/beeper.h"

#include <QApplication>

class SystemBeeper final : public Beeper {
public:
    void beep() override { QApplication::beep(); }
};
