// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/request_notices.h"

#include <algorithm>
#include <iterator>

namespace {

const QString kRefuse = QStringLiteral("refuse");
const QString kGrantPrefix = QStringLiteral("grant-");
constexpr int kNoticeGrants[] = {15, 30};

} // namespace

RequestNotices::RequestNotices(ParentsService& service, Notifier& notifier)
    : m_service(service)
    , m_notifier(notifier)
{
    m_service.whenTimeRequested([this](const QString& account, int minutes, const QString& reason) {
        m_notifier.show(requestNotice(account, minutes, reason),
                        [this, account](const QString& key) { answer(account, key); });
    });
}

Notice RequestNotices::requestNotice(const QString& account, int minutes, const QString& reason)
{
    Notice notice;
    notice.summary = tr("%1 asks for more time").arg(account);
    notice.body = reason.isEmpty()
                      ? tr("%1 asks for %2 minutes more today, without a reason.").arg(account).arg(minutes)
                      : tr("%1 asks for %2 minutes more today: \"%3\"").arg(account).arg(minutes).arg(reason);
    for (const int grant : kNoticeGrants)
        notice.actions << NoticeAction{kGrantPrefix + QString::number(grant),
                                       tr("Grant %1 minutes").arg(grant)};
    notice.actions << NoticeAction{kRefuse, tr("Refuse")};
    return notice;
}

void RequestNotices::answer(const QString& account, const QString& key)
{
    const QString failed = tr("Sentrel could not answer %1").arg(account);
    if (key == kRefuse) {
        m_service.refuse(account, [this, account, failed](const Status& done) {
            if (done.ok())
                tell(tr("%1's request is refused").arg(account), QString());
            else
                tell(failed, done.error());
        });
        return;
    }
    bool isNumber = false;
    const int minutes = key.startsWith(kGrantPrefix) ? key.mid(kGrantPrefix.size()).toInt(&isNumber) : 0;
    // The server may tell back keys of its own (the notice clicked, "default"): they answer nothing.
    if (!isNumber ||
        std::find(std::begin(kNoticeGrants), std::end(kNoticeGrants), minutes) == std::end(kNoticeGrants))
        return;
    m_service.grant(account, minutes, [this, account, minutes, failed](const Result<int>& extra) {
        if (extra.ok())
            tell(tr("%1 has %2 minutes more today").arg(account).arg(minutes),
                 tr("Extra time today: %1 min").arg(extra.value()));
        else
            tell(failed, extra.error());
    });
}

void RequestNotices::tell(const QString& summary, const QString& body)
{
    m_notifier.show(Notice{summary, body, {}}, [](const QString&) {});
}
