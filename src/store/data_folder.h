// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/result.h"

#include <QString>
#include <QStringList>

// The folder that holds everything Sentrel keeps. Every component is given it, so tests and a
// second installation can each use their own.
class DataFolder {
public:
    // `deliveredContent` is where the program's own copy of the delivered content is, when known.
    // `ownFiles` is where the account keeps what is its own (the browser's profile, the start-up
    // script) when the rules are kept apart, in a folder the account may not write; `path`
    // otherwise.
    explicit DataFolder(QString path, QString deliveredContent = {}, QString ownFiles = {})
        : m_path(std::move(path))
        , m_deliveredContent(std::move(deliveredContent))
        , m_ownFiles(ownFiles.isEmpty() ? m_path : std::move(ownFiles))
    {
    }

    // $XDG_DATA_HOME/vardel, or ~/.local/share/vardel when the variable is unset.
    static QString defaultPath();

    const QString& path() const { return m_path; }
    const QString& ownFiles() const { return m_ownFiles; }
    QString sitesDatabase() const
    {
        return m_sitesDatabase.isEmpty() ? file(QStringLiteral("sites.db")) : m_sitesDatabase;
    }
    // The same folder with its site database elsewhere: where the service writes an account's,
    // away from the copy it gives the account to read.
    DataFolder withSitesDatabase(QString path) const
    {
        DataFolder moved = *this;
        moved.m_sitesDatabase = std::move(path);
        return moved;
    }
    QString planFile() const { return file(QStringLiteral("plan.don")); }
    QString programFile() const { return file(QStringLiteral("programme.don")); }
    QString warningPage() const { return file(QStringLiteral("interdit.htm")); }
    QString secretCodeFile() const { return file(QStringLiteral("code.hash")); }
    QString settingsFile() const { return file(QStringLiteral("tolvane.conf")); }
    QString startupScript() const { return m_ownFiles + QStringLiteral("/lancer.sh"); }
    // The folder of the manual: the data folder's own, or, for a data folder made before the
    // manual was delivered, the one delivered with the program. The data folder's own when
    // neither holds a manual, so that what is missing is named there.
    QString manualFolder() const;
    // The list of the pages outside the web the browser may show: the data folder's own, for a
    // parent's change, or the delivered one, for a data folder made before it was delivered; the
    // data folder's own when neither is there.
    QString pagesOutsideTheWebFile() const;

private:
    QString file(const QString& name) const { return m_path + QLatin1Char('/') + name; }
    // The data folder's own `name` where it `holds` what is wanted, else the delivered one where
    // that one does; the own one when neither does, so that what is missing is named there.
    QString ownElseDelivered(const QString& name, bool (*holds)(const QString& path)) const;

    QString m_path;
    QString m_deliveredContent;
    QString m_ownFiles;
    QString m_sitesDatabase;
};

// The first of `candidates` that holds the delivered content, or an empty text.
QString findDeliveredContent(const QStringList& candidates);

// On a first start, builds the data folder from the delivered content and a new site database.
// The folder appears whole or not at all; one that exists is left exactly as it is.
Status provisionDataFolder(const DataFolder& folder, const QString& deliveredContent);

// Makes the folder of the account's own files, where the rules are kept apart from them.
Status makeOwnFilesFolder(const DataFolder& folder);
