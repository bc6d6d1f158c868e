/*
 * Keeps a ROM image as one byte array that chained calls patch and write() puts on disk. The
 * constructor lays down the default slots and records, and later calls overwrite them, so the last
 * call on a byte wins. Slots and records all go through byte(), which ignores offsets outside the
 * array; a size() call therefore decides what later patches can reach.
 */
#include "support/image_builder.h"

#include <QFile>

ImageBuilder::ImageBuilder(std::int64_t size)
{
    m_bytes = QByteArray(static_cast<qsizetype>(std::max<std::int64_t>(size, 0x101602 + 1)), '\0');
    checkByte(rom::kCheckByte);
    // The pass at kEntryCount is one beyond the last entry and fills the three bytes after the
    // table.
    for (int n = 0; n <= rom::kEntryCount; ++n) {
        slot(n, defaultAddress(n));
        record(defaultAddress(n), defaultRecord(n));
    }
    // The parameter hides the method's name, hence this->. Cutting last leaves a small image with
    // the leading part of the full one.
    this->size(size);
}

rom::RecordBytes ImageBuilder::defaultRecord(int entry)
{
    rom::RecordBytes bytes{};
    // Wraps at 256: entry 30 has 30 * 9 + 5 + 1 = 276 in byte 5, stored as 20. Entries 256 apart
    // get equal records.
    for (int k = 0; k < rom::kRecordLength; ++k)
        bytes[k] = static_cast<std::uint8_t>(entry * 9 + k + 1);
    return bytes;
}

// Growing adds zeros; bytes cut off by shrinking do not come back when the image grows again.
ImageBuilder& ImageBuilder::size(std::int64_t bytes)
{
    m_bytes.resize(static_cast<qsizetype>(bytes), '\0');
    return *this;
}

ImageBuilder& ImageBuilder::checkByte(std::uint8_t value) { return byte(rom::kCheckOffset, value); }

ImageBuilder& ImageBuilder::byte(std::int64_t offset, std::uint8_t value)
{
    if (offset >= 0 && offset < m_bytes.size())
        m_bytes[static_cast<qsizetype>(offset)] = static_cast<char>(value);
    return *this;
}

// Low byte first: 0xC30A05 is stored as 05 0A C3. Bits above the 24th are dropped.
ImageBuilder& ImageBuilder::slot(int entry, std::int32_t address)
{
    const std::int64_t at = rom::slotOffset(entry);
    byte(at, address & 0xFF);
    byte(at + 1, (address >> 8) & 0xFF);
    byte(at + 2, (address >> 16) & 0xFF);
    return *this;
}

// A record that straddles the end of the image keeps the bytes that still fit.
ImageBuilder& ImageBuilder::record(std::int32_t address, const rom::RecordBytes& bytes)
{
    const std::int64_t at = rom::recordOffset(address);
    for (int k = 0; k < rom::kRecordLength; ++k)
        byte(at + k, bytes[k]);
    return *this;
}

// A distance of 0 makes all these slots share one record.
ImageBuilder& ImageBuilder::slotsFrom(int first, int count, std::int32_t address, std::int32_t distance)
{
    for (int k = 0; k < count; ++k)
        slot(first + k, address + k * distance);
    return *this;
}

QString ImageBuilder::write(const QString& path) const
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(m_bytes) != m_bytes.size())
        qFatal("cannot write the test image %s", qPrintable(path));
    return path;
}

// A file that cannot be opened gives the same empty result as an empty one.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}
