// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/chromium/protocol_text.h"

#include <gtest/gtest.h>

namespace {

struct Mending {
    const char* text;
    const char* mended;
};

class MendProtocolTextTest : public testing::TestWithParam<Mending> {};

TEST_P(MendProtocolTextTest, OnlyLoneSurrogateEscapesInsideStringsChange)
{
    std::string text = GetParam().text;
    ASSERT_TRUE(mendProtocolText(text));
    EXPECT_EQ(text, GetParam().mended);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, MendProtocolTextTest,
    testing::Values(Mending{R"({"t":"a\ud800"})", R"({"t":"a\ufffd"})"},
                    Mending{R"({"t":"\ud800\ud800\udc00"})", R"({"t":"\ufffd\ud800\udc00"})"},
                    Mending{R"({"t":"\udc00x"})", R"({"t":"\ufffdx"})"},
                    Mending{R"({"t":"\uD83D\uDE00"})", R"({"t":"\uD83D\uDE00"})"},
                    Mending{R"({"t":"\uDBFF"})", R"({"t":"\ufffd"})"},
                    // A written backslash before "ud800" is text, not an escape.
                    Mending{R"({"t":"\\ud800"})", R"({"t":"\\ud800"})"},
                    Mending{R"({"t":"\"\ud800"})", R"({"t":"\"\ufffd"})"},
                    // Cut short or not hexadecimal: left for the parser to refuse.
                    Mending{R"({"t":"\ud80"})", R"({"t":"\ud80"})"},
                    Mending{R"({"t":"\ud8zz"})", R"({"t":"\ud8zz"})"}, Mending{R"("\ud8)", R"("\ud8)"},
                    Mending{"", ""}));

TEST(MendProtocolText, TextsNestedDeeperThanTheProtocolGoesAreRefused)
{
    const auto nested = [](std::size_t depth) {
        return std::string(depth, '[') + std::string(depth, ']');
    };
    std::string deepest = nested(64);
    std::string tooDeep = nested(65);
    std::string mixed = R"({"a":)" + nested(63) + "}";
    EXPECT_TRUE(mendProtocolText(deepest));
    EXPECT_FALSE(mendProtocolText(tooDeep));
    EXPECT_TRUE(mendProtocolText(mixed));
    // Brackets inside strings are text.
    std::string quoted = R"({"t":")" + std::string(1000, '[') + R"("})";
    EXPECT_TRUE(mendProtocolText(quoted));
}

TEST(ReplyIdAtStart, ReadsTheIdTheBrowserWritesFirst)
{
    EXPECT_EQ(replyIdAtStart(R"({"id":42,"result":{"markup":"aaa)"), std::optional<std::uint64_t>(42));
    EXPECT_EQ(replyIdAtStart(R"({"method":"Target.targetCrashed","params")"), std::nullopt);
    EXPECT_EQ(replyIdAtStart(R"({"id":42)"), std::nullopt);
    EXPECT_EQ(replyIdAtStart(R"({"id":,)"), std::nullopt);
    EXPECT_EQ(replyIdAtStart(R"({"id":99999999999999999999999,)"), std::nullopt);
}

} // namespace
