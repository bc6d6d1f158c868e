#pragma once
// The one open image. Every access is one byte at an absolute file offset,
// straight to the file: no cache, no buffer, so a later read sees an earlier
// write, also one made through another window.

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

namespace rom {

// Any access outside the limits: no image open, a negative offset, an offset
// at or past the end, or a failing read or write.
class RomError : public std::runtime_error {
public:
    RomError(std::int64_t offset, const std::string& reason);
    std::int64_t offset() const { return m_offset; }

private:
    std::int64_t m_offset;
};

struct ByteWrite {
    std::int32_t offset;
    std::uint8_t byte;
};

// Which file is open: the same name may later name another file.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

class RomImage {
public:
    RomImage() = default;
    ~RomImage();
    RomImage(const RomImage&) = delete;
    RomImage& operator=(const RomImage&) = delete;

    // Opens an existing file for reading and writing; never creates one.
    // Returns an empty string on success, else why it failed.
    std::string open(const std::string& path);
    // Flushes to disk and closes; harmless when nothing is open.
    void close();
    bool isOpen() const { return m_fd >= 0; }
    // Valid while open; tells whether the image is still the one seen earlier.
    FileIdentity identity() const { return m_identity; }

    std::uint8_t read(std::int64_t offset) const;
    void write(std::int64_t offset, std::uint8_t byte);

    // Checks every offset against the file first, so a refused run writes
    // nothing; if the system fails one write, puts back the bytes already written.
    void writeAll(std::span<const ByteWrite> writes);

    // Throws unless every offset in [first, first + count) lies inside the file.
    void requireInside(std::int64_t first, std::int64_t count) const;

private:
    std::int64_t currentSize() const;

    int m_fd = -1;
    FileIdentity m_identity;
};

} // namespace rom
