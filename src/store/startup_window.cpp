#include "store/startup_window.h"

#include "shell/dialogs.h"
#include "shell/main_window.h"
#include "shell/pictures.h"
#include "store/center_form.h"
#include "store/site_database.h"

#include <QCloseEvent>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

Form8::Form8(SystemServices services)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint)
    , Timer1(new QTimer(this))
    , m_services(std::move(services))
{
    setWindowTitle(QStringLiteral("Sentrel"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* pictureLabel = new QLabel(this);
    pictureLabel->setPixmap(picture(QStringLiteral("splash")));
    layout->addWidget(pictureLabel);
    adjustSize();

    Timer1->setInterval(5000);
    connect(Timer1, &QTimer::timeout, this, &QWidget::close);
}

void Form8::closeEvent(QCloseEvent* event)
{
    // Unloading the window stops its timer with it.
    Timer1->stop();
    QWidget::closeEvent(event);
}

Form8::~Form8() = default;

void Form8::Form_Load()
{
    Timer1->start();
    CenterForm(*this);
    show();

    Result<std::unique_ptr<SiteDatabase>> gSites = SiteDatabase::open(m_services.folder.sitesDatabase());
    if (!gSites.ok()) {
        m_services.dialogs.show(
            {QStringLiteral("%1\n\n%2").arg(gSites.error(), m_services.folder.sitesDatabase()), QString()});
        return;
    }
    m_form1 = std::make_unique<Form1>(std::move(gSites.value()), m_services);
    if (m_form1->Form_Load())
        m_form1->show();
}
