#pragma once
// The temperature of every 16-bit smoothed grid value under one conversion (emissivity, reflected
// temperature, the snapshot's raw scale and unit), each worked out through the temperature model on
// first use and kept. A survey's snapshots mostly share one conversion, so one table serves them
// all: box statistics then cost a lookup per cell instead of the model's square roots.
// Lookups may run on several threads at once; two threads filling the same entry store the same
// value.
#include "snapshot/Ksn.h"

#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>

namespace orvalen {

struct TemperatureConversion {
    double Emissivity = 1.0;
    double ReflectedCelsius = 0.0;
    float RawScale = 10.0f;
    std::uint8_t UnitCode = 0;

    bool operator==(const TemperatureConversion& o) const;
};

class TemperatureTable {
public:
    explicit TemperatureTable(const TemperatureConversion& conversion);

    // The table of that conversion, shared with every other caller that asks for it while it is
    // among the recently used ones.
    static std::shared_ptr<const TemperatureTable> For(const TemperatureConversion& conversion);

    const TemperatureConversion& Conversion() const { return Key; }
    // What ksn.RawToTemperature(raw, emissivity, reflected) gives, as a float; ksn must have this
    // table's raw scale and unit.
    float Of(const cKSN& ksn, std::int16_t raw) const
    {
        const std::uint32_t bits = Entries[Index(raw)].load(std::memory_order_relaxed);
        return bits != kUnset ? FromBits(bits) : Fill(ksn, raw);
    }

private:
    static constexpr std::uint32_t kUnset = 0x7fc0dea1u; // a NaN the model's results never carry
    static std::size_t Index(std::int16_t raw) { return static_cast<std::size_t>(raw + 32768); }
    static float FromBits(std::uint32_t bits)
    {
        float v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    float Fill(const cKSN& ksn, std::int16_t raw) const;

    TemperatureConversion Key;
    std::unique_ptr<std::atomic<std::uint32_t>[]> Entries;
};

} // namespace orvalen
