// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/time_page.h"

#include "console/week_plan_box.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

constexpr int kGrants[] = {15, 30, 60};

QSpinBox* minutesBox(QWidget* parent, const QString& name)
{
    auto* box = new QSpinBox(parent);
    box->setRange(0, 24 * 60);
    box->setSuffix(TimePage::tr(" min"));
    box->setAccessibleName(name);
    return box;
}

} // namespace

TimePage::TimePage(ParentsService& service, QWidget* parent)
    : ChildPage(service, parent)
    , m_groupParts(new QWidget(this))
    , m_groupNote(new QLabel(m_groupParts))
    , m_groupCode(new QLineEdit(m_groupParts))
    , m_saveWeek(new QPushButton(tr("&Save the week"), this))
    , m_extra(new QLabel(this))
    , m_otherMinutes(new QSpinBox(this))
    , m_giveOther(new QPushButton(tr("Gi&ve"), this))
    , m_request(new QLabel(this))
    , m_grantRequest(new QPushButton(tr("&Grant it"), this))
    , m_refuseRequest(new QPushButton(tr("Re&fuse it"), this))
    , m_ends(new QRadioButton(tr("En&d the session after"), this))
    , m_locks(new QRadioButton(tr("&Lock the screen"), this))
    , m_grace(new QSpinBox(this))
    , m_saveWhenOver(new QPushButton(tr("Sav&e what happens then"), this))
    , m_plan(new WeekPlanBox(service, this))
{
    QVBoxLayout* layout = parts();

    auto* groupLayout = new QFormLayout(m_groupParts);
    groupLayout->setContentsMargins(0, 0, 0, 0);
    m_groupNote->setWordWrap(true);
    groupLayout->addRow(m_groupNote);
    m_groupCode->setEchoMode(QLineEdit::Password);
    m_groupCode->setAccessibleName(tr("Secret code of the group"));
    auto* codeLabel = new QLabel(tr("Secret code of the gro&up:"), m_groupParts);
    codeLabel->setBuddy(m_groupCode);
    groupLayout->addRow(codeLabel, m_groupCode);
    m_groupParts->hide();
    layout->addWidget(m_groupParts);

    auto* week = new QGroupBox(tr("Minutes a day"), this);
    auto* weekForm = new QFormLayout(week);
    const QString dayNames[] = {tr("Monday"), tr("Tuesday"),  tr("Wednesday"), tr("Thursday"),
                                tr("Friday"), tr("Saturday"), tr("Sunday")};
    for (int day = 0; day < 7; ++day) {
        const QString& name = dayNames[day];
        m_days[std::size_t(day)] = minutesBox(week, name);
        weekForm->addRow(name + QLatin1Char(':'), m_days[std::size_t(day)]);
    }
    weekForm->addRow(m_saveWeek);
    auto* weekParts = new QHBoxLayout;
    weekParts->addWidget(week, 0, Qt::AlignTop);
    weekParts->addWidget(m_plan);
    layout->addLayout(weekParts);

    auto* today = new QGroupBox(tr("Today"), this);
    auto* todayLayout = new QVBoxLayout(today);
    auto* grants = new QHBoxLayout;
    grants->addWidget(m_extra);
    for (const int minutes : kGrants) {
        auto* give = new QPushButton(tr("+%1 min").arg(minutes), today);
        give->setAccessibleName(tr("Give %1 minutes more today").arg(minutes));
        connect(give, &QPushButton::clicked, this, [this, minutes] { giveToday(minutes); });
        grants->addWidget(give);
    }
    m_otherMinutes->setRange(-24 * 60, 24 * 60);
    m_otherMinutes->setSuffix(tr(" min"));
    m_otherMinutes->setAccessibleName(tr("Other minutes today, fewer when negative"));
    grants->addWidget(m_otherMinutes);
    grants->addWidget(m_giveOther);
    connect(m_giveOther, &QPushButton::clicked, this, [this] {
        if (m_otherMinutes->value() != 0)
            giveToday(m_otherMinutes->value());
    });
    todayLayout->addLayout(grants);
    auto* request = new QHBoxLayout;
    m_request->setWordWrap(true);
    request->addWidget(m_request, 1);
    request->addWidget(m_grantRequest);
    request->addWidget(m_refuseRequest);
    todayLayout->addLayout(request);
    layout->addWidget(today);

    auto* over = new QGroupBox(tr("When the time is over"), this);
    auto* overLayout = new QHBoxLayout(over);
    m_grace->setRange(0, 3600);
    m_grace->setSuffix(tr(" s"));
    m_grace->setAccessibleName(tr("Seconds before the session ends"));
    for (QWidget* control : std::initializer_list<QWidget*>{m_ends, m_grace, m_locks, m_saveWhenOver})
        overLayout->addWidget(control);
    layout->addWidget(over);
    m_settings = new QVBoxLayout;
    layout->addLayout(m_settings);
    endParts();

    connect(m_plan, &WeekPlanBox::said, this, &TimePage::say);
    connect(m_plan, &WeekPlanBox::answered, this, &TimePage::answered);
    // A request made while the page is open shows at once, leaving what the parent is changing as
    // it is; the service may outlive the page.
    m_service.whenTimeRequested([page = QPointer(this)](const QString& account, int, const QString&) {
        if (page && account == page->child())
            page->showWaitingRequest();
    });
    connect(m_saveWeek, &QPushButton::clicked, this, &TimePage::saveWeek);
    connect(m_grantRequest, &QPushButton::clicked, this, [this] {
        if (m_waiting)
            give(m_waiting->minutes);
    });
    connect(m_refuseRequest, &QPushButton::clicked, this, &TimePage::refuse);
    connect(m_saveWhenOver, &QPushButton::clicked, this, &TimePage::saveWhenOver);
    connect(m_ends, &QRadioButton::toggled, m_grace, &QSpinBox::setEnabled);
    showRequest(std::nullopt);
}

