// SPDX-License-Identifier: GPL-3.0-or-later
#include "test_pages.h"

#include <QUrl>

std::string testPage(std::string_view name)
{
    return qEnvironmentVariable("TOLVANE_E2E_PAGES_URL").toStdString() + "/" + std::string(name);
}

std::string testPageOnOtherHost(std::string_view name)
{
    QUrl url(QString::fromStdString(testPage(name)));
    url.setHost(QStringLiteral("localhost"));
    return url.toString().toStdString();
}
