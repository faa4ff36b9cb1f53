// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/settings_lock_window.h"

#include "core/clock.h"
#include "gui/center_form.h"
#include "gui/choose_code_dialog.h"
#include "gui/code_entry.h"
#include "gui/dialogs.h"
#include "gui/given_names.h"
#include "session/filter_session.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

const QString kEnableSetting = QStringLiteral("Enable setting");
const QString kDisableSetting = QStringLiteral("Disable setting");
const QString kCodePrompt = QStringLiteral("Enter your secret Code");

} // namespace

Form2::Form2(FilterSession& session, SystemServices services, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_controls{.Label1 = new QLabel(kCodePrompt, this),
                 .Text1 = new QLineEdit(this),
                 .Command1 = new QPushButton(QStringLiteral("Quit Sentrel"), this),
                 .Command2 = new QPushButton(QStringLiteral("Black List"), this),
                 .Command3 = new QPushButton(QStringLiteral("Prohibited Programs"), this),
                 .Command4 = new QPushButton(kEnableSetting, this),
                 .Command5 = new QPushButton(QStringLiteral("White List"), this),
                 .changeCodeButton = new QPushButton(QStringLiteral("Change the secret code..."), this),
                 .codeWaitTimer = new QTimer(this)}
    , m_session(session)
    , m_services(std::move(services))
{
    setWindowTitle(QStringLiteral("Quit - Setting"));
    setAttribute(Qt::WA_DeleteOnClose);
    hideCodeAsStars(*m_controls.Text1);
    m_controls.Text1->setAccessibleName(kCodePrompt);
    m_controls.codeWaitTimer->setSingleShot(true);
    m_controls.codeWaitTimer->setTimerType(Qt::PreciseTimer);

    auto* layout = new QGridLayout(this);
    layout->addWidget(m_controls.Label1, 0, 0, 1, 2);
    layout->addWidget(m_controls.Text1, 1, 0, 1, 2);
    layout->addWidget(m_controls.Command4, 2, 0);
    layout->addWidget(m_controls.Command1, 2, 1);
    layout->addWidget(m_controls.Command2, 3, 0);
    layout->addWidget(m_controls.Command5, 3, 1);
    layout->addWidget(m_controls.Command3, 4, 0);
    layout->addWidget(m_controls.changeCodeButton, 4, 1);
    // The code first, then unlocking: what a parent does most.
    setTabOrder(m_controls.Text1, m_controls.Command4);
    setTabOrder(m_controls.Command4, m_controls.Command1);
    giveNames({{m_controls.Label1, "Label1"},
               {m_controls.Text1, "Text1"},
               {m_controls.Command1, "Command1"},
               {m_controls.Command2, "Command2"},
               {m_controls.Command3, "Command3"},
               {m_controls.Command4, "Command4"},
               {m_controls.Command5, "Command5"},
               {m_controls.changeCodeButton, "changeCodeButton"},
               {m_controls.codeWaitTimer, "codeWaitTimer"}});

    connect(m_controls.Command1, &QPushButton::clicked, this, &Form2::Command1_Click);
    connect(m_controls.Command4, &QPushButton::clicked, this, &Form2::Command4_Click);
    for (QPushButton* listButton : {m_controls.Command2, m_controls.Command3, m_controls.Command5})
        connect(listButton, &QPushButton::clicked, this, &Form2::openListEditor);
    connect(m_controls.Command2, &QPushButton::clicked, this, &Form2::blackListAsked);
    connect(m_controls.Command5, &QPushButton::clicked, this, &Form2::whiteListAsked);
    connect(m_controls.Command3, &QPushButton::clicked, this, &Form2::programsEditorAsked);
    connect(m_controls.changeCodeButton, &QPushButton::clicked, this, &Form2::changeSecretCode);
    connect(m_controls.codeWaitTimer, &QTimer::timeout, this, &Form2::showCodeWait);
    connect(&m_session.settingsLock(), &SettingsLock::lockChanged, this, &Form2::showLockState);

    adjustSize();
    Form_Load();
}

void Form2::Form_Load()
{
    CenterForm(*this);
    showLockState();
    showCodeWait();
}

// The list buttons and the code change follow the lock; the caption says what a press does.
void Form2::showLockState()
{
    const bool unlocked = m_session.settingsLock().unlocked();
    m_controls.Command4->setText(unlocked ? kDisableSetting : kEnableSetting);
    for (QPushButton* button :
         {m_controls.Command2, m_controls.Command3, m_controls.Command5, m_controls.changeCodeButton})
        button->setEnabled(unlocked);
}

bool Form2::showCodeWait()
{
    const qint64 waitMs = m_session.settingsLock().codeWait(m_services.clock.now()).count();
    if (waitMs <= 0) {
        m_controls.codeWaitTimer->stop();
        m_controls.Label1->setText(kCodePrompt);
        return false;
    }
    const qint64 seconds = (waitMs + 999) / 1000;
    m_controls.Label1->setText(QStringLiteral("Too many wrong codes: wait %1 s").arg(seconds));
    // Wakes when the number shown goes down by one.
    const qint64 untilNextSecond = waitMs % 1000 == 0 ? 1000 : waitMs % 1000;
    m_controls.codeWaitTimer->start(static_cast<int>(untilNextSecond));
    return true;
}

void Form2::Command4_Click()
{
    // The second test reads the caption as it was before this click: an unlock is not undone.
    const QString caption = m_controls.Command4->text();
    if (caption == kEnableSetting) {
        // A refused entry is kept as typed, ready for when the wait is over.
        if (showCodeWait())
            return;
        if (m_session.settingsLock().unlock(m_controls.Text1->text(), m_services.clock.now()))
            m_controls.Text1->clear();
        showCodeWait();
    }
    if (caption == kDisableSetting) {
        m_session.settingsLock().lock();
        m_controls.Text1->clear();
    }
    showLockState();
}

void Form2::Command1_Click()
{
    // While entries wait, the dialog stays open so that the parent sees why nothing happens.
    if (showCodeWait())
        return;
    if (!m_session.quit(m_controls.Text1->text(), m_services.clock.now()))
        close();
}

void Form2::openListEditor()
{
    m_controls.Text1->clear();
}

void Form2::changeSecretCode()
{
    ChooseCodeDialog dialog(m_services.dialogs, this, &m_session.settingsLock().secretCode());
    if (dialog.exec() != QDialog::Accepted)
        return;
    const Status written = m_session.settingsLock().changeSecretCode(dialog.chosenCode());
    if (!written.ok()) {
        m_services.dialogs.show({QStringLiteral("The new secret code could not be saved: %1.\n\nThe code "
                                                "stays as it was.")
                                     .arg(written.error()),
                                 QStringLiteral("Sentrel"), Dialogs::Icon::Critical, Dialogs::Buttons::Ok},
                                this);
        return;
    }
    m_services.dialogs.show({QStringLiteral("The secret code is changed."), QStringLiteral("Sentrel"),
                             Dialogs::Icon::Information, Dialogs::Buttons::Ok},
                            this);
}
