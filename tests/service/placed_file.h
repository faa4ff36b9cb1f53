// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// A file put in a system folder for the test's length: never one the machine had, always gone after.
class PlacedFile {
public:
    PlacedFile(QString path, const QByteArray& bytes);
    ~PlacedFile();
    PlacedFile(const PlacedFile&) = delete;
    PlacedFile& operator=(const PlacedFile&) = delete;

private:
    QString m_path;
    bool m_placed = false;
};

// The whole file, or nothing when it cannot be read.
QByteArray fileBytes(const QString& path);
