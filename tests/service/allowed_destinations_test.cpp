// SPDX-License-Identifier: GPL-3.0-or-later
#include "service/net/allowed_destinations.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(AllowedDestinationsTest, ADomainIsKeptAsTheSiteDatabaseKeepsOneAndAnythingElseIsNoDomain)
{
    const struct {
        const char* given;
        std::optional<QString> kept;
    } cases[] = {
        {"school.example", QStringLiteral("school.example")},
        {"  Games.Example. ", QStringLiteral("games.example")},
        {"bücher.example", QStringLiteral("xn--bcher-kva.example")},
        {"https://school.example/", std::nullopt},
        {"school.example:8080", std::nullopt},
        {"192.0.2.7", std::nullopt},
        {"localhost", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& each : cases)
        EXPECT_EQ(AllowedDestinations::keptForm(QString::fromUtf8(each.given)), each.kept) << each.given;
}

TEST(AllowedDestinationsTest, DomainsAllowedAreKeptOnceInOrderAndOneDeniedGoes)
{
    QTemporaryDir scratch;
    const QString file = scratch.filePath(QStringLiteral("allowed-destinations"));
    AllowedDestinations allowed(file);
    EXPECT_EQ(allowed.domains().value(), QStringList());
    for (const char* domain : {"school.example", "Games.example", "school.example"})
        ASSERT_TRUE(allowed.allow(QString::fromUtf8(domain)).ok()) << domain;
    EXPECT_EQ(AllowedDestinations(file).domains().value(),
              (QStringList{QStringLiteral("games.example"), QStringLiteral("school.example")}));
    EXPECT_EQ(QFile(file).permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());

    const Status refused = allowed.allow(QStringLiteral("https://x.example/"));
    EXPECT_EQ(refused.error(),
              QStringLiteral("\"https://x.example/\" is no domain: give a name such as school.example."));
    ASSERT_TRUE(allowed.deny(QStringLiteral("GAMES.example")).ok());
    EXPECT_EQ(allowed.domains().value(), QStringList{QStringLiteral("school.example")});
    EXPECT_EQ(allowed.deny(QStringLiteral("games.example")).error(),
              QStringLiteral("games.example is not an allowed destination."));
}

} // namespace
