/*
 * Reads and writes one open file through its descriptor, at offsets given with each call. A failed
 * access becomes a RomError carrying its offset, while open and close report failure as text. A
 * successful open comes first and records the name and the file's identity, which the later checks
 * compare with the disk. writeAll saves the old bytes, checks that the file can still be reached,
 * writes in order and rolls back on failure; the text functions then tell the user, by the
 * exception's type, what the file holds.
 */
#include "rom/rom_image.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>

namespace rom {

namespace {

std::string hexOffset(std::int64_t offset)
{
    char text[32];
    // The format takes unsigned values only, so the sign is written apart: -16 becomes "-0x10".
    if (offset < 0)
        std::snprintf(text, sizeof text, "-0x%llX", static_cast<unsigned long long>(-offset));
    else
        std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(offset));
    return text;
}

std::string systemError(int error) { return std::strerror(error); }

std::string goneReason(ImageGone::How how)
{
    return how == ImageGone::How::Removed
               ? "the image file was removed on disk since it was opened, and no name leads to it any more"
               : "the image file was replaced on disk since it was opened, and its name now leads to another file";
}

} // namespace

RomError::RomError(std::int64_t offset, const std::string& reason)
    : std::runtime_error("offset " + hexOffset(offset) + ": " + reason)
    , m_offset(offset)
{
}

ImageGone::ImageGone(std::int64_t offset, How how)
    : RomError(offset, goneReason(how))
    , m_how(how)
{
}

// Copies the cause, so the message and offset are those of the write that failed first, not of the
// failed putting back.
PartlyWritten::PartlyWritten(const RomError& cause, std::vector<std::int64_t> changed)
    : RomError(cause)
    , m_changed(std::move(changed))
{
}

std::string writeFailureText(const std::string& what, const RomError& error)
{
    if (const auto* gone = dynamic_cast<const ImageGone*>(&error))
        return imageGoneText(what, *gone);
    if (const auto* partly = dynamic_cast<const PartlyWritten*>(&error)) {
        std::string offsets;
        // Three offsets are joined as "0x1, 0x2 and 0x3".
        for (std::size_t k = 0; k < partly->changed().size(); ++k)
            offsets += (k == 0 ? "" : k + 1 == partly->changed().size() ? " and " : ", ") +
                       hexOffset(partly->changed()[k]);
        return what + ": " + error.what() + ".\nPutting back the bytes written before it failed too, so " +
               (partly->changed().size() == 1 ? "offset " + offsets + " may now hold a new byte"
                                              : "offsets " + offsets + " may now hold new bytes") +
               ": check the image.";
    }
    return what + ": " + error.what() + ".\nNothing was written.";
}

// An empty `reload` drops both the mention of the main window and the extra step.
std::string imageGoneText(const std::string& what, const ImageGone& error, const std::string& reload)
{
    const std::string where = reload.empty() ? "" : " in the main window";
    // Load ROM reopens the name the image was opened by: it must lead to the image again.
    const std::string reopen = error.how() == ImageGone::How::Removed
                                   ? "Put a copy of the image back under that name and open it with Load ROM" + where
                                   : "Load ROM" + where + " reads the file now under that name";
    return what + ": " + goneReason(error.how()) + ", so nothing was written.\n" + reopen + "; then " +
           (reload.empty() ? "" : "press " + reload + " and ") + "make the change again.";
}

RomImage::RomImage(FileCalls calls)
    : m_calls(std::move(calls))
{
}

RomImage::~RomImage() { close(); }

std::string RomImage::open(const std::string& path)
{
    // The image open so far is closed first, even if the new one then cannot be opened.
    close();
    if (path.empty())
        return "no file name";
    // A write past a file size limit must fail with an error, not kill the program.
    static const bool ignoreFileSizeSignal = [] { return signal(SIGXFSZ, SIG_IGN) != SIG_ERR; }();
    (void)ignoreFileSizeSignal;

    // Asking for both reading and writing makes a file without write permission fail here, not at
    // the first change.
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return systemError(errno);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const int error = S_ISREG(info.st_mode) ? errno : EISDIR;
        ::close(fd);
        return error == EISDIR ? "not a plain file" : systemError(error);
    }
    // Set only after every check has passed, so a failed open leaves the object closed.
    m_fd = fd;
    m_path = path;
    m_identity = {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
    return {};
}

std::string RomImage::close()
{
    if (m_fd < 0)
        return {};
    std::string failure;
    if (m_calls.fsync(m_fd) != 0)
        failure = "flushing it to disk failed: " + systemError(errno);
    // The close stands first in the condition, so the descriptor is given up even after a failed
    // flush; the flush's reason is then the one kept.
    if (::close(m_fd) != 0 && failure.empty())
        failure = "closing it failed: " + systemError(errno);
    // Built before the members are reset, because it needs the name.
    if (!failure.empty())
        failure = "The image " + m_path + " may not be wholly on disk: " + failure +
                  ".\nCheck the image: changes made since it was opened may be missing.";
    m_fd = -1;
    m_path.clear();
    m_identity = {};
    return failure;
}

