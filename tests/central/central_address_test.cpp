// SPDX-License-Identifier: GPL-3.0-or-later
#include "central/central_address.h"

#include <gtest/gtest.h>

namespace {

TEST(CentralAddressTest, AFullAddressGivesEveryPartAndVerifiesTheServer)
{
    const Result<CentralAddress> read = parseCentralAddress(
        QStringLiteral("postgresql://lab%20admin:p%40ss@db.school.example:6543/sentrel"
                       "?sslrootcert=/etc/sentrel/it's%20authority.crt&sslmode=verify-full"));
    ASSERT_TRUE(read.ok()) << read.error().toStdString();
    const CentralAddress& address = read.value();
    EXPECT_EQ(address.host, QStringLiteral("db.school.example"));
    EXPECT_EQ(address.port, 6543);
    EXPECT_EQ(address.database, QStringLiteral("sentrel"));
    EXPECT_EQ(address.user, QStringLiteral("lab admin"));
    EXPECT_EQ(address.password, QStringLiteral("p@ss"));
    EXPECT_EQ(address.connectOptions(),
              QStringLiteral("sslmode=verify-full;connect_timeout=5;keepalives=1;keepalives_idle=10;"
                             "keepalives_interval=5;keepalives_count=2;tcp_user_timeout=10000;"
                             "sslrootcert='/etc/sentrel/it\\'s authority.crt'"));
    EXPECT_FALSE(address.shown().contains(QStringLiteral("p@ss")));
}

TEST(CentralAddressTest, AnAddressWrittenOutReadsBackTheSame)
{
    CentralAddress address;
    address.host = QStringLiteral("db.example");
    address.port = 5433;
    address.database = QStringLiteral("lab db");
    address.user = QStringLiteral("sentrel_m_0a1b");
    address.password = QStringLiteral("p@ss:w/rd?&=#");
    address.authority = QStringLiteral("/var/lib/sentrel/.central/authority & co.crt");
    const Result<CentralAddress> read = parseCentralAddress(address.url());
    ASSERT_TRUE(read.ok()) << read.error().toStdString();
    EXPECT_EQ(read.value().url(), address.url());
    EXPECT_EQ(read.value().password, address.password);
    EXPECT_EQ(read.value().authority, address.authority);
    EXPECT_EQ(read.value().database, address.database);
}

TEST(CentralAddressTest, WithoutAnAuthorityTheDefaultOneIsTrustedButTheServerStillVerified)
{
    const Result<CentralAddress> read =
        parseCentralAddress(QStringLiteral("postgres://parent@localhost/family"));
    ASSERT_TRUE(read.ok()) << read.error().toStdString();
    EXPECT_EQ(read.value().port, CentralAddress::kDefaultPort);
    EXPECT_TRUE(read.value().connectOptions().startsWith(QStringLiteral("sslmode=verify-full;")));
    EXPECT_FALSE(read.value().connectOptions().contains(QStringLiteral("sslrootcert")));
}

TEST(CentralAddressTest, AddressesThatCannotBeUsedAreRefusedSayingWhy)
{
    const struct {
        const char* address;
        const char* why;
    } kCases[] = {
        {"mysql://parent@localhost/family", "postgresql://"},
        {"postgresql://localhost/family", "no user"},
        {"postgresql://parent@/family", "no server"},
        {"postgresql://parent@localhost", "no database"},
        {"postgresql://parent@localhost/a/b", "no database"},
        {"postgresql://parent@localhost/family?sslmode=require", "verify-full"},
        {"postgresql://parent@localhost/family?sslmode=disable", "verify-full"},
        {"postgresql://parent@localhost/family?host=/tmp", "option host"},
        {"postgresql://parent@localhost/family?sslrootcert=/a;sslmode=disable", "';'"},
    };
    for (const auto& refused : kCases) {
        const Result<CentralAddress> read = parseCentralAddress(QString::fromUtf8(refused.address));
        ASSERT_FALSE(read.ok()) << refused.address;
        EXPECT_TRUE(read.error().contains(QString::fromUtf8(refused.why))) << read.error().toStdString();
    }
}

} // namespace
