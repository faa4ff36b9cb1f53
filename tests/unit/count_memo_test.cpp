// SPDX-License-Identifier: GPL-3.0-or-later
#include "filter/count_memo.h"

#include <gtest/gtest.h>

namespace {

QString pageWith(const char* words)
{
    return QString(4096, QLatin1Char('x')) + QString::fromLatin1(words);
}

TEST(CountMemo, AnswersAsTheCountDoesForEveryTextAndLevel)
{
    CountMemo memo;
    const QString page = pageWith(" sex  sex ");
    EXPECT_EQ(memo.count(page, 3), 2);
    EXPECT_EQ(memo.count(page, 3), 2);
    EXPECT_EQ(memo.count(page, 1), 1); // stops at the level

    // A page changed in place is a new text, counted again.
    QString changed = page;
    changed.replace(0, 5, QStringLiteral("porno"));
    EXPECT_EQ(memo.count(changed, 3), 3);
    EXPECT_EQ(memo.count(page, 3), 2);

    // Equal text in another buffer is counted afresh, with the same answer.
    EXPECT_EQ(memo.count(QString(page.constData(), page.size()), 3), 2);
}

TEST(CountMemo, ForgetsTheOldestTextsButNeverAnswersWrong)
{
    CountMemo memo;
    std::vector<QString> pages;
    for (int i = 0; i < 100; ++i)
        pages.push_back(pageWith(i % 2 == 0 ? " sex " : " nothing "));
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 100; ++i)
            EXPECT_EQ(memo.count(pages[static_cast<std::size_t>(i)], 3), i % 2 == 0 ? 1 : 0);
    }
}

TEST(CountMemo, HoldsNoMoreMarkupThanItsBudgetAndCountsWhatItCannotKeep)
{
    const qsizetype pageBytes = pageWith(" nothing ").size() * qsizetype(sizeof(QChar));
    const qsizetype budget = 3 * pageBytes; // room for three pages
    CountMemo memo(budget);
    std::vector<QString> pages;
    for (int i = 0; i < 10; ++i)
        pages.push_back(pageWith(i % 2 == 0 ? " sex " : " nothing "));
    for (int round = 0; round < 2; ++round) {
        for (std::size_t i = 0; i < pages.size(); ++i) {
            EXPECT_EQ(memo.count(pages[i], 3), i % 2 == 0 ? 1 : 0);
            EXPECT_LE(memo.heldBytes(), budget);
        }
    }
    EXPECT_GE(memo.heldBytes(), 2 * pageBytes);

    // Larger than the whole budget: counted each time, never kept, and nothing else is dropped.
    const qsizetype held = memo.heldBytes();
    const QString huge = QString(budget, QLatin1Char('x')) + QStringLiteral(" sex porno ");
    for (int time = 0; time < 2; ++time) {
        EXPECT_EQ(memo.count(huge, 3), 2);
        EXPECT_EQ(memo.heldBytes(), held);
    }
}

} // namespace
