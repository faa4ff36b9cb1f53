// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dns/domain_set.h"
#include "dns/safe_search.h"
#include "store/category_index.h"

#include <memory>
#include <optional>
#include <string_view>

// The parent's choices for one account's names, beside its lists.
struct DnsChoices {
    // The known encrypted-DNS and VPN endpoints get no address: a program that reached one would
    // resolve, or carry, everything past these rules.
    bool blockEncryptedDns = true;
    SafeSearchSwitches safeSearch;
};

// What one account's rules say of a name, as its resolver asks. Made whole and never changed: a
// change of the rules is a new policy.
class DnsPolicy {
public:
    struct Sources {
        // The `domains` entries of the account's categories, its own whole sites among them;
        // may be null.
        std::shared_ptr<const CategoryIndex> categories;
        // The bare hosts of its black list.
        DomainSet blackList;
        DomainSet encryptedDns;
        // The domains a parent allows for the account's programs, whose addresses are reported.
        DomainSet allowedDestinations;
        DnsChoices choices;
    };

    enum class Outcome { Forward, Block, SafeSearch };
    enum class Reason { None, Category, BlackList, EncryptedDns };
    struct Verdict {
        Outcome outcome = Outcome::Forward;
        Reason reason = Reason::None;
        // Outcome::SafeSearch: the name answered instead.
        std::string_view target;
    };

    explicit DnsPolicy(Sources sources)
        : m_sources(std::move(sources))
    {
    }

    // `name` as DnsQuestion compares names.
    Verdict judge(std::string_view name) const;
    bool reportsAddressesOf(std::string_view name) const { return m_sources.allowedDestinations.holds(name); }

private:
    Sources m_sources;
};
