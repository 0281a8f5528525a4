#pragma once
// Picture: the one way photographs and logos (JPEG, BMP, anything Qt's image plugins decode) are
// turned into something the program can draw, plus the size conversions and the three ways an
// image is put onto a target: stretched into a rectangle, fitted inside a box keeping its aspect
// ratio, or shrunk into a 106 x 80 list thumbnail.
//
// Rules that hold for every function here:
// - A file is read whole with a single read of its full length into memory and decoded from
//   there; no file handle outlives the call, whichever way it ends. Only regular files of at most
//   kMaxPictureFileBytes are read: a FIFO or a device never blocks, a huge file is refused from
//   its length.
// - Nothing here shows a message: every failure is a null result or false; the callers decide.
// - No format check is made before decoding: whatever the image plugins accept is accepted.
// - A photograph's EXIF orientation is applied: pictures come out upright, and every size
//   (pixels, HIMETRIC) is that of the upright picture.
// - Pictures are decoded at the size they are shown where the caller says it (a 48-megapixel
//   photo shown in a 300-pixel frame is never held at camera resolution). A full decode may
//   allocate up to kPictureDecodeLimitMiB, set as the image reader's allocation limit; a JPEG whose
//   decoder would need more (judged from its header: a progressive file keeps every coefficient of
//   the whole picture, whatever the output scale) is refused before decoding.
//
// Sizes: a decoded picture carries its size in HIMETRIC units (0.01 mm), derived from its pixel
// size and the resolution the file states (96 dpi when it states none). PictureSizeInPixels
// converts that back for a target resolution, so a picture drawn on a 300 dpi page keeps its
// physical size.
//
// Thermal snapshots are not pictures: they render into a DibImage (snapshot/), which callers turn
// into a QImage (DibToQImage in snapshot/draw) before MakeThumbnail.
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

class QPaintDevice;

namespace orvalen {

class GdiCanvas;

constexpr int kThumbnailWidth = 106;
constexpr int kThumbnailHeight = 80;
constexpr int kHimetricPerInch = 2540;

// A picture file longer than this is refused unread: no photograph or logo comes near it (a
// 48-megapixel photo is about 15 MiB as JPEG, 140 MiB as BMP).
constexpr std::int64_t kMaxPictureFileBytes = std::int64_t(256) << 20;
// The most a single decode may allocate, in MiB. Qt's own default (128 MiB) refuses a 48-megapixel
// photo decoded at full size; this leaves room for about 130 megapixels.
constexpr int kPictureDecodeLimitMiB = 512;

// How a picture will be drawn, so it is decoded no larger than that needs.
enum class PictureFit {
    Stretch, // stretched over the box: each side decoded at most as long as the box's
    Fit,     // fitted inside the box keeping its aspect ratio (FitToBox of its pixel size)
};

// A decoded picture: its pixels and its size in HIMETRIC. Cheap to copy (the pixels are shared).
class Picture {
public:
    Picture() = default;
    Picture(QImage bitmap, int himetricWidth, int himetricHeight)
        : Pixels(std::move(bitmap)), HmWidth(himetricWidth), HmHeight(himetricHeight)
    {
    }

