// SPDX-License-Identifier: GPL-3.0-or-later
#include "dns/dns_wire.h"

namespace {

constexpr int kMaxWireNameLength = 255;

std::uint8_t byteAt(QByteArrayView message, qsizetype at)
{
    return static_cast<std::uint8_t>(message[at]);
}

void appendLabel(std::string& name, QByteArrayView label)
{
    if (!name.empty())
        name.push_back('.');
    for (char c : label) {
        const auto byte = static_cast<std::uint8_t>(c);
        if (byte >= 'A' && byte <= 'Z') {
            name.push_back(static_cast<char>(byte - 'A' + 'a'));
        } else if (byte == '.' || byte == '\\') {
            name.push_back('\\');
            name.push_back(c);
        } else if (byte <= 0x20 || byte >= 0x7F) {
            name.push_back('\\');
            name.push_back(static_cast<char>('0' + byte / 100));
            name.push_back(static_cast<char>('0' + byte / 10 % 10));
            name.push_back(static_cast<char>('0' + byte % 10));
        } else {
            name.push_back(c);
        }
    }
}

// Reads the name at `offset` and moves `offset` past it as it sits there (a pointer ends it).
// Each pointer must point before the place the reading last jumped to, or before the name's own
// start, so the jumps strictly go back and end.
bool readName(QByteArrayView message, qsizetype& offset, std::string& name, QByteArray* wire)
{
    name.clear();
    qsizetype at = offset;
    qsizetype floor = offset;
    bool jumped = false;
    int wireLength = 0;
    for (;;) {
        if (at >= message.size())
            return false;
        const std::uint8_t length = byteAt(message, at);
        if ((length & 0xC0) == 0xC0) {
            if (at + 1 >= message.size())
                return false;
            const qsizetype target = ((length & 0x3F) << 8) | byteAt(message, at + 1);
            if (target >= floor)
                return false;
            if (!jumped)
                offset = at + 2;
            jumped = true;
            floor = target;
            at = target;
            continue;
        }
        // 0x40 and 0x80 begin label types no one uses.
        if ((length & 0xC0) != 0)
            return false;
        wireLength += 1 + length;
        if (wireLength > kMaxWireNameLength || at + 1 + length > message.size())
            return false;
        if (wire != nullptr)
            wire->append(message.sliced(at, 1 + length));
        if (length == 0) {
            if (!jumped)
                offset = at + 1;
            return true;
        }
        appendLabel(name, message.sliced(at + 1, length));
        at += 1 + length;
    }
}

bool readQuestion(QByteArrayView message, qsizetype& offset, DnsQuestion& question)
{
    if (!readName(message, offset, question.name, &question.wireName) || offset + 4 > message.size())
        return false;
    question.type = dnsRead16(message, offset);
    question.klass = dnsRead16(message, offset + 2);
    offset += 4;
    return true;
}

bool readRecords(QByteArrayView message, qsizetype& offset, int count, std::vector<DnsRecord>& records)
{
    for (int i = 0; i < count; ++i) {
        DnsRecord record;
        record.start = offset;
        if (!readName(message, offset, record.name, nullptr) || offset + 10 > message.size())
            return false;
        record.type = dnsRead16(message, offset);
        record.klass = dnsRead16(message, offset + 2);
        record.ttlOffset = offset + 4;
        record.ttl = (std::uint32_t{dnsRead16(message, offset + 4)} << 16) | dnsRead16(message, offset + 6);
        record.rdataLength = dnsRead16(message, offset + 8);
        record.rdataOffset = offset + 10;
        offset = record.rdataOffset + record.rdataLength;
        if (offset > message.size())
            return false;
        records.push_back(std::move(record));
    }
    return true;
}

} // namespace

std::uint16_t dnsRead16(QByteArrayView message, qsizetype at)
{
    return static_cast<std::uint16_t>((byteAt(message, at) << 8) | byteAt(message, at + 1));
}

void dnsWrite16(QByteArray& message, qsizetype at, std::uint16_t value)
{
    message[at] = static_cast<char>(value >> 8);
    message[at + 1] = static_cast<char>(value & 0xFF);
}

void dnsWrite32(QByteArray& message, qsizetype at, std::uint32_t value)
{
    dnsWrite16(message, at, static_cast<std::uint16_t>(value >> 16));
    dnsWrite16(message, at + 2, static_cast<std::uint16_t>(value & 0xFFFF));
}

void dnsAppend16(QByteArray& message, std::uint16_t value)
{
    message.append(static_cast<char>(value >> 8));
    message.append(static_cast<char>(value & 0xFF));
}

void dnsAppend32(QByteArray& message, std::uint32_t value)
{
    dnsAppend16(message, static_cast<std::uint16_t>(value >> 16));
    dnsAppend16(message, static_cast<std::uint16_t>(value & 0xFFFF));
}

std::optional<DnsMessage> parseDnsMessage(QByteArrayView message)
{
    if (message.size() < kDnsHeaderSize)
        return std::nullopt;
    DnsMessage parsed;
    parsed.id = dnsRead16(message, 0);
    parsed.flags = dnsRead16(message, 2);
    const int questions = dnsRead16(message, 4);
    qsizetype offset = kDnsHeaderSize;
    for (int i = 0; i < questions; ++i) {
        DnsQuestion question;
        if (!readQuestion(message, offset, question))
            return std::nullopt;
        parsed.questions.push_back(std::move(question));
    }
    if (!readRecords(message, offset, dnsRead16(message, 6), parsed.answers) ||
        !readRecords(message, offset, dnsRead16(message, 8), parsed.authority) ||
        !readRecords(message, offset, dnsRead16(message, 10), parsed.additional))
        return std::nullopt;
    return parsed;
}

QByteArray dnsWireName(std::string_view dotted)
{
    QByteArray wire;
    std::size_t at = 0;
    while (at < dotted.size()) {
        std::size_t end = dotted.find('.', at);
        if (end == std::string_view::npos)
            end = dotted.size();
        wire.append(static_cast<char>(end - at));
        wire.append(dotted.data() + at, static_cast<qsizetype>(end - at));
        at = end + 1;
    }
    wire.append('\0');
    return wire;
}
