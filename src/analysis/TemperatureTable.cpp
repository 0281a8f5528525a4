#include "analysis/TemperatureTable.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace orvalen {

namespace {

// Distinct conversions kept: a survey's camera settings plus a few corrected inspections, at up to
// 640 KB each (only the blocks in use are ever written).
constexpr std::size_t kKept = 16;

} // namespace

bool TemperatureConversion::operator==(const TemperatureConversion& o) const
{
    // Exact comparison: a table answers only for the very values it was made with.
    return Emissivity == o.Emissivity && ReflectedCelsius == o.ReflectedCelsius && RawScale == o.RawScale
        && Scale == o.Scale;
}

TemperatureTable::TemperatureTable(const TemperatureConversion& conversion)
    : Key(conversion)
    , Values(new double[kValues])
    , FlatSteps(new std::uint16_t[kValues])
{
    for (auto& filled : Filled)
        filled.store(false, std::memory_order_relaxed);
}

std::shared_ptr<const TemperatureTable> TemperatureTable::For(const TemperatureConversion& conversion)
{
    // A survey goes inspection by inspection under one conversion: the table this thread asked
    // for last answers without taking the lock. It may have left the shared list meanwhile; the
    // thread's hold keeps it whole.
    thread_local std::shared_ptr<const TemperatureTable> last;
    if (last == nullptr || !(last->Conversion() == conversion))
        last = Shared(conversion);
    return last;
}

std::shared_ptr<const TemperatureTable> TemperatureTable::Shared(const TemperatureConversion& conversion)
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

double TemperatureTable::Model(std::size_t i) const
{
    const double raw = static_cast<double>(static_cast<long>(i) - static_cast<long>(kOffset));
    const float v = static_cast<float>(RawTemperature(raw, Key.RawScale, Key.Scale, Key.Emissivity, Key.ReflectedCelsius));
    return static_cast<double>(v);
}

void TemperatureTable::Fill(std::size_t block) const
{
    std::lock_guard<std::mutex> lock(FillLock);
    if (Filled[block].load(std::memory_order_relaxed))
        return;
    const std::size_t first = block * kBlock;
    // The step into the block's first value starts from the value before it, worked out here
    // whether or not its own block is.
    double previous = first == 0 ? std::nan("") : Model(first - 1);
    std::uint16_t flat = 0;
    for (std::size_t i = first; i < first + kBlock; ++i) {
        const double v = Model(i);
        Values[i] = v;
        // Comparisons with a NaN are false, so a step from or to one counts as flat.
        if (!(std::isfinite(v) && std::isfinite(previous) && v > previous))
            ++flat;
        FlatSteps[i] = flat;
        previous = v;
    }
    Filled[block].store(true, std::memory_order_release);
}

bool TemperatureTable::RisesThrough(std::int16_t low, std::int16_t high) const
{
    const std::size_t from = Index(low), to = Index(high);
    if (from > to)
        return false;
    for (std::size_t block = from >> kBlockBits; block <= to >> kBlockBits; ++block) {
        if (!Filled[block].load(std::memory_order_acquire))
            Fill(block);
    }
    if (!std::isfinite(Values[from]))
        return false;
    // The steps into every later value, block by block: a block's counts up to its last checked
    // value less those before its first.
    for (std::size_t first = from + 1; first <= to;) {
        const std::size_t last = std::min(first | (kBlock - 1), to);
        const std::uint16_t before = (first & (kBlock - 1)) == 0 ? 0 : FlatSteps[first - 1];
        if (FlatSteps[last] != before)
            return false;
        first = last + 1;
    }
    return true;
}

} // namespace orvalen
