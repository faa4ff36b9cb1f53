// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/chromium/browser_settings.h"

#include <QProcessEnvironment>

// The test desktop's Chromium (scripts/e2e-env --chromium) as Sentrel starts it: Debian's Chromium
// of the table of startable browsers, with the switches that keep it quick and quiet, and a DevTools
// port of its own choosing opened for the test's driver when `driverPort`.
QString testBrowserCommand(bool driverPort);
// The same, for a browser this process starts itself, on `profileFolder`, with the driver's port.
BrowserSettings testBrowserSettings(const QString& profileFolder);
// The variables that keep the test browser's crash database, caches and sockets in the test
// desktop's scratch folder, out of the home and /tmp; Sentrel hands them on to its browser.
QProcessEnvironment testBrowserScratch();
