// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/editors/black_list_window.h"

#include "gui/editors/import_dialog.h"
#include "gui/given_names.h"
#include "session/address_list_editor.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

Form4::Form4(FilterSession& session, SystemServices services, QWidget* parent)
    : ListEditorWindow({.formName = QStringLiteral("Form4"),
                        .caption = QStringLiteral("Black List..."),
                        .table = QStringLiteral("liste"),
                        .header = QStringLiteral("Url of Web site "),
                        .label1 = QStringLiteral("Number of site"),
                        .showCaption = QStringLiteral("&View all"),
                        .savedText = QStringLiteral("The Web site is added..."),
                        .savedTitle = QStringLiteral("Black List"),
                        .removeQuestion = QStringLiteral("Remove this Web Site ?"),
                        .removeTitle = QStringLiteral("Sentrel"),
                        .keepsListShown = false},
                       session, std::move(services), parent)
    , m_controls{.Label2 = new QLabel(this),
                 .Command3 = new QPushButton(QStringLiteral("&Stop"), this),
                 .Command4 = new QPushButton(QStringLiteral("&Find"), this),
                 .importButton = new QPushButton(QStringLiteral("&Import..."), this)}
{
    giveNames({{m_controls.Label2, "Label2"},
               {m_controls.Command3, "Command3"},
               {m_controls.Command4, "Command4"},
               {m_controls.importButton, "importButton"}});
    addButton(m_controls.Command3);
    addButton(m_controls.Command4);
    addButton(m_controls.importButton);
    // Here Label1 titles the counter, under the grid, not the entry.
    m_column->removeWidget(m_shared.Label1);
    m_shared.Label1->setBuddy(nullptr);
    auto* counter = new QHBoxLayout;
    counter->addWidget(m_shared.Label1);
    counter->addWidget(m_controls.Label2);
    counter->addStretch();
    m_column->addLayout(counter);
    nameForAccess(m_shared.Text2, QStringLiteral("Address"));
    m_controls.Label2->setAccessibleDescription(m_shared.Label1->text());

    connect(m_controls.Command3, &QPushButton::clicked, this, &Form4::Command3_Click);
    connect(m_controls.Command4, &QPushButton::clicked, this, &Form4::Command4_Click);
    connect(m_controls.importButton, &QPushButton::clicked, this, &Form4::importCategories);
    connect(m_listing, &AddressListing::progressed, m_controls.Label2,
            [this](qint64 listed) { m_controls.Label2->setText(QString::number(listed)); });
    Form_Load();
}

void Form4::Command3_Click()
{
    m_listing->stop();
}

void Form4::Command4_Click()
{
    Result<AddressListing::Source> found = m_editor->startingWith(m_shared.Text2->text());
    if (!found.ok()) {
        showError(found.error());
        return;
    }
    listFrom(std::move(found.value()), Reading::Query);
}

void Form4::importCategories()
{
    // A search holds the table open for reading while it lists, which would keep the import from
    // committing.
    m_listing->stop();
    ImportDialog dialog(m_services, this);
    dialog.exec();
}
