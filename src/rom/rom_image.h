#pragma once
// The one open image. Every access goes straight to the file at an absolute
// offset: no cache, no buffer, so a later read sees an earlier write, also
// one made through another window.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include <sys/types.h>
#include <unistd.h>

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

// A write would be lost: the open file has no name left on disk, or the name
// it was opened by now names another file. Nothing was written.
class ImageGone : public RomError {
public:
    enum class How { Removed, Replaced };
    ImageGone(std::int64_t offset, How how);
    How how() const { return m_how; }

private:
    How m_how;
};

// A write failed, and so did putting back the bytes written before it.
class PartlyWritten : public RomError {
public:
    PartlyWritten(const RomError& cause, std::vector<std::int64_t> changed);
    // The offsets that may now hold new bytes.
    const std::vector<std::int64_t>& changed() const { return m_changed; }

private:
    std::vector<std::int64_t> m_changed;
};

// For the user: why a run of writes failed and what the file holds now, after
// `what` ("The record of entry 12 cannot be written").
std::string writeFailureText(const std::string& what, const RomError& error);

// The same for an image gone from its name, with the one way on: Load ROM,
// then `reload` where a window other than the main window must read its
// entry again by a step of its own ("Load Entry in this window").
std::string imageGoneText(const std::string& what, const ImageGone& error, const std::string& reload = {});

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

// The calls whose failures no test can stage with a real file system.
struct FileCalls {
    std::function<ssize_t(int fd, const void* bytes, std::size_t count, off_t offset)> pwrite = ::pwrite;
    std::function<int(int fd)> fsync = ::fsync;
};

class RomImage {
public:
    explicit RomImage(FileCalls calls = {});
    ~RomImage();
    RomImage(const RomImage&) = delete;
    RomImage& operator=(const RomImage&) = delete;

    // Opens an existing file for reading and writing; never creates one.
    // Returns an empty string on success, else why it failed.
    std::string open(const std::string& path);
    // Flushes to disk and closes; harmless when nothing is open. Closed
    // whatever happens; returns an empty string, else a message for the user
    // that names the file and why the bytes written may not all be on disk.
    std::string close();
    bool isOpen() const { return m_fd >= 0; }
    // The name the open image was opened by.
    const std::string& path() const { return m_path; }
    // Valid while open; tells whether the image is still the one seen earlier.
    FileIdentity identity() const { return m_identity; }

    std::uint8_t read(std::int64_t offset) const;
    // Adjacent bytes with one call; throws unless all lie inside the file.
    void read(std::int64_t offset, std::span<std::uint8_t> bytes) const;
    // As many of the adjacent bytes as lie inside the file, from the first:
    // their count. Throws only for no image, a negative offset or a failing read.
    std::size_t readUpTo(std::int64_t offset, std::span<std::uint8_t> bytes) const;
    // The error for the first offset at or past the end of the file.
    RomError pastTheEnd(std::int64_t offset) const;

    void write(std::int64_t offset, std::uint8_t byte);

    // Checks every offset against the file, and that the writes would not be
    // lost (see ImageGone), before the first write, so a refused run writes
    // nothing; if the system fails one write, puts back the bytes already written.
    void writeAll(std::span<const ByteWrite> writes);

private:
    std::int64_t currentSize() const;
    void requireReachable(std::int64_t offset) const;

    FileCalls m_calls;
    int m_fd = -1;
    std::string m_path;
    FileIdentity m_identity;
};

} // namespace rom
