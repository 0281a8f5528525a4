/*
 * Holds a 24-bit bottom-up blue-green-red bitmap and converts it to and from the BMP format.
 * LoadBmpMemory reads the file header, an info header of any size it accepts, any bit-field masks
 * and the colour table. It then checks that the pixel data can hold the size the header claims,
 * before allocating anything. Next it decodes RLE streams into an index grid, or unpacks plain
 * rows directly into padded output rows. Only once all of that succeeds are the result and a
 * rebuilt 24-bit header stored. Every loader and CreateFromRgb call Clear first, so any early
 * return leaves the image empty.
 */
#include "snapshot/DibImage.h"

#include "platform/RegularFile.h"

#include <algorithm>
#include <cstring>

namespace orvalen {

namespace {

// The biCompression codes that are decoded; 4 and 5 (JPEG and PNG) fall through to the default
// refusal.
constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiRle8 = 1;
constexpr std::uint32_t kBiRle4 = 2;
constexpr std::uint32_t kBiBitfields = 3;
constexpr std::uint32_t kBiAlphaBitfields = 6;

// Little-endian reads; each caller first checks that the bytes lie inside the buffer.
std::uint16_t U16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t U32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// One colour channel described by a bit mask, widened to 8 bits.
struct Channel {
    std::uint32_t Mask = 0;
    int Shift = 0;
    int Bits = 0;

    // Shift is the position of the lowest set bit, and Bits counts the set bits from there up. For
    // example, 0x03E0 gives Shift 5 and Bits 5. A zero mask has to return early, because the shift
    // loop would never end.
    explicit Channel(std::uint32_t mask = 0) : Mask(mask)
    {
        if (mask == 0)
            return;
        while (((mask >> Shift) & 1u) == 0)
            ++Shift;
        std::uint32_t m = mask >> Shift;
        while (m != 0) {
            Bits += static_cast<int>(m & 1u);
            m >>= 1;
        }
    }

    // With 8 or more bits, the top 8 are kept. Fewer bits are scaled to 0..255 with rounding: a
    // 5-bit 31 gives (7905 + 15) / 31 = 255, and 16 gives 132. Clamping to max matters for masks
    // with gaps, such as 0x5 (Bits 2, max 3), where v can reach 5.
    std::uint8_t Get(std::uint32_t pixel) const
    {
        if (Bits == 0)
            return 0;
        const std::uint32_t v = (pixel & Mask) >> Shift;
        if (Bits >= 8)
            return static_cast<std::uint8_t>(v >> (Bits - 8));
        const std::uint32_t max = (1u << Bits) - 1;
        return static_cast<std::uint8_t>((std::min(v, max) * 255 + max / 2) / max);
    }
};

// Field order matches the blue, green, red order of a stored colour-table entry.
struct Rgb3 {
    std::uint8_t B = 0, G = 0, R = 0;
};

} // namespace

void DibImage::Clear()
{
    HasImage = false;
    Info = BitmapInfoHeader();
    File = BitmapFileHeader();
    // Swapping with an empty vector also releases the capacity, which clear() would keep.
    std::vector<std::uint8_t>().swap(PixelBits);
    std::vector<std::uint8_t>().swap(FileColourTable);
}

void DibImage::CreateFromRgb(int width, int height, const std::uint8_t* rgb)
{
    Clear();
    // The product is taken in 64 bits so that it cannot overflow int. For example, 10000 x 10000
    // is 100,000,000, which is above kMaxPixels (67,108,864) and is refused.
    if (width < 1 || height < 1 || static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) > kMaxPixels)
        return;
    // The source rows are packed and the stored rows are padded: width 5 gives 15 source bytes per
    // row and a stride of 16. The padding byte stays 0 from assign.
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
    const std::size_t stride = RowBytes(width);
    Info = BitmapInfoHeader();
    Info.biWidth = width;
    Info.biHeight = height;
    Info.biSizeImage = static_cast<std::uint32_t>(stride * static_cast<std::size_t>(height));
    PixelBits.assign(stride * static_cast<std::size_t>(height), 0);
    if (rgb != nullptr) {
        for (int y = 0; y < height; ++y)
            std::memcpy(PixelBits.data() + stride * static_cast<std::size_t>(y), rgb + rowBytes * static_cast<std::size_t>(y), rowBytes);
    }
    HasImage = true;
}

bool DibImage::PixelAt(int x, int y, std::uint8_t& blue, std::uint8_t& green, std::uint8_t& red) const
{
    if (!HasImage || x < 0 || y < 0 || x >= Info.biWidth || y >= Info.biHeight)
        return false;
    // Stored rows run bottom-up, so row y counted from the top is stored row height - 1 - y.
    const std::size_t row = static_cast<std::size_t>(Info.biHeight - 1 - y);
    const std::uint8_t* p = PixelBits.data() + row * RowBytes(Info.biWidth) + static_cast<std::size_t>(x) * 3;
    blue = p[0];
    green = p[1];
    red = p[2];
    return true;
}

