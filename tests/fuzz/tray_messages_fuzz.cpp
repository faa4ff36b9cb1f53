// SPDX-License-Identifier: GPL-3.0-or-later
// The tray's messages: a coordinate must give the nearest message, ties to the even one, in every
// rounding mode and without overflow, and a tip must show as a piece of its text that fits.
//
// The input: the horizontal coordinate and the twips per pixel as two doubles (8 bytes each, this
// machine's byte order), one byte whose low two bits choose a rounding mode and whose third marks
// the decoder busy, then the tip in UTF-8. A shorter input is read as if zeros followed.
#include "fuzz_target.h"
#include "session/tray_messages.h"

#include <QString>

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

constexpr int kRoundingModes[] = {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO};

// Round to nearest, ties to even, is what nearbyint does in the default mode.
int nearestMessage(double exact)
{
    if (!std::isfinite(exact))
        return 0;
    const double rounded = std::nearbyint(exact);
    if (rounded < std::numeric_limits<int>::min() || rounded > std::numeric_limits<int>::max())
        return 0;
    return static_cast<int>(rounded);
}

bool wholeAndSmall(double value)
{
    return std::trunc(value) == value && std::fabs(value) <= 2147483648.0;
}

void checkMessage(double xTwips, double twipsPerPixel, int mode, bool busy)
{
    const int message = TrayMessageDecoder::messageNumber(xTwips, twipsPerPixel);
    const double exact = xTwips / twipsPerPixel;
    FUZZ_CHECK(message == nearestMessage(exact));

    // Another rounding mode may round the quotient itself the other way, which can only matter
    // when the quotient is not exact; whole twips over whole twips per pixel never lie that close
    // to a half.
    std::fesetround(mode);
    const int inMode = TrayMessageDecoder::messageNumber(xTwips, twipsPerPixel);
    std::fesetround(FE_TONEAREST);
    const bool quotientExact = std::isfinite(exact) && std::isnormal(twipsPerPixel) &&
                               (xTwips == 0 || std::isnormal(xTwips)) &&
                               std::fma(exact, twipsPerPixel, -xTwips) == 0;
    if (quotientExact || (wholeAndSmall(xTwips) && wholeAndSmall(twipsPerPixel)))
        FUZZ_CHECK(inMode == message);

    TrayMessageDecoder decoder;
    decoder.setBusy(busy);
    const TrayAction action = decoder.decode(xTwips, twipsPerPixel);
    FUZZ_CHECK(decoder.lastMessage() == message);
    FUZZ_CHECK(action == (busy ? TrayAction::None : TrayMessageDecoder::actionFor(message)));
}

void checkTip(const QString& text)
{
    FUZZ_CHECK(tipField(text).size() == kTipFieldLength);
    const QString shown = shownTip(text);
    FUZZ_CHECK(shown.size() < kTipFieldLength);
    FUZZ_CHECK(text.startsWith(shown));
    FUZZ_CHECK(!shown.contains(QChar(u'\0')));
    FUZZ_CHECK(shown.isEmpty() || !shown.back().isHighSurrogate());
    // Nothing is left off but from a NUL on, past the field, or half a pair at its end.
    const qsizetype next = shown.size();
    if (next < text.size()) {
        FUZZ_CHECK(text[next] == QChar(u'\0') || next == kTipFieldLength - 1 ||
                   (next == kTipFieldLength - 2 && text[next].isHighSurrogate()));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::uint8_t head[17] = {};
    std::memcpy(head, data, std::min(size, sizeof head));
    double xTwips = 0;
    double twipsPerPixel = 0;
    std::memcpy(&xTwips, head, sizeof xTwips);
    std::memcpy(&twipsPerPixel, head + 8, sizeof twipsPerPixel);
    checkMessage(xTwips, twipsPerPixel, kRoundingModes[head[16] & 3], (head[16] & 4) != 0);

    if (size > sizeof head)
        checkTip(QString::fromUtf8(reinterpret_cast<const char*>(data + sizeof head),
                                   static_cast<qsizetype>(size - sizeof head)));
    return 0;
}
