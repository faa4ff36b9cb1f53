// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/category_lists.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <zlib.h>

namespace {

// More than any published list holds; an archive that unpacks to more is refused rather than
// fill the memory.
constexpr qint64 kLargestLists = qint64(512) << 20;
constexpr int kTarBlock = 512;

const QString kTooLarge = QStringLiteral("The lists are too large to be imported.");

// The kind of the entries of a list file, or nothing when the file is no list.
std::optional<CategoryEntryKind> listKind(const QString& name)
{
    if (name == QLatin1String("domains"))
        return CategoryEntryKind::Domain;
    if (name == QLatin1String("urls"))
        return CategoryEntryKind::Url;
    return std::nullopt;
}

// In a plain text file, an entry that names a page below its site's root is an address, any other
// a whole domain.
CategoryEntryKind kindOfPlainEntry(QByteArrayView line)
{
    const qsizetype scheme = line.indexOf("://");
    const QByteArrayView rest = scheme < 0 ? line : line.sliced(scheme + 3);
    const qsizetype slash = rest.indexOf('/');
    return slash >= 0 && slash + 1 < rest.size() ? CategoryEntryKind::Url : CategoryEntryKind::Domain;
}

template <typename Visit> void forEachLine(const QByteArray& text, Visit visit)
{
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf('\n', start);
        if (end < 0)
            end = text.size();
        const QByteArrayView line = QByteArrayView(text).sliced(start, end - start).trimmed();
        if (!line.isEmpty() && !line.startsWith('#'))
            visit(line);
        start = end + 1;
    }
}

// Reads a file whole, unpacking it when it is gzip-compressed; a plain file reads as it is.
Result<QByteArray> readUnpacked(const QString& path)
{
    using Gz = std::unique_ptr<gzFile_s, decltype(&gzclose)>;
    const Gz file(gzopen(QFile::encodeName(path).constData(), "rb"), &gzclose);
    if (!file)
        return Result<QByteArray>::failure(QStringLiteral("%1 cannot be opened.").arg(path));
    QByteArray bytes;
    char buffer[1 << 16];
    for (;;) {
        const int read = gzread(file.get(), buffer, sizeof buffer);
        if (read < 0)
            return Result<QByteArray>::failure(QStringLiteral("%1 cannot be read.").arg(path));
        if (read == 0)
            break;
        if (bytes.size() + read > kLargestLists)
            return Result<QByteArray>::failure(kTooLarge);
        bytes.append(buffer, read);
    }
    return bytes;
}

QString tarText(const char* field, int length)
{
    return QString::fromUtf8(field, static_cast<qsizetype>(strnlen(field, static_cast<size_t>(length))));
}

// A size field of an archive header: octal digits, ended by a NUL or a space.
std::optional<qint64> tarSize(const char* field)
{
    qint64 size = 0;
    int i = 0;
    while (i < 12 && field[i] == ' ')
        ++i;
    const int first = i;
    for (; i < 12 && field[i] >= '0' && field[i] <= '7'; ++i) {
        size = size * 8 + (field[i] - '0');
        if (size > kLargestLists)
            return std::nullopt;
    }
    if (i == first || (i < 12 && field[i] != '\0' && field[i] != ' '))
        return std::nullopt;
    return size;
}

bool looksLikeTar(const QByteArray& bytes)
{
    return bytes.size() >= kTarBlock && bytes.mid(257, 5) == "ustar";
}

} // namespace

Result<CategoryLists> CategoryLists::read(const QString& path, const QString& shownName)
{
    CategoryLists lists;
    const QFileInfo info(path);
    if (info.isDir()) {
        QDirIterator files(path, QDir::Files, QDirIterator::Subdirectories);
        qint64 total = 0;
        while (files.hasNext()) {
            const QFileInfo file(files.next());
            const std::optional<CategoryEntryKind> kind = listKind(file.fileName());
            if (!kind)
                continue;
            if ((total += file.size()) > kLargestLists)
                return Result<CategoryLists>::failure(kTooLarge);
            QFile list(file.filePath());
            if (!list.open(QIODevice::ReadOnly))
                return Result<CategoryLists>::failure(
                    QStringLiteral("%1 cannot be read.").arg(file.filePath()));
            lists.add(file.dir().dirName(), kind, list.readAll());
        }
    } else {
        Result<QByteArray> bytes = readUnpacked(path);
        if (!bytes.ok())
            return Result<CategoryLists>::failure(bytes.error());
        const QByteArray& data = bytes.value();
        if (!looksLikeTar(data)) {
            const QString baseName =
                shownName.isEmpty() ? info.completeBaseName() : QFileInfo(shownName).completeBaseName();
            lists.add(baseName.section(QLatin1Char('.'), 0, 0), std::nullopt, data);
        } else {
            for (qsizetype at = 0; at + kTarBlock <= data.size();) {
                const char* header = data.constData() + at;
                if (header[0] == '\0')
                    break;
                const std::optional<qint64> sized = tarSize(header + 124);
                const qint64 size = sized.value_or(0);
                if (!sized || at + kTarBlock + size > data.size())
                    return Result<CategoryLists>::failure(
                        QStringLiteral("%1 is not a readable archive.").arg(path));
                const char type = header[156];
                const QString name =
                    tarText(header + 345, 155).isEmpty()
                        ? tarText(header, 100)
                        : tarText(header + 345, 155) + QLatin1Char('/') + tarText(header, 100);
                const QStringList parts = name.split(QLatin1Char('/'), Qt::SkipEmptyParts);
                const std::optional<CategoryEntryKind> kind =
                    parts.size() >= 2 ? listKind(parts.last()) : std::nullopt;
                if ((type == '0' || type == '\0') && kind)
                    lists.add(parts.at(parts.size() - 2), kind, data.mid(at + kTarBlock, size));
                at += kTarBlock + (size + kTarBlock - 1) / kTarBlock * kTarBlock;
            }
        }
    }
    if (lists.m_categories.empty())
        return Result<CategoryLists>::failure(QStringLiteral("%1 holds no address list.").arg(path));
    return lists;
}

void CategoryLists::add(const QString& category, std::optional<CategoryEntryKind> kind,
                        const QByteArray& text)
{
    qsizetype lines = 0;
    forEachLine(text, [&](QByteArrayView) { ++lines; });
    const auto known = std::find_if(m_categories.begin(), m_categories.end(),
                                    [&](const Category& c) { return c.name == category; });
    if (known != m_categories.end()) {
        known->lines += lines;
        m_lists[static_cast<size_t>(known - m_categories.begin())].push_back({kind, text});
        return;
    }
    // Categories in the order of their names, as a parent looks them up.
    const auto place = std::lower_bound(m_categories.begin(), m_categories.end(), category,
                                        [](const Category& c, const QString& name) { return c.name < name; });
    m_lists.insert(m_lists.begin() + (place - m_categories.begin()), {List{kind, text}});
    m_categories.insert(place, Category{category, lines});
}

void CategoryLists::forEachEntry(const QString& category, const Visit& visit) const
{
    for (size_t i = 0; i < m_categories.size(); ++i) {
        if (m_categories[i].name != category)
            continue;
        for (const List& list : m_lists[i]) {
            forEachLine(list.text, [&](QByteArrayView line) {
                visit(list.kind.value_or(kindOfPlainEntry(line)), line);
            });
        }
    }
}
