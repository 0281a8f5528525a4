#pragma once
// DibImage: a 24-bit device-independent bitmap (bottom-up rows of blue, green, red, each row
// padded to a multiple of 4 bytes). A snapshot renders into one (CreateFromRgb), and BMP files
// load into one (LoadBmpFile).
//
// Loading decodes the file here, in plain C++, into the same 24-bit form, whatever the file's
// depth: 1, 2, 4 and 8 bits with a colour table (also RLE4/RLE8), 16 and 32 bits (plain or with
// bit-field masks) and 24 bits; Windows headers of 40 to 124 bytes, the old 12-byte header and
// the variable 16..64-byte one. Alpha is dropped. Embedded JPEG/PNG, Huffman and RLE24 are not
// supported. Every read is bounded by the bytes of the file, and a file that promises more pixels
// than kMaxPixels (or, for RLE, far more than its stream could paint) is refused, so a short or
// lying file never reads or allocates out of bounds.
// Pixels an RLE stream leaves unpainted (cut streams, delta jumps) take colour-table entry 0.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace orvalen {

struct BitmapFileHeader {
    std::uint16_t bfType = 0;
    std::uint32_t bfSize = 0;
    std::uint16_t bfReserved1 = 0;
    std::uint16_t bfReserved2 = 0;
    std::uint32_t bfOffBits = 0;
};

struct BitmapInfoHeader {
    std::uint32_t biSize = 40;
    std::int32_t biWidth = 0;
    std::int32_t biHeight = 0; // positive: first row stored is the bottom row shown
    std::uint16_t biPlanes = 1;
    std::uint16_t biBitCount = 24;
    std::uint32_t biCompression = 0; // BI_RGB
    std::uint32_t biSizeImage = 0;
    std::int32_t biXPelsPerMeter = 0;
    std::int32_t biYPelsPerMeter = 0;
    std::uint32_t biClrUsed = 0;
    std::uint32_t biClrImportant = 0;
};

class DibImage {
public:
    static constexpr std::uint64_t kMaxPixels = 64ull * 1024 * 1024;
    static constexpr std::uint64_t kMaxFileSize = 512ull * 1024 * 1024;

    DibImage() = default;
    explicit DibImage(const std::filesystem::path& path) { LoadBmpFile(path); }
    ~DibImage() { Clear(); }
    DibImage(const DibImage&) = default;
    DibImage& operator=(const DibImage&) = default;
    DibImage(DibImage&&) = default;
    DibImage& operator=(DibImage&&) = default;

    // An image is held.
    bool IsValid() const { return HasImage; }
    void Clear();

    // A width x height 24-bit bitmap from packed rows of 3 * width bytes (blue, green, red; the
    // first row becomes the bottom row shown); rgb may be null, which leaves every pixel 0.
    // A size below 1 or above kMaxPixels leaves the image empty.
    void CreateFromRgb(int width, int height, const std::uint8_t* rgb);

    // Reads a .bmp file; on any failure the image is left empty. Returns IsValid().
    bool LoadBmpFile(const std::filesystem::path& path);
    // The same from a whole file held in memory.
    bool LoadBmpMemory(const std::uint8_t* bytes, std::size_t size);

    // The image as a .bmp file: the 14-byte file header (bfOffBits 54, no colour table), the
    // 40-byte info header and the bits. Empty when there is no image.
    std::vector<std::uint8_t> ToBmpBytes() const;

    // Null when empty. Always a 24-bit BI_RGB header describing Bits().
    const BitmapInfoHeader* InfoHeader() const { return HasImage ? &Info : nullptr; }
    const std::vector<std::uint8_t>& Bits() const { return PixelBits; }
    // The pixel rows for filling in place (null when empty).
    std::uint8_t* MutableBits() { return HasImage ? PixelBits.data() : nullptr; }
    int Width() const { return HasImage ? Info.biWidth : 0; }
    int Height() const { return HasImage ? Info.biHeight : 0; }
    // Bytes per row of Bits() (3 * width rounded up to a multiple of 4).
    int Stride() const { return HasImage ? static_cast<int>(RowBytes(Info.biWidth)) : 0; }
    // For a loaded file: copies of its file header and its colour table as stored.
    const BitmapFileHeader& FileHeader() const { return File; }
    const std::vector<std::uint8_t>& ColourTable() const { return FileColourTable; }
    // Blue, green, red of the pixel at column x of row y counted from the top (tests, tools).
    bool PixelAt(int x, int y, std::uint8_t& blue, std::uint8_t& green, std::uint8_t& red) const;

    static std::size_t RowBytes(int width) { return (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4; }

private:
    bool HasImage = false;
    BitmapInfoHeader Info;
    BitmapFileHeader File;
    std::vector<std::uint8_t> PixelBits;
    std::vector<std::uint8_t> FileColourTable;
};

} // namespace orvalen
