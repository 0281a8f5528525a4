#include "platform/Picture.h"

#include "platform/GdiCanvas.h"
#include "platform/JpegFrame.h"
#include "platform/RegularFile.h"
#include "platform/FsPath.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImageReader>
#include <QPaintDevice>
#include <QTransform>

#include <libexif/exif-data.h>

#include <cmath>
#include <cstdint>
#include <algorithm>
#include <filesystem>
#include <limits>
#include <vector>

namespace orvalen {

namespace {

constexpr double kDefaultDpi = 96.0;

bool IsJpeg(const QByteArray& bytes)
{
    return bytes.size() > 4 && quint8(bytes[0]) == 0xFF && quint8(bytes[1]) == 0xD8;
}

// Last three characters exactly "bmp": such photographs are read as a DibImage, not decoded here.
bool EndsInLowerBmp(const QString& path) { return path.endsWith(QLatin1String("bmp"), Qt::CaseSensitive); }

// The pixels a picture is decoded to for a box it is shown in; never more than it has.
QSize ShownPixels(const QSize& upright, const QSize& box, PictureFit fit)
{
    const QSize shown = fit == PictureFit::Fit
        ? FitToBox(upright.width(), upright.height(), box.width(), box.height())
        : upright.boundedTo(box);
    return shown.expandedTo(QSize(1, 1));
}

// The largest JPEG scale (1/1, 1/2, 1/4, 1/8) whose output still covers the shown size, as the
// decoder chooses it; the estimate errs towards the larger output.
int JpegScaleDenominator(const QSize& whole, const QSize& shown)
{
    if (shown.isEmpty() || whole.isEmpty())
        return 1;
    const int ratio = std::min(whole.width() / shown.width(), whole.height() / shown.height());
    return ratio >= 8 ? 8 : ratio >= 4 ? 4 : ratio >= 2 ? 2 : 1;
}

// A JPEG whose decoder would need more than a picture may take is refused from its header before
// anything is decoded: its stored pixel size goes to refused (when given) and the result is true.
bool RefuseJpeg(const QByteArray& bytes, int scaleDenominator, QSize* refused)
{
    const std::optional<JpegFrame> frame = ReadJpegFrame(bytes);
    if (!frame || JpegDecodeBytes(*frame, scaleDenominator) <= std::uint64_t(kPictureDecodeLimitMiB) << 20)
        return false;
    if (refused)
        *refused = QSize(frame->Width, frame->Height);
    return true;
}

// Decodes upright (EXIF orientation applied). With a box the decoder is asked for the shown
// size: JPEG then decodes at 1/2, 1/4 or 1/8 scale and smooths the rest of the way; other formats
// are decoded whole and smoothed down. `upright` receives the whole picture's upright pixel size.
bool Decode(const QByteArray& bytes, QImage& image, QSize& upright, const QSize& box = QSize(),
            PictureFit fit = PictureFit::Stretch, QSize* refused = nullptr)
{
    // The reader's limit is process-wide; it is set once, before the first picture is decoded.
    static const bool limitSet = (QImageReader::setAllocationLimit(kPictureDecodeLimitMiB), true);
    Q_UNUSED(limitSet);

    QByteArray data = bytes; // shared, not copied; QBuffer wants a non-const array
    QBuffer buffer(&data);
    if (!buffer.open(QIODevice::ReadOnly))
        return false;
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    // The scaled size is asked for in the stored orientation, before the turn to upright.
    const bool turned = (reader.transformation() & QImageIOHandler::TransformationRotate90) != 0;
    const QSize stored = reader.size();
    QSize whole = turned ? stored.transposed() : stored;
    int scaleDenominator = 1;
    if (!box.isEmpty() && !whole.isEmpty()) { // a box not laid out yet bounds nothing
        const QSize shown = ShownPixels(whole, box, fit);
        if (shown != whole) {
            reader.setScaledSize(turned ? shown.transposed() : shown);
            reader.setQuality(75); // at or above the JPEG plugin's threshold: accurate DCT, smooth final scaling
            scaleDenominator = JpegScaleDenominator(whole, shown);
        }
    }
    if (IsJpeg(bytes) && RefuseJpeg(bytes, scaleDenominator, refused))
        return false;
    QImage decoded;
    if (!reader.read(&decoded) || decoded.isNull())
        return false;
    if (whole.isEmpty()) // the format could not tell its size before decoding
        whole = decoded.size();
    image = std::move(decoded);
    upright = whole;
    return true;
}

// HIMETRIC from pixels at the file's resolution; the decoder leaves a fresh image's default
// resolution in place when the file states none, and then 96 dpi is used.
int ToHimetric(int pixels, int dotsPerMeter, int defaultDotsPerMeter)
{
    const double dpi = (dotsPerMeter > 0 && dotsPerMeter != defaultDotsPerMeter) ? dotsPerMeter * 0.0254 : kDefaultDpi;
    return static_cast<int>(std::lround(pixels * double(kHimetricPerInch) / dpi));
}

// How far an embedded thumbnail's sides may be from the photo's shape at that size, in thumbnail
// pixels: cameras round the scaled size either way.
constexpr double kThumbnailShapeTolerance = 2.0;

bool SameShape(const QSize& photo, const QSize& thumbnail)
{
    const double heightAtWidth = double(photo.height()) * thumbnail.width() / photo.width();
    const double widthAtHeight = double(photo.width()) * thumbnail.height() / photo.height();
    return std::abs(thumbnail.height() - heightAtWidth) <= kThumbnailShapeTolerance
        && std::abs(thumbnail.width() - widthAtHeight) <= kThumbnailShapeTolerance;
}

// Turns an image upright the way the image reader does for EXIF orientations: mirror and flip
// first, then a quarter turn clockwise.
QImage Turned(const QImage& image, QImageIOHandler::Transformations turn)
{
    const bool mirror = (turn & QImageIOHandler::TransformationMirror) != 0;
    const bool flip = (turn & QImageIOHandler::TransformationFlip) != 0;
    QImage result = (mirror || flip) ? image.mirrored(mirror, flip) : image;
    if (turn & QImageIOHandler::TransformationRotate90)
        result = result.transformed(QTransform().rotate(90));
    return result;
}

// The JPEG thumbnail of a photo's EXIF block (IFD1), empty when it has none.
QByteArray ExifThumbnailBytes(const QByteArray& bytes)
{
    ExifData* exif = exif_data_new_from_data(reinterpret_cast<const unsigned char*>(bytes.constData()),
                                             static_cast<unsigned int>(bytes.size()));
    if (!exif)
        return QByteArray();
    QByteArray thumbnail;
    if (exif->data && exif->size > 0)
        thumbnail = QByteArray(reinterpret_cast<const char*>(exif->data), qsizetype(exif->size));
    exif_data_unref(exif);
    return thumbnail;
}

} // namespace

bool EmbeddedPictureThumbnail(const QByteArray& bytes, QImage& thumbnail)
{
    if (!IsJpeg(bytes))
        return false;
    QByteArray embedded = ExifThumbnailBytes(bytes);
    // A cut-off thumbnail still "decodes", its missing part grey: only a complete one (ending in
    // its end-of-image marker) is used.
    if (!IsJpeg(embedded) || embedded.lastIndexOf("\xFF\xD9") < 2)
        return false;

    // The photo's stored size and orientation come from its header alone.
    QByteArray photoData = bytes; // shared, not copied; QBuffer wants a non-const array
    QBuffer photoBuffer(&photoData);
    if (!photoBuffer.open(QIODevice::ReadOnly))
        return false;
    QImageReader photo(&photoBuffer, "jpeg");
    const QSize photoSize = photo.size();
    const QImageIOHandler::Transformations turn = photo.transformation();

    QBuffer buffer(&embedded);
    if (!buffer.open(QIODevice::ReadOnly))
        return false;
    QImageReader reader(&buffer, "jpeg");
    reader.setAutoTransform(false); // the photo's orientation holds, not the thumbnail's own
    const QSize stored = reader.size();
    if (photoSize.isEmpty() || stored.isEmpty() || !SameShape(photoSize, stored))
        return false;
    const QSize upright = (turn & QImageIOHandler::TransformationRotate90) ? stored.transposed() : stored;
    if (upright.width() < kThumbnailWidth || upright.height() < kThumbnailHeight)
        return false;
    // The thumbnail is decoded whole; its header may lie as a photo's can.
    if (RefuseJpeg(embedded, 1, nullptr))
        return false;
    QImage decoded;
    if (!reader.read(&decoded) || decoded.size() != stored)
        return false;
    QImage result = MakeThumbnail(Turned(decoded, turn));
    if (result.isNull())
        return false;
    thumbnail = std::move(result);
    return true;
}

// Only regular files are opened, so a FIFO or a device never blocks the user interface; the handle
// is closed before returning.
bool ReadPictureFileBytes(const QString& path, QByteArray& bytes)
{
    if (path.isEmpty())
        return false;
    QByteArray read;
    const FileReadInfo info = ReadRegularFile(FsPath(path), read,
                                              std::uint64_t(kMaxPictureFileBytes));
    // A file that shrank while it was read is not the picture it claimed to be.
    if (!info.Ok() || read.isEmpty() || std::uint64_t(read.size()) != info.Length)
        return false;
    bytes = std::move(read);
    return true;
}

std::optional<Picture> LoadPictureFile(const QString& path, bool* fileWasRead, QSize* refusedSize)
{
    return LoadPictureFile(path, QSize(), PictureFit::Stretch, fileWasRead, refusedSize);
}

std::optional<Picture> LoadPictureFile(const QString& path, const QSize& shownSize, PictureFit fit, bool* fileWasRead,
                                       QSize* refusedSize)
{
    if (fileWasRead)
        *fileWasRead = false;
    QByteArray bytes;
    if (!ReadPictureFileBytes(path, bytes))
        return std::nullopt;
    if (fileWasRead)
        *fileWasRead = true;
    return DecodePicture(bytes, shownSize, fit, refusedSize);
}

std::optional<Picture> DecodePicture(const QByteArray& bytes, const QSize& shownSize, PictureFit fit, QSize* refusedSize)
{
    QImage image;
    QSize whole;
    if (!Decode(bytes, image, whole, shownSize, fit, refusedSize))
        return std::nullopt;
    const QImage probe(1, 1, QImage::Format_RGB32);
    const int hmWidth = ToHimetric(whole.width(), image.dotsPerMeterX(), probe.dotsPerMeterX());
    const int hmHeight = ToHimetric(whole.height(), image.dotsPerMeterY(), probe.dotsPerMeterY());
    return Picture(std::move(image), hmWidth, hmHeight);
}

bool LoadPictureBitmap(const QString& path, QImage& bitmap)
{
    if (EndsInLowerBmp(path))
        return false;
    std::optional<Picture> picture = LoadPictureFile(path);
    if (!picture)
        return false;
    bitmap = picture->Bitmap();
    return true;
}

bool LoadPictureThumbnail(const QString& path, QImage& thumbnail, QSize* refusedSize)
{
    if (EndsInLowerBmp(path))
        return false;
    QByteArray bytes;
    if (!ReadPictureFileBytes(path, bytes))
        return false;
    return DecodePictureThumbnail(bytes, thumbnail, refusedSize);
}

bool DecodePictureThumbnail(const QByteArray& bytes, QImage& thumbnail, QSize* refusedSize)
{
    // A photo no reader could decode even at its smallest scale gets no thumbnail either, so the
    // lists never offer what the report would refuse.
    if (IsJpeg(bytes) && RefuseJpeg(bytes, 8, refusedSize))
        return false;
    if (EmbeddedPictureThumbnail(bytes, thumbnail))
        return true;
    QImage image;
    QSize whole;
    if (!Decode(bytes, image, whole, QSize(kThumbnailWidth, kThumbnailHeight), PictureFit::Stretch, refusedSize))
        return false;
    QImage result = MakeThumbnail(image);
    if (result.isNull())
        return false;
    thumbnail = std::move(result);
    return true;
}

int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    const std::int64_t product = std::int64_t(a) * b;
    std::int64_t quotient = product / c;
    const std::int64_t remainder = product % c;
    // Round half away from zero.
    if (remainder != 0 && 2 * (remainder < 0 ? -remainder : remainder) >= (c < 0 ? -std::int64_t(c) : c))
        quotient += ((product < 0) != (c < 0)) ? -1 : 1;
    if (quotient > std::numeric_limits<int>::max() || quotient < std::numeric_limits<int>::min())
        return -1;
    return static_cast<int>(quotient);
}

