#include "platform/qt/qt_font_strikes.h"

#include <QtEndian>

#include <cstdint>
#include <optional>

namespace radix_qt {

namespace {

// The parts of an sfnt file this file touches (big-endian throughout): the table directory
// after a 12-byte header, 16 bytes a table (tag, checksum, offset, length); and the table of
// bitmap locations, a version and a count followed by one 48-byte record per strike. Every
// offset inside those records counts from the start of the table, so the records may be
// reordered without changing anything else.
constexpr qsizetype kDirectoryStart = 12;
constexpr qsizetype kDirectoryEntrySize = 16;
constexpr qsizetype kStrikesStart = 8;
constexpr qsizetype kStrikeRecordSize = 48;

struct TableEntry
{
    qsizetype entry;  // where the table's directory entry stands
    qsizetype offset; // where the table itself starts
    qsizetype length;
};

std::uint32_t ReadU32(const QByteArray& data, qsizetype at)
{
    return qFromBigEndian<std::uint32_t>(data.constData() + at);
}

std::uint16_t ReadU16(const QByteArray& data, qsizetype at)
{
    return qFromBigEndian<std::uint16_t>(data.constData() + at);
}

bool Within(const QByteArray& data, qsizetype at, qsizetype length)
{
    return at >= 0 && length >= 0 && at <= data.size() && length <= data.size() - at;
}

std::optional<TableEntry> FindTable(const QByteArray& data, const char (&tag)[5])
{
    if (!Within(data, 0, kDirectoryStart)) {
        return std::nullopt;
    }
    const qsizetype tables = ReadU16(data, 4);
    for (qsizetype i = 0; i < tables; ++i) {
        const qsizetype entry = kDirectoryStart + i * kDirectoryEntrySize;
        if (!Within(data, entry, kDirectoryEntrySize)) {
            return std::nullopt;
        }
        if (data.mid(entry, 4) == QByteArrayView(tag, 4)) {
            const TableEntry table{entry, qsizetype(ReadU32(data, entry + 8)),
                                   qsizetype(ReadU32(data, entry + 12))};
            return Within(data, table.offset, table.length) ? std::optional(table) : std::nullopt;
        }
    }
    return std::nullopt;
}

// The table checksum: the sum of its big-endian 32-bit words, the last one padded with zeros.
std::uint32_t Checksum(const QByteArray& data, const TableEntry& table)
{
    std::uint32_t sum = 0;
    for (qsizetype at = 0; at < table.length; at += 4) {
        std::uint32_t word = 0;
        for (qsizetype byte = 0; byte < 4; ++byte) {
            word <<= 8;
            if (at + byte < table.length) {
                word |= static_cast<std::uint8_t>(data[table.offset + at + byte]);
            }
        }
        sum += word;
    }
    return sum;
}

} // namespace

QList<QByteArray> CopiesListingEachStrikeFirst(const QByteArray& file)
{
    const std::optional<TableEntry> locations = FindTable(file, "EBLC");
    if (!locations || locations->length < kStrikesStart) {
        return {file};
    }
    const qsizetype strikes = ReadU32(file, locations->offset + 4);
    if (strikes < 2 || strikes > (locations->length - kStrikesStart) / kStrikeRecordSize) {
        return {file};
    }
    const qsizetype records = locations->offset + kStrikesStart;
    QList<QByteArray> copies{file};
    for (qsizetype strike = 1; strike < strikes; ++strike) {
        QByteArray copy = file;
        const QByteArray first = file.mid(records, kStrikeRecordSize);
        const QByteArray chosen = file.mid(records + strike * kStrikeRecordSize, kStrikeRecordSize);
        copy.replace(records, kStrikeRecordSize, chosen);
        copy.replace(records + strike * kStrikeRecordSize, kStrikeRecordSize, first);
        // Neither FreeType nor fontconfig checks it, but the directory stays truthful.
        qToBigEndian<std::uint32_t>(Checksum(copy, *locations), copy.data() + locations->entry + 4);
        copies.append(copy);
    }
    return copies;
}

} // namespace radix_qt
