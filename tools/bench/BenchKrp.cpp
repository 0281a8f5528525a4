// Reading and writing a large project file: 2,000 inspections with filled-in texts and pen strokes.
#include "document/KrpCodec.h"
#include "document/ProjectJson.h"

#include <benchmark/benchmark.h>

namespace {

using namespace orvalen;

ReportProject LargeProject(int inspections, int strokesEach)
{
    // Builds the same project on every call. Each inspection gets zero-padded paths (i = 7 gives
    // IR_00007.ksn), strokesEach strokes and CRLF texts repeated several times, so text fields
    // weigh in the timings.
    ReportProject p;
    p.Title.LogoPath = QStringLiteral("/home/thermographer/Pictures/company-logo.jpg");
    p.Title.Company = QStringLiteral("Northern Thermal Surveys Ltd");
    p.Title.Author = QStringLiteral("J. Example");
    p.Title.ReportDate = OleDateTime::FromDateTime(QDate(2024, 5, 17), QTime(9, 30));
    p.Title.GeneralComments = QStringLiteral("Annual survey of the main plant.\r\n").repeated(8);
    for (int i = 0; i < inspections; ++i) {
        SelectionRecord s;
        s.SnapshotPath = QStringLiteral("/surveys/2024-05/thermal/IR_%1.ksn").arg(i, 5, 10, QLatin1Char('0'));
        s.PhotoPath = QStringLiteral("/surveys/2024-05/photos/DSC_%1.jpg").arg(i, 5, 10, QLatin1Char('0'));
        for (int k = 0; k < strokesEach; ++k)
            s.Strokes.push_back({10 + k, 20 + k, 200 - k, 150 - k, 3, 0x0000FF});
        p.Selections.push_back(s);

        InspectionRecord r;
        r.Name = QStringLiteral("Distribution board %1").arg(i);
        r.Operator = QStringLiteral("J. Example");
        r.Location = QStringLiteral("Building B, level 2");
        r.Equipment = QStringLiteral("400 A three-phase distribution board, incoming isolator");
        r.Comment = QStringLiteral("Hot spot on the L2 terminal of the incoming isolator.\r\n").repeated(6);
        r.MeasuredLoad = QStringLiteral("212 A");
        r.RatedLoad = QStringLiteral("400 A");
        r.LoadPercent = QStringLiteral("53");
        // Priorities cycle through 0 to 5.
        r.Priority = i % 6;
        r.FaultAction = QStringLiteral("Re-torque the terminal and re-inspect under load.\r\n").repeated(3);
        r.InspectedDate = OleDateTime::FromDateTime(QDate(2024, 5, 17));
        r.InspectedHasDate = true;
        r.InspectedInitials = QStringLiteral("JE");
        r.FirstCursor = 1;
        r.SecondCursor = 2;
        p.Records.push_back(r);
    }
    return p;
}

const QByteArray& LargeFile()
{
    // Encoded once per process, so the read benchmark times ReadKrpProject alone and not the write
    // that made its input.
    static const QByteArray bytes = WriteKrpProject(LargeProject(2000, 20));
    return bytes;
}

void BM_ReadKrp2000Inspections(benchmark::State& state)
{
    const QByteArray& bytes = LargeFile();
    for (auto _ : state) {
        KrpReadResult r = ReadKrpProject(bytes);
        // A failed read marks the run as skipped with that message.
        if (!r.Ok())
            state.SkipWithError("the project did not read");
        benchmark::DoNotOptimize(r);
    }
    // Iterations times file size lets the report show read throughput. file_bytes records the size
    // of one file.
    state.SetBytesProcessed(std::int64_t(state.iterations()) * bytes.size());
    state.counters["file_bytes"] = double(bytes.size());
}
BENCHMARK(BM_ReadKrp2000Inspections)->Unit(benchmark::kMillisecond);

void BM_WriteKrp2000Inspections(benchmark::State& state)
{
    // The project is built before the loop, so only encoding is timed. DoNotOptimize keeps the
    // encoded result from being discarded.
    const ReportProject project = LargeProject(2000, 20);
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteKrpProject(project));
}
BENCHMARK(BM_WriteKrp2000Inspections)->Unit(benchmark::kMillisecond);

void BM_DumpAndPack2000Inspections(benchmark::State& state)
{
    const ReportProject project = LargeProject(2000, 20);
    for (auto _ : state) {
        // A fresh target each pass, so every round trip fills an empty project. A failure reports
        // the error text from the JSON reader.
        ReportProject back;
        std::string error;
        if (!ProjectFromJson(ProjectToJson(project), back, error))
            state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(back);
    }
}
BENCHMARK(BM_DumpAndPack2000Inspections)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
