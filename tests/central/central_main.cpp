// SPDX-License-Identifier: GPL-3.0-or-later
// The central tests listen to the server's notifications, which need an event loop.
#include <QCoreApplication>

#include <gtest/gtest.h>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
