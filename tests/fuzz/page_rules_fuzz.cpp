// SPDX-License-Identifier: GPL-3.0-or-later
// The fixed rules of a page: the count of the counted words must be the plain search's, the
// forbidden words must be found wherever they are, and the host part must be a piece of the
// address without a slash.
//
// The input: the level, as its first byte less '0' (so "3" is level 3 and "/" level -1), then a
// text in UTF-8, taken as the markup, the address and the title alike.
#include "filter/page_rules.h"
#include "fuzz_target.h"
#include "plain_count.h"

#include <QString>
#include <QStringView>

#include <algorithm>
#include <memory>
#include <string_view>

namespace {

bool holdsAWordPlainly(QStringView text)
{
    const std::u16string_view units(text.utf16(), static_cast<std::size_t>(text.size()));
    for (std::u16string_view word : {u"sex", u"porn", u"gay", u"xxl", u"lesb", u"charme"}) {
        if (units.find(word) != std::u16string_view::npos)
            return true;
    }
    return false;
}

void checkHostPart(const QString& address)
{
    const QString whole = hostPart(address, HostWithoutPath::WholeRest);
    const QString noHost = hostPart(address, HostWithoutPath::NoHost);
    for (const QString& host : {whole, noHost}) {
        FUZZ_CHECK(!host.contains(QLatin1Char('/')));
        FUZZ_CHECK(address.contains(host));
    }
    // The two differ only when no path follows the host.
    FUZZ_CHECK(noHost.isEmpty() || noHost == whole);
    const qsizetype scheme = address.indexOf(QLatin1String("://"));
    if (scheme >= 0 && address.indexOf(QLatin1Char('/'), scheme + 3) >= 0)
        FUZZ_CHECK(noHost == whole);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const auto level = static_cast<qint16>(data[0] - '0');
    const QString decoded =
        QString::fromUtf8(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    // A QString leaves room after its last unit; the wide scan's loads must stop at the last unit,
    // so the text is given in a block of its exact size, where a read past the end shows.
    const auto block = std::make_unique<char16_t[]>(static_cast<std::size_t>(decoded.size()));
    std::copy(decoded.utf16(), decoded.utf16() + decoded.size(), block.get());
    const QString text = QString::fromRawData(reinterpret_cast<const QChar*>(block.get()), decoded.size());

    FUZZ_CHECK(countCountedWords(text, level) == plainCount(text, level));
    FUZZ_CHECK(holdsForbiddenWord(text) == holdsAWordPlainly(text));
    const QString lowerCase = text.toLower();
    FUZZ_CHECK(holdsForbiddenWord(lowerCase) == holdsAWordPlainly(lowerCase));
    checkHostPart(text);
    return 0;
}
