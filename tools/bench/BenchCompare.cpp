// Comparing two surveys of 5,000 inspections each (`krptool compare OLD NEW OUT.csv`): both
// projects read, every snapshot of each opened and decoded once, the inspections matched and each
// pair judged, the CSV written. Measured against reading the same 10,000 snapshots alone (open and
// decode), which the comparison cannot do without.
//
//   BM_CompareSurveys  counters: compare_s (the command), reads_s (the snapshots alone),
//                      ratio_to_reads, compare_peak_mb and reads_peak_mb (each run in a child
//                      process of its own, so the peaks are their own)
//
// Targets: compare_s under 10 s on two cores and compare_peak_mb under 200. The snapshots (5,000
// files, each used by both surveys under other names and places) are written once to the
// temporary folder.
#include "cli/Commands.h"
#include "core/KsnWriter.h"
#include "document/KrpCodec.h"
#include "report/ReportReadouts.h"
#include "snapshot/Ksn.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QString>

#include <chrono>
#include <cmath>
#include <functional>
#include <sstream>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace orvalen;

namespace {

constexpr int kInspections = 5000;

QString BenchFolder() { return QDir::tempPath() + QStringLiteral("/orvalen-bench-compare"); }

// 5,000 snapshots of a warm spot on a gradient, each a little different, with two cursors.
const QStringList& Snapshots()
{
    static const QStringList paths = [] {
        QDir().mkpath(BenchFolder());
        QStringList out;
        for (int i = 0; i < kInspections; ++i) {
            const QString path = BenchFolder() + QStringLiteral("/s%1.ksn").arg(i);
            out << path;
            if (QFile::exists(path))
                continue;
            test::KsnWriter w;
            const int cx = 20 + (i * 37) % 120, cy = 15 + (i * 53) % 90;
            const double heat = 300 + (i * 7919) % 2500;
            w.SetDisplaySamples([cx, cy, heat, i](int x, int y) {
                const double t = 2200 + 40 * (i % 10) + heat * std::exp(-((x - cx) * (x - cx) + (y - cy) * (y - cy)) / 200.0)
                    + 4 * x + 2 * y;
                return static_cast<std::int16_t>(t);
            });
            w.AddCursorAtDisplay(cx, cy);
            w.AddCursorAtDisplay((cx + 60) % 160, cy);
            w.WriteFile(QFile::encodeName(path).toStdString());
        }
        return out;
    }();
    return paths;
}

// A survey of every snapshot: `year` shifts which snapshot each place gets, so the pairs differ,
// and a tenth of the places are renamed each year (new and gone ones).
QString Survey(int year)
{
    const QString path = BenchFolder() + QStringLiteral("/%1.KRP").arg(year);
    if (QFile::exists(path))
        return path;
    const QStringList& snapshots = Snapshots();
    ReportProject project;
    for (int i = 0; i < kInspections; ++i) {
        InspectionRecord r;
        r.Location = QStringLiteral("Building %1, room %2").arg(i / 100).arg(i % 100);
        const bool renamed = i % 10 == year % 10;
        r.Equipment = renamed ? QStringLiteral("Panel %1 (%2)").arg(i).arg(year) : QStringLiteral("Panel %1").arg(i);
        r.Name = renamed ? QStringLiteral("Item %1 (%2)").arg(i).arg(year) : QStringLiteral("Item %1").arg(i);
        r.Priority = 1 + i % 5;
        r.FirstCursor = 1;
        r.SecondCursor = 2;
        r.RepairedHasDate = i % 7 == 0;
        r.RepairedDate = OleDateTime::FromDateTime(QDate(year, 5, 1));
        project.Records.push_back(r);
        project.Selections.push_back({snapshots[(i + year) % kInspections], QString(), {}});
    }
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(WriteKrpProject(project));
    return path;
}

struct Run {
    double Seconds = 0;
    double PeakMb = 0;
};

// Runs work in a child process: its time and its own peak resident memory.
Run InChild(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        work();
        _exit(0);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const auto end = std::chrono::steady_clock::now();
    return {std::chrono::duration<double>(end - start).count(), usage.ru_maxrss / 1024.0};
}

void BM_CompareSurveys(benchmark::State& state)
{
    const std::string older = QFile::encodeName(Survey(2024)).toStdString();
    const std::string newer = QFile::encodeName(Survey(2025)).toStdString();
    const std::string csv = QFile::encodeName(BenchFolder() + QStringLiteral("/changes.csv")).toStdString();
    Run compare, reads;
    for (auto _ : state) {
        reads = InChild([] {
            for (int pass = 0; pass < 2; ++pass) {
                for (const QString& path : Snapshots()) {
                    cKSN ksn;
                    benchmark::DoNotOptimize(OpenReportSnapshot(path, ksn));
                }
            }
        });
        compare = InChild([&] {
            std::ostringstream out, err;
            cli::RunCompare({"--unit", "c", "--language", "English", older, newer, csv}, out, err);
        });
    }
    state.counters["compare_s"] = compare.Seconds;
    state.counters["reads_s"] = reads.Seconds;
    state.counters["ratio_to_reads"] = reads.Seconds > 0 ? compare.Seconds / reads.Seconds : 0;
    state.counters["compare_peak_mb"] = compare.PeakMb;
    state.counters["reads_peak_mb"] = reads.PeakMb;
}
BENCHMARK(BM_CompareSurveys)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
