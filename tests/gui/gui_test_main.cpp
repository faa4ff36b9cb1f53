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

// GCC 12's leak checker can read a plugin thread's block of dynamic thread-local storage with a
// range it never had ("DTLS 12 at 0x42ef-0x10000053f1"), and its tracer then dies of a segfault,
// failing a test that passed: how the heap happens to lie decides it (a new file in the data
// folder was enough). Not following __tls_get_addr leaves those blocks unscanned; nothing of ours
// lives only there.
extern "C" const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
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