QSize PictureSizeInPixels(const Picture& picture, int dpiX, int dpiY)
{
    return QSize(MulDiv(picture.HimetricWidth(), dpiX, kHimetricPerInch),
                 MulDiv(picture.HimetricHeight(), dpiY, kHimetricPerInch));
}

QSize PictureSizeInPixels(const Picture& picture, const QPaintDevice& device)
{
    return PictureSizeInPixels(picture, device.logicalDpiX(), device.logicalDpiY());
}

QSize FitToBox(int width, int height, int boxWidth, int boxHeight)
{
    const int w = width < 0 ? 0 : width;
    const int h = height < 0 ? 0 : height;
    const int W = boxWidth < 0 ? 0 : boxWidth;
    const int H = boxHeight < 0 ? 0 : boxHeight;
    if (w <= W && h <= H)
        return QSize(w, h); // never enlarged
    // The ratio is rounded to single precision; the product is taken in double and truncated.
    if (std::int64_t(w) - W > std::int64_t(h) - H) {
        const float r = static_cast<float>(double(h) / double(w));
        const int h1 = static_cast<int>(double(r) * W);
        if (h1 <= H)
            return QSize(W, h1);
        const float r2 = static_cast<float>(double(W) / double(h1)); // h1 > H >= 0
        return QSize(static_cast<int>(double(r2) * H), H);
    }
    const float r = static_cast<float>(double(w) / double(h)); // h > H >= 0 here
    return QSize(static_cast<int>(double(r) * H), H);
}

