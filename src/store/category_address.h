// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QStringView>

#include <optional>
#include <string>
#include <string_view>

// How the entries of category lists and the pages they stop are compared. A `domains` entry is a
// host; it stops the pages of that host and of every host below it. A `urls` entry is a host and
// a path, maybe with a query; it stops that page and the pages below its path, on that host alone.
//
// Both sides are brought to one form, so that a lookup is a byte comparison: the host in lower
// case, without user-info, port or trailing dot, an international name in the ACE form
// ("xn--...") Chromium shows it in; the path in lower case, with whatever is not printable ASCII
// percent-encoded as Chromium does, without its trailing "/" and without the fragment.
enum class CategoryEntryKind { Domain, Url };

// The stored form of one line of a list, or nothing when the line names no host.
std::optional<std::string> categoryEntryKey(CategoryEntryKind kind, QByteArrayView line);

// A page address taken apart as the categories look it up.
class CategoryProbe {
public:
    // Nothing when `address` has no scheme and authority, or names no host.
    static std::optional<CategoryProbe> ofPage(QStringView address);

    // Calls `listed(kind, key)` with each entry that would stop the page: the host and each host
    // it lies below (domains); the page with its query, without it, and each "/"-prefix of its
    // path down to the host alone (urls). Stops at the first one listed.
    template <typename Listed> bool anyEntry(Listed listed) const
    {
        const std::string_view key(m_key);
        const std::string_view host = key.substr(0, m_hostLength);
        for (std::size_t at = 0; at != std::string_view::npos;) {
            if (listed(CategoryEntryKind::Domain, host.substr(at)))
                return true;
            at = host.find('.', at);
            if (at != std::string_view::npos)
                ++at;
        }
        if (m_pathLength != key.size() && listed(CategoryEntryKind::Url, key))
            return true;
        for (std::size_t end = m_pathLength;;) {
            if (listed(CategoryEntryKind::Url, key.substr(0, end)))
                return true;
            if (end == m_hostLength)
                return false;
            end = key.rfind('/', end - 1);
            while (end > m_hostLength && key[end - 1] == '/')
                --end;
        }
    }

    // The host as compared, for the tests.
    std::string_view host() const { return std::string_view(m_key).substr(0, m_hostLength); }

private:
    // Host, then path, then "?" and the query when there is one.
    std::string m_key;
    std::size_t m_hostLength = 0;
    // Where the path ends in m_key: at the query, or at the end.
    std::size_t m_pathLength = 0;
};
