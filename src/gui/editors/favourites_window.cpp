// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/editors/favourites_window.h"

#include "filter/browser_windows.h"
#include "gui/given_names.h"

#include <QLineEdit>
#include <QPushButton>

Form14::Form14(FilterSession& session, SystemServices services, QWidget* parent)
    : ListEditorWindow({.formName = QStringLiteral("Form14"),
                        .caption = QStringLiteral("Your favourites web site"),
                        .table = QStringLiteral("Favoris"),
                        .header = QStringLiteral("URL of Web site "),
                        .label1 = QStringLiteral("URL"),
                        .showCaption = QStringLiteral("Show"),
                        .savedText = QStringLiteral("The web site is added"),
                        .savedTitle = QStringLiteral("Favourites Web site"),
                        .removeQuestion = QStringLiteral("Remove this Web site ?"),
                        .removeTitle = QStringLiteral("Sentrel-Favourites"),
                        .keepsListShown = true},
                       session, std::move(services), parent)
    , m_controls{.Command3 = new QPushButton(QStringLiteral("&Ok"), this)}
{
    giveNames({{m_controls.Command3, "Command3"}});
    addButton(m_controls.Command3);
    connect(m_controls.Command3, &QPushButton::clicked, this, &Form14::Command3_Click);
    Form_Load();
}

// Every click opens one more window, and nothing is said when none opens.
void Form14::Command3_Click()
{
    m_services.ground.browser.openWindow(m_shared.Text2->text().trimmed());
}
