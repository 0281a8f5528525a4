/*
 * Builds picture files in memory for tests. HalvesPicture draws a two-colour QImage that
 * EncodePicture encodes in any Qt format. The other functions work on encoded bytes directly: they
 * insert a hand-made EXIF segment into a JPEG, write a BMP header and rows without a QImage, or
 * patch a real JPEG's frame header to claim another size. PhonePhotoJpeg keeps its encoding in a
 * function-local static, so the 8000 x 6000 encode happens once per process.
 */
#include "core/PhotoFiles.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>

namespace orvalen::test {

QImage HalvesPicture(int width, int height, QColor left, QColor right)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(left);
    // The right half starts at width / 2, so an odd width gives it the extra column: width 5 gives
    // 2 left and 3 right.
    QPainter(&image).fillRect(width / 2, 0, width - width / 2, height, right);
    return image;
}

QByteArray EncodePicture(const QImage& image, const char* format, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // An empty array means the image could not be encoded in that format.
    if (!image.save(&buffer, format, quality))
        return QByteArray();
    return bytes;
}

QByteArray WithExifOrientation(const QByteArray& jpeg, int orientation)
{
    // APP1 "Exif": a big-endian TIFF header and one IFD holding the Orientation tag (0x0112, SHORT).
    const char tiff[] = {'M', 'M', 0, 42, 0, 0, 0, 8,                      // header, IFD at 8
                         0, 1,                                               // one entry
                         0x01, 0x12, 0, 3, 0, 0, 0, 1, 0, char(orientation), 0, 0, // Orientation
                         0, 0, 0, 0};                                        // no next IFD
    // The IFD value field holds the SHORT big-endian in its first two bytes, and only the low byte
    // carries the orientation. The payload is 6 + 26 = 32 bytes, so the stored length is 34.
    const QByteArray payload = QByteArray("Exif\0\0", 6) + QByteArray(tiff, sizeof tiff);
    const int length = int(payload.size()) + 2;
    QByteArray segment("\xFF\xE1", 2);
    segment.append(char(length >> 8)).append(char(length & 0xFF)).append(payload);
    // After SOI and, when there is one, the JFIF APP0 segment.
    int at = 2;
    // An APP0 segment's length counts its own two bytes but not the marker, so at = 2 (SOI) + 2
    // (marker) + length. A length of 16 puts the EXIF segment at offset 20.
    if (jpeg.size() > 6 && quint8(jpeg[2]) == 0xFF && quint8(jpeg[3]) == 0xE0)
        at = 4 + (quint8(jpeg[4]) << 8 | quint8(jpeg[5]));
    return jpeg.left(at) + segment + jpeg.mid(at);
}

QByteArray HalvesBmp(int width, int height, QColor left, QColor right)
{
    // Rows are padded to a multiple of 4 bytes: width 5 needs 15 bytes and gets 16.
    const qsizetype stride = (qsizetype(width) * 3 + 3) / 4 * 4;
    const qsizetype pixelBytes = stride * height;
    QByteArray header(54, '\0');
    // BMP header fields are little-endian, low byte first.
    const auto put32 = [&header](int at, quint32 value) {
        for (int i = 0; i < 4; ++i)
            header[at + i] = char((value >> (8 * i)) & 0xFF);
    };
    header[0] = 'B';
    header[1] = 'M';
    put32(2, quint32(54 + pixelBytes)); // file size
    put32(10, 54);                      // offset of the pixels
    put32(14, 40);                      // BITMAPINFOHEADER
    put32(18, quint32(width));
    // A positive height means rows are stored bottom-up. Every row is the same, so one row built
    // once is appended height times.
    put32(22, quint32(height));         // bottom-up
    header[26] = 1;                     // planes
    header[28] = 24;                    // bits per pixel
    put32(34, quint32(pixelBytes));
    QByteArray row(stride, '\0');
    for (int x = 0; x < width; ++x) {
        const QColor c = x < width / 2 ? left : right;
        // BMP pixels are stored blue, green, red.
        row[3 * x] = char(c.blue());
        row[3 * x + 1] = char(c.green());
        row[3 * x + 2] = char(c.red());
    }
    QByteArray bytes;
    bytes.reserve(54 + pixelBytes);
    bytes.append(header);
    for (int y = 0; y < height; ++y)
        bytes.append(row);
    return bytes;
}

const QByteArray& PhonePhotoJpeg()
{
    static const QByteArray bytes = EncodePicture(HalvesPicture(kPhonePhotoWidth, kPhonePhotoHeight), "JPEG", 50);
    return bytes;
}

QByteArray ForgedHugeJpeg(bool progressive, int width, int height)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(progressive);
    writer.setQuality(80);
    if (!writer.write(HalvesPicture(64, 48)))
        return QByteArray();
    // The frame header: FF Cn, length, precision, then height and width, big-endian.
    const char marker[] = {char(0xFF), char(progressive ? 0xC2 : 0xC0), 0};
    // The frame header is the first FF C2 (progressive) or FF C0 (baseline) in the encoder's
    // output. Empty is returned when encoding fails or no such marker is found.
    const qsizetype at = bytes.indexOf(QByteArray(marker, 2));
    if (at < 0)
        return QByteArray();
    // After the marker come 2 length bytes and 1 precision byte, so height sits at +5 and +6 and
    // width at +7 and +8. Only the low 16 bits of each are kept.
    bytes[at + 5] = char(height >> 8);
    bytes[at + 6] = char(height & 0xFF);
    bytes[at + 7] = char(width >> 8);
    bytes[at + 8] = char(width & 0xFF);
    return bytes;
}

} // namespace orvalen::test
