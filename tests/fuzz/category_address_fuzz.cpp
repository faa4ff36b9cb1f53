// SPDX-License-Identifier: GPL-3.0-or-later
// A line of a category list, as a `domains` and as a `urls` entry: its stored form must be one that
// the index can hold, that reads back as itself, and that stops the page it names, so that no
// entry a parent imports is stored in a form no page can meet.
//
// The input: one line, in UTF-8.
#include "fuzz_target.h"
#include "store/category_address.h"

#include <QString>

#include <string>

namespace {

void check(CategoryEntryKind kind, QByteArrayView line)
{
    const std::optional<std::string> key = categoryEntryKey(kind, line);
    if (!key)
        return;
    FUZZ_CHECK(!key->empty());
    FUZZ_CHECK(key->find('\0') == std::string::npos && key->find('\1') == std::string::npos);
    FUZZ_CHECK(categoryEntryKey(kind, QByteArrayView(key->data(), static_cast<qsizetype>(key->size()))) ==
               key);

    const QString page = QStringLiteral("http://") + QString::fromStdString(*key) +
                         (kind == CategoryEntryKind::Domain ? QStringLiteral("/") : QString());
    const std::optional<CategoryProbe> probe = CategoryProbe::ofPage(page);
    FUZZ_CHECK(probe.has_value());
    FUZZ_CHECK(probe->anyEntry(
        [&](CategoryEntryKind asked, std::string_view entry) { return asked == kind && entry == *key; }));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView line(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    check(CategoryEntryKind::Domain, line);
    check(CategoryEntryKind::Url, line);
    return 0;
}
