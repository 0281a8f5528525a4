// The report of a 200-inspection project, each inspection with its own 12-megapixel photograph,
// against the least any report must do: decoding each photograph once at 1/4 scale (libjpeg's DCT
// scaling and nothing more) on one thread, measured in the same run on the same files.
//
//   BM_DecodeQuarterScale   the baseline: read each photo, decode it at 1/4 scale, one thread
//   BM_Report               the PDF of the 200-inspection project, pictures read ahead
//   BM_ReportReadingInline  the same report with every page reading its own files as it is drawn
//   BM_Report500            the report of 500 inspections, for its peak memory
//
// Each report runs in a child process of its own (this program again), so wall time, CPU time of
// all its threads and the peak resident memory of the process are the report's alone.
// Counters: wall_s, cpu_s, cpu_per_wall, peak_MB, ratio_to_decode (report wall time over the
// baseline's, each report run paired with a baseline run just before it; the best pair),
// KB_per_inspection_page.
// Targets: ratio_to_decode at most 1.0; peak_MB of the 500-inspection report at most 100.
//
// The photographs are the shared benchmark photos (BenchPhotos.h, made once into
// $ORVALEN_BENCH_DIR); the 500 inspections use 500 files, hard links to the 200 photos in turn.
#include "BenchPhotos.h"
#include "platform/ResourceModule.h"
#include "report/InspectionReport.h"
#include "report/PdfReport.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QProcess>
#include <QThread>

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

using namespace orvalen;

namespace {

constexpr int kInspections = 200;
constexpr int kLargeInspections = 500;
constexpr int kSnapshots = 8; // used in turn

QString ReportDir() { return bench::BenchDir() + QStringLiteral("/report"); }

// photoNNN.jpg of the shared photos for the first 200; hard links to them beyond.
QStringList PhotoFiles(int count)
{
    const QStringList photos = bench::Photos(kInspections);
    QStringList paths = photos.mid(0, std::min(count, kInspections));
    QDir().mkpath(ReportDir());
    for (int k = kInspections; k < count; ++k) {
        const QString path = ReportDir() + QLatin1Char('/') + bench::PhotoName(k);
        if (!QFile::exists(path) && ::link(QFile::encodeName(photos[k % kInspections]).constData(), QFile::encodeName(path).constData()) != 0)
            std::abort();
        paths << path;
    }
    return paths;
}

ReportProject MakeProject(int count)
{
    const QStringList photos = PhotoFiles(count);
    const QStringList snapshots = bench::Snapshots(ReportDir(), kSnapshots);
    ReportProject project;
    project.Title.Company = QStringLiteral("Benchmark Ltd");
    project.Title.GeneralComments = QStringLiteral("A survey of many items.");
    for (int i = 0; i < count; ++i) {
        SelectionRecord s;
        s.SnapshotPath = snapshots[i % kSnapshots];
        s.PhotoPath = photos[i];
        s.Strokes.push_back({20, 20, 240, 180, 2, 0x00FFFFFF});
        project.Selections.push_back(s);
        InspectionRecord r;
        r.Name = QStringLiteral("Item %1").arg(i + 1);
        r.Location = QStringLiteral("Plant room");
        r.Equipment = QStringLiteral("Distribution board, outgoing way %1").arg(i + 1);
        r.Comment = QStringLiteral("Terminal warmer than its neighbours at similar load.");
        r.FaultAction = QStringLiteral("Retorque and survey again under load.");
        r.Priority = 1 + i % 5;
        project.Records.push_back(r);
    }
    return project;
}

double Seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; }

// The process's peak resident memory in KB. Not getrusage's ru_maxrss: that keeps the parent's
// peak across fork and exec.
long PeakResidentKB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// Child: writes the report of `count` inspections to `out` with `threads` readers ahead and prints
// "wall cpu peakKB" of the report (the peak of the whole process, all threads).
int RunReportChild(int argc, char** argv)
{
    if (argc != 5)
        return 2;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    ReportProject project = MakeProject(QByteArray(argv[2]).toInt());
    const QString out = QString::fromLocal8Bit(argv[3]);
    const int threads = QByteArray(argv[4]).toInt();
    const TextLookup texts = [](int id) { return ResourceModule::Own().LoadString(id); };

    rusage before{}, after{};
    getrusage(RUSAGE_SELF, &before);
    const auto start = std::chrono::steady_clock::now();
    DefaultCursorChoices(project); // as the program and krptool do before every report
    const PdfReportResult result = WriteReportPdf(out, project, 0, texts, {}, nullptr, threads);
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    getrusage(RUSAGE_SELF, &after);
    if (result != PdfReportResult::Written)
        return 1;
    const double cpu = Seconds(after.ru_utime) + Seconds(after.ru_stime) - Seconds(before.ru_utime) - Seconds(before.ru_stime);
    std::printf("%f %f %ld\n", wall.count(), cpu, PeakResidentKB());
    return 0;
}

