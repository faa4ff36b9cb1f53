// SPDX-License-Identifier: GPL-3.0-or-later
#include "fake_browser.h"
#include "fake_desktop.h"
#include "qt_printers.h"
#include "session/address_list_editor.h"
#include "session/filter_session.h"
#include "temp_data_folder.h"

#include <gtest/gtest.h>

namespace {

// Everything a listing source gives, or its failure.
Result<QStringList> drained(AddressListing::Source& source)
{
    QStringList all;
    for (;;) {
        const Result<AddressListing::Slice> slice = source(2);
        if (!slice.ok())
            return Result<QStringList>::failure(slice.error());
        all << slice.value().addresses;
        if (!slice.value().more)
            return all;
    }
}

class AddressListEditorTest : public testing::Test {
protected:
    AddressListEditorTest() { session.load(); }

    Result<QStringList> everythingIn(AddressListEditor& editor)
    {
        Result<AddressListing::Source> source = editor.everything();
        if (!source.ok())
            return Result<QStringList>::failure(source.error());
        return drained(source.value());
    }

    TempDataFolder data;
    QStringList log;
    FakeBrowser browser{log};
    FakeBeeper beeper{log};
    FakeDesktop desktop;
    FilterSession session{data.openSites(), SessionGround{data.folder(), browser, desktop, beeper}};
};

TEST_F(AddressListEditorTest, AddsFindsListsAndRemovesAddressesInTheirStoredForm)
{
    AddressListEditor blanche(session, QStringLiteral("blanche"));
    ASSERT_TRUE(blanche.add(QStringLiteral("  HTTP://Good.Example/Page ")).ok());
    ASSERT_TRUE(blanche.add(QStringLiteral("kids.example")).ok());
    const Status again = blanche.add(QStringLiteral("http://GOOD.example/page"));
    ASSERT_FALSE(again.ok());
    EXPECT_EQ(again.error(), kAddressAlreadyListed);
    EXPECT_EQ(everythingIn(blanche).value(),
              (QStringList{QStringLiteral("http://good.example/page"), QStringLiteral("kids.example")}));

    EXPECT_FALSE(blanche.find(QStringLiteral("kids.exam")).value());
    ASSERT_TRUE(blanche.find(QStringLiteral(" KIDS.example ")).value());
    ASSERT_TRUE(blanche.removeFound().ok());
    EXPECT_EQ(everythingIn(blanche).value(), QStringList{QStringLiteral("http://good.example/page")});

    Result<AddressListing::Source> found = blanche.startingWith(QStringLiteral(" http://good"));
    ASSERT_TRUE(found.ok()) << found.error().toStdString();
    EXPECT_EQ(drained(found.value()).value(), QStringList{QStringLiteral("http://good.example/page")});
}

TEST_F(AddressListEditorTest, EveryOperationSaysWhyWhenTheTableCannotBeUsed)
{
    AddressListEditor missing(session, QStringLiteral("nope"));
    AddressListEditor favourites(session, QStringLiteral("Favoris"));
    AddressListEditor closed(session, QStringLiteral("liste"));
    closed.close();
    const QString noTable = QStringLiteral("no such table: nope");
    const QString closedError = QStringLiteral("The database is closed.");
    for (const auto& [editor, why] : {std::pair<AddressListEditor*, QString>{&missing, noTable},
                                      std::pair<AddressListEditor*, QString>{&closed, closedError}}) {
        EXPECT_EQ(editor->add(QStringLiteral("a.example")).error(), why);
        EXPECT_EQ(editor->find(QStringLiteral("a.example")).error(), why);
        EXPECT_EQ(editor->removeFound().error(), why);
        EXPECT_EQ(editor->everything().error(), why);
    }
    // The favourites are never looked up, so they have nothing to search with.
    EXPECT_EQ(favourites.startingWith(QStringLiteral("a")).error(),
              QStringLiteral("The table Favoris cannot be searched."));
}

// A window may still be open, its editor with it, when the parent quits Sentrel.
TEST_F(AddressListEditorTest, AnEditorOutlivingTheDatabaseFailsCleanly)
{
    AddressListEditor liste(session, QStringLiteral("liste"));
    session.settingsLock().setSecretCode(SecretCode::fromCode(QStringLiteral("Maison42")));
    ASSERT_TRUE(session.quit(QStringLiteral("Maison42"), QDateTime::currentDateTime()));
    ASSERT_EQ(session.sites(), nullptr);
    const QString closed = QStringLiteral("The database is closed.");
    EXPECT_EQ(liste.add(QStringLiteral("a.example")).error(), closed);
    EXPECT_EQ(liste.startingWith(QStringLiteral("a")).error(), closed);
    EXPECT_EQ(AddressListEditor(session, QStringLiteral("liste")).everything().error(), closed);
}

} // namespace
