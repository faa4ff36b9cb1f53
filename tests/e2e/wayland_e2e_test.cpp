// SPDX-License-Identifier: GPL-3.0-or-later
// Sentrel on a Wayland session: the windows of programs that speak Wayland are out of its reach,
// and the X11 display it has is XWayland's, with no window manager of the kind it asks.
#include "desktop.h"
#include "sentrel_process.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(WaylandSessionE2E, SentrelRunsAndSaysWhatNeedsX11AndWhatStillHolds)
{
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY")) << "run this inside scripts/e2e-env";
    SentrelProcess sentrel;
    sentrel.prepareDataFolder();
    const QTemporaryDir scratch;
    const QString errors = scratch.filePath(QStringLiteral("errors"));
    sentrel.sendErrorOutputTo(errors);
    QProcessEnvironment session;
    // Every program of a Wayland session finds its compositor's socket named here.
    session.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-0"));
    session.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
    sentrel.start(session);

    const auto said = [&] {
        QFile file(errors);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    EXPECT_TRUE(desktop::waitFor([&] { return said().contains("This is a Wayland session"); }, 20000))
        << said().constData();
    const QByteArray text = said();
    for (const char* part : {"close programs by their title", "other browsers", "X11",
                             "filter of the browser Sentrel starts still holds", "time limits"})
        EXPECT_TRUE(text.contains(part)) << part;
    EXPECT_EQ(text.count("This is a Wayland session"), 1) << "said more than once";
    // With no notification area to go to, the window stays within reach.
    EXPECT_TRUE(desktop::waitFor(
        [] { return !desktop::visibleWindowsOfProgram(QStringLiteral("tolvane")).isEmpty(); }, 20000));
    EXPECT_TRUE(sentrel.running());
}

} // namespace
