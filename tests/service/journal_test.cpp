// SPDX-License-Identifier: GPL-3.0-or-later
#include "service/journal.h"

#include <gtest/gtest.h>

namespace {

TEST(JournalLines, EachLineCarriesItsPriorityAndCategory)
{
    const struct {
        const char* label;
        QtMsgType type;
        const char* category;
        const char* message;
        const char* lines;
    } cases[] = {
        {"error", QtCriticalMsg, "sentrel.service", "Cannot reach the system bus",
         "<3>sentrel.service: Cannot reach the system bus\n"},
        {"warning", QtWarningMsg, "sentrel.central", "The central server cannot be reached",
         "<4>sentrel.central: The central server cannot be reached\n"},
        {"information", QtInfoMsg, "sentrel.central", "The central server answers.",
         "<6>sentrel.central: The central server answers.\n"},
        {"debugging", QtDebugMsg, "sentrel.central", "x", "<7>sentrel.central: x\n"},
        // Qt's own messages carry no category worth a word.
        {"Qt's own", QtWarningMsg, "default", "QDBusConnection: error", "<4>QDBusConnection: error\n"},
        // Every line is read at the message's priority, and blank ones are dropped.
        {"several lines", QtWarningMsg, "sentrel.service", "first\n\nsecond\n",
         "<4>sentrel.service: first\n<4>sentrel.service: second\n"},
        {"nothing said", QtInfoMsg, "sentrel.service", "", "<6>sentrel.service: \n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(journalLines(c.type, QString::fromLatin1(c.category), QString::fromUtf8(c.message)),
                  QByteArray(c.lines));
    }
}

} // namespace
