// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt_printers.h"
#include "session/tray_messages.h"

#include <cfenv>
#include <ostream>

#include <gtest/gtest.h>

namespace {

const char* nameOf(TrayAction action)
{
    switch (action) {
    case TrayAction::None:
        return "None";
    case TrayAction::LButtonDown:
        return "LButtonDown";
    case TrayAction::LButtonUp:
        return "LButtonUp";
    case TrayAction::DefaultDoubleClick:
        return "DefaultDoubleClick";
    case TrayAction::RButtonDown:
        return "RButtonDown";
    case TrayAction::RButtonUp:
        return "RButtonUp";
    case TrayAction::RButtonDblClk:
        return "RButtonDblClk";
    }
    return "?";
}

} // namespace

// Lets a failure name the action rather than show its number.
static void PrintTo(TrayAction action, std::ostream* out)
{
    *out << nameOf(action);
}

namespace {

struct DecodeCase {
    double xTwips;
    double twipsPerPixel;
    int message;
    TrayAction action;
};

TEST(TrayMessageDecoder, ReadsTheMessageFromTheHorizontalCoordinate)
{
    const DecodeCase cases[] = {
        {7755, 15, 517, TrayAction::RButtonUp},
        {7680, 15, 512, TrayAction::None}, // the pointer merely moving
        {513 * 15, 15, 513, TrayAction::LButtonDown},
        {514 * 15, 15, 514, TrayAction::LButtonUp},
        {515 * 15, 15, 515, TrayAction::DefaultDoubleClick},
        {516 * 15, 15, 516, TrayAction::RButtonDown},
        {517 * 15, 15, 517, TrayAction::RButtonUp},
        {518 * 15, 15, 518, TrayAction::RButtonDblClk},
        {519 * 15, 15, 519, TrayAction::None},
        {0, 15, 0, TrayAction::None},
        {-517 * 15, 15, -517, TrayAction::None},
        // At 120 dpi a pixel is 12 twips: the same coordinate means another message.
        {517 * 12, 12, 517, TrayAction::RButtonUp},
        {7755, 12, 646, TrayAction::None},
        // Halves go to the even neighbour, whichever way that is.
        {517.5 * 15, 15, 518, TrayAction::RButtonDblClk},
        {516.5 * 15, 15, 516, TrayAction::RButtonDown},
        {515.5 * 15, 15, 516, TrayAction::RButtonDown},
        {514.5 * 15, 15, 514, TrayAction::LButtonUp},
        {513.5 * 15, 15, 514, TrayAction::LButtonUp},
        {512.5 * 15, 15, 512, TrayAction::None},
        {515.49 * 15, 15, 515, TrayAction::DefaultDoubleClick},
        {514.51 * 15, 15, 515, TrayAction::DefaultDoubleClick},
        // Out of reach of any message: nothing, and no overflow on the way.
        {7755, 0, 0, TrayAction::None},
        {1e300, 1, 0, TrayAction::None},
    };
    for (const DecodeCase& c : cases) {
        TrayMessageDecoder decoder;
        const TrayAction action = decoder.decode(c.xTwips, c.twipsPerPixel);
        EXPECT_EQ(action, c.action) << c.xTwips << " / " << c.twipsPerPixel;
        EXPECT_EQ(decoder.lastMessage(), c.message) << c.xTwips << " / " << c.twipsPerPixel;
    }
}

TEST(TrayMessageDecoder, HalvesGoToTheEvenMessageUnderAnyRoundingMode)
{
    const int savedMode = std::fegetround();
    for (int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        ASSERT_EQ(std::fesetround(mode), 0);
        EXPECT_EQ(TrayMessageDecoder::messageNumber(517.5 * 15, 15), 518) << mode;
        EXPECT_EQ(TrayMessageDecoder::messageNumber(516.5 * 15, 15), 516) << mode;
        EXPECT_EQ(TrayMessageDecoder::messageNumber(516.7 * 15, 15), 517) << mode;
    }
    std::fesetround(savedMode);
}

TEST(TrayMessageDecoder, WhileBusyRecordsEachMessageButSetsNothingOff)
{
    TrayMessageDecoder decoder;
    EXPECT_FALSE(decoder.isBusy());
    decoder.setBusy(true);
    for (int message : {513, 515, 517, 512}) {
        EXPECT_EQ(decoder.decode(message * 15, 15), TrayAction::None) << message;
        EXPECT_EQ(decoder.lastMessage(), message);
    }
    decoder.setBusy(false);
    EXPECT_EQ(decoder.decode(7755, 15), TrayAction::RButtonUp);
    EXPECT_EQ(decoder.lastMessage(), 517);
}

TEST(TrayTip, FillsTheFixedFieldAndShowsAtMost63Characters)
{
    const QString digits = QStringLiteral("0123456789").repeated(7);
    struct Case {
        QString text;
        QString field;
        QString shown;
    };
    const QString nul(1, QChar(u'\0'));
    const Case cases[] = {
        {QString(), nul + QString(63, u' '), QString()},
        {QStringLiteral("Sentrel"), QStringLiteral("Sentrel") + nul + QString(56, u' '),
         QStringLiteral("Sentrel")},
        {digits.left(63), digits.left(63) + nul, digits.left(63)},
        {digits.left(64), digits.left(64), digits.left(63)},
        {digits.left(70), digits.left(64), digits.left(63)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tipField(c.text).size(), kTipFieldLength) << c.text.size();
        EXPECT_EQ(tipField(c.text), c.field) << c.text.size();
        EXPECT_EQ(shownTip(c.text), c.shown) << c.text.size();
    }
}

TEST(TrayTip, ACharacterCutInHalfIsLeftOutWhole)
{
    // U+1F600 takes two UTF-16 units; placed at 63 and 64 it straddles the cut.
    const QString text = QString(62, u'a') + QString::fromUtf8("\xF0\x9F\x98\x80") + QStringLiteral("b");
    EXPECT_EQ(shownTip(text), QString(62, u'a'));
    const QString fits = QString(61, u'a') + QString::fromUtf8("\xF0\x9F\x98\x80");
    EXPECT_EQ(shownTip(fits), fits);
}

} // namespace