void TimePage::addSetting(QWidget* setting)
{
    m_settings->addWidget(setting);
}

void TimePage::childChosen()
{
    m_plan->showPlanOf(child());
    showChild();
}

void TimePage::showChild()
{
    const QString account = child();
    if (account.isEmpty())
        return;
    m_service.status(
        account, forTheChosen<ChildStatus>(account, [this](const ChildStatus& status) { showTime(status); }));
    showWaitingRequest();
}

void TimePage::showWaitingRequest()
{
    const QString account = child();
    m_service.waitingRequest(account, forTheChosen<std::optional<WaitingRequest>>(
                                          account, [this](const std::optional<WaitingRequest>& request) {
                                              showRequest(request);
                                          }));
}

void TimePage::showTime(const ChildStatus& status)
{
    if (status.group != m_group)
        m_groupCode->clear();
    m_group = status.group;
    m_groupNote->setText(tr("%1 follows the group \"%2\" of the central server: the limits and the extra "
                            "time below are the group's, on each of its computers, and change with the "
                            "group's secret code.")
                             .arg(child(), m_group));
    m_groupParts->setVisible(!m_group.isEmpty());
    m_toldLimits = status.weekLimits;
    for (std::size_t day = 0; day < m_days.size(); ++day)
        m_days[day]->setValue(status.weekLimits[day]);
    m_extra->setText(tr("Extra time today: %1 min").arg(status.extraToday));
    m_ends->setChecked(status.endsTheSession);
    m_locks->setChecked(!status.endsTheSession);
    m_grace->setValue(status.graceSeconds);
    m_grace->setEnabled(status.endsTheSession);
}

void TimePage::showRequest(const std::optional<WaitingRequest>& request)
{
    m_waiting = request;
    m_request->setText(request ? tr("Asks for %1 min more: \"%2\"").arg(request->minutes).arg(request->reason)
                               : tr("No request waits."));
    m_grantRequest->setEnabled(request.has_value());
    m_refuseRequest->setEnabled(request.has_value());
}

void TimePage::saveWeek()
{
    const QString account = child();
    const QString code = m_group.isEmpty() ? QString() : groupCode();
    if (!m_group.isEmpty() && code.isEmpty())
        return;
    const QString saved = m_group.isEmpty() ? tr("The week's limits are saved.")
                                            : tr("The group's limits are saved, for each of its computers.");
    for (std::size_t day = 0; day < m_days.size(); ++day) {
        const int minutes = m_days[day]->value();
        if (minutes == m_toldLimits[day])
            continue;
        const auto done = [this, saved](const Status& made) { afterChange(made, saved); };
        const auto weekDay = static_cast<Qt::DayOfWeek>(day + 1);
        if (m_group.isEmpty())
            m_service.setLimit(account, weekDay, minutes, done);
        else
            m_service.setGroupLimit(account, code, weekDay, minutes, done);
    }
}

void TimePage::giveToday(int minutes)
{
    if (m_group.isEmpty())
        return give(minutes);
    const QString code = groupCode();
    if (code.isEmpty())
        return;
    m_service.grantGroupTime(child(), code, minutes, [this, minutes](const Result<int>& extra) {
        afterChange(
            extra.ok() ? Status::success() : Status::failure(extra.error()),
            minutes > 0
                ? tr("%1 minutes more today for the group, on each of its computers.").arg(minutes)
                : tr("%1 minutes fewer today for the group, on each of its computers.").arg(-minutes));
    });
}

void TimePage::give(int minutes)
{
    m_service.grant(child(), minutes, [this, minutes](const Result<int>& extra) {
        afterChange(extra.ok() ? Status::success() : Status::failure(extra.error()),
                    minutes > 0 ? tr("%1 minutes more today.").arg(minutes)
                                : tr("%1 minutes fewer today.").arg(-minutes));
    });
}

QString TimePage::groupCode()
{
    if (m_groupCode->text().isEmpty()) {
        say(tr("Type the secret code of the group \"%1\" first.").arg(m_group));
        m_groupCode->setFocus();
    }
    return m_groupCode->text();
}

void TimePage::refuse()
{
    m_service.refuse(child(),
                     [this](const Status& done) { afterChange(done, tr("The request is refused.")); });
}

void TimePage::saveWhenOver()
{
    m_service.setWhenOver(child(), m_ends->isChecked(), m_grace->value(), [this](const Status& done) {
        afterChange(done, tr("What happens once the time is over is saved."));
    });
}
