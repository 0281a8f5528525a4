// Thumbnail speed of the image selection page's folder lists.
//
//   BM_PhotoThumbnails        our thumbnail of each of 200 generated 12-megapixel JPEGs without an
//                             EXIF thumbnail (one read, reduced-scale decode, smoothing to 106 x 80)
//   BM_CameraPhotoThumbnails  the same photos as cameras write them, with a 160 x 120 EXIF
//                             thumbnail, which stands in for the photo (target: at most 0.1 x djpeg)
//   BM_PhotoThumbnailsBothCores  the photos without EXIF thumbnails through the page's thumbnail
//                             pool, one worker per core, against the pool on one thread, in the same
//                             run (target: at most 0.6 x one thread)
//   BM_DjpegScale8            `djpeg -scale 1/8` on the photos, one process per file, output
//                             discarded: the baseline
//   BM_PhotoFullDecode        the full decode then smoothing, for comparison (first 20 files)
//   BM_SnapshotFolderScan     listing a folder of 200 snapshots and making each thumbnail with its
//                             marks (target: at most 0.2 ms per snapshot)
//
// Counters: ms_per_file for each; the photo benchmarks also report ratio_to_djpeg, measured in
// the same run on the same files. The photographs are made once into $ORVALEN_BENCH_DIR (see
// BenchPhotos.h) and reused by later runs. Needs djpeg (Debian package libjpeg-turbo-progs).
#include "BenchPhotos.h"
#include "core/KsnWriter.h"
#include "document/ProjectFileCheck.h"
#include "platform/FolderScan.h"
#include "pages/imageselect/ThumbnailPool.h"
#include "platform/Picture.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>

#include <spawn.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

extern char** environ;

namespace {

constexpr int kPhotoCount = 200;
constexpr int kSnapshotCount = 200;

using bench::BenchDir;

const QStringList& Photos()
{
    static const QStringList paths = bench::Photos(kPhotoCount);
    return paths;
}

const QStringList& CameraPhotos()
{
    static const QStringList paths = bench::CameraPhotos(kPhotoCount);
    return paths;
}

const QString& SnapshotFolder()
{
    static QString dir;
    if (!dir.isEmpty())
        return dir;
    dir = BenchDir() + QStringLiteral("/snapshots");
    QDir().mkpath(dir);
    for (int k = 0; k < kSnapshotCount; ++k) {
        const QString path = dir + QStringLiteral("/IR_%1.ksn").arg(k, 4, 10, QLatin1Char('0'));
        if (QFile::exists(path))
            continue;
        orvalen::test::KsnWriter writer;
        writer.SetDisplaySamples([k](int x, int y) {
            const double d = std::hypot(x - 30 - k % 100, y - 60);
            return static_cast<std::int16_t>(2200 + 1500 * std::exp(-d * d / 500.0) + x);
        });
        writer.PaletteCode = static_cast<std::uint8_t>(1 + k % 4);
        writer.AddCursorAtDisplay(30 + k % 100, 60);
        writer.AddCursorAtDisplay(140, 100);
        if (!writer.WriteFile(QFile::encodeName(path).toStdString()))
            std::abort();
    }
    return dir;
}

// Runs djpeg -scale 1/8 on one file, its output discarded.
void Djpeg(const QString& path)
{
    const QByteArray file = QFile::encodeName(path);
    char* argv[] = {const_cast<char*>("djpeg"), const_cast<char*>("-scale"), const_cast<char*>("1/8"),
                    const_cast<char*>("-outfile"), const_cast<char*>("/dev/null"), const_cast<char*>(file.constData()),
                    nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "djpeg", nullptr, nullptr, argv, environ) != 0)
        std::abort();
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        std::abort();
}

double TimeAllMs(const std::function<void(const QString&)>& run, const QStringList& files)
{
    QElapsedTimer timer;
    timer.start();
    for (const QString& f : files)
        run(f);
    return timer.nsecsElapsed() / 1e6;
}

void OurThumbnail(const QString& path)
{
    QImage thumb;
    if (!orvalen::LoadPictureThumbnail(path, thumb))
        std::abort();
    benchmark::DoNotOptimize(thumb.constBits());
}

