// Thumbnail speed of the image selection page's folder lists.
//
//   BM_PhotoThumbnails      our thumbnail of each of 200 generated 12-megapixel JPEGs
//                           (one read, reduced-scale decode, smoothing to 106 x 80)
//   BM_DjpegScale8          `djpeg -scale 1/8` on the same files, one process per file, output
//                           discarded: the baseline (target: ours at most 1.2 x this)
//   BM_PhotoFullDecode      the full decode then smoothing, for comparison (first 20 files)
//   BM_SnapshotFolderScan   listing a folder of 200 snapshots and making each thumbnail with its
//                           marks (target: at most 0.5 ms per snapshot)
//
// Counters: ms_per_file for each; BM_PhotoThumbnails also reports ratio_to_djpeg, measured in the
// same run. The photographs are made once into $ORVALEN_BENCH_DIR (default: a folder under /tmp)
// and reused by later runs. Needs djpeg (Debian package libjpeg-turbo-progs).
#include "core/KsnWriter.h"
#include "document/ProjectFileCheck.h"
#include "platform/FolderScan.h"
#include "platform/Picture.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <spawn.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <vector>

extern char** environ;

namespace {

constexpr int kPhotoCount = 200;
constexpr int kSnapshotCount = 200;

QString BenchDir()
{
    const QByteArray env = qgetenv("ORVALEN_BENCH_DIR");
    return env.isEmpty() ? QStringLiteral("/tmp/orvalen-bench-thumbnails") : QString::fromLocal8Bit(env);
}

// A 4000 x 3000 picture with the detail of a photograph: gradients, shapes and sensor noise, so
// the JPEG is about as large as a camera's.
QImage MakePhoto(int k)
{
    QImage image(4000, 3000, QImage::Format_RGB32);
    QRandomGenerator rng(1234 + k);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int n = int(rng.bounded(24));
            line[x] = qRgb((x / 16 + k * 7 + n) & 0xFF, (y / 12 + n) & 0xFF, ((x + y) / 28 + 3 * n) & 0xFF);
        }
    }
    QPainter painter(&image);
    for (int s = 0; s < 30; ++s) {
        painter.setBrush(QColor::fromHsv(int(rng.bounded(360)), 160, 200));
        painter.drawEllipse(int(rng.bounded(3600)), int(rng.bounded(2600)), 200 + int(rng.bounded(900)),
                            200 + int(rng.bounded(700)));
    }
    return image;
}

const QStringList& Photos()
{
    static QStringList paths;
    if (!paths.isEmpty())
        return paths;
    const QString dir = BenchDir() + QStringLiteral("/photos");
    QDir().mkpath(dir);
    for (int k = 0; k < kPhotoCount; ++k) {
        const QString path = dir + QStringLiteral("/photo%1.jpg").arg(k, 3, 10, QLatin1Char('0'));
        if (!QFile::exists(path) && !MakePhoto(k).save(path, "JPEG", 90))
            std::abort();
        paths << path;
    }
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

void BM_PhotoThumbnails(benchmark::State& state)
{
    const QStringList& files = Photos();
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
BENCHMARK(BM_PhotoThumbnails)->Unit(benchmark::kMillisecond)->Iterations(3);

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
    SnapshotFolder();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
