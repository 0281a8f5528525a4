#include "analysis/TemperatureTable.h"

#include <cmath>
#include <cstring>
#include <deque>
#include <limits>
#include <mutex>

namespace orvalen {

namespace {

constexpr std::size_t kValues = 65536;
// Distinct conversions kept: a survey's camera settings plus a few corrected inspections, at
// 256 KB each.
constexpr std::size_t kKept = 16;

std::uint32_t Bits(float v)
{
    std::uint32_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

} // namespace

bool TemperatureConversion::operator==(const TemperatureConversion& o) const
{
    // Exact comparison: a table answers only for the very values it was made with.
    return Emissivity == o.Emissivity && ReflectedCelsius == o.ReflectedCelsius && RawScale == o.RawScale
        && UnitCode == o.UnitCode;
}

TemperatureTable::TemperatureTable(const TemperatureConversion& conversion)
    : Key(conversion)
    , Entries(new std::atomic<std::uint32_t>[kValues])
{
    for (std::size_t i = 0; i < kValues; ++i)
        Entries[i].store(kUnset, std::memory_order_relaxed);
}

std::shared_ptr<const TemperatureTable> TemperatureTable::For(const TemperatureConversion& conversion)
{
    static std::mutex mutex;
    static std::deque<std::shared_ptr<const TemperatureTable>> recent; // most recent first
    std::lock_guard<std::mutex> lock(mutex);
    for (auto it = recent.begin(); it != recent.end(); ++it) {
        if ((*it)->Conversion() == conversion) {
            auto table = *it;
            recent.erase(it);
            recent.push_front(table);
            return table;
        }
    }
    auto table = std::make_shared<const TemperatureTable>(conversion);
    recent.push_front(table);
    if (recent.size() > kKept)
        recent.pop_back(); // holders keep theirs alive
    return table;
}

float TemperatureTable::Fill(const cKSN& ksn, std::int16_t raw) const
{
    const float v = static_cast<float>(ksn.RawToTemperature(raw, Key.Emissivity, Key.ReflectedCelsius));
    // Every NaN is stored as the plain one, so no result can look like an unset entry.
    const std::uint32_t bits = std::isnan(v) ? Bits(std::numeric_limits<float>::quiet_NaN()) : Bits(v);
    Entries[Index(raw)].store(bits, std::memory_order_relaxed);
    return FromBits(bits);
}

} // namespace orvalen