std::vector<std::uint8_t> DibImage::ToBmpBytes() const
{
    std::vector<std::uint8_t> out;
    if (!HasImage)
        return out;
    auto put16 = [&out](std::uint32_t v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto put32 = [&out](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    // 54 is the 14-byte file header plus the 40-byte info header. 0x4D42 written little-endian
    // gives the bytes 'B', 'M'.
    out.reserve(54 + PixelBits.size());
    put16(0x4D42);
    put32(static_cast<std::uint32_t>(54 + PixelBits.size()));
    put16(0);
    put16(0);
    put32(54);
    // Info always holds the defaults plus the size fields, so this writes biSize 40, 24 bits and
    // BI_RGB.
    put32(Info.biSize);
    put32(static_cast<std::uint32_t>(Info.biWidth));
    put32(static_cast<std::uint32_t>(Info.biHeight));
    put16(Info.biPlanes);
    put16(Info.biBitCount);
    put32(Info.biCompression);
    put32(Info.biSizeImage);
    put32(static_cast<std::uint32_t>(Info.biXPelsPerMeter));
    put32(static_cast<std::uint32_t>(Info.biYPelsPerMeter));
    put32(Info.biClrUsed);
    put32(Info.biClrImportant);
    out.insert(out.end(), PixelBits.begin(), PixelBits.end());
    return out;
}

bool DibImage::LoadBmpFile(const std::filesystem::path& path)
{
    Clear();
    if (path.empty())
        return false;
    std::vector<std::uint8_t> bytes;
    // kMaxFileSize is passed to ReadRegularFile as its limit; any failure it reports leaves the
    // image empty.
    if (!ReadRegularFile(path, bytes, kMaxFileSize).Ok())
        return false;
    return LoadBmpMemory(bytes.data(), bytes.size());
}

bool DibImage::LoadBmpMemory(const std::uint8_t* d, std::size_t n)
{
    Clear();
    // 26 bytes is the file header plus the smallest (12-byte) info header, so the size field read
    // at offset 14 is in bounds.
    if (d == nullptr || n < 14 + 12 || d[0] != 'B' || d[1] != 'M')
        return false;

    BitmapFileHeader fh;
    fh.bfType = U16(d);
    fh.bfSize = U32(d + 2);
    fh.bfReserved1 = U16(d + 6);
    fh.bfReserved2 = U16(d + 8);
    fh.bfOffBits = U32(d + 10);

    // The info header. bfSize is often wrong in the wild and is not needed: the real length is n.
    const std::uint32_t hs = U32(d + 14);
    // The size must be 12, or 16 or more, and the header must fit in the file. Every field read
    // below sits inside hs bytes: compression only when hs >= 20, clrUsed when hs >= 36,
    // resolution when hs >= 40 and masks when hs >= 52. Because n >= 26, n - 14 cannot wrap.
    if (hs < 12 || (hs > 12 && hs < 16) || hs > n - 14)
        return false;
    const std::uint8_t* h = d + 14;
    long long width = 0, height = 0;
    std::uint32_t planes = 0, bpp = 0, compression = kBiRgb, clrUsed = 0;
    std::size_t entrySize = 4;
    // The 12-byte header has unsigned 16-bit sizes and 3-byte colour entries. Longer headers have
    // signed 32-bit sizes, where a negative height means the rows are stored top-down.
    if (hs == 12) {
        width = U16(h + 4);
        height = U16(h + 6);
        planes = U16(h + 8);
        bpp = U16(h + 10);
        entrySize = 3;
    } else {
        width = static_cast<std::int32_t>(U32(h + 4));
        height = static_cast<std::int32_t>(U32(h + 8));
        planes = U16(h + 12);
        bpp = U16(h + 14);
        if (hs >= 20)
            compression = U32(h + 16);
        if (hs >= 36)
            clrUsed = U32(h + 32);
    }
    // The variable-size header of the old OS/2 format gives compression codes 3 and 4 other
    // meanings (Huffman, RLE24), which we do not decode.
    const bool os2v2 = hs > 12 && hs <= 64 && hs != 40 && hs != 52 && hs != 56;
    if (os2v2 && (compression == 3 || compression == 4))
        return false;
    if (planes != 1 || width <= 0 || height == 0)
        return false;
    const bool topDown = height < 0;
    // height comes from an int32 held in a long long, so negating even the lowest int32 cannot
    // overflow.
    const long long rows = topDown ? -height : height;
    if (static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(rows) > kMaxPixels)
        return false;

    // Bit-field masks: inside a 52+ byte header, or right after a 40-byte one.
    std::size_t afterHeader = 14 + hs;
    Channel red, green, blue;
    switch (compression) {
    case kBiRgb:
        if (bpp != 1 && bpp != 2 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
            return false;
        // Plain 16-bit pixels are 5-5-5. Plain 32-bit pixels are 8-8-8, and the top byte is
        // ignored.
        if (bpp == 16) {
            red = Channel(0x7C00);
            green = Channel(0x03E0);
            blue = Channel(0x001F);
        } else if (bpp == 32) {
            red = Channel(0xFF0000);
            green = Channel(0xFF00);
            blue = Channel(0xFF);
        }
        break;
    case kBiRle8:
        // An RLE stream must be bottom-up, and its depth must match the code.
        if (bpp != 8 || topDown)
            return false;
        break;
    case kBiRle4:
        if (bpp != 4 || topDown)
            return false;
        break;
    case kBiBitfields:
    case kBiAlphaBitfields: {
        if (bpp != 16 && bpp != 32)
            return false;
        const std::uint8_t* m = nullptr;
        // Headers of 52 bytes or more hold the masks at offset 40. Otherwise the masks follow the
        // header: 12 bytes, or 16 with an alpha mask (read past but not used). afterHeader then
        // moves past them, so the colour table starts after the masks.
        if (hs >= 52) {
            m = h + 40;
        } else {
            const std::size_t maskBytes = compression == kBiAlphaBitfields ? 16 : 12;
            if (afterHeader + maskBytes > n)
                return false;
            m = d + afterHeader;
            afterHeader += maskBytes;
        }
        red = Channel(U32(m));
        green = Channel(U32(m + 4));
        blue = Channel(U32(m + 8));
        break;
    }
    default:
        return false; // embedded JPEG/PNG and unknown codes
    }

    const std::size_t offBits = fh.bfOffBits;
    // The pixel data must begin past the header and masks and inside the file, so at least one
    // byte is available.
    if (offBits < afterHeader || offBits >= n)
        return false;

    // Colour table: what lies between the header (and masks) and the pixels, kept as stored.
    std::vector<Rgb3> palette;
    if (bpp <= 8) {
        // A zero clrUsed, or one too large for the depth, means a full table. The count is then
        // cut to what fits before the pixels. For example, 8 bpp with 64 bytes of room reads 16
        // four-byte entries, and entries 16..255 stay black. Because the table always has 1 << bpp
        // entries, any index a plain row yields is in range.
        const std::size_t maxEntries = std::size_t{1} << bpp;
        std::size_t wanted = clrUsed != 0 && clrUsed < maxEntries ? clrUsed : maxEntries;
        const std::size_t room = (offBits - afterHeader) / entrySize;
        wanted = std::min(wanted, room);
        palette.resize(maxEntries); // missing entries and bad indexes draw black
        for (std::size_t i = 0; i < wanted; ++i) {
            const std::uint8_t* p = d + afterHeader + i * entrySize;
            palette[i] = {p[0], p[1], p[2]};
        }
    }
    // The raw bytes between the header (and masks) and the pixels, capped at 4096, which is 256
    // four-byte entries.
    FileColourTable.assign(d + afterHeader, d + std::min(offBits, afterHeader + std::size_t{4096}));

    const std::size_t w = static_cast<std::size_t>(width);
    const std::size_t hgt = static_cast<std::size_t>(rows);
    const std::size_t stride = RowBytes(static_cast<int>(width));
    const std::uint8_t* px = d + offBits;
    const std::size_t avail = n - offBits;
    const bool rle = compression == kBiRle8 || compression == kBiRle4;
    // Source rows are padded to 4 bytes: width 10 at 4 bpp is 40 bits, giving (40 + 31) / 32 * 4 =
    // 8 bytes.
    const std::uint64_t srcStride = (static_cast<std::uint64_t>(w) * bpp + 31) / 32 * 4;
    // Sizes the stream cannot hold are refused before anything is allocated for them. Two bytes
    // of RLE paint at most 255 pixels: a picture far larger than its stream could paint is a lie
    // about its size. Plain rows must all be there; the last may lack its padding.
    if (rle ? static_cast<std::uint64_t>(w) * hgt > 256ull * avail + 65536
            : srcStride * (hgt - 1) + (static_cast<std::uint64_t>(w) * bpp + 7) / 8 > avail)
        return false;
    std::vector<std::uint8_t> out(stride * hgt, 0);
    // Output rows are bottom-up; file row r is output row r for a bottom-up file.
    auto outRow = [&](std::size_t fileRow) { return out.data() + stride * (topDown ? hgt - 1 - fileRow : fileRow); };

    if (rle) {
        // Indexes are decoded first and coloured afterwards; a pixel the stream never reaches
        // keeps index 0.
        std::vector<std::uint8_t> index(w * hgt, 0);
        const bool four = compression == kBiRle4;
        long long x = 0, y = 0;
        std::size_t i = 0;
        // Out-of-image writes are dropped but still move x, so a run or a delta past the right
        // edge paints nothing.
        auto put = [&](std::uint8_t v) {
            if (x < width && y < rows)
                index[static_cast<std::size_t>(y) * w + static_cast<std::size_t>(x)] = v;
            ++x;
        };
        // Decoding stops at the end of the data, at an end-of-bitmap code, or once y passes the
        // last row.
        while (i + 2 <= avail && y < rows) {
            const std::uint8_t count = px[i];
            const std::uint8_t value = px[i + 1];
            i += 2;
            if (count > 0) {
                // RLE4 alternates the high and low nibble: count 5 with value 0xAB paints A, B, A,
                // B, A.
                for (int k = 0; k < count && x < width; ++k)
                    put(four ? static_cast<std::uint8_t>(k % 2 == 0 ? value >> 4 : value & 0x0F) : value);
                continue;
            }
            if (value == 0) { // end of line
                x = 0;
                ++y;
            } else if (value == 1) { // end of bitmap
                break;
            } else if (value == 2) { // delta
                // A delta cut off by the end of the data ends decoding, and the unpainted pixels
                // keep index 0.
                if (i + 2 > avail)
                    break;
                x += px[i];
                y += px[i + 1];
                i += 2;
            } else { // absolute run of `value` pixels, padded to a 16-bit boundary
                // An absolute run takes value bytes for RLE8, or half of value rounded up for
                // RLE4. The skip is then rounded up to even: RLE4 with value 5 reads 3 bytes and
                // skips 4.
                const std::size_t bytes = four ? (value + 1u) / 2u : value;
                if (i + bytes > avail)
                    break;
                for (int k = 0; k < value && x < width; ++k)
                    put(four ? static_cast<std::uint8_t>(k % 2 == 0 ? px[i + k / 2] >> 4 : px[i + k / 2] & 0x0F)
                             : px[i + k]);
                i += (bytes + 1) & ~std::size_t{1};
            }
        }
        for (std::size_t r = 0; r < hgt; ++r) {
            std::uint8_t* o = outRow(r);
            const std::uint8_t* s = index.data() + r * w;
            for (std::size_t c = 0; c < w; ++c, o += 3) {
                const Rgb3& p = palette[s[c] < palette.size() ? s[c] : 0];
                o[0] = p.B;
                o[1] = p.G;
                o[2] = p.R;
            }
        }
    } else {
        for (std::size_t r = 0; r < hgt; ++r) {
            const std::uint8_t* s = px + srcStride * r;
            std::uint8_t* o = outRow(r);
            for (std::size_t c = 0; c < w; ++c, o += 3) {
                switch (bpp) {
                case 1:
                case 2:
                case 4:
                case 8: {
                    // Pixels are packed from the high bits down. At 2 bpp, column 5 is bit 10, so
                    // it is read from byte 1 with shift 8 - 2 - 2 = 4.
                    const std::size_t bit = c * bpp;
                    const unsigned shift = 8 - bpp - static_cast<unsigned>(bit % 8);
                    const std::size_t idx = (s[bit / 8] >> shift) & ((1u << bpp) - 1);
                    const Rgb3& p = palette[idx];
                    o[0] = p.B;
                    o[1] = p.G;
                    o[2] = p.R;
                    break;
                }
                // 24-bit pixels are already stored as blue, green, red and are copied as they are.
                case 24:
                    o[0] = s[c * 3];
                    o[1] = s[c * 3 + 1];
                    o[2] = s[c * 3 + 2];
                    break;
                case 16: {
                    const std::uint32_t v = U16(s + c * 2);
                    o[0] = blue.Get(v);
                    o[1] = green.Get(v);
                    o[2] = red.Get(v);
                    break;
                }
                default: { // 32
                    const std::uint32_t v = U32(s + c * 4);
                    o[0] = blue.Get(v);
                    o[1] = green.Get(v);
                    o[2] = red.Get(v);
                    break;
                }
                }
            }
        }
    }

    // The header is rebuilt as bottom-up 24-bit BI_RGB whatever the file used. Resolution is kept
    // only from headers of 40 bytes or more, where offsets 24..31 exist.
    File = fh;
    Info = BitmapInfoHeader();
    Info.biWidth = static_cast<std::int32_t>(width);
    Info.biHeight = static_cast<std::int32_t>(rows);
    Info.biSizeImage = static_cast<std::uint32_t>(out.size());
    if (hs >= 40) {
        Info.biXPelsPerMeter = static_cast<std::int32_t>(U32(h + 24));
        Info.biYPelsPerMeter = static_cast<std::int32_t>(U32(h + 28));
    }
    // The image is stored only here, so every earlier return leaves the state Clear set.
    PixelBits.swap(out);
    HasImage = true;
    return true;
}

} // namespace orvalen
