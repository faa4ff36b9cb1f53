// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/startup_window.h"

#include "gui/center_form.h"
#include "gui/dialogs.h"
#include "gui/given_names.h"
#include "gui/main_window.h"
#include "gui/pictures.h"
#include "session/filter_session.h"
#include "store/site_database.h"

#include <QCloseEvent>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

Form8::Form8(SystemServices services)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint)
    , m_controls{.Timer1 = new QTimer(this)}
    , m_services(std::move(services))
{
    setWindowTitle(QStringLiteral("Sentrel"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* pictureLabel = new QLabel(this);
    pictureLabel->setPixmap(picture(QStringLiteral("splash")));
    layout->addWidget(pictureLabel);
    adjustSize();

    m_controls.Timer1->setInterval(5000);
    giveNames({{m_controls.Timer1, "Timer1"}});
    connect(m_controls.Timer1, &QTimer::timeout, this, &QWidget::close);
}

void Form8::closeEvent(QCloseEvent* event)
{
    // Unloading the window stops its timer with it.
    m_controls.Timer1->stop();
    QWidget::closeEvent(event);
}

Form8::~Form8() = default;

void Form8::Form_Load()
{
    m_controls.Timer1->start();
    CenterForm(*this);
    show();

    const QString databasePath = m_services.ground.folder.sitesDatabase();
    Result<std::unique_ptr<SiteDatabase>> sites = SiteDatabase::open(databasePath);
    if (!sites.ok()) {
        m_services.dialogs.show({QStringLiteral("%1\n\n%2").arg(sites.error(), databasePath), QString()});
        return;
    }
    // The scan ticks ten times a second: what other programs write is looked for only once the
    // file changed.
    sites.value()->followOtherWritesByFileEvents();
    m_session = std::make_unique<FilterSession>(std::move(sites.value()), m_services.ground);
    m_form1 = std::make_unique<Form1>(*m_session, m_services);
    m_mainWindowLoaded = m_form1->Form_Load();
    if (m_mainWindowLoaded)
        m_form1->show();
}

void Form8::bringMainWindowForward()
{
    if (m_mainWindowLoaded)
        m_form1->comeForward();
}

void Form8::lockTheSettings()
{
    if (m_session)
        m_session->settingsLock().lock();
}
