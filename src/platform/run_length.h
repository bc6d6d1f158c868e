#pragma once
// The pixels of a run-length coded bitmap (RLE8 or RLE4), read from its own
// stream: which ones it defines, and with which palette index.

#include <bitset>
#include <vector>

#include <QImage>
#include <QIODevice>

// Pixels in the order the stream fills them: its first row left to right,
// then the next row, and so on.
struct PixelSpan {
    qint64 from = 0;
    qint64 to = 0; // one past the last
};

struct RunLengthPixels {
    // In stream order: jumped over, or never reached because the stream ends
    // first, also inside a run.
    std::vector<PixelSpan> undefined;
    // The palette indices that some defined pixel names.
    std::bitset<256> used;
};

// Decodes the stream that `stream` reads on from its position into `image`,
// an Indexed8 image of the bitmap's size whose first stream row is its bottom
// row, or its top row when `topDown`. `bits` is 8 for RLE8, 4 for RLE4. The
// pixels the stream leaves undefined are left in `image` as they were.
RunLengthPixels decodeRunLength(QIODevice& stream, int bits, bool topDown, QImage& image);

// Sets every pixel of the spans to `value`: a palette index in an Indexed8
// image, a colour in a 32-bit one. Rows are filled whole where they can be.
void fillSpans(QImage& image, bool topDown, const std::vector<PixelSpan>& spans, uint value);
