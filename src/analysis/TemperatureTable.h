#pragma once
// The temperature of every 16-bit smoothed grid value under one conversion (emissivity, reflected
// temperature, the snapshot's raw scale and result unit), worked out through the temperature model
// a block of values at a time on first use and kept. A survey's snapshots mostly share one
// conversion, so one table serves them all: box statistics then cost a lookup per cell instead of
// the model's square roots, and where temperatures rise with the values over a box's span, the
// box's extremes are those of its values and need no lookup at all.
// Tables are shared between threads: blocks are filled under a lock and published once complete.
#include "snapshot/TemperatureModel.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

namespace orvalen {

struct TemperatureConversion {
    double Emissivity = 1.0;
    double ReflectedCelsius = 0.0;
    float RawScale = 10.0f;
    TemperatureScale Scale = TemperatureScale::Celsius;

    bool operator==(const TemperatureConversion& o) const;
};

class TemperatureTable {
public:
    explicit TemperatureTable(const TemperatureConversion& conversion);

    // The table of that conversion, shared with every other caller that asks for it while it is
    // among the recently used ones.
    static std::shared_ptr<const TemperatureTable> For(const TemperatureConversion& conversion);

    const TemperatureConversion& Conversion() const { return Key; }

    // What RawTemperature gives for raw under this conversion, as a float.
    float Of(std::int16_t raw) const
    {
        const std::size_t i = Index(raw);
        if (!Filled[i >> kBlockBits].load(std::memory_order_acquire))
            Fill(i >> kBlockBits);
        return static_cast<float>(Values[i]);
    }

    // Whether temperatures are finite and rise strictly from low to high (low <= high): then of
    // any values within that span, the lowest has the lowest temperature and the highest the
    // highest, and no other value shares either. Works out every value of the span first, so
    // ByValue may be read anywhere within it afterwards.
    bool RisesThrough(std::int16_t low, std::int16_t high) const;
    // The temperatures as doubles (each exactly its float), indexed by the value itself
    // (ByValue()[raw]); only values RisesThrough or Of has covered are worked out.
    const double* ByValue() const { return Values.get() + kOffset; }

private:
    // The shared list of recently used tables behind For.
    static std::shared_ptr<const TemperatureTable> Shared(const TemperatureConversion& conversion);

    static constexpr int kBlockBits = 8;
    static constexpr std::size_t kBlock = std::size_t(1) << kBlockBits;
    static constexpr std::size_t kValues = 65536;
    static constexpr std::size_t kOffset = 32768;
    static std::size_t Index(std::int16_t raw) { return static_cast<std::size_t>(raw + static_cast<int>(kOffset)); }
    void Fill(std::size_t block) const;
    // The temperature of the value at table index i, rounded as the table keeps it.
    double Model(std::size_t i) const;

    TemperatureConversion Key;
    // Written only under FillLock, before the block's flag is raised.
    std::unique_ptr<double[]> Values;
    // Per index i: how many steps up to i within its block (including i's own step from i - 1)
    // are not a strict rise between finite temperatures.
    std::unique_ptr<std::uint16_t[]> FlatSteps;
    mutable std::array<std::atomic<bool>, kValues / kBlock> Filled{};
    mutable std::mutex FillLock;
};

} // namespace orvalen
