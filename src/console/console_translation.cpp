// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/console_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

bool install(QCoreApplication& application, const QLocale& locale, const QString& name, const QString& folder)
{
    auto* translator = new QTranslator(&application);
    if (translator->load(locale, name, QStringLiteral("_"), folder)) {
        QCoreApplication::installTranslator(translator);
        return true;
    }
    delete translator;
    return false;
}

} // namespace

bool translateConsole(QCoreApplication& application, const QLocale& locale)
{
    // Built into the program, so that no installed file can be missing or another's.
    if (!install(application, locale, QStringLiteral("sentrel-console"), QStringLiteral(":/translations")))
        return false;
    // Qt's own come with Debian's translations of Qt, when the machine has them.
    install(application, locale, QStringLiteral("qtbase"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    return true;
}
