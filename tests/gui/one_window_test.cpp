// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/one_window.h"

#include <QCoreApplication>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

struct ClosingCase {
    const char* label;
    bool deletesOnClose;
    // How many windows were made once it was closed and asked for again.
    int madeAfterClosing;
    friend void PrintTo(const ClosingCase& c, std::ostream* out) { *out << c.label; }
};

class OneWindowTest : public testing::TestWithParam<ClosingCase> {};

TEST_P(OneWindowTest, IsMadeOnFirstNeedBroughtForwardWhileOpenAndMadeAgainOnlyOnceDeleted)
{
    const ClosingCase& c = GetParam();
    QWidget owner;
    int made = 0;
    OneWindow<QWidget> window([&] {
        ++made;
        auto* shown = new QWidget(&owner, Qt::Window);
        shown->setAttribute(Qt::WA_DeleteOnClose, c.deletesOnClose);
        shown->setWindowTitle(QStringLiteral("window %1").arg(made));
        return shown;
    });
    EXPECT_EQ(made, 0);

    QWidget* first = window.show();
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(first->isVisible());
    first->hide();
    EXPECT_EQ(window.show(), first);
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(first->isVisible());

    first->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QWidget* again = window.show();
    EXPECT_EQ(made, c.madeAfterClosing);
    EXPECT_TRUE(again->isVisible());
    EXPECT_EQ(again->windowTitle(), QStringLiteral("window %1").arg(c.madeAfterClosing));
    EXPECT_EQ(owner.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, OneWindowTest,
                         testing::Values(ClosingCase{"deleted_on_closing", true, 2},
                                         ClosingCase{"hidden_on_closing", false, 1}),
                         [](const testing::TestParamInfo<ClosingCase>& info) {
                             return std::string(info.param.label);
                         });

} // namespace
