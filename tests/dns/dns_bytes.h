// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>

#include <cstdint>
#include <initializer_list>

// Writes a DNS message byte by byte, well formed or not, for the tests of its reader.
class DnsBytes {
public:
    DnsBytes& u16(std::uint16_t value)
    {
        m_bytes.append(static_cast<char>(value >> 8));
        m_bytes.append(static_cast<char>(value & 0xFF));
        return *this;
    }
    DnsBytes& u32(std::uint32_t value)
    {
        return u16(static_cast<std::uint16_t>(value >> 16)).u16(value & 0xFFFF);
    }
    DnsBytes& bytes(std::initializer_list<int> values)
    {
        for (int value : values)
            m_bytes.append(static_cast<char>(value));
        return *this;
    }
    DnsBytes& raw(const QByteArray& more)
    {
        m_bytes.append(more);
        return *this;
    }
    DnsBytes& label(const QByteArray& text)
    {
        m_bytes.append(static_cast<char>(text.size()));
        m_bytes.append(text);
        return *this;
    }
    // The labels of a dotted name and the root.
    DnsBytes& name(const QByteArray& dotted)
    {
        for (const QByteArray& part : dotted.split('.'))
            label(part);
        return bytes({0});
    }
    DnsBytes& pointer(std::uint16_t offset) { return u16(0xC000 | offset); }
    // A header: ID 0x1234, `flags`, then the four counts.
    DnsBytes& header(std::uint16_t flags, std::uint16_t questions, std::uint16_t answers = 0,
                     std::uint16_t authority = 0, std::uint16_t additional = 0)
    {
        return u16(0x1234).u16(flags).u16(questions).u16(answers).u16(authority).u16(additional);
    }
    operator QByteArray() const { return m_bytes; }
    qsizetype size() const { return m_bytes.size(); }

private:
    QByteArray m_bytes;
};