std::int64_t RomImage::currentSize() const
{
    struct stat info {};
    if (::fstat(m_fd, &info) != 0)
        throw RomError(0, "cannot tell the size of the image: " + systemError(errno));
    return info.st_size;
}

RomError RomImage::pastTheEnd(std::int64_t offset) const
{
    const std::int64_t size = currentSize();
    // Callers may pass the start of a range that runs over the end: in a 100-byte file, 98 is
    // reported as 100, while 105 stays 105.
    return RomError(std::max(offset, size), "past the end of the image (" + std::to_string(size) + " bytes)");
}

std::size_t RomImage::readUpTo(std::int64_t offset, std::span<std::uint8_t> bytes) const
{
    if (m_fd < 0)
        throw RomError(offset, "no image is open");
    if (offset < 0)
        throw RomError(offset, "before the start of the image");
    // pread answers 0 at the end of the file, so a read needs no size test of its own.
    std::size_t got = 0;
    while (got < bytes.size()) {
        // A read may bring fewer bytes than asked for, so each round goes on behind those already
        // there. The offset is passed along, so the descriptor's own position plays no part.
        const ssize_t now = ::pread(m_fd, bytes.data() + got, bytes.size() - got, offset + std::int64_t(got));
        // A signal came before any byte was read: try again.
        if (now < 0 && errno == EINTR)
            continue;
        if (now < 0)
            throw RomError(offset + std::int64_t(got), "cannot be read: " + systemError(errno));
        if (now == 0)
            break;
        got += std::size_t(now);
    }
    return got;
}

void RomImage::read(std::int64_t offset, std::span<std::uint8_t> bytes) const
{
    const std::size_t got = readUpTo(offset, bytes);
    // Four bytes at offset 98 of a 100-byte file get two, and the error names offset 100.
    if (got < bytes.size())
        throw pastTheEnd(offset + std::int64_t(got));
}

std::uint8_t RomImage::read(std::int64_t offset) const
{
    std::uint8_t byte = 0;
    read(offset, std::span(&byte, 1));
    return byte;
}

void RomImage::write(std::int64_t offset, std::uint8_t byte)
{
    if (m_fd < 0)
        throw RomError(offset, "no image is open");
    if (offset < 0)
        throw RomError(offset, "before the start of the image");
    // Without this test a write past the end would silently lengthen the file.
    if (offset >= currentSize())
        throw pastTheEnd(offset);
    ssize_t put;
    do {
        put = m_calls.pwrite(m_fd, &byte, 1, offset);
    } while (put < 0 && errno == EINTR);
    // A count of 0 sets no errno, so EIO stands for it.
    if (put != 1)
        throw RomError(offset, "cannot be written: " + systemError(put < 0 ? errno : EIO));
}

// Compares the open file, seen through its descriptor, with whatever its name leads to now. Needs
// an open image.
void RomImage::requireReachable(std::int64_t offset) const
{
    struct stat open {};
    if (::fstat(m_fd, &open) != 0)
        throw RomError(offset, "cannot tell whether the image file is still on disk: " + systemError(errno));
    // A name that cannot be looked up (renamed away, a folder that cannot be
    // searched) says nothing: the file is lost only when no name is left.
    // Another file under the name is told first, as Load ROM can then read it.
    struct stat named {};
    // Inode numbers are unique only within one device, so both numbers must agree.
    if (::stat(m_path.c_str(), &named) == 0 && (named.st_dev != open.st_dev || named.st_ino != open.st_ino))
        throw ImageGone(offset, ImageGone::How::Replaced);
    // With no name left, the data vanishes once the last descriptor is closed, and writes would
    // still appear to succeed until then.
    if (open.st_nlink == 0)
        throw ImageGone(offset, ImageGone::How::Removed);
}

void RomImage::writeAll(std::span<const ByteWrite> writes)
{
    // Entry k is the old byte at the offset of write k. All are read before the first write, so an
    // offset listed twice has its original byte in both places.
    std::vector<std::uint8_t> before;
    before.reserve(writes.size());
    for (const ByteWrite& w : writes)
        before.push_back(read(w.offset)); // also proves the offset lies inside
    // An empty run has no first offset to report and does nothing, even with no image open.
    if (!writes.empty())
        requireReachable(writes.front().offset);
    for (std::size_t k = 0; k < writes.size(); ++k) {
        try {
            write(writes[k].offset, writes[k].byte);
        } catch (const RomError& error) {
            std::vector<std::int64_t> changed;
            // Goes back from the last write that succeeded: when write 2 fails, 1 and then 0 are
            // put back. Write k itself changed nothing.
            for (std::size_t j = k; j-- > 0;) {
                try {
                    write(writes[j].offset, before[j]);
                } catch (const RomError&) {
                    // One failure does not stop the others from being put back. The loop runs
                    // backwards, so inserting in front keeps the offsets in the order of the
                    // writes.
                    changed.insert(changed.begin(), writes[j].offset);
                }
            }
            if (!changed.empty())
                throw PartlyWritten(error, std::move(changed));
            // Every earlier byte has been put back, which is what lets writeFailureText say that
            // nothing was written.
            throw;
        }
    }
}

} // namespace rom
