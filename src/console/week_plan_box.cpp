// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/week_plan_box.h"

#include "widgets/planning_grid_view.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

WeekPlanBox::WeekPlanBox(ParentsService& service, QWidget* parent)
    : QGroupBox(tr("Hours of the week"), parent)
    , m_service(service)
    , m_grid(new PlanningGridView(this))
    , m_allowAll(new QPushButton(tr("&Allow all"), this))
    , m_allowNone(new QPushButton(tr("Allow &none"), this))
    , m_save(new QPushButton(tr("Save the &plan"), this))
{
    m_grid->setAccessibleName(tr("Weekly plan"));
    m_grid->setAccessibleDescription(tr("Click the hour a period begins, then the hour it ends."));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {m_allowAll, m_allowNone, m_save})
        buttons->addWidget(button);
    layout->addLayout(buttons);
    layout->addStretch();

    connect(m_allowAll, &QPushButton::clicked, m_grid, &PlanningGridView::authorizeAll);
    connect(m_allowNone, &QPushButton::clicked, m_grid, &PlanningGridView::prohibitAll);
    connect(m_save, &QPushButton::clicked, this, &WeekPlanBox::save);
    allowChanges(false);
}

void WeekPlanBox::showPlanOf(const QString& account)
{
    m_account = account;
    allowChanges(false);
    m_grid->showPlan(QString());
    if (account.isEmpty())
        return;
    m_service.plan(account, [this, account](const Result<QString>& plan) {
        emit answered();
        if (account != m_account)
            return;
        if (!plan.ok()) {
            emit said(plan.error());
            return;
        }
        m_grid->showPlan(plan.value());
        allowChanges(true);
    });
}

void WeekPlanBox::save()
{
    const QString account = m_account;
    m_service.writePlan(account, m_grid->grid().planText(), [this, account](const Status& done) {
        emit answered();
        if (account != m_account)
            return;
        // A refused plan stays drawn, for the parent to save again once the reason is gone.
        if (!done.ok()) {
            emit said(done.error());
            return;
        }
        emit said(tr("The plan is saved."));
        showPlanOf(account);
    });
}

void WeekPlanBox::allowChanges(bool allowed)
{
    for (QWidget* control : std::initializer_list<QWidget*>{m_grid, m_allowAll, m_allowNone, m_save})
        control->setEnabled(allowed);
}
