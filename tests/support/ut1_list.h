#pragma once

#include <QStringList>

// The addresses of the UT1 black lists (every category but the white list), each as a parent
// would enter it: trimmed and in lower case, comments and empty lines left out.
struct Ut1List {
    QStringList entries;
    // Why there are none: the archive is missing or cannot be unpacked.
    QString problem;
};

Ut1List readUt1List(const QString& archive = QStringLiteral(TOLVANE_UT1_ARCHIVE));
