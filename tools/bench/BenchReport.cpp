// The report of a 100-inspection project with 12-megapixel photographs: how long writing the PDF
// takes against decoding each photograph once at its printed size (the least any report must do),
// and how many bytes each inspection page costs.
//
// Targets: the report in at most twice the decoding time, at most 300 KB of PDF per inspection page.
#include "core/KsnWriter.h"
#include "platform/ResourceModule.h"
#include "report/ReportDocument.h"
#include "report/PdfReport.h"
#include "report/ReportPictures.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cmath>
#include <memory>

using namespace orvalen;

namespace {

constexpr int kInspections = 100;
constexpr int kDistinctPhotos = 8; // written once each, used in turn by the inspections
constexpr int kPhotoWidth = 4000;
constexpr int kPhotoHeight = 3000;

// A camera-like picture: soft shading, objects with edges, sensor noise. Noise matters: it is what
// makes real photographs expensive to decode and to compress.
QImage MakePhoto(int seed)
{
    QImage image(kPhotoWidth, kPhotoHeight, QImage::Format_RGB32);
    QRandomGenerator random(static_cast<quint32>(seed));
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient background(0, 0, 0, kPhotoHeight);
        background.setColorAt(0, QColor(190, 185, 175));
        background.setColorAt(1, QColor(110, 105, 100));
        p.fillRect(image.rect(), background);
        for (int i = 0; i < 40; ++i) {
            const QRectF box(random.bounded(kPhotoWidth), random.bounded(kPhotoHeight), 200 + random.bounded(1200),
                             200 + random.bounded(900));
            QLinearGradient shade(box.topLeft(), box.bottomRight());
            const QColor c(random.bounded(256), random.bounded(256), random.bounded(256));
            shade.setColorAt(0, c.lighter(130));
            shade.setColorAt(1, c.darker(160));
            p.setBrush(shade);
            p.setPen(QPen(c.darker(250), 6));
            if (i % 3 == 0)
                p.drawEllipse(box);
            else
                p.drawRoundedRect(box, 30, 30);
        }
    }
    for (int y = 0; y < kPhotoHeight; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kPhotoWidth; ++x) {
            const int n = static_cast<int>(random.bounded(13)) - 6;
            const QRgb c = line[x];
            line[x] = qRgb(std::clamp(qRed(c) + n, 0, 255), std::clamp(qGreen(c) + n, 0, 255), std::clamp(qBlue(c) + n, 0, 255));
        }
    }
    return image;
}

struct Fixture {
    QTemporaryDir Dir;
    ReportProject Project;

    Fixture()
    {
        std::vector<QString> photos;
        for (int i = 0; i < kDistinctPhotos; ++i) {
            const QString path = Dir.filePath(QStringLiteral("photo%1.jpg").arg(i));
            MakePhoto(i).save(path, "JPEG", 90);
            photos.push_back(path);
        }
        std::vector<QString> snapshots;
        for (int i = 0; i < kDistinctPhotos; ++i) {
            test::KsnWriter w;
            w.SetDisplaySamples([i](int x, int y) {
                const double dx = x - 40 - 10 * i, dy = y - 60;
                return static_cast<std::int16_t>(2200 + 10 * y + 3000 * std::exp(-(dx * dx + dy * dy) / 200.0));
            });
            w.AddCursorAtDisplay(40 + 10 * i, 60);
            w.AddCursorAtDisplay(20, 100);
            const QString path = Dir.filePath(QStringLiteral("snap%1.ksn").arg(i));
            w.WriteFile(QFile::encodeName(path).toStdString());
            snapshots.push_back(path);
        }
        Project.Title.Company = QStringLiteral("Benchmark Ltd");
        Project.Title.GeneralComments = QStringLiteral("A survey of one hundred items.");
        for (int i = 0; i < kInspections; ++i) {
            SelectionRecord s;
            s.SnapshotPath = snapshots[static_cast<std::size_t>(i % kDistinctPhotos)];
            s.PhotoPath = photos[static_cast<std::size_t>(i % kDistinctPhotos)];
            s.Strokes.push_back({20, 20, 240, 180, 2, 0x00FFFFFF});
            Project.Selections.push_back(s);
            InspectionRecord r;
            r.Name = QStringLiteral("Item %1").arg(i + 1);
            r.Location = QStringLiteral("Plant room");
            r.Equipment = QStringLiteral("Distribution board, outgoing way %1").arg(i + 1);
            r.Comment = QStringLiteral("Terminal warmer than its neighbours at similar load.");
            r.FaultAction = QStringLiteral("Retorque and survey again under load.");
            r.Priority = 1 + i % 5;
            Project.Records.push_back(r);
        }
        DefaultCursorChoices(Project);
    }
};

Fixture& TheFixture()
{
    static Fixture fixture;
    return fixture;
}

void BM_DecodePhotosAtPrintSize(benchmark::State& state)
{
    const Fixture& f = TheFixture();
    for (auto _ : state) {
        for (const SelectionRecord& s : f.Project.Selections) {
            const QImage photo = LoadPhotoForPrint(s.PhotoPath, QSize(layout::PhotoPrintWidth, layout::PhotoPrintHeight));
            benchmark::DoNotOptimize(photo.constBits());
        }
    }
    state.counters["photos"] = kInspections;
}

void BM_WriteReport(benchmark::State& state)
{
    const Fixture& f = TheFixture();
    const QString pdf = f.Dir.filePath(QStringLiteral("report.pdf"));
    const TextLookup texts = [](int id) { return ResourceModule::Own().LoadString(id); };
    for (auto _ : state) {
        if (WriteReportPdf(pdf, f.Project, 0, texts) != PdfReportResult::Written)
            state.SkipWithError("the report was not written");
    }
    // What the inspection pages add to a report: the file less one of the same project without them.
    ReportProject empty = f.Project;
    empty.Selections.clear();
    empty.Records.clear();
    const QString emptyPdf = f.Dir.filePath(QStringLiteral("empty.pdf"));
    WriteReportPdf(emptyPdf, empty, 0, texts);
    const double total = static_cast<double>(QFileInfo(pdf).size());
    const double frame = static_cast<double>(QFileInfo(emptyPdf).size());
    state.counters["pdf_KB"] = total / 1024.0;
    state.counters["KB_per_inspection_page"] = (total - frame) / 1024.0 / kInspections;
}

BENCHMARK(BM_DecodePhotosAtPrintSize)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WriteReport)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    TheFixture(); // the photographs are made before anything is timed
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
