// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A central database of the suite's own on a PostgreSQL cluster of its own, its schema applied,
// and the ways to reach it as the administrator or as a machine.
#include "central/central_connection.h"
#include "central/central_schema.h"
#include "central/enrolment.h"
#include "postgres_cluster.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

class CentralTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_cluster = new PostgresCluster;
        if (s_cluster->error().isEmpty()) {
            const auto admin = connect(s_cluster->adminAddress());
            if (admin)
                upgradeCentralSchema(*admin);
        }
    }
    static void TearDownTestSuite()
    {
        delete s_cluster;
        s_cluster = nullptr;
    }

    void SetUp() override { ASSERT_TRUE(s_cluster->error().isEmpty()) << s_cluster->error().toStdString(); }

    static Result<std::unique_ptr<CentralConnection>> open(const QString& address)
    {
        const Result<CentralAddress> parsed = parseCentralAddress(address);
        if (!parsed.ok())
            return Result<std::unique_ptr<CentralConnection>>::failure(parsed.error());
        return CentralConnection::open(parsed.value());
    }

    static Result<std::unique_ptr<CentralConnection>> open(const CentralAddress& address)
    {
        return CentralConnection::open(address);
    }

    // A connection that must open; nothing, with the test failed, otherwise.
    template <typename Address> static std::unique_ptr<CentralConnection> connect(const Address& address)
    {
        Result<std::unique_ptr<CentralConnection>> opened = open(address);
        if (!opened.ok()) {
            ADD_FAILURE() << opened.error().toStdString();
            return nullptr;
        }
        return std::move(opened.value());
    }

    static std::unique_ptr<CentralConnection> admin() { return connect(s_cluster->adminAddress()); }

    // A group made for one test, named after it so the tests of a suite stay apart.
    static QString makeGroup(const CentralConnection& admin, const QString& name)
    {
        const Status made = createGroup(admin, name, kParentsCode);
        EXPECT_TRUE(made.ok()) << made.error().toStdString();
        return name;
    }

    static QString testName()
    {
        return QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }

    static inline const QString kParentsCode = QStringLiteral("Parent 7");
    static inline PostgresCluster* s_cluster = nullptr;
};

// A group named after the test, made before it with the administrator's connection, and machines
// named after it too ("NAME0", "NAME1", ...) whose one account follows it.
class CentralGroupTest : public CentralTest {
protected:
    explicit CentralGroupTest(int machines, QString account = QStringLiteral("pupil"))
        : m_count(machines)
        , m_account(std::move(account))
    {
    }

    void SetUp() override
    {
        CentralTest::SetUp();
        m_admin = admin();
        ASSERT_TRUE(m_admin);
        m_group = makeGroup(*m_admin, testName());
        for (int i = 0; i < m_count; ++i) {
            const QString name = m_group + QString::number(i);
            const Result<CentralAddress> own = enrolMachine(*m_admin, {name, name}, m_group, {m_account});
            ASSERT_TRUE(own.ok()) << own.error().toStdString();
            m_addresses.push_back(own.value());
        }
    }

    std::unique_ptr<CentralConnection> m_admin;
    QString m_group;
    // The machines' own addresses, as they would keep them.
    std::vector<CentralAddress> m_addresses;

private:
    int m_count;
    QString m_account;
};
