// SPDX-License-Identifier: GPL-3.0-or-later
#include "dns/domain_set.h"

bool DomainSet::holds(std::string_view name) const
{
    if (m_domains.empty())
        return false;
    std::string probe;
    return anyEnclosingDomain(name, [&](std::string_view domain) {
        probe.assign(domain);
        return m_domains.contains(probe);
    });
}
