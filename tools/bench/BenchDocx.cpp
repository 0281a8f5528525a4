// The Word report of a 500-inspection project against the PDF report of the same project, written
// one after the other in this process (pictures read ahead on the same threads in both).
//
//   BM_PdfAndDocx500   one PDF, then one Word document, of 500 inspections, each with a photograph
//                      (the shared benchmark photos, 12 megapixels, in turn) and pen lines
//
// Counters: pdf_s, docx_s (wall seconds), docx_to_pdf (their ratio), pdf_MB, docx_MB.
// Target: docx_to_pdf below 1.0.
#include "BenchPhotos.h"
#include "platform/ResourceModule.h"
#include "report/DocxReport.h"
#include "report/InspectionReport.h"
#include "report/PdfReport.h"

#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QGuiApplication>

#include <chrono>

using namespace orvalen;

namespace {

constexpr int kInspections = 500;
constexpr int kPhotos = 50;   // used in turn
constexpr int kSnapshots = 8; // used in turn

QString Dir() { return bench::BenchDir() + QStringLiteral("/docx"); }

ReportProject MakeProject()
{
    const QStringList photos = bench::Photos(kPhotos);
    const QStringList snapshots = bench::Snapshots(Dir(), kSnapshots);
    ReportProject project;
    project.Title.Company = QStringLiteral("Benchmark Ltd");
    project.Title.GeneralComments = QStringLiteral("A survey of many items.");
    for (int i = 0; i < kInspections; ++i) {
        project.Selections.push_back({snapshots[i % kSnapshots], photos[i % kPhotos], {{20, 20, 240, 180, 2, 0x00FFFFFF}}});
        InspectionRecord r;
        r.Name = QStringLiteral("Item %1").arg(i + 1);
        r.Equipment = QStringLiteral("Distribution board, outgoing way %1").arg(i + 1);
        r.Comment = QStringLiteral("Terminal warmer than its neighbours at similar load.");
        r.FaultAction = QStringLiteral("Retorque and survey again under load.");
        r.Priority = 1 + i % 5;
        project.Records.push_back(r);
    }
    DefaultCursorChoices(project);
    return project;
}

template <typename Write>
double Seconds(Write write)
{
    const auto start = std::chrono::steady_clock::now();
    if (write() != PdfReportResult::Written)
        return 0;
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count();
}

void BM_PdfAndDocx500(benchmark::State& state)
{
    const ReportProject project = MakeProject();
    const TextLookup texts = [](int id) { return ResourceModule::Own().LoadString(id); };
    const QString pdf = Dir() + QStringLiteral("/report.pdf");
    const QString docx = Dir() + QStringLiteral("/report.docx");
    double pdfSeconds = 0, docxSeconds = 0;
    for (auto _ : state) {
        pdfSeconds = Seconds([&] { return WriteReportPdf(pdf, project, 0, texts); });
        docxSeconds = Seconds([&] { return WriteReportDocx(docx, project, 0, texts); });
        if (pdfSeconds <= 0 || docxSeconds <= 0) {
            state.SkipWithError("a report was not written");
            return;
        }
        state.SetIterationTime(pdfSeconds + docxSeconds);
    }
    state.counters["pdf_s"] = pdfSeconds;
    state.counters["docx_s"] = docxSeconds;
    state.counters["docx_to_pdf"] = docxSeconds / pdfSeconds;
    state.counters["pdf_MB"] = static_cast<double>(QFileInfo(pdf).size()) / 1e6;
    state.counters["docx_MB"] = static_cast<double>(QFileInfo(docx).size()) / 1e6;
}
BENCHMARK(BM_PdfAndDocx500)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // The files are made before anything is timed.
    bench::Photos(kPhotos);
    bench::Snapshots(Dir(), kSnapshots);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
