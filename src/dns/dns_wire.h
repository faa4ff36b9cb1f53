// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// DNS messages as they travel (RFC 1035), read without trusting a byte of them: every length is
// checked against the message, and a compression pointer may only point back, before the name it
// continues, so no message can make the reader loop.

enum DnsType : std::uint16_t {
    kDnsTypeA = 1,
    kDnsTypeNs = 2,
    kDnsTypeCname = 5,
    kDnsTypeSoa = 6,
    kDnsTypePtr = 12,
    kDnsTypeMx = 15,
    kDnsTypeAaaa = 28,
    kDnsTypeOpt = 41,
};
constexpr std::uint16_t kDnsClassIn = 1;

enum class DnsRcode : std::uint8_t {
    NoError = 0,
    FormErr = 1,
    ServFail = 2,
    NxDomain = 3,
    NotImp = 4,
    Refused = 5
};

// The header's flags.
constexpr std::uint16_t kDnsFlagResponse = 0x8000;
constexpr std::uint16_t kDnsFlagTruncated = 0x0200;
constexpr std::uint16_t kDnsFlagRecursionDesired = 0x0100;
constexpr std::uint16_t kDnsFlagRecursionAvailable = 0x0080;
constexpr int kDnsHeaderSize = 12;
// What a client that says nothing of its size takes over UDP.
constexpr std::uint16_t kDnsPlainUdpSize = 512;

inline std::uint16_t dnsOpcode(std::uint16_t flags)
{
    return (flags >> 11) & 0xF;
}
inline DnsRcode dnsRcode(std::uint16_t flags)
{
    return static_cast<DnsRcode>(flags & 0xF);
}

struct DnsQuestion {
    // The name's labels as the sender wrote them, uncompressed, ending in the root's empty label.
    QByteArray wireName;
    // The name as compared: labels in lower case joined by dots, without the root's trailing dot
    // ("" for the root itself). A byte that is not printable, and a dot or backslash inside a
    // label, are escaped as zone files write them ("\046", "\."), so that no label can pass for
    // two.
    std::string name;
    std::uint16_t type = 0;
    std::uint16_t klass = 0;
};

// Where one resource record sits in the message, and what it says of itself.
struct DnsRecord {
    std::string name;
    std::uint16_t type = 0;
    std::uint16_t klass = 0;
    std::uint32_t ttl = 0;
    qsizetype start = 0;
    qsizetype ttlOffset = 0;
    qsizetype rdataOffset = 0;
    std::uint16_t rdataLength = 0;
};

struct DnsMessage {
    std::uint16_t id = 0;
    std::uint16_t flags = 0;
    std::vector<DnsQuestion> questions;
    std::vector<DnsRecord> answers;
    std::vector<DnsRecord> authority;
    std::vector<DnsRecord> additional;
};

// Nothing when any part of the message is out of its bounds or not well formed.
std::optional<DnsMessage> parseDnsMessage(QByteArrayView message);

// The wire form of a plain host name ("forcesafesearch.google.com").
QByteArray dnsWireName(std::string_view dotted);

std::uint16_t dnsRead16(QByteArrayView message, qsizetype at);
void dnsWrite16(QByteArray& message, qsizetype at, std::uint16_t value);
void dnsWrite32(QByteArray& message, qsizetype at, std::uint32_t value);
void dnsAppend16(QByteArray& message, std::uint16_t value);
void dnsAppend32(QByteArray& message, std::uint32_t value);
