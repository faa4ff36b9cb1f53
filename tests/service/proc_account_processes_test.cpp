// SPDX-License-Identifier: GPL-3.0-or-later
// The service's view of an account's processes in the real /proc, with a throw-away account: the
// listing reads only the processes whose folder can be the account's, and must still find one
// that hides its folder behind root's.
#include "platform/system/proc_account_processes.h"
#include "throwaway_account.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

// A process of the account, child of this test: one that runs a program of its own, as the
// account's processes do, or one that keeps root's effective identity, as a program setuid root
// that the account starts does, which makes its folder in /proc root's (as some kernels make the
// folder of a process that made itself undumpable).
class AccountsProcess {
public:
    enum class Folder { Its, Roots };

    AccountsProcess(const ThrowawayAccount& account, Folder folder)
        : m_pid(::fork())
    {
        if (m_pid != 0)
            return;
        if (folder == Folder::Roots) {
            if (::setresuid(account.uid(), 0, 0) == 0)
                ::pause();
            ::_exit(1);
        }
        if (::setgid(account.gid()) == 0 && ::setuid(account.uid()) == 0)
            ::execl("/usr/bin/sleep", "sleep", "600", static_cast<char*>(nullptr));
        ::_exit(1);
        ::_exit(0);
    }
    ~AccountsProcess()
    {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
    }
    AccountsProcess(const AccountsProcess&) = delete;
    AccountsProcess& operator=(const AccountsProcess&) = delete;

    pid_t pid() const { return m_pid; }
    // The account its folder in /proc names, once the process took its identity.
    std::optional<uid_t> folderOwner(uid_t expected) const
    {
        struct stat folder {};
        for (int tries = 0; tries < 100; ++tries) {
            if (::stat(QStringLiteral("/proc/%1").arg(m_pid).toLocal8Bit().constData(), &folder) != 0)
                return std::nullopt;
            if (folder.st_uid == expected)
                break;
            ::usleep(20000);
        }
        return folder.st_uid;
    }

private:
    pid_t m_pid;
};

const RunningProgram* find(const QList<RunningProgram>& programs, qint64 pid)
{
    const auto found = std::find_if(programs.begin(), programs.end(),
                                    [pid](const RunningProgram& program) { return program.pid == pid; });
    return found == programs.end() ? nullptr : &*found;
}

TEST(ProcAccountProcessesTest, TheAccountsProcessesAreFoundWhoeverOwnsTheirFolder)
{
    ASSERT_EQ(::geteuid(), 0u) << "the test makes an account, as root";
    QTemporaryDir scratch;
    const ThrowawayAccount child(scratch.filePath(QStringLiteral("child")));
    ASSERT_FALSE(child.name().isEmpty());
    const AccountsProcess ownFolder(child, AccountsProcess::Folder::Its);
    const AccountsProcess rootsFolder(child, AccountsProcess::Folder::Roots);
    ASSERT_EQ(ownFolder.folderOwner(child.uid()), child.uid());
    ASSERT_EQ(rootsFolder.folderOwner(0), 0u) << "the process's folder should be root's";
    // The program file of a process is read once it runs it; sleep's is, as soon as its folder
    // is the account's.
    ASSERT_TRUE(QFileInfo(QStringLiteral("/proc/%1/exe").arg(ownFolder.pid()))
                    .symLinkTarget()
                    .endsWith(QLatin1String("/sleep")));

    const ProcAccountProcesses processes;
    const QList<RunningProgram> childs = processes.programsOf(child.uid());
    const RunningProgram* sleeping = find(childs, ownFolder.pid());
    ASSERT_NE(sleeping, nullptr) << "a process whose folder is the account's was not found";
    EXPECT_EQ(sleeping->name, QStringLiteral("sleep"));
    EXPECT_EQ(sleeping->parentPid, ::getpid());
    const RunningProgram* hidden = find(childs, rootsFolder.pid());
    ASSERT_NE(hidden, nullptr) << "a process of the account whose folder is root's was not found";
    EXPECT_EQ(hidden->parentPid, ::getpid());
    // The test's own process is root's, and root's processes are not the account's.
    EXPECT_EQ(find(childs, ::getpid()), nullptr);
    EXPECT_NE(find(processes.programsOf(0), ::getpid()), nullptr);
    EXPECT_EQ(find(processes.programsOf(0), rootsFolder.pid()), nullptr);
}

} // namespace
