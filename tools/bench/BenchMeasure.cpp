// Measurement tools: the statistics of every tool of a survey (500 inspections with 10 boxes each)
// against reading the same inspections' snapshots (open and decode), which the statistics need
// anyway. Target: the statistics in under a tenth of the reads' time. BM_StatisticsAgainstReads
// measures both in turns in one loop and reports ratio_to_reads; ratio_to_reads_and_readouts counts
// the first cursor readout (which builds the smoothed grid) as part of reading.
#include "analysis/ToolStatistics.h"
#include "core/KsnWriter.h"
#include "snapshot/Readouts.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

constexpr int kInspections = 500;
constexpr int kBoxes = 10;

// Snapshots of warm spots on a gradient with noise, each a little different.
const std::vector<std::filesystem::path>& SnapshotPaths()
{
    static const std::vector<std::filesystem::path> paths = [] {
        const auto dir = std::filesystem::temp_directory_path() / "orvalen-bench-measure";
        std::filesystem::create_directories(dir);
        std::vector<std::filesystem::path> out;
        for (int i = 0; i < kInspections; ++i) {
            const auto file = dir / ("s" + std::to_string(i) + ".ksn");
            orvalen::test::KsnWriter w;
            unsigned seed = 777u + unsigned(i);
            const int cx = 20 + (i * 37) % 120, cy = 15 + (i * 53) % 90;
            w.SetDisplaySamples([&seed, cx, cy, i](int x, int y) {
                seed = seed * 1103515245u + 12345u;
                const double t = 2200 + 40 * (i % 10) + 2500 * std::exp(-((x - cx) * (x - cx) + (y - cy) * (y - cy)) / 200.0)
                    + 4 * x + 2 * y;
                return static_cast<std::int16_t>(t + static_cast<int>((seed >> 16) % 30) - 15);
            });
            w.WriteFile(file);
            out.push_back(file);
        }
        return out;
    }();
    return paths;
}

// Ten boxes of 12 x 8 to 30 x 20 cells spread over the picture, and the hot and cold points.
std::vector<orvalen::MeasurementTool> Tools(int i)
{
    std::vector<orvalen::MeasurementTool> tools;
    for (int b = 0; b < kBoxes; ++b) {
        const int w = 12 + (b * 7 + i) % 19, h = 8 + (b * 5 + i) % 13;
        tools.push_back({orvalen::ToolKind::Box, QString(), (b * 29 + i) % (160 - w), (b * 17 + i) % (120 - h), w, h, {}});
    }
    return tools;
}

void BM_StatisticsAgainstReads(benchmark::State& state)
{
    const auto& paths = SnapshotPaths();
    // The tools as the project holds them, made before timing starts.
    std::vector<std::vector<orvalen::MeasurementTool>> tools;
    for (std::size_t i = 0; i < paths.size(); ++i)
        tools.push_back(Tools(int(i)));
    double readNs = 0, readoutNs = 0, statsNs = 0;
    using Clock = std::chrono::steady_clock;
    const auto ns = [](Clock::time_point from, Clock::time_point to) {
        return std::chrono::duration<double, std::nano>(to - from).count();
    };
    for (auto _ : state) {
        // Inspection by inspection, as the page and the report go: each snapshot read, its
        // camera readouts shown (which builds the smoothed grid the statistics scan too), then
        // its tools measured while it is at hand, then let go.
        double sum = 0;
        for (std::size_t i = 0; i < paths.size(); ++i) {
            const auto start = Clock::now();
            auto ksn = std::make_unique<orvalen::cKSN>(paths[i]);
            ksn->DecodeImage(160, 120);
            orvalen::ApplyUnitRule(*ksn, 0);
            const auto read = Clock::now();
            sum += ksn->GetCursorTemperature(0);
            const auto readout = Clock::now();
            const orvalen::TemperatureField field(*ksn, orvalen::CameraParameters(*ksn));
            for (const orvalen::ToolReading& reading : orvalen::MeasureTools(field, tools[i]))
                sum += reading.Stats.Average;
            const auto end = Clock::now();
            readNs += ns(start, read);
            readoutNs += ns(read, readout);
            statsNs += ns(readout, end);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["reads_ms"] = readNs / 1e6 / double(state.iterations());
    state.counters["statistics_ms"] = statsNs / 1e6 / double(state.iterations());
    state.counters["readouts_ms"] = readoutNs / 1e6 / double(state.iterations());
    state.counters["ratio_to_reads"] = readNs > 0 ? statsNs / readNs : 0;
    // Where the statistics follow the readouts every read of an inspection shows anyway.
    state.counters["ratio_to_reads_and_readouts"] = readNs + readoutNs > 0 ? statsNs / (readNs + readoutNs) : 0;
}
BENCHMARK(BM_StatisticsAgainstReads)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
