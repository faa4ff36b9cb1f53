// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/category_index.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace {

// Ends each entry and tells its kind; neither byte is part of any stored form.
char endOf(CategoryEntryKind kind)
{
    return kind == CategoryEntryKind::Domain ? '\0' : '\1';
}

// FNV-1a over the kind and the key, mixed at the end so that every bit of the hash counts.
std::uint64_t hashOf(CategoryEntryKind kind, std::string_view key)
{
    std::uint64_t hash = 0xcbf29ce484222325ULL ^ static_cast<unsigned char>(endOf(kind));
    for (char c : key)
        hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
    hash ^= hash >> 33;
    hash *= 0xff51afd7ed558ccdULL;
    hash ^= hash >> 33;
    return hash;
}

// The byte of the hash a slot is tagged with; zero marks an empty slot.
std::uint8_t tagOf(std::uint64_t hash)
{
    return std::max<std::uint8_t>(static_cast<std::uint8_t>(hash >> 56), 1);
}

} // namespace

CategoryIndex::CategoryIndex(std::size_t entries, std::size_t bytes)
    : m_textCapacity(bytes + entries)
    // At most seven slots in ten taken, so that a probe ends after a few slots.
    , m_slotCount(entries + entries * 3 / 7 + 1)
{
    if (m_textCapacity >= UINT32_MAX)
        throw std::length_error("the categories are too large to index");
    m_text = std::make_unique_for_overwrite<char[]>(m_textCapacity);
    m_slots = std::make_unique_for_overwrite<std::uint32_t[]>(m_slotCount);
    m_tags = std::make_unique<std::uint8_t[]>(m_slotCount);
}

std::size_t CategoryIndex::bytes() const
{
    return sizeof(*this) + m_textCapacity + m_slotCount * (sizeof(std::uint32_t) + sizeof(std::uint8_t));
}

CategoryIndex::Probe CategoryIndex::probe(CategoryEntryKind kind, std::string_view key) const
{
    const std::uint64_t hash = hashOf(kind, key);
    Probe found{hash % m_slotCount, tagOf(hash)};
    while (m_tags[found.slot] != 0 &&
           (m_tags[found.slot] != found.tag || !holds(m_slots[found.slot], kind, key)))
        found.slot = found.slot + 1 == m_slotCount ? 0 : found.slot + 1;
    return found;
}

bool CategoryIndex::holds(std::uint32_t offset, CategoryEntryKind kind, std::string_view key) const
{
    return offset + key.size() < m_textUsed &&
           std::memcmp(m_text.get() + offset, key.data(), key.size()) == 0 &&
           m_text[offset + key.size()] == endOf(kind);
}

bool CategoryIndex::add(CategoryEntryKind kind, std::string_view key)
{
    // No page is ever looked up by such a key, so it needs no room.
    if (key.find('\0') != std::string_view::npos || key.find('\1') != std::string_view::npos)
        return true;
    const auto [slot, tag] = probe(kind, key);
    if (m_tags[slot] != 0)
        return true;
    if (m_size + 1 >= m_slotCount || m_textCapacity - m_textUsed < key.size() + 1)
        return false;
    std::memcpy(m_text.get() + m_textUsed, key.data(), key.size());
    m_text[m_textUsed + key.size()] = endOf(kind);
    m_slots[slot] = static_cast<std::uint32_t>(m_textUsed);
    m_tags[slot] = tag;
    m_textUsed += key.size() + 1;
    ++m_size;
    return true;
}

bool CategoryIndex::contains(CategoryEntryKind kind, std::string_view key) const
{
    return m_tags[probe(kind, key).slot] != 0;
}
