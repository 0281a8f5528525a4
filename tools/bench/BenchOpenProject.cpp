// Opening a 500-inspection project as the user does (`orvalen-report-writer plant.KRP`): the
// program starts, shows its window, reads the project file and rebuilds the image selection
// page's rows, a snapshot and a 12-megapixel photograph thumbnail per row. The window system is
// the offscreen platform, so the run needs no display.
//
//   BM_OpenCameraProject   photographs as cameras write them (with an EXIF thumbnail)
//                          (target: open_s at most 2 s)
//   BM_OpenEditedProject   the same photographs without EXIF thumbnails: each one is decoded
//   BM_StartWithoutProject the program's start alone, for comparison
//
// Counters: open_s (start to the project's name in the title, every thumbnail made), read_ms
// (reading and decoding the project file alone), threads (thumbnail workers). The photographs are
// the shared benchmark photos (BenchPhotos.h), 200 of them used in turn; 20 snapshots in turn.
#include "BenchPhotos.h"
#include "app/KsnReportWriterApp.h"
#include "document/KrpCodec.h"
#include "pages/imageselect/ThumbnailPool.h"
#include "ui/MessageSeam.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace orvalen;

namespace {

constexpr int kInspections = 500;
constexpr int kPhotos = 200;
constexpr int kSnapshots = 20;

QString OpenDir() { return bench::BenchDir() + QStringLiteral("/open"); }

// The project file of 500 inspections over the given photographs, written once.
QString ProjectFile(const QString& name, const QStringList& photos)
{
    const QString path = OpenDir() + QLatin1Char('/') + name;
    if (QFile::exists(path))
        return path;
    const QStringList snapshots = bench::Snapshots(OpenDir(), kSnapshots);
    ReportProject project;
    project.Title.Company = QStringLiteral("Benchmark Ltd");
    for (int i = 0; i < kInspections; ++i) {
        SelectionRecord selection;
        selection.SnapshotPath = snapshots[i % kSnapshots];
        selection.PhotoPath = photos[i % photos.size()];
        selection.Strokes.push_back({20, 20, 240, 180, 2, 0x00FFFFFF});
        project.Selections.push_back(selection);
        InspectionRecord record;
        record.Name = QStringLiteral("Item %1").arg(i + 1);
        record.Location = QStringLiteral("Plant room");
        project.Records.push_back(record);
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(WriteKrpProject(project)) <= 0)
        std::abort();
    return path;
}

// Starts the program as `orvalen-report-writer <project>` would: milliseconds until it is ready;
// the application is kept in `app` so its teardown is not counted.
double StartMs(const QString& project, std::unique_ptr<CKsnReportWriterApp>& app, const QString& settings)
{
    CKsnReportWriterApp::Options options;
    options.SettingsPath = settings;
    options.ProgramDir = QCoreApplication::applicationDirPath();
    options.LocaleId = 0x0809;
    options.ShowSplash = false;
    options.QuitEventLoop = false;
    QElapsedTimer timer;
    timer.start();
    app = std::make_unique<CKsnReportWriterApp>(options);
    const QStringList arguments = project.isEmpty() ? QStringList() : QStringList{project};
    if (!app->InitInstance(arguments))
        std::abort();
    return timer.nsecsElapsed() / 1e6;
}

void Open(benchmark::State& state, const QString& project)
{
    QTemporaryDir settings;
    int messages = 0;
    SetMessageHandler([&messages](const MessageRequest& request) {
        ++messages;
        std::fprintf(stderr, "message: %s\n", qPrintable(request.Text));
        return int(ResultOk);
    });
    double total = 0;
    for (auto _ : state) {
        std::unique_ptr<CKsnReportWriterApp> app;
        total += StartMs(project, app, settings.filePath(QStringLiteral("settings.conf")));
        state.PauseTiming();
        // Opened means the project's name in the title, which comes only after every row's thumbnails.
        if (!project.isEmpty()
            && !app->MainFrame()->windowTitle().contains(QFileInfo(project).completeBaseName()))
            state.SkipWithError("the project did not open");
        app.reset();
        state.ResumeTiming();
    }
    SetMessageHandler({});
    if (messages != 0)
        state.SkipWithError("messages were shown");
    state.counters["open_s"] = total / 1000.0 / double(state.iterations());
    state.counters["threads"] = ThumbnailPool::DefaultThreads();
    if (!project.isEmpty()) {
        QElapsedTimer timer;
        timer.start();
        QByteArray bytes;
        if (!ReadKrpFileBytes(project, bytes).Ok() || !ReadKrpProject(bytes).Ok())
            std::abort();
        state.counters["read_ms"] = timer.nsecsElapsed() / 1e6;
    }
}

void BM_OpenCameraProject(benchmark::State& state)
{
    Open(state, ProjectFile(QStringLiteral("camera500.krp"), bench::CameraPhotos(kPhotos)));
}
BENCHMARK(BM_OpenCameraProject)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_OpenEditedProject(benchmark::State& state)
{
    Open(state, ProjectFile(QStringLiteral("edited500.krp"), bench::Photos(kPhotos)));
}
BENCHMARK(BM_OpenEditedProject)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_StartWithoutProject(benchmark::State& state) { Open(state, QString()); }
BENCHMARK(BM_StartWithoutProject)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
