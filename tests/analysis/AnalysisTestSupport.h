#pragma once
// Snapshots for the measurement tests, made in memory from display-coordinate samples.
#include "core/KsnWriter.h"
#include "snapshot/Ksn.h"
#include "snapshot/Readouts.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace orvalen::test {

// A decoded snapshot whose picture shows raw(x, y) at display column x, row y (before the 2 x 2
// smoothing the readouts use), read in the given unit.
inline std::unique_ptr<cKSN> MakeSnapshot(std::function<std::int16_t(int, int)> raw, int unit = 0,
                                          std::uint8_t emissivity = 100, std::int16_t reflected = 2000)
{
    KsnWriter w;
    w.Emissivity = emissivity;
    w.ReflectedTemperature = reflected;
    w.SetDisplaySamples(std::move(raw));
    w.AddCursorAtDisplay(10, 20);
    w.AddCursorAtDisplay(100, 90);
    w.AddCursorAtDisplay(159, 119);
    const std::vector<std::uint8_t> bytes = w.Bytes();
    auto ksn = std::make_unique<cKSN>();
    EXPECT_TRUE(ksn->LoadFromMemory(bytes.data(), bytes.size()));
    EXPECT_TRUE(ksn->DecodeImage(cKSN::kWidth, cKSN::kHeight));
    ApplyUnitRule(*ksn, unit);
    return ksn;
}

} // namespace orvalen::test
