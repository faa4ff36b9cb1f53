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

} // namespace
