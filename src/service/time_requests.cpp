// SPDX-License-Identifier: GPL-3.0-or-later
#include "service/time_requests.h"

#include "core/text_file.h"
#include "core/whole_file.h"

#include <QStringList>

#include <algorithm>

namespace {

constexpr std::array kStates{TimeRequest::State::Waiting, TimeRequest::State::Granted,
                             TimeRequest::State::Refused};

// One request a line: when, the minutes, the state, and the reason, which alone may hold spaces.
std::optional<TimeRequest> readLine(const QString& line)
{
    const QStringList fields = line.split(QLatin1Char('\t'));
    if (fields.size() != 4)
        return std::nullopt;
    TimeRequest request;
    request.asked = QDateTime::fromString(fields[0], Qt::ISODate);
    bool ok = false;
    request.minutes = fields[1].toInt(&ok);
    const auto state = std::find_if(kStates.cbegin(), kStates.cend(),
                                    [&](TimeRequest::State known) { return stateName(known) == fields[2]; });
    if (!request.asked.isValid() || !ok || state == kStates.cend())
        return std::nullopt;
    request.state = *state;
    request.reason = fields[3];
    return request;
}

} // namespace

QString stateName(TimeRequest::State state)
{
    switch (state) {
    case TimeRequest::State::Waiting:
        return QStringLiteral("waiting");
    case TimeRequest::State::Granted:
        return QStringLiteral("granted");
    case TimeRequest::State::Refused:
        return QStringLiteral("refused");
    }
    return {};
}

TimeRequests::TimeRequests(QString file)
    : m_file(std::move(file))
{
    const Result<QString> text = readSmallTextFile(m_file);
    if (!text.ok())
        return;
    for (const QString& line : text.value().split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (const std::optional<TimeRequest> request = readLine(line))
            m_requests << *request;
    }
}

QList<TimeRequest> TimeRequests::on(QDate day) const
{
    QList<TimeRequest> ofTheDay;
    std::copy_if(m_requests.cbegin(), m_requests.cend(), std::back_inserter(ofTheDay),
                 [&](const TimeRequest& request) { return request.asked.date() == day; });
    return ofTheDay;
}

const TimeRequest* TimeRequests::waiting(QDate day) const
{
    const auto found = std::find_if(m_requests.cbegin(), m_requests.cend(), [&](const TimeRequest& request) {
        return request.asked.date() == day && request.state == TimeRequest::State::Waiting;
    });
    return found == m_requests.cend() ? nullptr : &*found;
}

Status TimeRequests::ask(const QDateTime& now, int minutes, const QString& reason)
{
    if (minutes != 15 && minutes != 30 && minutes != 60)
        return Status::failure(QStringLiteral("Ask for 15, 30 or 60 minutes."));
    if (waiting(now.date()))
        return Status::failure(QStringLiteral("A request is already waiting for a parent's answer."));
    if (on(now.date()).size() >= kPerDay)
        return Status::failure(QStringLiteral("No more requests today: %1 were made.").arg(kPerDay));
    // Kept on one line of its own, and short: the file's form and a parent's list stay whole.
    QString shortened = reason.simplified().left(kLongestReason);
    // The day's requests are the only ones that count; older ones go with this write.
    const QList<TimeRequest> kept = m_requests;
    m_requests = on(now.date());
    m_requests << TimeRequest{now, minutes, shortened, TimeRequest::State::Waiting};
    if (Status saved = save(); !saved.ok()) {
        m_requests = kept;
        return saved;
    }
    return Status::success();
}

Status TimeRequests::answer(QDate day, TimeRequest::State state)
{
    const auto found = std::find_if(m_requests.begin(), m_requests.end(), [&](const TimeRequest& request) {
        return request.asked.date() == day && request.state == TimeRequest::State::Waiting;
    });
    if (found == m_requests.end())
        return Status::success();
    found->state = state;
    if (Status saved = save(); !saved.ok()) {
        found->state = TimeRequest::State::Waiting;
        return saved;
    }
    return Status::success();
}

Status TimeRequests::save() const
{
    QString text;
    for (const TimeRequest& request : m_requests)
        text += request.asked.toString(Qt::ISODate) + QLatin1Char('\t') + QString::number(request.minutes) +
                QLatin1Char('\t') + stateName(request.state) + QLatin1Char('\t') + request.reason +
                QLatin1Char('\n');
    return writeWholeFile(m_file, text.toUtf8(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}
