// SPDX-License-Identifier: GPL-3.0-or-later
#include "dns/dns_policy.h"

DnsPolicy::Verdict DnsPolicy::judge(std::string_view name) const
{
    const CategoryIndex* categories = m_sources.categories.get();
    if (categories != nullptr && anyEnclosingDomain(name, [categories](std::string_view domain) {
            return categories->contains(CategoryEntryKind::Domain, domain);
        }))
        return {Outcome::Block, Reason::Category, {}};
    if (m_sources.blackList.holds(name))
        return {Outcome::Block, Reason::BlackList, {}};
    if (m_sources.choices.blockEncryptedDns && m_sources.encryptedDns.holds(name))
        return {Outcome::Block, Reason::EncryptedDns, {}};
    if (const std::optional<std::string_view> target = safeSearchTarget(name, m_sources.choices.safeSearch))
        return {Outcome::SafeSearch, Reason::None, *target};
    return {};
}