    // The decoded pixels, top row first.
    const QImage& Bitmap() const { return Pixels; }
    int HimetricWidth() const { return HmWidth; }
    int HimetricHeight() const { return HmHeight; }

private:
    QImage Pixels;
    int HmWidth = 0;
    int HmHeight = 0;
};

// Decodes a picture file. Null on any failure: the file is missing, not a regular file, empty or
// unreadable, or its contents cannot be decoded.
// fileWasRead (optional) tells the two failures apart: true once the file's bytes are in memory.
// Holders of a picture use it to replace theirs the way the program always has: a file that
// cannot be read leaves the previous picture in place; one read but not decoded leaves none.
// refusedSize (optional) receives the stored pixel size of a JPEG refused unread because decoding it
// would take more than kPictureDecodeLimitMiB (see JpegFrame); callers name it in their message.
std::optional<Picture> LoadPictureFile(const QString& path, bool* fileWasRead = nullptr, QSize* refusedSize = nullptr);
// The same, with the pixels decoded at the size they are shown in a box of `shownSize` device
// pixels (never enlarged; JPEG decodes at a reduced scale; an empty box decodes at full size).
// The HIMETRIC size stays that of the whole picture, so PictureSizeInPixels and FitToBox give
// what the full decode would.
std::optional<Picture> LoadPictureFile(const QString& path, const QSize& shownSize, PictureFit fit,
                                       bool* fileWasRead = nullptr, QSize* refusedSize = nullptr);

// LoadPictureFile (with a box) and LoadPictureThumbnail on a file's bytes already in memory.
std::optional<Picture> DecodePicture(const QByteArray& bytes, const QSize& shownSize, PictureFit fit,
                                     QSize* refusedSize = nullptr);
bool DecodePictureThumbnail(const QByteArray& bytes, QImage& thumbnail, QSize* refusedSize = nullptr);

// The decoded bitmap of a photograph for thumbnails. Refuses, without opening the file, a path
// whose last three characters are exactly "bmp" (case-sensitive: such files are read as a
// DibImage instead; "x.BMP" is decoded here). Otherwise decodes as LoadPictureFile does and puts
// the pixels into bitmap (which then owns them); false on any failure, bitmap unchanged.
bool LoadPictureBitmap(const QString& path, QImage& bitmap);

// The thumbnail of a photograph the fast way, with the refusals and failures of
// LoadPictureBitmap: a JPEG's embedded EXIF thumbnail when it can stand in for the photo
// (EmbeddedPictureThumbnail); otherwise the decoder is asked for a reduced-scale decode where the
// format allows it (JPEG decodes at 1/2, 1/4 or 1/8 scale, no smaller than the thumbnail), and the
// result is then smoothed down to exactly 106 x 80. Either way the result matches MakeThumbnail of
// the full decode up to the smoothing filter's rounding, at a fraction of the time for large
// photographs. Safe to call from worker threads.
bool LoadPictureThumbnail(const QString& path, QImage& thumbnail, QSize* refusedSize = nullptr);

// The list thumbnail made from a JPEG's embedded EXIF thumbnail alone, so a camera photo's
// millions of pixels need not be decoded for a list. Used only when it can stand in for the photo:
// at least 106 x 80 once turned upright as the photo is, the photo's shape to within a pixel or
// two (some cameras pad a 3:2 photo's thumbnail to 4:3 with black bars), complete and decodable.
// The photo's EXIF orientation is applied, and the result is stretched to 106 x 80 as
// MakeThumbnail does. False (thumbnail unchanged) when there is no such thumbnail;
// LoadPictureThumbnail then decodes the photo itself.
bool EmbeddedPictureThumbnail(const QByteArray& bytes, QImage& thumbnail);

// Size of the picture in device pixels at the given resolution: MulDiv(HIMETRIC, dpi, 2540),
// rounded to the nearest integer. A picture of size zero gives zero.
QSize PictureSizeInPixels(const Picture& picture, int dpiX, int dpiY);
// The same for a paint device (its logical resolution: the screen, a 300 dpi PDF writer, ...).
QSize PictureSizeInPixels(const Picture& picture, const QPaintDevice& device);

// Windows' MulDiv: a * b / c computed in 64 bits and rounded half away from zero; -1 when c is 0.
int MulDiv(int a, int b, int c);

// Shrink-only fit of (width, height) into a box keeping the aspect ratio, with the program's
// single-precision arithmetic: the ratio is rounded to float before the multiplication and the
// product truncated, so (4960, 780) into 2480 x 780 gives (2480, 389). Pictures that fit are
// returned unchanged (never enlarged). The side with the strictly larger overflow is fitted
// first; equal overflows fit the height. Callers centre the result themselves.
QSize FitToBox(int width, int height, int boxWidth, int boxHeight);

// The whole image stretched to 106 x 80 with good-quality smoothing (aspect ratio not kept: a 4:3
// picture fits almost exactly, other shapes are distorted). A null image gives a null result.
// The result is Format_RGB32, so snapshot marks can be drawn onto it.
QImage MakeThumbnail(const QImage& source);

// The same from the pixel rows of a 24-bit device-independent bitmap (blue, green, red; rows
// padded to a multiple of 4 bytes; bottom-up when height > 0, top-down when < 0), averaged over
// each thumbnail pixel's area in one pass, without an intermediate image: the snapshot thumbnails
// of a whole folder are made this way. Null when the size is zero or bitsSize is too small.
QImage MakeThumbnailFromDib(int width, int height, const std::uint8_t* bits, std::size_t bitsSize);

// Draws the whole picture stretched into the rectangle (aspect ratio not kept), upright, with the
// canvas's current stretch mode (nearest pixel unless the caller chose Halftone).
void DrawStretched(const Picture& picture, GdiCanvas& dc, int x, int y, int width, int height);

// Reads a whole regular file (at most kMaxPictureFileBytes) with one read of its full length;
// false for anything else. Only regular files are opened, so a FIFO or a device never blocks the
// user interface.
bool ReadPictureFileBytes(const QString& path, QByteArray& bytes);

} // namespace orvalen
