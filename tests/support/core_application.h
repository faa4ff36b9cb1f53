// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>

// The tests of what tells its news through the event loop need an application to run it; the
// first such test makes the one the process keeps.
inline void ensureCoreApplication()
{
    static int argc = 1;
    static char name[] = "tolvane_tests";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance() == nullptr)
        new QCoreApplication(argc, argv);
}
