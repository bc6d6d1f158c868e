#pragma once
// Synthetic .smc images, described in a few lines per test.

#include <cstdint>

#include <QByteArray>
#include <QString>

#include "rom/layout.h"

class ImageBuilder {
public:
    // Header plus a 4 MiB image with the check byte, every slot (and the three
    // bytes after the table) pointing at its own record, 16 bytes apart.
    explicit ImageBuilder(std::int64_t size = 0x200 + 0x400000);

    static std::int32_t defaultAddress(int entry) { return 0xC10000 + 16 * entry; }
    static rom::RecordBytes defaultRecord(int entry);

    ImageBuilder& size(std::int64_t bytes);
    ImageBuilder& checkByte(std::uint8_t value);
    ImageBuilder& byte(std::int64_t offset, std::uint8_t value);
    // Slot bytes 0-2 of any entry number, inside the table or not.
    ImageBuilder& slot(int entry, std::int32_t address);
    ImageBuilder& record(std::int32_t address, const rom::RecordBytes& bytes);
    // Slots from `first` on, each `distance` above the one before.
    ImageBuilder& slotsFrom(int first, int count, std::int32_t address, std::int32_t distance);

    const QByteArray& bytes() const { return m_bytes; }
    QString write(const QString& path) const;

private:
    QByteArray m_bytes;
};

// The whole file, for byte-for-byte comparisons.
QByteArray fileBytes(const QString& path);
