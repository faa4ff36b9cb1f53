#include "gui/programs_editor_window.h"

#include "blocker/program_list.h"
#include "gui/center_form.h"
#include "gui/dialogs.h"
#include "session/filter_session.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QVBoxLayout>

Form7::Form7(FilterSession& session, SystemServices services, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , Text1(new QPlainTextEdit(this))
    , Command1(new QPushButton(QStringLiteral("&Save"), this))
    , m_session(session)
    , m_services(std::move(services))
{
    setWindowTitle(QStringLiteral("Prohibited programs"));
    setAttribute(Qt::WA_DeleteOnClose);

    // A title is one line however long: the box scrolls rather than folding it.
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setAccessibleName(QStringLiteral("Prohibited programs"));
    Command1->setAccessibleName(QStringLiteral("Save"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Text1, 1);
    layout->addWidget(Command1, 0, Qt::AlignLeft);
    connect(Command1, &QPushButton::clicked, this, &Form7::Command1_Click);

    resize(480, 360);
    Form_Load();
}

void Form7::Form_Load()
{
    CenterForm(*this);
    Text1->setPlainText(programListForEditing(ReadProgramList(m_services.ground.folder.programFile())));
}

QString Form7::listText() const
{
    // Block by block: the box's plain text would turn no-break spaces into spaces.
    QStringList lines;
    for (QTextBlock block = Text1->document()->begin(); block.isValid(); block = block.next())
        lines << block.text();
    return programListFromEditing(lines.join(QLatin1Char('\n')));
}

void Form7::Command1_Click()
{
    const QString path = m_services.ground.folder.programFile();
    const Status written = WriteProgramList(path, listText());
    // Whatever the write did, the closer follows what the file now holds.
    m_session.reloadProgramsText();
    if (written.ok())
        return;
    m_services.dialogs.show({QStringLiteral("The list of prohibited programs could not be saved: %1.\n\n"
                                            "The list in force is the one saved before.")
                                 .arg(written.error()),
                             QStringLiteral("Sentrel"), Dialogs::Icon::Critical, Dialogs::Buttons::Ok},
                            this);
}
