// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <chrono>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

// What a reader of a small settings file is handed instead of one: each must be refused at once,
// without waiting for a writer and without reading it whole, and the refusal names the reason.
struct BadFile {
    const char* label;
    QString path;
    QString reason;
};

class BadFiles {
public:
    BadFiles()
    {
        const QString notRegular = QStringLiteral("is not a regular file");
        add("named_pipe", notRegular,
            [](const QByteArray& path) { return mkfifo(path.constData(), 0600) == 0; });
        add("link_to_dev_zero", notRegular,
            [](const QByteArray& path) { return symlink("/dev/zero", path.constData()) == 0; });
        add("directory", notRegular,
            [](const QByteArray& path) { return mkdir(path.constData(), 0700) == 0; });
        add("over_1_MB", QStringLiteral("is larger than 1 MB"), [](const QByteArray& path) {
            QFile file(QFile::decodeName(path));
            const QByteArray semicolons(1024 * 1024 + 1, ';');
            return file.open(QIODevice::WriteOnly) && file.write(semicolons) == semicolons.size();
        });
    }

    const std::vector<BadFile>& files() const { return m_files; }

private:
    template <typename Make> void add(const char* label, const QString& reason, Make make)
    {
        const QString path = m_dir.filePath(QString::fromLatin1(label));
        EXPECT_TRUE(make(QFile::encodeName(path))) << label;
        m_files.push_back({label, path, reason});
    }

    QTemporaryDir m_dir;
    std::vector<BadFile> m_files;
};

// Runs `read` on another thread. Should it wait on a named pipe all the same, the test fails and a
// writer that comes and goes at once ends the read, so the fault shows as a failure, not a hang.
template <typename Read> auto readWithoutWaiting(const BadFile& file, Read read) -> decltype(read())
{
    auto result = std::async(std::launch::async, read);
    struct stat status {};
    const QByteArray path = QFile::encodeName(file.path);
    if (lstat(path.constData(), &status) == 0 && S_ISFIFO(status.st_mode) &&
        result.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        ADD_FAILURE() << file.label << ": the read waited for a writer";
        const int writer = open(path.constData(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            close(writer);
    }
    return result.get();
}
