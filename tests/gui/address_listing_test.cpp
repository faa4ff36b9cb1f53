// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt_printers.h"
#include "session/address_list_model.h"
#include "session/address_listing.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The listing needs the event loop, so it is tested here rather than among the units.
// A source over a list of addresses that fails once it reaches `failAt`, and counts its reads.
struct ListSource {
    QStringList addresses;
    qsizetype failAt = -1;
    qsizetype next = 0;
    int reads = 0;

    AddressListing::Source source()
    {
        return [this](int count) -> Result<AddressListing::Slice> {
            ++reads;
            AddressListing::Slice slice;
            for (int i = 0; i < count && next < addresses.size(); ++i) {
                if (next == failAt)
                    return Result<AddressListing::Slice>::failure(QStringLiteral("No current record."));
                slice.addresses << addresses.at(next++);
            }
            slice.more = next < addresses.size();
            return slice;
        };
    }
};

QStringList numbered(int count)
{
    QStringList addresses;
    for (int i = 0; i < count; ++i)
        addresses << QStringLiteral("site%1.example").arg(i);
    return addresses;
}

QStringList rowsOf(const AddressListModel& model)
{
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row)
        rows << model.data(model.index(row)).toString();
    return rows;
}

class AddressListingTest : public testing::Test {
protected:
    AddressListModel model{QStringLiteral("Url of Web site ")};
    AddressListing listing{model};
    QSignalSpy ended{&listing, &AddressListing::finished};
    QSignalSpy progressed{&listing, &AddressListing::progressed};
};

TEST_F(AddressListingTest, RowsComeInTurnsOfTheLoopAndTheCountFollowsThem)
{
    ListSource source{numbered(1000)};
    listing.setPace(100, std::chrono::milliseconds(0));
    listing.start(source.source());
    // Nothing is read before the loop has a turn.
    EXPECT_EQ(source.reads, 0);
    EXPECT_EQ(model.rowCount(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !listing.running(); }, 5000));

    EXPECT_EQ(rowsOf(model), source.addresses);
    EXPECT_EQ(listing.listed(), 1000);
    ASSERT_EQ(ended.count(), 1);
    EXPECT_TRUE(ended.front().front().toString().isEmpty());
    // One count a turn, each the rows listed so far, from 0 up to all of them.
    ASSERT_GE(progressed.count(), 10);
    for (int i = 1; i < progressed.count(); ++i)
        EXPECT_EQ(progressed.at(i).front().toLongLong(), std::min<qint64>(100 * i, 1000));
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Url of Web site "));
}

TEST_F(AddressListingTest, StopEndsAtOnceAndARestartBeginsAfresh)
{
    ListSource source{numbered(1000)};
    listing.setPace(100, std::chrono::milliseconds(0));
    listing.start(source.source());
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.rowCount() >= 300; }, 5000));
    listing.stop();
    const int reads = source.reads;
    const int rows = model.rowCount();
    EXPECT_FALSE(listing.running());
    EXPECT_EQ(ended.count(), 1);
    QTest::qWait(30);
    EXPECT_EQ(source.reads, reads);
    EXPECT_EQ(model.rowCount(), rows);
    listing.stop(); // nothing runs: nothing happens
    EXPECT_EQ(ended.count(), 1);

    ListSource again{numbered(3)};
    listing.start(again.source());
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(listing.listed(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !listing.running(); }, 5000));
    EXPECT_EQ(rowsOf(model), again.addresses);
}

TEST_F(AddressListingTest, AFailureKeepsTheRowsListedAndSaysWhy)
{
    ListSource source{numbered(500), 250};
    listing.setPace(100, std::chrono::milliseconds(0));
    listing.start(source.source());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !listing.running(); }, 5000));
    EXPECT_EQ(rowsOf(model), source.addresses.mid(0, 200));
    EXPECT_EQ(listing.listed(), 200);
    ASSERT_EQ(ended.count(), 1);
    EXPECT_EQ(ended.front().front().toString(), QStringLiteral("No current record."));
}

TEST_F(AddressListingTest, AnEmptySourceEndsWithNoRowAndNoFailure)
{
    ListSource source;
    listing.start(source.source());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !listing.running(); }, 5000));
    EXPECT_EQ(model.rowCount(), 0);
    ASSERT_EQ(ended.count(), 1);
    EXPECT_TRUE(ended.front().front().toString().isEmpty());
    EXPECT_EQ(progressed.last().front().toLongLong(), 0);
}

} // namespace
