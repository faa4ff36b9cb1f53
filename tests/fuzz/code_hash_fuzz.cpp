// SPDX-License-Identifier: GPL-3.0-or-later
// The code file: a hash is accepted only if the costs a code check will pay, read plainly here and
// read by libsodium, are the same and lie within the bounds; an accepted hash reads back the same
// once written.
//
// The input is the file's bytes. No code is ever checked: that would pay the costs.
#include "filter/secret_code.h"
#include "fuzz_target.h"

#include <QByteArray>

#include <optional>
#include <sodium.h>

namespace {

struct Costs {
    unsigned long long memoryKiB;
    unsigned long long passes;
    unsigned long long lanes;
};

// The decimal number at `at` up to `end`, which must follow it.
std::optional<unsigned long long> numberAt(const QByteArray& text, qsizetype& at, char end)
{
    unsigned long long value = 0;
    const qsizetype first = at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
        if (value > (~0ull - 9) / 10)
            return std::nullopt;
        value = value * 10 + static_cast<unsigned long long>(text[at] - '0');
        ++at;
    }
    if (at == first || at >= text.size() || text[at] != end)
        return std::nullopt;
    ++at;
    return value;
}

std::optional<Costs> costsOf(const QByteArray& hash)
{
    const QByteArray head("$argon2id$v=19$m=");
    if (!hash.startsWith(head))
        return std::nullopt;
    qsizetype at = head.size();
    const auto memory = numberAt(hash, at, ',');
    if (!memory || !hash.mid(at).startsWith("t="))
        return std::nullopt;
    at += 2;
    const auto passes = numberAt(hash, at, ',');
    if (!passes || !hash.mid(at).startsWith("p="))
        return std::nullopt;
    at += 2;
    const auto lanes = numberAt(hash, at, '$');
    if (!lanes)
        return std::nullopt;
    return Costs{*memory, *passes, *lanes};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const Result<SecretCode> code = SecretCode::fromHash(bytes);
    if (!code.ok()) {
        FUZZ_CHECK(!code.error().isEmpty());
        return 0;
    }
    const QByteArray& hash = code.value().hash();
    FUZZ_CHECK(hash == bytes.trimmed());

    const std::optional<Costs> costs = costsOf(hash);
    FUZZ_CHECK(costs.has_value());
    FUZZ_CHECK(costs->memoryKiB >= crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024);
    FUZZ_CHECK(costs->memoryKiB <= 1024 * 1024);
    FUZZ_CHECK(costs->passes >= 1 && costs->passes <= 10);
    FUZZ_CHECK(costs->lanes == 1);
    // libsodium reads the costs from the hash itself at every check: they must be these.
    FUZZ_CHECK(crypto_pwhash_str_needs_rehash(hash.constData(), costs->passes, costs->memoryKiB * 1024) == 0);

    // What writeSecretCode puts in the file.
    const Result<SecretCode> reread = SecretCode::fromHash(hash + '\n');
    FUZZ_CHECK(reread.ok() && reread.value().hash() == hash);
    return 0;
}
