// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>

// Domains, each standing for itself and every name below it, as DNS names are compared (see
// DnsQuestion::name): "example.org" holds "example.org" and "www.example.org", not
// "badexample.org".
class DomainSet {
public:
    void add(std::string domain) { m_domains.insert(std::move(domain)); }
    bool holds(std::string_view name) const;
    bool empty() const { return m_domains.empty(); }
    std::size_t size() const { return m_domains.size(); }

private:
    std::unordered_set<std::string> m_domains;
};

// Calls `listed` with `name` and each name it lies below, down to the last label, until it says
// true; whether it did.
template <typename Listed> bool anyEnclosingDomain(std::string_view name, Listed listed)
{
    for (std::size_t at = 0; !name.empty();) {
        if (listed(name.substr(at)))
            return true;
        at = name.find('.', at);
        if (at == std::string_view::npos)
            return false;
        ++at;
    }
    return false;
}
