#pragma once
// Where things lie in an .smc image: a 512-byte header, then a HiROM image
// whose first byte is SNES address 0xC00000.

#include <array>
#include <cstdint>
#include <optional>

namespace rom {

inline constexpr std::int32_t kHeaderSize = 0x200;
inline constexpr std::int32_t kCheckOffset = 0x101CD;
inline constexpr std::uint8_t kCheckByte = 74;
inline constexpr std::int32_t kStandardRecord = 0xF2ACE;
inline constexpr std::int32_t kTableOffset = 0x100200;
inline constexpr int kEntryCount = 1280;
inline constexpr int kLastEntry = kEntryCount - 1;
inline constexpr std::int32_t kSlotSize = 4;
inline constexpr int kRecordLength = 9;

// Record bytes 3-4 are the location, 5-6 the destination.
inline constexpr int kLocation1 = 3;
inline constexpr int kLocation2 = 4;
inline constexpr int kDestination1 = 5;
inline constexpr int kDestination2 = 6;

inline constexpr std::int32_t kAddressBase = 0xC00000;

// Three slot bytes in slot order: low, middle, bank.
using SlotBytes = std::array<std::uint8_t, 3>;
using RecordBytes = std::array<std::uint8_t, kRecordLength>;

// Entry numbers outside 0..1279 give offsets outside the table; callers that
// allow them (Copy, the whole-entry window) read whatever lies there.
constexpr std::int32_t slotOffset(std::int32_t entry) { return kTableOffset + kSlotSize * entry; }

constexpr std::int32_t slotAddress(const SlotBytes& slot)
{
    return slot[2] << 16 | slot[1] << 8 | slot[0];
}

// Negative for addresses below 0xBFFE00: a place before the start of the file.
constexpr std::int32_t recordOffset(std::int32_t address) { return address - kAddressBase + kHeaderSize; }

// Copy forms 4 x source as a signed 16-bit product, so only -8192..8191 have a slot.
constexpr std::optional<std::int32_t> copySourceSlotOffset(std::int16_t entry)
{
    if (entry < -8192 || entry > 8191)
        return std::nullopt;
    return slotOffset(entry);
}

constexpr bool isTableEntry(std::int32_t entry) { return entry >= 0 && entry <= kLastEntry; }

} // namespace rom
