// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Short clips made at test time by GStreamer's own test sources, so that nothing recorded by
// anyone is kept in the repository. Each returns false (and says why on stderr) when the clip
// could not be made.
bool makeToneMp3(const QString& path, double seconds);
// A film with a moving test picture and no sound, in an AVI file of Motion JPEG pictures.
bool makeTestFilm(const QString& path, double seconds);