struct ReportRun {
    double Wall = 0, Cpu = 0, PeakMB = 0;
    qint64 PdfBytes = 0;
};

ReportRun RunReport(int count, int threads)
{
    const QString out = ReportDir() + QStringLiteral("/report%1-%2.pdf").arg(count).arg(threads);
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--report-child"), QString::number(count), out, QString::number(threads)});
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return {};
    const QStringList f = QString::fromLatin1(child.readAllStandardOutput()).simplified().split(QLatin1Char(' '));
    if (f.size() != 3)
        return {};
    return {f[0].toDouble(), f[1].toDouble(), f[2].toDouble() / 1024.0, QFileInfo(out).size()};
}

// The baseline: each photo read and decoded at exactly 1/4 scale, one after the other on this
// thread. Wall seconds, or 0 when a photo fails.
double DecodeQuarterScale(const QStringList& photos)
{
    const auto start = std::chrono::steady_clock::now();
    for (const QString& path : photos) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return 0;
        QByteArray bytes = file.readAll();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "jpeg");
        const QSize size = reader.size();
        // Exactly 1/4: libjpeg decodes to this size itself and nothing is scaled after it.
        reader.setScaledSize(QSize((size.width() + 3) / 4, (size.height() + 3) / 4));
        reader.setQuality(75); // accurate DCT, as the report's decoding asks for
        const QImage image = reader.read();
        if (image.isNull())
            return 0;
        benchmark::DoNotOptimize(image.constBits());
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count();
}

void BM_DecodeQuarterScale(benchmark::State& state)
{
    const QStringList photos = PhotoFiles(kInspections);
    double best = 0;
    for (auto _ : state) {
        const double seconds = DecodeQuarterScale(photos);
        if (seconds <= 0) {
            state.SkipWithError("a photo did not decode");
            return;
        }
        state.SetIterationTime(seconds);
        best = best > 0 ? std::min(best, seconds) : seconds;
    }
    state.counters["ms_per_photo"] = best * 1000.0 / kInspections;
}

// Each report run follows a run of the baseline on the report's photos, and their ratio is taken
// pair by pair, so a machine whose load changes during the run still compares like with like.
void ReportBenchmark(benchmark::State& state, int count, int threads)
{
    const QStringList photos = PhotoFiles(std::min(count, kInspections));
    ReportRun best;
    double bestRatio = 0;
    for (auto _ : state) {
        const double decode = count == kInspections ? DecodeQuarterScale(photos) : 0;
        const ReportRun run = RunReport(count, threads);
        if (run.Wall <= 0) {
            state.SkipWithError("the report was not written");
            return;
        }
        state.SetIterationTime(run.Wall);
        if (best.Wall <= 0 || run.Wall < best.Wall)
            best = run;
        if (decode > 0 && (bestRatio <= 0 || run.Wall / decode < bestRatio))
            bestRatio = run.Wall / decode;
    }
    state.counters["wall_s"] = best.Wall;
    state.counters["cpu_s"] = best.Cpu;
    state.counters["cpu_per_wall"] = best.Cpu / best.Wall;
    state.counters["peak_MB"] = best.PeakMB;
    if (bestRatio > 0)
        state.counters["ratio_to_decode"] = bestRatio;
    // What the inspection pages add: the file less the report of no inspections.
    const QString emptyPdf = ReportDir() + QStringLiteral("/empty.pdf");
    WriteReportPdf(emptyPdf, ReportProject(), 0, [](int id) { return ResourceModule::Own().LoadString(id); });
    state.counters["KB_per_inspection_page"] = static_cast<double>(best.PdfBytes - QFileInfo(emptyPdf).size()) / 1024.0 / count;
}

void BM_Report(benchmark::State& state) { ReportBenchmark(state, kInspections, DecodeAheadThreads()); }
void BM_ReportReadingInline(benchmark::State& state) { ReportBenchmark(state, kInspections, 0); }
void BM_Report500(benchmark::State& state) { ReportBenchmark(state, kLargeInspections, DecodeAheadThreads()); }

BENCHMARK(BM_DecodeQuarterScale)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_Report)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_ReportReadingInline)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);
BENCHMARK(BM_Report500)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && QByteArray(argv[1]) == "--report-child")
        return RunReportChild(argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // The files are made before anything is timed.
    bench::Snapshots(ReportDir(), kSnapshots);
    PhotoFiles(kLargeInspections);
    std::printf("cores (nproc): %d\n", QThread::idealThreadCount());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
