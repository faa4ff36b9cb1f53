// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>

#include <gtest/gtest.h>

// The movie player's picture area starts Qt Multimedia, whose GStreamer device monitor opens a
// PulseAudio context that the plugin never frees; it is made once and is not ours to free. The
// quick unwinder sees no further than PulseAudio's own allocator, so the library is named.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libpulse.so\n";
}

int main(int argc, char* argv[])
{
    // The windows are real Qt widgets, drawn nowhere.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Sentrel"));
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
