// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/service_wait_window.h"

#include "gui/pictures.h"

#include <QLabel>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kAskEveryMs = 2000;

const QString kTitle = QStringLiteral("Sentrel waits for its service");

} // namespace

ServiceWaitWindow::ServiceWaitWindow(std::function<bool()> ask)
    : m_ask(std::move(ask))
{
    setWindowTitle(kTitle);
    setWindowIcon(pictureIcon(QStringLiteral("newicon")));
    m_controls.message = new QLabel(
        QStringLiteral("The Sentrel service keeps the rules of this account, and it does not answer.\n"
                       "No page can be shown until it does: Sentrel asks again every two seconds.\n"
                       "If this lasts, ask a parent to look at the service (systemctl status sentreld)."),
        this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_controls.message);
    m_controls.icon = new QSystemTrayIcon(pictureIcon(QStringLiteral("newicon")), this);
    m_controls.icon->setToolTip(kTitle);
    m_controls.retry = new QTimer(this);
    m_controls.retry->setInterval(kAskEveryMs);
    connect(m_controls.retry, &QTimer::timeout, this, [this] {
        if (!m_ask())
            return;
        m_controls.retry->stop();
        hide();
        m_controls.icon->hide();
        emit serviceAnswered();
    });
}

ServiceWaitWindow::~ServiceWaitWindow() = default;

void ServiceWaitWindow::waitForTheService()
{
    show();
    m_controls.icon->show();
    m_controls.retry->start();
}