// Ours against djpeg on the same files, one thread each.
void ThumbnailsAgainstDjpeg(benchmark::State& state, const QStringList& files)
{
    double ours = 0, djpeg = 0;
    for (auto _ : state) {
        ours += TimeAllMs(OurThumbnail, files);
        state.PauseTiming();
        djpeg += TimeAllMs(Djpeg, files);
        state.ResumeTiming();
    }
    state.counters["ms_per_file"] = ours / double(state.iterations()) / files.size();
    state.counters["djpeg_ms_per_file"] = djpeg / double(state.iterations()) / files.size();
    state.counters["ratio_to_djpeg"] = ours / djpeg;
}

void BM_PhotoThumbnails(benchmark::State& state) { ThumbnailsAgainstDjpeg(state, Photos()); }
BENCHMARK(BM_PhotoThumbnails)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CameraPhotoThumbnails(benchmark::State& state) { ThumbnailsAgainstDjpeg(state, CameraPhotos()); }
BENCHMARK(BM_CameraPhotoThumbnails)->Unit(benchmark::kMillisecond)->Iterations(3);

// Milliseconds for the pool to make every file's thumbnail, taken in order as the page takes them.
double PoolMs(const std::vector<orvalen::ThumbnailJob>& jobs, int threads)
{
    QElapsedTimer timer;
    timer.start();
    orvalen::ThumbnailPool pool(jobs, threads);
    while (pool.NextIndex() < pool.Size()) {
        const orvalen::FileThumbnail made = pool.TakeNext();
        if (!made.Ok())
            std::abort();
        benchmark::DoNotOptimize(made.Thumbnail.constBits());
    }
    return timer.nsecsElapsed() / 1e6;
}

void BM_PhotoThumbnailsBothCores(benchmark::State& state)
{
    std::vector<orvalen::ThumbnailJob> jobs;
    for (const QString& path : Photos())
        jobs.push_back({path, orvalen::ThumbnailKind::Photo});
    const int threads = orvalen::ThumbnailPool::DefaultThreads();
    double parallel = 0, single = 0;
    for (auto _ : state) {
        parallel += PoolMs(jobs, threads);
        state.PauseTiming();
        single += PoolMs(jobs, 0);
        state.ResumeTiming();
    }
    state.counters["threads"] = threads;
    state.counters["ms_per_file"] = parallel / double(state.iterations()) / jobs.size();
    state.counters["one_thread_ms_per_file"] = single / double(state.iterations()) / jobs.size();
    state.counters["ratio_to_one_thread"] = parallel / single;
}
BENCHMARK(BM_PhotoThumbnailsBothCores)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DjpegScale8(benchmark::State& state)
{
    const QStringList& files = Photos();
    double total = 0;
    for (auto _ : state)
        total += TimeAllMs(Djpeg, files);
    state.counters["ms_per_file"] = total / double(state.iterations()) / files.size();
}
BENCHMARK(BM_DjpegScale8)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PhotoFullDecode(benchmark::State& state)
{
    const QStringList files = Photos().mid(0, 20);
    double total = 0;
    for (auto _ : state) {
        total += TimeAllMs(
            [](const QString& path) {
                QImage bitmap;
                if (!orvalen::LoadPictureBitmap(path, bitmap))
                    std::abort();
                benchmark::DoNotOptimize(orvalen::MakeThumbnail(bitmap).constBits());
            },
            files);
    }
    state.counters["ms_per_file"] = total / double(state.iterations()) / files.size();
}
BENCHMARK(BM_PhotoFullDecode)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_SnapshotFolderScan(benchmark::State& state)
{
    const QString folder = SnapshotFolder();
    double total = 0;
    int files = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const orvalen::FolderScanResult scan = orvalen::ScanFolderFiles(folder, QStringLiteral("ksn"));
        for (const QString& name : scan.Names) {
            QImage thumb;
            if (!orvalen::MakeSnapshotThumbnail(orvalen::JoinPath(folder, name), thumb))
                std::abort();
            benchmark::DoNotOptimize(thumb.constBits());
        }
        total += timer.nsecsElapsed() / 1e6;
        files = int(scan.Names.size());
    }
    if (files != kSnapshotCount)
        state.SkipWithError("the snapshot folder did not list every snapshot");
    state.counters["ms_per_file"] = total / double(state.iterations()) / (files ? files : 1);
}
BENCHMARK(BM_SnapshotFolderScan)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    // Thumbnails draw text-free marks with QPainter on QImages: a GUI application on the offscreen
    // platform is enough.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Photos();
    CameraPhotos();
    SnapshotFolder();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
