// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/centering.h"

#include <gtest/gtest.h>

namespace {

TEST(Centering, CentresTheInnerSizeAndKeepsFractions)
{
    struct Case {
        QSizeF screen;
        QSizeF inner;
        QPointF topLeft;
    };
    const Case cases[] = {
        {{19200, 14400}, {4800, 3600}, {7200, 5400}},
        {{19200, 14400}, {19200, 14400}, {0, 0}},
        {{19200, 14400}, {20000, 15000}, {-400, -300}},
        {{19200, 14400}, {4815, 3615}, {7192.5, 5392.5}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(centeredTopLeft(c.screen, c.inner), c.topLeft);
    EXPECT_DOUBLE_EQ(twipsPerPixel(96), 15.0);
}

} // namespace
