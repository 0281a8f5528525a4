// The temperature model: signal curves, emissivity and reflected-temperature correction, units,
// cursor readouts.
#include "core/KsnWriter.h"
#include "snapshot/Ksn.h"
#include "snapshot/TemperatureModel.h"

#include <gtest/gtest.h>

#include <cmath>

using orvalen::cKSN;
using orvalen::test::KsnWriter;

namespace {

// A decoded snapshot whose every pixel holds `raw`.
void MakeUniform(cKSN& ksn, std::int16_t raw, KsnWriter w = KsnWriter())
{
    w.SetStreamSamples([raw](int) { return raw; });
    const auto bytes = w.Bytes();
    ASSERT_TRUE(ksn.LoadFromMemory(bytes.data(), bytes.size()));
    ASSERT_TRUE(ksn.DecodeImage(160, 120));
}

TEST(TemperatureCurves, ForwardPiecesAndTheirInverse)
{
    // t <= 280 uses the lower piece (280 itself included), above it the upper one.
    EXPECT_NEAR(orvalen::TemperatureToSignal(273.15), 74.2233, 1e-9);
    EXPECT_NEAR(orvalen::TemperatureToSignal(553.15), 1249.51392, 1e-4);
    EXPECT_NEAR(orvalen::TemperatureToSignal(553.15 + 1e-9), 1204.155, 0.001);
    // Round trips away from the gap between the pieces.
    for (double c : {-40.0, 0.0, 25.0, 150.0, 279.0, 300.0, 600.0})
        EXPECT_NEAR(orvalen::SignalToTemperature(orvalen::TemperatureToSignal(c + 273.15)) - 273.15, c, 0.01) << c;
    EXPECT_TRUE(std::isnan(orvalen::SignalToTemperature(15.0)));
}

struct ReferenceRow {
    int Raw;
    double E;
    int Reflected;
    char Unit; // 'C', 'F', 'K'
    double Expected;
    double Tolerance = 0.00005; // the values are given rounded to 0.0001
};

TEST(Temperature, ReferenceValues)
{
    const ReferenceRow rows[] = {
        {2500, 1.00, 2000, 'C', 25.0000},   {2500, 1.00, -4000, 'C', 25.0000}, {2500, 0.95, 2000, 'C', 25.2564},
        {2500, 0.95, 2000, 'F', 77.4615},   {2500, 0.95, 2000, 'K', 298.4064}, {3000, 0.50, 2000, 'C', 39.1494},
        {10000, 0.95, 2000, 'C', 103.2346}, {-2000, 0.95, 2000, 'C', -22.9037}, {30000, 0.90, 2500, 'C', 318.3156},
        // Emissivity 1: the reflected temperature has no influence.
        {2500, 1.00, 0, 'F', 77.0000, 1e-4}, {2500, 1.00, 0, 'K', 298.1500, 1e-4},
        // The gap between the two pieces: 285 degrees comes back lower; 300 survives.
        {28500, 1.00, 0, 'C', 278.75, 0.005}, {30000, 1.00, 0, 'C', 300.004, 0.0005},
    };
    cKSN ksn; // new-layout codes, RawScale set below
    ksn.RawScale = 100.0f;
    for (const ReferenceRow& r : rows) {
        ksn.ReflectedTemperature = static_cast<std::int16_t>(r.Reflected);
        ksn.UnitCode = r.Unit == 'C' ? ksn.CelsiusCode : r.Unit == 'F' ? ksn.FahrenheitCode : ksn.KelvinCode;
        EXPECT_NEAR(ksn.RawToTemperature(r.Raw, r.E), r.Expected, r.Tolerance) << r.Raw << " " << r.E << " " << r.Unit;
    }
}

TEST(Temperature, RawScaleTenMatchesTenTimesTheRaw)
{
    cKSN ksn;
    ksn.ReflectedTemperature = 2000;
    ksn.RawScale = 10.0f;
    const double a = ksn.RawToTemperature(250, 0.95);
    ksn.RawScale = 100.0f;
    EXPECT_DOUBLE_EQ(a, ksn.RawToTemperature(2500, 0.95));
}

TEST(Temperature, ZeroEmissivityAndUnknownUnitGiveZero)
{
    cKSN ksn;
    ksn.RawScale = 100.0f;
    EXPECT_EQ(ksn.RawToTemperature(2500, 0.0), 0.0);
    EXPECT_EQ(ksn.RawToTemperature(2500, -0.5), 0.0);
    ksn.UnitCode = 7;
    EXPECT_EQ(ksn.RawToTemperature(2500, 1.0), 0.0);
}

TEST(Temperature, VeryLowEmissivityBelowTheCurveIsNotANumber)
{
    cKSN ksn;
    ksn.RawScale = 100.0f;
    ksn.ReflectedTemperature = 10000; // 100 degrees around, object at 0
    EXPECT_TRUE(std::isnan(ksn.RawToTemperature(0, 0.05)));
}

TEST(Temperature, UnitCodeMeansWhatTheLayoutSays)
{
    // Code 1 is Celsius in an old-layout file and Fahrenheit in a new one.
    for (auto [minor, expected] : {std::pair{2, 25.0}, {3, 77.0}}) {
        KsnWriter w;
        w.VersionMinor = static_cast<std::uint8_t>(minor);
        w.UnitCode = 1;
        w.Emissivity = 100;
        cKSN ksn;
        MakeUniform(ksn, 2500, w);
        EXPECT_NEAR(ksn.GetTemperatureAt(80, 60), expected, 1e-4) << minor;
    }
}

TEST(Temperature, CursorReadouts)
{
    KsnWriter w;
    w.Emissivity = 100;
    w.SetGridSamples([](int x, int y) { return static_cast<std::int16_t>(2000 + x * 10 + y); });
    w.Cursors = {{159 - 50, 119 - 40}, {0, 0}, {160, 5}, {5, 120}};
    cKSN ksn;
    const auto bytes = w.Bytes();
    ASSERT_TRUE(ksn.LoadFromMemory(bytes.data(), bytes.size()));
    ASSERT_TRUE(ksn.DecodeImage(160, 120));
    // Cursor 0 reads the smoothed grid at column 50, row 40, rounded to single precision.
    EXPECT_EQ(ksn.GetCursorTemperature(0), static_cast<float>(ksn.GetTemperatureAt(50, 40)));
    EXPECT_NEAR(ksn.GetCursorTemperature(0), (2000 + 505 + 40.5) / 100.0, 0.01);
    EXPECT_EQ(ksn.GetCursorTemperature(1), static_cast<float>(ksn.GetTemperatureAt(159, 119)));
    // Camera coordinates past the grid read exactly 0.
    EXPECT_EQ(ksn.GetCursorTemperature(2), 0.0f);
    EXPECT_EQ(ksn.GetCursorTemperature(3), 0.0f);
    EXPECT_EQ(ksn.GetCursorDifference(0, 0), 0.0f);
    EXPECT_EQ(ksn.GetCursorDifference(0, 1), ksn.GetCursorTemperature(0) - ksn.GetCursorTemperature(1));
    // Indexes outside the table do not read out of bounds.
    EXPECT_EQ(ksn.GetCursorTemperature(-1), 0.0f);
    EXPECT_EQ(ksn.GetCursorTemperature(10), 0.0f);
    EXPECT_EQ(ksn.GetTemperatureAt(160, 0), 0.0);
    EXPECT_EQ(ksn.GetTemperatureAt(-1, 0), 0.0);
}

TEST(Temperature, ZeroEmissivitySnapshotReadsZeroEverywhere)
{
    KsnWriter w;
    w.Emissivity = 0;
    w.Cursors = {{10, 10}};
    cKSN ksn;
    MakeUniform(ksn, 2500, w);
    EXPECT_EQ(ksn.GetCursorTemperature(0), 0.0f);
}

} // namespace
