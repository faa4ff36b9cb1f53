// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The real sentreld on a bus configured as the system's, a throw-away child's account, and the
// ways to run sentrelctl and other programs as root or as the child on that bus.
#include "filter/secret_code.h"
#include "planning/plan_file.h"
#include "store/data_folder.h"
#include "system_bus.h"
#include "throwaway_account.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <unistd.h>

#include <gtest/gtest.h>

struct Outcome {
    int exitCode = -1;
    QString out;
    QString err;
};

class SentreldTest : public ::testing::Test {
protected:
    SentreldTest()
    {
        // Every account must reach the bus's socket and read the service's folder.
        QFile::setPermissions(m_scratch.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                    QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                    QFileDevice::ExeOther);
    }

    void SetUp() override
    {
        ASSERT_EQ(geteuid(), 0u) << "the service's tests make an account and run as it: run them as root";
        ASSERT_FALSE(m_bus.address().isEmpty()) << "the test's system bus did not start";
        ASSERT_FALSE(m_child.name().isEmpty()) << "useradd could not make the child's account";
        startDaemon();
    }

    void TearDown() override { stopDaemon(); }

    QString stateFolder() const { return m_scratch.filePath(QStringLiteral("state")); }
    QString childsRules() const { return stateFolder() + QLatin1Char('/') + m_child.name(); }
    QString childsOwnFolder() const { return m_child.home() + QStringLiteral("/.local/share/vardel"); }

    void startDaemon()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("STATE_DIRECTORY"), stateFolder());
        environment.insert(QStringLiteral("SENTREL_AGENT"), QStringLiteral(SENTREL_TEST_AGENT));
        environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), m_bus.address());
        m_daemon.setProcessEnvironment(environment);
        m_daemon.setProcessChannelMode(QProcess::ForwardedChannels);
        m_daemon.start(QStringLiteral(SENTRELD_BINARY), {});
        ASSERT_TRUE(m_daemon.waitForStarted());
        for (int tries = 0; tries < 200; ++tries) {
            const Outcome owner = run(QStringLiteral("dbus-send"),
                                      {QStringLiteral("--system"), QStringLiteral("--print-reply"),
                                       QStringLiteral("--dest=org.freedesktop.DBus"), QStringLiteral("/"),
                                       QStringLiteral("org.freedesktop.DBus.NameHasOwner"),
                                       QStringLiteral("string:org.sentrel.Daemon1")});
            if (owner.out.contains(QStringLiteral("boolean true")))
                return;
            QThread::msleep(50);
        }
        FAIL() << "sentreld did not take its name on the bus";
    }

    void stopDaemon()
    {
        m_daemon.terminate();
        if (!m_daemon.waitForFinished(10000))
            m_daemon.kill();
        m_daemon.waitForFinished();
    }

    // Starts a program as the child, with the test bus as the system's, its own home and none of
    // root's session folders; `extra` adds to that environment.
    void startAsChild(QProcess& process, const QString& program, const QStringList& arguments,
                      const QProcessEnvironment& extra = {})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* rootsOwn : {"XDG_DATA_HOME", "XDG_RUNTIME_DIR", "DBUS_SESSION_BUS_ADDRESS"})
            environment.remove(QString::fromLatin1(rootsOwn));
        environment.insert(QStringLiteral("HOME"), m_child.home());
        environment.insert(QStringLiteral("USER"), m_child.name());
        environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), m_bus.address());
        for (const QString& key : extra.keys())
            environment.insert(key, extra.value(key));
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral("setpriv"),
                      QStringList{QStringLiteral("--reuid=%1").arg(m_child.uid()),
                                  QStringLiteral("--regid=%1").arg(m_child.gid()),
                                  QStringLiteral("--clear-groups"), QStringLiteral("--"), program} +
                          arguments);
    }

    // Runs a program with the test bus as the system's, as root or, through setpriv, as the child.
    Outcome run(const QString& program, const QStringList& arguments, bool asChild = false,
                const QByteArray& input = {})
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), m_bus.address());
        process.setProcessEnvironment(environment);
        if (asChild)
            startAsChild(process, program, arguments);
        else
            process.start(program, arguments);
        process.write(input);
        process.closeWriteChannel();
        Outcome result;
        if (!process.waitForFinished(30000))
            return result;
        result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        result.out = QString::fromUtf8(process.readAllStandardOutput());
        result.err = QString::fromUtf8(process.readAllStandardError());
        return result;
    }

    Outcome sentrelctl(const QStringList& arguments, bool asChild = false, const QByteArray& input = {})
    {
        return run(QStringLiteral(SENTRELCTL_BINARY), arguments, asChild, input);
    }

    // The child, at its own screen, types a code into the agent.
    Outcome childEntersCode(const QString& code)
    {
        return run(QStringLiteral("dbus-send"),
                   {QStringLiteral("--system"), QStringLiteral("--print-reply"),
                    QStringLiteral("--dest=org.sentrel.Daemon1"), QStringLiteral("/org/sentrel/Daemon1"),
                    QStringLiteral("org.sentrel.Daemon1.CheckCode"), QStringLiteral("string:") + code},
                   true);
    }

    // The child's own data folder as tolvane left it, owned by the child.
    void giveTheChildItsOwnRules()
    {
        const DataFolder own(childsOwnFolder());
        ASSERT_TRUE(provisionDataFolder(own, QStringLiteral(TOLVANE_SOURCE_DATA_DIR)).ok());
        ASSERT_TRUE(writePlan(own.planFile(), QStringLiteral("2-08:00:00 - 09:00:00;")).ok());
        ASSERT_TRUE(
            writeSecretCode(own.secretCodeFile(), SecretCode::fromCode(QStringLiteral("parent"))).ok());
        ASSERT_EQ(
            QProcess::execute(QStringLiteral("chown"),
                              {QStringLiteral("-R"), m_child.name() + QLatin1Char(':'), m_child.home()}),
            0);
    }

    QTemporaryDir m_scratch;
    SystemBus m_bus{m_scratch.path()};
    ThrowawayAccount m_child{m_scratch.filePath(QStringLiteral("home"))};
    QProcess m_daemon;
};
