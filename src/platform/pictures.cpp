#include "platform/pictures.h"

#include <QFile>
#include <QtEndian>

#include "platform/files.h"

namespace {

// Qt decodes a bitmap that was cut short without complaint and leaves the
// rows it could not read holding whatever memory held before. A bitmap
// shorter than its header says counts as no picture.
bool cutShortBitmap(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false; // nothing to decode either
    const QByteArray head = file.read(38);
    if (head.size() < 26 || !head.startsWith("BM"))
        return false; // no bitmap: decoded by what it holds, or refused by Qt
    const auto u16 = [&head](int at) { return qFromLittleEndian<quint16>(head.constData() + at); };
    const auto u32 = [&head](int at) { return qFromLittleEndian<quint32>(head.constData() + at); };
    const qint64 dataOffset = u32(10);
    const quint32 headerSize = u32(14);
    qint64 width = 0;
    qint64 height = 0;
    int bits = 0;
    quint32 compression = 0;
    quint32 packedSize = 0;
    if (headerSize == 12) {
        width = u16(18);
        height = u16(20);
        bits = u16(24);
    } else if (head.size() == 38) {
        width = qAbs(qint64(qint32(u32(18))));
        height = qAbs(qint64(qint32(u32(22))));
        bits = u16(28);
        compression = u32(30);
        packedSize = u32(34);
    } else {
        return false; // the header itself is cut: Qt refuses it
    }
    const qint64 room = file.size() - dataOffset;
    if (room < 0)
        return true;
    // Plain rows (also with bit masks): each padded to four bytes.
    if (compression == 0 || compression == 3 || compression == 6) {
        const qint64 rowBytes = (width * bits + 31) / 32 * 4;
        return rowBytes > 0 && height > room / rowBytes;
    }
    // Packed rows: only the header tells their length.
    return packedSize > room;
}

} // namespace

QImage loadPicture(const QString& path)
{
    // Only a plain file: reading a named pipe nobody writes would wait for good.
    if (path.isEmpty() || testFile(path).result != FileTest::Result::Exists || cutShortBitmap(path))
        return {};
    return QImage(path);
}
