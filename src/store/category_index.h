// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "store/category_address.h"

#include <cstdint>
#include <memory>
#include <string_view>

// The entries of every imported category, held in memory so that a page is looked up in a few
// hash probes. Built for hundreds of thousands of entries: one byte buffer holds them all, each
// followed by a byte that says its kind, and an open-addressing table holds their offsets; both
// are sized once, when the index is made, and never grow.
class CategoryIndex {
public:
    // Room for `entries` entries of `bytes` bytes in all.
    CategoryIndex(std::size_t entries, std::size_t bytes);

    // Adds an entry once, however often it comes; false when it does not fit in the room made.
    bool add(CategoryEntryKind kind, std::string_view key);
    bool contains(CategoryEntryKind kind, std::string_view key) const;
    // Whether an entry stops the page.
    bool names(const CategoryProbe& page) const
    {
        return page.anyEntry(
            [this](CategoryEntryKind kind, std::string_view key) { return contains(kind, key); });
    }

    std::size_t size() const { return m_size; }
    // The memory the index holds, for the benchmarks.
    std::size_t bytes() const;

private:
    // The slot that holds the key, or the empty one where it would go, and the key's tag.
    struct Probe {
        std::size_t slot;
        std::uint8_t tag;
    };
    Probe probe(CategoryEntryKind kind, std::string_view key) const;
    bool holds(std::uint32_t offset, CategoryEntryKind kind, std::string_view key) const;

    std::unique_ptr<char[]> m_text;
    std::size_t m_textCapacity;
    std::size_t m_textUsed = 0;
    std::unique_ptr<std::uint32_t[]> m_slots;
    // A byte of each slot's hash, never zero, or zero for an empty slot: a probe for a key the
    // index does not hold, as most pages are, walks this array alone, small enough to stay in the
    // processor's cache, and reads neither a slot nor an entry.
    std::unique_ptr<std::uint8_t[]> m_tags;
    std::size_t m_slotCount;
    std::size_t m_size = 0;
};