QImage MakeThumbnail(const QImage& source)
{
    if (source.isNull())
        return QImage();
    // Alpha is dropped (as a bitmap copy drops it) before smoothing, so transparent pixels keep
    // their colour instead of darkening their neighbours.
    QImage opaque = source.hasAlphaChannel() ? source.convertToFormat(QImage::Format_RGB32) : source;
    QImage scaled = opaque.size() == QSize(kThumbnailWidth, kThumbnailHeight)
        ? opaque
        : opaque.scaled(kThumbnailWidth, kThumbnailHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (scaled.format() != QImage::Format_RGB32)
        scaled = scaled.convertToFormat(QImage::Format_RGB32);
    return scaled;
}

namespace {

// Coverage of the source pixels by each of `outCount` destination pixels spanning `inCount`
// source pixels, in 1/256ths of a source pixel: destination i takes sources First[i] ..
// First[i] + Count[i] - 1 with weights Weights[Start[i] ..], which sum to Area[i].
struct AreaWeights {
    std::vector<int> First, Count, Start;
    std::vector<std::uint32_t> Weights;
    std::vector<std::uint64_t> Area;
    std::uint64_t MaxArea = 0;
    int MaxCount = 0;
};

AreaWeights MakeAreaWeights(int inCount, int outCount)
{
    AreaWeights w;
    w.First.resize(outCount);
    w.Count.resize(outCount);
    w.Start.resize(outCount);
    w.Area.resize(outCount);
    for (int i = 0; i < outCount; ++i) {
        // Destination pixel i covers [i * in / out, (i + 1) * in / out) in source units, here in
        // 1/256ths; the integers keep every destination's weights summing to exactly in / out.
        const std::int64_t begin = std::int64_t(i) * inCount * 256 / outCount;
        const std::int64_t end = std::int64_t(i + 1) * inCount * 256 / outCount;
        int s = int(begin / 256);
        w.First[i] = s;
        w.Start[i] = int(w.Weights.size());
        for (; std::int64_t(s) * 256 < end && s < inCount; ++s) {
            const std::int64_t from = std::max<std::int64_t>(begin, std::int64_t(s) * 256);
            const std::int64_t to = std::min<std::int64_t>(end, std::int64_t(s + 1) * 256);
            w.Weights.push_back(std::uint32_t(to - from));
            w.Area[i] += std::uint64_t(to - from);
        }
        w.Count[i] = int(w.Weights.size()) - w.Start[i];
        w.MaxCount = std::max(w.MaxCount, w.Count[i]);
        w.MaxArea = std::max(w.MaxArea, w.Area[i]);
    }
    return w;
}

// Division by a divisor fixed for many quotients, as a multiplication: for every 32-bit n and
// divisor d >= 2, n / d == (n * M) >> 64 with M = (2^64 - 1) / d + 1. Dividing is slow, and a
// thumbnail takes 25440 quotients by the few areas its pixels cover.
class Divisor32 {
public:
    explicit Divisor32(std::uint32_t d = 1) : D(d), M(d > 1 ? UINT64_MAX / d + 1 : 0) {}
    std::uint32_t Divide(std::uint32_t n) const
    {
#if defined(__SIZEOF_INT128__)
        if (D > 1)
            return std::uint32_t((static_cast<unsigned __int128>(M) * n) >> 64);
#endif
        return n / D;
    }

private:
    std::uint32_t D;
    std::uint64_t M;
};

// The colour of a thumbnail pixel from its three 32-bit sums. The columns cover one of very few
// areas (the integer parts of in / out), so each row needs a divisor for each of those only.
class MultiplyingQuotient {
public:
    MultiplyingQuotient(const AreaWeights& wx, const AreaWeights& wy) : RowAreas(wy.Area)
    {
        AreaOf.resize(wx.Area.size());
        for (std::size_t x = 0; x < wx.Area.size(); ++x) {
            const auto a = std::uint32_t(std::max<std::uint64_t>(wx.Area[x], 1));
            const auto found = std::find(ColumnAreas.begin(), ColumnAreas.end(), a);
            AreaOf[x] = std::size_t(found - ColumnAreas.begin());
            if (found == ColumnAreas.end())
                ColumnAreas.push_back(a);
        }
        Divisors.resize(ColumnAreas.size());
        Halves.resize(ColumnAreas.size());
    }
    void StartRow(int y)
    {
        const auto rowArea = std::uint32_t(std::max<std::uint64_t>(RowAreas[std::size_t(y)], 1));
        for (std::size_t i = 0; i < ColumnAreas.size(); ++i) {
            Divisors[i] = Divisor32(ColumnAreas[i] * rowArea);
            Halves[i] = ColumnAreas[i] * rowArea / 2;
        }
    }
    QRgb operator()(int x, std::uint32_t r, std::uint32_t g, std::uint32_t b) const
    {
        const std::size_t i = AreaOf[std::size_t(x)];
        const Divisor32& d = Divisors[i];
        const std::uint32_t half = Halves[i];
        return qRgb(int(d.Divide(r + half)), int(d.Divide(g + half)), int(d.Divide(b + half)));
    }

private:
    const std::vector<std::uint64_t>& RowAreas;
    std::vector<std::uint32_t> ColumnAreas;
    std::vector<std::size_t> AreaOf;
    std::vector<Divisor32> Divisors;
    std::vector<std::uint32_t> Halves;
};

// The same from 64-bit sums, by plain division.
struct DividingQuotient {
    const AreaWeights& Wx;
    const AreaWeights& Wy;
    std::uint64_t RowArea = 1;
    void StartRow(int y) { RowArea = Wy.Area[std::size_t(y)]; }
    QRgb operator()(int x, std::uint64_t r, std::uint64_t g, std::uint64_t b) const
    {
        const std::uint64_t area = std::max<std::uint64_t>(Wx.Area[std::size_t(x)] * RowArea, 1);
        return qRgb(int((r + area / 2) / area), int((g + area / 2) / area), int((b + area / 2) / area));
    }
};

// Rows first (each thumbnail row is the weighted sum of the two or three picture rows it covers,
// taken over whole rows of bytes), then across the summed row. Sum is wide enough for a thumbnail
// pixel's whole weighted sum; Quotient turns the three sums of a pixel into its colour, each
// divided, rounded, by the area the pixel covers.
// Taps > 0: every thumbnail column takes exactly that many source columns, the missing ones with
// weight 0 (so the loop across a row has a fixed length); 0: each its own number.
template <typename Sum, int Taps, typename Quotient>
void AreaAverage(int width, int rows, bool bottomUp, const std::uint8_t* bits, std::size_t stride, const AreaWeights& wx,
                 const AreaWeights& wy, QImage& thumbnail, Quotient& quotient)
{
    const int outW = thumbnail.width(), outH = thumbnail.height();
    const std::size_t rowBytes = std::size_t(width) * 3;
    // Zeros past the row for the padded taps of the last columns to read.
    std::vector<Sum> rowSum(rowBytes + 3 * std::size_t(Taps));
    std::vector<std::uint32_t> padded;
    if (Taps > 0) {
        padded.assign(std::size_t(outW) * Taps, 0);
        for (int x = 0; x < outW; ++x)
            std::copy_n(wx.Weights.begin() + wx.Start[x], wx.Count[x], padded.begin() + std::ptrdiff_t(x) * Taps);
    }
    auto sourceRow = [&](int row) { return bits + std::size_t(bottomUp ? rows - 1 - row : row) * stride; };
    for (int y = 0; y < outH; ++y) {
        // A weight is at most 256 (one whole source pixel), so weight times byte fits 16 bits.
        const std::uint32_t* rowWeight = wy.Weights.data() + wy.Start[y];
        {
            const std::uint8_t* src = sourceRow(wy.First[y]);
            const std::uint16_t weight = std::uint16_t(rowWeight[0]);
            for (std::size_t i = 0; i < rowBytes; ++i)
                rowSum[i] = Sum(std::uint16_t(weight * src[i]));
        }
        for (int k = 1; k < wy.Count[y]; ++k) {
            const std::uint8_t* src = sourceRow(wy.First[y] + k);
            const std::uint16_t weight = std::uint16_t(rowWeight[k]);
            for (std::size_t i = 0; i < rowBytes; ++i)
                rowSum[i] += Sum(std::uint16_t(weight * src[i]));
        }
        quotient.StartRow(y);
        auto* line = reinterpret_cast<QRgb*>(thumbnail.scanLine(y));
        for (int x = 0; x < outW; ++x) {
            Sum b = 0, g = 0, r = 0;
            const Sum* p = rowSum.data() + std::size_t(wx.First[x]) * 3;
            const std::uint32_t* weight = Taps > 0 ? padded.data() + std::ptrdiff_t(x) * Taps : wx.Weights.data() + wx.Start[x];
            for (int k = 0, count = Taps > 0 ? Taps : wx.Count[x]; k < count; ++k, p += 3) {
                b += p[0] * weight[k];
                g += p[1] * weight[k];
                r += p[2] * weight[k];
            }
            // Divided by the area covered, so every thumbnail pixel is a true average.
            line[x] = quotient(x, r, g, b);
        }
    }
}

} // namespace

QImage MakeThumbnailFromDib(int width, int height, const std::uint8_t* bits, std::size_t bitsSize)
{
    const bool bottomUp = height > 0;
    const int rows = height < 0 ? -height : height;
    if (width <= 0 || rows <= 0 || !bits)
        return QImage();
    const std::size_t stride = (std::size_t(width) * 3 + 3) / 4 * 4;
    if (bitsSize < stride * std::size_t(rows))
        return QImage();
    const int outW = kThumbnailWidth, outH = kThumbnailHeight;
    const AreaWeights wx = MakeAreaWeights(width, outW);
    const AreaWeights wy = MakeAreaWeights(rows, outH);
    QImage thumbnail(outW, outH, QImage::Format_RGB32);
    if (thumbnail.isNull())
        return thumbnail;
    // 32-bit sums whenever a rounded sum cannot overflow them (a snapshot's 160 x 120, any
    // picture of modest size): the compiler vectorises them, and they divide by multiplication.
    if (256 * wx.MaxArea * wy.MaxArea <= std::numeric_limits<std::uint32_t>::max()) {
        MultiplyingQuotient quotient(wx, wy);
        if (wx.MaxCount <= 3)
            AreaAverage<std::uint32_t, 3>(width, rows, bottomUp, bits, stride, wx, wy, thumbnail, quotient);
        else
            AreaAverage<std::uint32_t, 0>(width, rows, bottomUp, bits, stride, wx, wy, thumbnail, quotient);
    } else {
        DividingQuotient quotient{wx, wy};
        AreaAverage<std::uint64_t, 0>(width, rows, bottomUp, bits, stride, wx, wy, thumbnail, quotient);
    }
    return thumbnail;
}

void DrawStretched(const Picture& picture, GdiCanvas& dc, int x, int y, int width, int height)
{
    dc.StretchImage(GdiRect{x, y, x + width, y + height}, picture.Bitmap());
}

} // namespace orvalen
