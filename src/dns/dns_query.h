// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dns/dns_wire.h"

// One client's question, as the resolver answers it.
struct DnsQuery {
    std::uint16_t id = 0;
    std::uint16_t flags = 0;
    DnsQuestion question;
    // The largest answer the client takes over UDP: 512 bytes, or the size its EDNS record gives.
    std::uint16_t udpLimit = kDnsPlainUdpSize;
};

// What is done with the bytes a client sent.
struct ReadQuery {
    enum class Outcome { Answer, Refuse, Drop };
    Outcome outcome = Outcome::Drop;
    DnsQuery query;
    // Outcome::Refuse: FORMERR for a message that is no single well-formed question, NOTIMP for an
    // operation other than a query.
    DnsRcode refusal = DnsRcode::FormErr;
};

// Too short to hold a header, or a response rather than a query, is dropped: answering either
// could start two resolvers replying to each other.
ReadQuery readDnsQuery(QByteArrayView message);
