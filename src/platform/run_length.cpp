#include "platform/run_length.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// The stream's bytes, read in large pieces: a full picture is millions of codes.
class StreamBytes {
public:
    explicit StreamBytes(QIODevice& device) : m_device(device) {}

    // The next byte, or -1 once the stream has ended.
    int next()
    {
        if (m_at == m_size) {
            m_at = 0;
            m_size = std::max<qint64>(m_device.read(m_buffer.data(), qint64(m_buffer.size())), 0);
            if (m_size == 0)
                return -1;
        }
        return static_cast<uchar>(m_buffer[m_at++]);
    }

private:
    QIODevice& m_device;
    std::array<char, 1 << 16> m_buffer{};
    qint64 m_at = 0;
    qint64 m_size = 0;
};

// Where the decoder stands, and which pixels before it are accounted for.
class Canvas {
public:
    Canvas(QImage& image, bool topDown)
        : m_bits(image.bits())
        , m_rowBytes(image.bytesPerLine())
        , m_width(image.width())
        , m_height(image.height())
        , m_topDown(topDown)
    {
    }

    // Where the pixels about to be written at the cursor go; the pixels
    // between the last ones written and the cursor were jumped over.
    uchar* startRun()
    {
        const qint64 at = m_y * m_width + m_x;
        if (at > m_decided)
            m_undefined.push_back({m_decided, at});
        return m_bits + rowIndex(m_y) * m_rowBytes + m_x;
    }
    void endRun(qint64 written)
    {
        m_x += written;
        m_decided = m_y * m_width + m_x;
    }

    // Room left in the cursor's row: a run never wraps into the next one.
    qint64 room() const { return m_width - m_x; }
    bool done() const { return m_y >= m_height; }
    void endLine()
    {
        m_x = 0;
        ++m_y;
    }
    // Jumps only move on: past the row's end to its end, past the top to the top row.
    void jump(int right, int up)
    {
        m_x = std::min(m_x + right, m_width);
        m_y = std::min(m_y + up, m_height - 1);
    }

    void use(int index) { m_used.set(std::size_t(index)); }

    RunLengthPixels result()
    {
        if (m_decided < m_width * m_height)
            m_undefined.push_back({m_decided, m_width * m_height});
        return {std::move(m_undefined), m_used};
    }

private:
    qint64 rowIndex(qint64 y) const { return m_topDown ? y : m_height - 1 - y; }

    uchar* m_bits;
    qint64 m_rowBytes;
    qint64 m_width;
    qint64 m_height;
    bool m_topDown;
    qint64 m_x = 0;
    qint64 m_y = 0;
    qint64 m_decided = 0;
    std::vector<PixelSpan> m_undefined;
    std::bitset<256> m_used;
};

// One colour byte repeated: RLE8 repeats the index, RLE4 alternates its two halves.
void repeat(Canvas& canvas, qint64 count, int colour, int bits)
{
    uchar* pixels = canvas.startRun();
    if (bits == 8) {
        std::memset(pixels, colour, std::size_t(count));
        canvas.use(colour);
    } else {
        for (qint64 k = 0; k < count; ++k)
            pixels[k] = uchar(k % 2 ? colour & 0x0f : colour >> 4);
        canvas.use(colour >> 4);
        if (count > 1)
            canvas.use(colour & 0x0f);
    }
    canvas.endRun(count);
}

// An absolute run of `count` pixels: its bytes, padded to an even count. Only
// the pixels the file holds are written; false when the stream ends inside.
bool copyRun(StreamBytes& in, Canvas& canvas, int count, int bits)
{
    const int bytes = bits == 8 ? count : (count + 1) / 2;
    const qint64 shown = std::min<qint64>(count, canvas.room());
    uchar* pixels = shown > 0 ? canvas.startRun() : nullptr;
    qint64 written = 0;
    for (int k = 0; k < bytes; ++k) {
        const int byte = in.next();
        if (byte < 0) {
            if (pixels)
                canvas.endRun(written);
            return false;
        }
        const int first = bits == 8 ? byte : byte >> 4;
        if (written < shown) {
            pixels[written++] = uchar(first);
            canvas.use(first);
        }
        if (bits == 4 && written < shown) {
            pixels[written++] = uchar(byte & 0x0f);
            canvas.use(byte & 0x0f);
        }
    }
    if (pixels)
        canvas.endRun(written);
    if (bytes % 2)
        in.next(); // the padding; a stream that ends here ends at the next code
    return true;
}

} // namespace

RunLengthPixels decodeRunLength(QIODevice& stream, int bits, bool topDown, QImage& image)
{
    StreamBytes in(stream);
    Canvas canvas(image, topDown);
    while (!canvas.done()) {
        const int count = in.next();
        if (count < 0)
            break;
        if (count > 0) {
            // A run of one colour; without its colour byte the run shows nothing.
            const int colour = in.next();
            if (colour < 0)
                break;
            const qint64 shown = std::min<qint64>(count, canvas.room());
            if (shown > 0)
                repeat(canvas, shown, colour, bits);
            continue;
        }
        const int code = in.next();
        if (code < 0 || code == 1) // the end of the stream or of the bitmap
            break;
        if (code == 0) {
            canvas.endLine();
        } else if (code == 2) {
            const int right = in.next();
            const int up = in.next();
            if (up < 0)
                break;
            canvas.jump(right, up);
        } else if (!copyRun(in, canvas, code, bits)) {
            break;
        }
    }
    return canvas.result();
}

void fillSpans(QImage& image, bool topDown, const std::vector<PixelSpan>& spans, uint value)
{
    const qint64 width = image.width();
    const qint64 height = image.height();
    for (const PixelSpan& span : spans) {
        for (qint64 at = span.from; at < span.to;) {
            const qint64 y = at / width;
            const qint64 x = at % width;
            const qint64 count = std::min(span.to - at, width - x);
            uchar* row = image.scanLine(int(topDown ? y : height - 1 - y));
            if (image.depth() == 8)
                std::memset(row + x, int(value), std::size_t(count));
            else
                std::fill_n(reinterpret_cast<QRgb*>(row) + x, count, QRgb(value));
            at += count;
        }
    }
}
