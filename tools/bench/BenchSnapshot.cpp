// Snapshot speed: the program rebuilds a snapshot on every repaint, so the whole chain from a
// path to the 160 x 120 bitmap should cost little more than reading the 39 KB file. Compare
// BM_RenderSnapshotToDib with BM_ReadFileIntoMemory (target: at most 2.5 times as long);
// BM_ChainAgainstRead measures both in one loop, in turns, and reports the ratio.
#include "core/KsnWriter.h"
#include "snapshot/Ksn.h"
#include "snapshot/RenderSnapshot.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

// A realistic snapshot (smooth scene with noise, ten cursors, automatic range) in a temp folder.
const std::filesystem::path& SnapshotPath()
{
    static const std::filesystem::path path = [] {
        const auto dir = std::filesystem::temp_directory_path() / "orvalen-bench";
        std::filesystem::create_directories(dir);
        const auto file = dir / "bench.ksn";
        orvalen::test::KsnWriter w;
        unsigned seed = 12345;
        w.SetDisplaySamples([&seed](int x, int y) {
            seed = seed * 1103515245u + 12345u;
            const double t = 2500 + 900 * std::exp(-((x - 60) * (x - 60) + (y - 50) * (y - 50)) / 300.0) + x * 3 + y;
            return static_cast<std::int16_t>(t + static_cast<int>((seed >> 16) % 20) - 10);
        });
        for (int i = 0; i < 10; ++i)
            w.AddCursorAtDisplay(10 + 14 * i, 10 + 10 * i);
        w.WriteFile(file);
        return file;
    }();
    return path;
}

void BM_ReadFileIntoMemory(benchmark::State& state)
{
    const auto& path = SnapshotPath();
    for (auto _ : state) {
        std::ifstream in(path, std::ios::binary);
        std::vector<char> bytes(static_cast<std::size_t>(std::filesystem::file_size(path)));
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_ReadFileIntoMemory);

void BM_RenderSnapshotToDib(benchmark::State& state)
{
    const auto& path = SnapshotPath();
    for (auto _ : state) {
        orvalen::DibImage dib;
        const bool ok = orvalen::RenderSnapshotToDib(path, dib);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(dib.Bits().data());
    }
}
BENCHMARK(BM_RenderSnapshotToDib);

// The chain and the plain read in turns, so both see the same machine: ratio_to_read is the
// chain's time over the read's.
void BM_ChainAgainstRead(benchmark::State& state)
{
    const auto& path = SnapshotPath();
    double readNs = 0, chainNs = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        {
            std::ifstream in(path, std::ios::binary);
            std::vector<char> bytes(static_cast<std::size_t>(std::filesystem::file_size(path)));
            in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            benchmark::DoNotOptimize(bytes.data());
        }
        auto middle = std::chrono::steady_clock::now();
        {
            orvalen::DibImage dib;
            benchmark::DoNotOptimize(orvalen::RenderSnapshotToDib(path, dib));
            benchmark::DoNotOptimize(dib.Bits().data());
        }
        auto end = std::chrono::steady_clock::now();
        readNs += std::chrono::duration<double, std::nano>(middle - start).count();
        chainNs += std::chrono::duration<double, std::nano>(end - middle).count();
    }
    state.counters["read_us"] = readNs / 1000 / double(state.iterations());
    state.counters["chain_us"] = chainNs / 1000 / double(state.iterations());
    state.counters["ratio_to_read"] = readNs > 0 ? chainNs / readNs : 0;
}
BENCHMARK(BM_ChainAgainstRead);

// The parts of the chain, to see where the time goes.
void BM_OpenOnly(benchmark::State& state)
{
    const auto& path = SnapshotPath();
    for (auto _ : state) {
        orvalen::cKSN ksn(path);
        benchmark::DoNotOptimize(ksn.IsValid());
    }
}
BENCHMARK(BM_OpenOnly);

void BM_DecodeAutoRangeRender(benchmark::State& state)
{
    orvalen::cKSN ksn(SnapshotPath());
    for (auto _ : state) {
        ksn.DecodeImage(160, 120);
        std::int32_t low = 0, high = 0;
        ksn.GetAutoRange(low, high);
        benchmark::DoNotOptimize(ksn.RenderRgb(low, high));
    }
}
BENCHMARK(BM_DecodeAutoRangeRender);

// What a page does for its readouts: open, decode, ten cursor temperatures.
void BM_TenCursorReadout(benchmark::State& state)
{
    const auto& path = SnapshotPath();
    for (auto _ : state) {
        orvalen::cKSN ksn(path);
        ksn.DecodeImage(160, 120);
        float sum = 0;
        for (int i = 0; i < 10; ++i)
            sum += ksn.GetCursorTemperature(i);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_TenCursorReadout);

// The ten temperatures alone, on a decoded snapshot.
void BM_TenCursorTemperaturesOnly(benchmark::State& state)
{
    orvalen::cKSN ksn(SnapshotPath());
    ksn.DecodeImage(160, 120);
    for (auto _ : state) {
        float sum = 0;
        for (int i = 0; i < 10; ++i)
            sum += ksn.GetCursorTemperature(i);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_TenCursorTemperaturesOnly);

} // namespace

BENCHMARK_MAIN();
