// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/programs_editor_window.h"

#include "blocker/program_list.h"
#include "gui/center_form.h"
#include "gui/dialogs.h"
#include "gui/given_names.h"
#include "session/filter_session.h"

#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QVBoxLayout>

Form7::Form7(FilterSession& session, SystemServices services, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_controls{.Text1 = new QPlainTextEdit(this),
                 .Command1 = new QPushButton(QStringLiteral("&Save"), this)}
    , m_session(session)
    , m_services(std::move(services))
{
    setWindowTitle(QStringLiteral("Prohibited programs"));
    setAttribute(Qt::WA_DeleteOnClose);

    // A title is one line however long: the box scrolls rather than folding it.
    m_controls.Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_controls.Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_controls.Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_controls.Text1->setAccessibleName(QStringLiteral("Prohibited programs"));
    m_controls.Command1->setAccessibleName(QStringLiteral("Save"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_controls.Text1, 1);
    layout->addWidget(m_controls.Command1, 0, Qt::AlignLeft);
    giveNames({{m_controls.Text1, "Text1"}, {m_controls.Command1, "Command1"}});
    connect(m_controls.Command1, &QPushButton::clicked, this, &Form7::Command1_Click);

    resize(480, 360);
    Form_Load();
}

void Form7::Form_Load()
{
    CenterForm(*this);
    const QString path = m_services.ground.folder.programFile();
    const Result<QString> list = ReadProgramListToEdit(path);
    if (list.ok()) {
        m_controls.Text1->setPlainText(programListForEditing(list.value()));
        return;
    }
    m_unreadable = QStringLiteral("%1 %2").arg(QFileInfo(path).fileName(), list.error());
    m_controls.Text1->setReadOnly(true);
    // Shown once the window is up, so the box has a window to stand on.
    QMetaObject::invokeMethod(
        this,
        [this] {
            showError(
                QStringLiteral("The list of prohibited programs cannot be shown: %1.\n\nThe file is left "
                               "as it is, and this window saves nothing until the file can be read: "
                               "mend it, then open this window again.")
                    .arg(m_unreadable));
        },
        Qt::QueuedConnection);
}

void Form7::showError(const QString& text)
{
    m_services.dialogs.show({text, QStringLiteral("Sentrel"), Dialogs::Icon::Critical, Dialogs::Buttons::Ok},
                            this);
}

QString Form7::listText() const
{
    // Block by block: the box's plain text would turn no-break spaces into spaces.
    QStringList lines;
    for (QTextBlock block = m_controls.Text1->document()->begin(); block.isValid(); block = block.next())
        lines << block.text();
    return programListFromEditing(lines.join(QLatin1Char('\n')));
}

void Form7::Command1_Click()
{
    if (!m_unreadable.isEmpty()) {
        showError(
            QStringLiteral("Nothing is saved: the list of prohibited programs could not be shown when "
                           "this window opened (%1).\n\nOpen this window again once the file can be read.")
                .arg(m_unreadable));
        return;
    }
    const Status written = m_session.changeRules(rule_change::WritePrograms{listText()});
    // Whatever the write did, the closer follows what the file now holds.
    m_session.reloadProgramsText();
    if (written.ok())
        return;
    showError(QStringLiteral("The list of prohibited programs could not be saved: %1.\n\n"
                             "The list in force is the one saved before.")
                  .arg(written.error()));
}
