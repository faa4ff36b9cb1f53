// SPDX-License-Identifier: GPL-3.0-or-later
// The table that confines a managed account's network, loaded by the real nft in a network of the
// test's own, with a throw-away account whose programs try to reach a server of that network.
#include "private_network.h"
#include "service/net/browser_cgroup.h"
#include "service/net/confinement_table.h"
#include "service/net/nft_table.h"
#include "throwaway_account.h"

#include <QCoreApplication>
#include <QDir>
#include <QNetworkDatagram>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QUdpSocket>

#include <gtest/gtest.h>

namespace {

const QString kSlice = QStringLiteral("/sys/fs/cgroup/sentrel.slice");

class ConfinementTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(m_child.name().isEmpty()) << "useradd could not make the child's account";
        ASSERT_TRUE(m_server.listen(QHostAddress(kTestServer))) << m_server.errorString().toStdString();
        ASSERT_TRUE(BrowserCgroups::available().ok()) << BrowserCgroups::available().error().toStdString();
        const Status made = BrowserCgroups::make(m_child.uid());
        ASSERT_TRUE(made.ok()) << made.error().toStdString();
    }

    void TearDown() override
    {
        EXPECT_TRUE(loadNftScript(removalScript()).ok());
        EXPECT_TRUE(BrowserCgroups::remove(m_child.uid()));
        if (!m_sliceWasThere)
            QDir().rmdir(kSlice);
    }

    Status confine(quint16 resolverPort = 5399)
    {
        return loadNftScript(confinementScript({{m_child.uid(), resolverPort}}));
    }

    // A program of the child's that opens a connection to `address`, once told to go; it tells
    // whether it could.
    struct ChildsProgram {
        std::unique_ptr<QProcess> process = std::make_unique<QProcess>();

        bool connected()
        {
            process->write("go\n");
            process->closeWriteChannel();
            process->waitForFinished(5000);
            return process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
        }
    };
    ChildsProgram childConnectingTo(const QString& address, quint16 port, const char* protocol = "tcp") const
    {
        ChildsProgram program;
        program.process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.process->start(
            QStringLiteral("setpriv"),
            {QStringLiteral("--reuid=%1").arg(m_child.uid()), QStringLiteral("--regid=%1").arg(m_child.gid()),
             QStringLiteral("--clear-groups"), QStringLiteral("bash"), QStringLiteral("-c"),
             QStringLiteral("read go && exec 3<>/dev/%1/%2/%3 && echo query >&3")
                 .arg(QLatin1String(protocol), address)
                 .arg(port)});
        program.process->waitForStarted();
        return program;
    }
    bool childReaches(const QString& address, quint16 port) const
    {
        return childConnectingTo(address, port).connected();
    }

    QTemporaryDir m_scratch;
    ThrowawayAccount m_child{m_scratch.filePath(QStringLiteral("home"))};
    QTcpServer m_server;
    const bool m_sliceWasThere = QDir(kSlice).exists();
};

TEST_F(ConfinementTest, TheChildsProgramsAreRefusedAllButLoopbackAndRootIsLeftAlone)
{
    ASSERT_TRUE(childReaches(kTestServer, m_server.serverPort())) << "the child's network works before";
    const Status confined = confine();
    ASSERT_TRUE(confined.ok()) << confined.error().toStdString();
    EXPECT_FALSE(childReaches(kTestServer, m_server.serverPort()));
    QTcpServer onLoopback;
    ASSERT_TRUE(onLoopback.listen(QHostAddress::LocalHost));
    EXPECT_TRUE(childReaches(QStringLiteral("127.0.0.1"), onLoopback.serverPort()));
    QTcpSocket root;
    root.connectToHost(kTestServer, m_server.serverPort());
    EXPECT_TRUE(root.waitForConnected(3000)) << "root's sockets are not the child's";

    // Taken away, the table leaves the network as it was.
    ASSERT_TRUE(loadNftScript(removalScript()).ok());
    EXPECT_TRUE(childReaches(kTestServer, m_server.serverPort()));
}

TEST_F(ConfinementTest, AProgramPlacedInTheBrowsersCgroupAndWhatItStartsReachTheNetwork)
{
    ASSERT_TRUE(confine().ok());
    ChildsProgram placed = childConnectingTo(kTestServer, m_server.serverPort());
    const Status moved = BrowserCgroups::place(m_child.uid(), {placed.process->processId()});
    ASSERT_TRUE(moved.ok()) << moved.error().toStdString();
    // bash's own connection, and one of a program it starts after it was placed.
    EXPECT_TRUE(placed.connected());
    EXPECT_FALSE(childReaches(kTestServer, m_server.serverPort())) << "an unplaced program still has none";
    // The cgroup holds a process while one runs in it, and goes once none is left.
    EXPECT_TRUE(BrowserCgroups::remove(m_child.uid()));
}

TEST_F(ConfinementTest, AnAddressInTheAccountsAllowedSetIsReachedUntilItsLifetimeEnds)
{
    ASSERT_TRUE(confine().ok());
    ASSERT_TRUE(loadNftScript(QStringLiteral("add element inet sentrel %1 { %2 timeout 1s }\n")
                                  .arg(allowedSetOf(m_child.uid(), 4), kTestServer))
                    .ok());
    EXPECT_TRUE(childReaches(kTestServer, m_server.serverPort()));
    QThread::msleep(1500);
    EXPECT_FALSE(childReaches(kTestServer, m_server.serverPort()));
}

TEST_F(ConfinementTest, TheChildsQueriesToAnyNameServerGoToTheResolversPort)
{
    QUdpSocket resolver;
    ASSERT_TRUE(resolver.bind(QHostAddress::LocalHost, 0));
    ASSERT_TRUE(confine(resolver.localPort()).ok());
    ChildsProgram query = childConnectingTo(kTestServer, 53, "udp");
    EXPECT_TRUE(query.connected());
    ASSERT_TRUE(resolver.waitForReadyRead(3000)) << "the query never reached the resolver";
    EXPECT_EQ(resolver.receiveDatagram().data(), QByteArray("query\n"));
}

TEST_F(ConfinementTest, AWrongScriptIsRefusedWholeAndTheTableBeforeStays)
{
    ASSERT_TRUE(confine().ok());
    const Status refused =
        loadNftScript(QStringLiteral("table inet sentrel {}\ndelete table inet sentrel\nnonsense\n"));
    ASSERT_FALSE(refused.ok());
    EXPECT_TRUE(refused.error().startsWith(QStringLiteral("The network rules cannot be set: ")))
        << refused.error().toStdString();
    EXPECT_FALSE(childReaches(kTestServer, m_server.serverPort())) << "the table was left half changed";
}

} // namespace

int main(int argc, char* argv[])
{
    // Before anything else: a process with threads cannot enter a mount namespace of its own.
    if (const QString failed = enterPrivateNetwork(); !failed.isEmpty()) {
        fprintf(stderr, "cannot make the test's own network: %s\n", qPrintable(failed));
        return 1;
    }
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
