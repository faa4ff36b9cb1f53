// SPDX-License-Identifier: GPL-3.0-or-later
#include "sentrel_process.h"
#include "titled_window.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

TEST(ProgramBlockerE2E, AProhibitedTitleInFrontIsClosedAndALongerOneIsNot)
{
    SentrelProcess sentrel;
    sentrel.prepareDataFolder();
    QFile list(sentrel.folder().programFile());
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write("Solitaire\n\r\r\n");
    list.close();
    sentrel.start();
    ASSERT_TRUE(sentrel.reachesTray());

    TitledWindow game(QStringLiteral("Solitaire - game"));
    EXPECT_FALSE(game.closedWithin(2000)) << "a title that only holds an entry was closed";
    TitledWindow solitaire(QStringLiteral("Solitaire"));
    EXPECT_TRUE(solitaire.closedWithin(3000)) << "the prohibited program stayed open";
    EXPECT_TRUE(game.open());
}

} // namespace
