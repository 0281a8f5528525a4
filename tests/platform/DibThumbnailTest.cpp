// Bitmap thumbnails against a plain area average: every thumbnail pixel is the mean of the source
// area it covers (coverage in 1/256ths of a pixel), rounded half up. The fast path sums rows first,
// in 32 bits when the sums allow it, and divides by multiplying; these sizes take each of its ways.
#include "platform/Picture.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cstdint>
#include <random>
#include <vector>

using namespace orvalen;

namespace {

// Source pixels s of axis `in` covered by destination pixel i of `out`, with their coverage.
std::vector<std::pair<int, std::int64_t>> Coverage(int i, int in, int out)
{
    const std::int64_t begin = std::int64_t(i) * in * 256 / out;
    const std::int64_t end = std::int64_t(i + 1) * in * 256 / out;
    std::vector<std::pair<int, std::int64_t>> cover;
    for (int s = int(begin / 256); s < in && std::int64_t(s) * 256 < end; ++s)
        cover.emplace_back(s, std::min(end, std::int64_t(s + 1) * 256) - std::max(begin, std::int64_t(s) * 256));
    return cover;
}

QImage PlainAverage(int width, int height, const std::vector<std::uint8_t>& bits)
{
    const int rows = std::abs(height);
    const std::size_t stride = (std::size_t(width) * 3 + 3) / 4 * 4;
    std::vector<std::vector<std::pair<int, std::int64_t>>> across, down;
    for (int x = 0; x < kThumbnailWidth; ++x)
        across.push_back(Coverage(x, width, kThumbnailWidth));
    for (int y = 0; y < kThumbnailHeight; ++y)
        down.push_back(Coverage(y, rows, kThumbnailHeight));
    QImage out(kThumbnailWidth, kThumbnailHeight, QImage::Format_RGB32);
    for (int y = 0; y < kThumbnailHeight; ++y) {
        for (int x = 0; x < kThumbnailWidth; ++x) {
            std::uint64_t sum[3] = {}, area = 0;
            for (const auto& [row, wy] : down[std::size_t(y)]) {
                const std::size_t stored = std::size_t(height > 0 ? rows - 1 - row : row); // bottom-up or not
                for (const auto& [column, wx] : across[std::size_t(x)]) {
                    for (int c = 0; c < 3; ++c)
                        sum[c] += bits[stored * stride + std::size_t(column) * 3 + c] * std::uint64_t(wx * wy);
                    area += std::uint64_t(wx * wy);
                }
            }
            auto mean = [&](int c) { return int((sum[c] + area / 2) / area); };
            out.setPixel(x, y, qRgb(mean(2), mean(1), mean(0)));
        }
    }
    return out;
}

TEST(DibThumbnail, EqualsThePlainAreaAverageAtEverySize)
{
    struct Size {
        int Width, Height; // a negative height: rows stored top first
    };
    const Size sizes[] = {
        {160, 120},   // a snapshot
        {160, -120},  // the same rows stored top first
        {161, 121},   // padded rows, columns of two and three source pixels
        {106, 80},    // one to one
        {2, 1},       // enlarged: one source pixel feeds many
        {333, 77},    // shrunk across, enlarged down
        {1000, 9},    // many source columns per thumbnail column
        {2000, 1500}, // sums past 32 bits
    };
    std::mt19937 random(99);
    for (const Size& size : sizes) {
        SCOPED_TRACE(std::to_string(size.Width) + " x " + std::to_string(size.Height));
        const std::size_t stride = (std::size_t(size.Width) * 3 + 3) / 4 * 4;
        std::vector<std::uint8_t> bits(stride * std::size_t(std::abs(size.Height)));
        for (std::uint8_t& b : bits)
            b = std::uint8_t(random() % 4 == 0 ? 255 : random()); // plenty of full-scale bytes
        const QImage fast = MakeThumbnailFromDib(size.Width, size.Height, bits.data(), bits.size());
        const QImage plain = PlainAverage(size.Width, size.Height, bits);
        ASSERT_EQ(fast.size(), plain.size());
        int differing = 0;
        for (int y = 0; y < plain.height(); ++y)
            for (int x = 0; x < plain.width(); ++x)
                differing += fast.pixel(x, y) != plain.pixel(x, y);
        EXPECT_EQ(differing, 0);
    }
}

} // namespace
