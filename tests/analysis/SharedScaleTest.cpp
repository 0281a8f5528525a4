// One scale for all pictures: colours follow temperatures, so equal temperatures have equal colours
// in every picture, whatever each picture's own range or emissivity.
#include "AnalysisTestSupport.h"

#include "analysis/SharedScale.h"

#include <array>
#include <cmath>

using namespace orvalen;
using namespace orvalen::test;

namespace {

// The colour (blue, green, red) of display pixel x, y of a rendered picture.
std::array<std::uint8_t, 3> PixelAt(const std::vector<std::uint8_t>& rgb, int x, int y)
{
    const std::size_t i = 3 * (std::size_t(cKSN::kHeight - 1 - y) * cKSN::kWidth + std::size_t(x));
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

std::vector<std::uint8_t> Render(const cKSN& ksn, const MeasurementParameters& p, const TemperatureRange& range)
{
    std::vector<std::uint8_t> rgb(cKSN::kRgbSize);
    EXPECT_TRUE(RenderOnRange(ksn, p, range, MakePalette(PaletteKind::Ironbow), rgb.data()));
    return rgb;
}

} // namespace

TEST(SharedScale, EqualTemperaturesHaveEqualColoursInTwoPicturesUnderOneScale)
{
    // Picture A spans 20..40 degrees, B 30..90; both have a 35-degree patch at the same place.
    const auto patch = [](int x, int y) { return x >= 60 && x < 80 && y >= 50 && y < 70; };
    const auto a = MakeSnapshot([&](int x, int y) { return std::int16_t(patch(x, y) ? 3500 : 2000 + 20 * (x % 100)); });
    const auto b = MakeSnapshot([&](int x, int y) { return std::int16_t(patch(x, y) ? 3500 : 3000 + 60 * (x % 100)); });
    const std::vector<TemperatureRange> own = {PictureRange(*a, CameraParameters(*a)), PictureRange(*b, CameraParameters(*b))};
    const std::optional<TemperatureRange> shared = SharedRange({SharedScale::Mode::AllPictures, 0, 0}, own);
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared->Low, std::min(own[0].Low, own[1].Low));
    EXPECT_EQ(shared->High, std::max(own[0].High, own[1].High));

    const auto ca = Render(*a, CameraParameters(*a), *shared);
    const auto cb = Render(*b, CameraParameters(*b), *shared);
    EXPECT_EQ(PixelAt(ca, 70, 60), PixelAt(cb, 70, 60));
    // On their own ranges the same temperature has different colours: the test can tell.
    EXPECT_NE(PixelAt(Render(*a, CameraParameters(*a), own[0]), 70, 60), PixelAt(Render(*b, CameraParameters(*b), own[1]), 70, 60));

    // A picture whose camera emissivity is 0.95 and one of 1.00 corrected to 0.95: the same raw
    // values are the same temperatures and get the same colours.
    const auto raw = [](int x, int y) { return std::int16_t(1500 + 17 * x + 11 * y); };
    const auto stored = MakeSnapshot(raw, 0, 95, 2000);
    const auto corrected = MakeSnapshot(raw, 0, 100, 2000);
    InspectionExtras extras;
    extras.Emissivity = 0.95;
    const TemperatureRange fixed{10.0, 60.0};
    EXPECT_EQ(Render(*stored, CameraParameters(*stored), fixed), Render(*corrected, EffectiveParameters(*corrected, extras), fixed));
    EXPECT_NE(Render(*corrected, CameraParameters(*corrected), fixed), Render(*stored, CameraParameters(*stored), fixed));
}

TEST(SharedScale, LevelsFollowTheTemperatureAlongTheScale)
{
    const auto ksn = MakeSnapshot([](int x, int) { return std::int16_t(1000 + 25 * x); }); // 10 .. 49.75 degrees
    const auto rgb = Render(*ksn, CameraParameters(*ksn), {20.0, 40.0});
    const cColourPalette ironbow = MakePalette(PaletteKind::Ironbow);
    for (int x = 0; x < cKSN::kWidth; x += 7) {
        const double t = PixelCelsius(*ksn, ksn->RawAt(x, 60), CameraParameters(*ksn));
        const double scaled = (t - 20.0) * 255.0 / 20.0;
        const int level = scaled >= 255 ? 255 : scaled > 0 ? int(scaled) : 0;
        const std::array<std::uint8_t, 3> want = {ironbow.GetBlue(level), ironbow.GetGreen(level), ironbow.GetRed(level)};
        EXPECT_EQ(PixelAt(rgb, x, 59), want) << x;
    }
    EXPECT_EQ(PixelAt(rgb, 0, 0)[2], ironbow.GetRed(0));     // below the scale
    EXPECT_EQ(PixelAt(rgb, 159, 0)[2], ironbow.GetRed(255)); // above it

    EXPECT_FALSE(SharedRange({SharedScale::Mode::Off, 1, 2}, {{0, 10}}));
    EXPECT_FALSE(SharedRange({SharedScale::Mode::AllPictures, 0, 0}, {}));
    const auto fixed = SharedRange({SharedScale::Mode::Fixed, -5, 70}, {{0, 10}});
    ASSERT_TRUE(fixed);
    EXPECT_EQ(fixed->Low, -5);
    EXPECT_EQ(fixed->High, 70);
}
