#include "rom/rom_image.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rom {

namespace {

std::string hexOffset(std::int64_t offset)
{
    char text[32];
    if (offset < 0)
        std::snprintf(text, sizeof text, "-0x%llX", static_cast<unsigned long long>(-offset));
    else
        std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(offset));
    return text;
}

std::string systemError(int error) { return std::strerror(error); }

} // namespace

RomError::RomError(std::int64_t offset, const std::string& reason)
    : std::runtime_error("offset " + hexOffset(offset) + ": " + reason)
    , m_offset(offset)
{
}

RomImage::~RomImage() { close(); }

std::string RomImage::open(const std::string& path)
{
    close();
    if (path.empty())
        return "no file name";
    // A write past a file size limit must fail with an error, not kill the program.
    static const bool ignoreFileSizeSignal = [] { return signal(SIGXFSZ, SIG_IGN) != SIG_ERR; }();
    (void)ignoreFileSizeSignal;

    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return systemError(errno);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const int error = S_ISREG(info.st_mode) ? errno : EISDIR;
        ::close(fd);
        return error == EISDIR ? "not a plain file" : systemError(error);
    }
    m_fd = fd;
    m_identity = {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
    return {};
}

void RomImage::close()
{
    if (m_fd < 0)
        return;
    ::fsync(m_fd);
    ::close(m_fd);
    m_fd = -1;
    m_identity = {};
}

std::int64_t RomImage::currentSize() const
{
    struct stat info {};
    if (::fstat(m_fd, &info) != 0)
        throw RomError(0, "cannot tell the size of the image: " + systemError(errno));
    return info.st_size;
}

void RomImage::requireInside(std::int64_t first, std::int64_t count) const
{
    if (m_fd < 0)
        throw RomError(first, "no image is open");
    if (first < 0)
        throw RomError(first, "before the start of the image");
    const std::int64_t size = currentSize();
    if (first + count > size)
        throw RomError(std::max(first, size), "past the end of the image (" + std::to_string(size) + " bytes)");
}

std::uint8_t RomImage::read(std::int64_t offset) const
{
    if (m_fd < 0)
        throw RomError(offset, "no image is open");
    if (offset < 0)
        throw RomError(offset, "before the start of the image");
    // pread answers 0 at or past the end, so a read needs no size test of its own.
    std::uint8_t byte = 0;
    ssize_t got;
    do {
        got = ::pread(m_fd, &byte, 1, offset);
    } while (got < 0 && errno == EINTR);
    if (got == 1)
        return byte;
    if (got == 0)
        throw RomError(offset, "past the end of the image (" + std::to_string(currentSize()) + " bytes)");
    throw RomError(offset, "cannot be read: " + systemError(errno));
}

void RomImage::write(std::int64_t offset, std::uint8_t byte)
{
    // Without this test a write past the end would silently lengthen the file.
    requireInside(offset, 1);
    ssize_t put;
    do {
        put = ::pwrite(m_fd, &byte, 1, offset);
    } while (put < 0 && errno == EINTR);
    if (put != 1)
        throw RomError(offset, "cannot be written: " + systemError(put < 0 ? errno : EIO));
}

void RomImage::writeAll(std::span<const ByteWrite> writes)
{
    std::vector<std::uint8_t> before;
    before.reserve(writes.size());
    for (const ByteWrite& w : writes)
        before.push_back(read(w.offset)); // also proves the offset lies inside
    for (std::size_t k = 0; k < writes.size(); ++k) {
        try {
            write(writes[k].offset, writes[k].byte);
        } catch (const RomError&) {
            for (std::size_t j = k; j-- > 0;) {
                try {
                    write(writes[j].offset, before[j]);
                } catch (const RomError&) {
                    // Nothing better to do: the first error is the one to report.
                }
            }
            throw;
        }
    }
}

} // namespace rom
