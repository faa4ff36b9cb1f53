// SPDX-License-Identifier: GPL-3.0-or-later
// Which process the service agrees to give the network as Sentrel's browser, asked of the real
// /proc and the kernel's socket diagnostics, with processes this test starts as its "agent".
#include "platform/system/proc_account_processes.h"
#include "service/net/browser_placement.h"
#include "service/net/unix_socket_peer.h"

#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

const QString kBrowserFile = QStringLiteral("/usr/bin/sleep");

// A process this one starts running `program`, with `pipe` as its descriptors 3 and 4 when given,
// ended when it goes.
class Started {
public:
    Started(const QString& program, int pipe)
    {
        const QByteArray file = QFile::encodeName(program);
        // Closed by the exec: once it reads nothing more, the process runs the program.
        int execed[2];
        if (pipe2(execed, O_CLOEXEC) != 0)
            return;
        m_pid = fork();
        if (m_pid == 0) {
            if (pipe >= 0) {
                dup2(pipe, 3);
                dup2(pipe, 4);
            }
            execl(file.constData(), "sleep", "30", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(execed[1]);
        char ignored = 0;
        while (read(execed[0], &ignored, 1) < 0 && errno == EINTR) {
        }
        close(execed[0]);
    }
    ~Started()
    {
        kill(static_cast<pid_t>(m_pid), SIGKILL);
        waitpid(static_cast<pid_t>(m_pid), nullptr, 0);
    }
    qint64 pid() const { return m_pid; }

private:
    qint64 m_pid = 0;
};

// A DevTools pipe as Sentrel makes one: the browser's end numbered above 4, so that putting it at
// 3 and 4 never leaves one of them to close at the exec.
struct Pipe {
    int ours = -1;
    int browsers = -1;
    Pipe()
    {
        int ends[2];
        if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
            return;
        ours = ends[0];
        browsers = fcntl(ends[1], F_DUPFD_CLOEXEC, 5);
        close(ends[1]);
    }
    ~Pipe()
    {
        close(ours);
        close(browsers);
    }
};

class BrowserPlacementTest : public testing::Test {
protected:
    Status mayPlace(qint64 agent, const Started& browser) const
    {
        // The test runs as root, whose processes these are.
        return mayPlaceBrowser(m_processes, getuid(), agent, browser.pid(), {kBrowserFile});
    }

    ProcAccountProcesses m_processes;
};

TEST_F(BrowserPlacementTest, TheKernelTellsTheOtherEndOfAUnixSocket)
{
    Pipe pipe;
    const std::optional<quint64> ours = socketAt(getpid(), pipe.ours);
    const std::optional<quint64> browsers = socketAt(getpid(), pipe.browsers);
    ASSERT_TRUE(ours && browsers);
    const Result<std::optional<quint64>> peer = unixSocketPeerOf(*ours);
    ASSERT_TRUE(peer.ok()) << peer.error().toStdString();
    EXPECT_EQ(peer.value(), browsers);
    const Result<std::optional<quint64>> none = unixSocketPeerOf(0xfffffff0);
    ASSERT_TRUE(none.ok()) << none.error().toStdString();
    EXPECT_FALSE(none.value());
}

TEST_F(BrowserPlacementTest, TheAgentsOwnChildRunningABrowserFileOverItsPipeMayBePlaced)
{
    Pipe pipe;
    const Started browser(kBrowserFile, pipe.browsers);
    const Status placed = mayPlace(getpid(), browser);
    EXPECT_TRUE(placed.ok()) << placed.error().toStdString();
}

TEST_F(BrowserPlacementTest, EveryOtherProcessIsRefusedSayingWhy)
{
    QTemporaryDir scratch;
    const QString copy = scratch.filePath(QStringLiteral("webview"));
    ASSERT_TRUE(QFile::copy(kBrowserFile, copy));
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::ExeOwner);
    Pipe pipe;
    Pipe another;
    const Started browser(kBrowserFile, pipe.browsers);
    const Started copied(copy, pipe.browsers);
    const Started withoutPipe(kBrowserFile, -1);
    // Its pipe leads to a process of its own, not to the agent.
    const Started elsewhere(kBrowserFile, another.browsers);
    close(another.ours);
    another.ours = -1;
    const struct {
        const char* what;
        qint64 agent;
        const Started& browser;
        const char* said;
    } cases[] = {
        {"a process another one started", getppid(), browser, "was not started by Sentrel"},
        {"a copy of the browser's file", getpid(), copied, "which is no browser Sentrel starts"},
        {"a browser without the pipe", getpid(), withoutPipe, "has no DevTools pipe"},
        {"a pipe whose other end the agent does not hold", getpid(), elsewhere, "does not lead to Sentrel"},
    };
    for (const auto& each : cases) {
        const Status refused = mayPlace(each.agent, each.browser);
        ASSERT_FALSE(refused.ok()) << each.what;
        EXPECT_TRUE(refused.error().contains(QLatin1String(each.said)))
            << each.what << ": " << refused.error().toStdString();
    }
}

// Asked again a moment later, the tree holds what was started meanwhile: a browser's helpers start
// while it is being placed, and one left out would have no network.
TEST_F(BrowserPlacementTest, TheTreeOfABrowserHoldsWhatItStartedAtAnyDepthTheMomentItIsAsked)
{
    const QList<qint64> before = processTreeOf(getpid());
    EXPECT_EQ(before.front(), getpid());
    const Started browser(kBrowserFile, -1);
    const QList<qint64> after = processTreeOf(getpid());
    EXPECT_FALSE(before.contains(browser.pid()));
    EXPECT_TRUE(after.contains(browser.pid()));
}

} // namespace
