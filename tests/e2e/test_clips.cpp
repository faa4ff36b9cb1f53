// SPDX-License-Identifier: GPL-3.0-or-later
#include "test_clips.h"

#include <QProcess>

#include <cmath>
#include <cstdio>

namespace {

bool runPipeline(const QStringList& pipeline)
{
    QProcess gst;
    gst.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    gst.start(QStringLiteral("gst-launch-1.0"), QStringList{QStringLiteral("-q")} + pipeline);
    if (!gst.waitForFinished(60'000) || gst.exitStatus() != QProcess::NormalExit || gst.exitCode() != 0) {
        std::fprintf(stderr, "gst-launch-1.0 %s failed: %s\n", qPrintable(pipeline.join(QLatin1Char(' '))),
                     qPrintable(gst.errorString()));
        return false;
    }
    return true;
}

QString location(const QString& path)
{
    return QStringLiteral("location=") + path;
}

} // namespace

bool makeToneMp3(const QString& path, double seconds)
{
    // audiotestsrc gives 1024 samples a buffer, at 44.1 kHz by default.
    const auto buffers = static_cast<int>(std::lround(seconds * 44100.0 / 1024.0));
    return runPipeline({QStringLiteral("audiotestsrc"), QStringLiteral("num-buffers=%1").arg(buffers),
                        QStringLiteral("!"), QStringLiteral("audioconvert"), QStringLiteral("!"),
                        QStringLiteral("lamemp3enc"), QStringLiteral("!"),
                        // The header that tells a player the length before it reads the whole file,
                        // as encoders write it.
                        QStringLiteral("xingmux"), QStringLiteral("!"), QStringLiteral("filesink"),
                        location(path)});
}

bool makeTestFilm(const QString& path, double seconds)
{
    constexpr int kFramesPerSecond = 25;
    const auto frames = static_cast<int>(std::lround(seconds * kFramesPerSecond));
    return runPipeline({QStringLiteral("videotestsrc"), QStringLiteral("pattern=ball"),
                        QStringLiteral("num-buffers=%1").arg(frames), QStringLiteral("!"),
                        QStringLiteral("video/x-raw,width=160,height=120,framerate=%1/1").arg(kFramesPerSecond),
                        QStringLiteral("!"), QStringLiteral("jpegenc"), QStringLiteral("!"),
                        QStringLiteral("avimux"), QStringLiteral("!"), QStringLiteral("filesink"), location(path)});
}
