// Word-wrapped report text: a comment typed without spaces (Chinese, Japanese) is broken between
// its characters, and the time must grow in step with its length.
//
//   BM_WrapCjk/N          N characters of Japanese without a space, wrapped to the comment box of an
//                         inspection page (2260 units at the body font on the PDF writer): the lines
//                         DrawText would draw (target: 100,000 characters well under a second)
//   BM_WrapEnglish/N      N characters of English of the same box: the baseline
//   BM_WrapOneLongWord/N  one word of N letters and no break opportunity, cut to a line and "..."
//
// Counters: us_per_1000_chars (flat across N when the cost is linear), and for the CJK runs
// ratio_to_english, the English run of the same length measured just before.
#include "platform/GdiCanvas.h"
#include "report/InspectionReport.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>

#include <chrono>
#include <map>

namespace {

using namespace orvalen;

constexpr int kCommentWidth = 2260;

QString Repeated(const QString& sentence, int length)
{
    QString text;
    while (text.size() < length)
        text += sentence;
    text.truncate(length);
    return text;
}

QString Japanese(int length)
{
    return Repeated(QStringLiteral("変電所の主遮断器二次側端子で異常な発熱を確認しました。負荷電流は定格の約六割であり、"
                                   "端子の締め付け不良が疑われます。停電作業時に増し締めを行い、再測定してください。"),
                    length);
}

QString English(int length)
{
    return Repeated(QStringLiteral("Hot spot on the secondary terminal of the main breaker at about sixty per cent of the "
                                   "rated load; re-torque the terminal at the next outage and inspect it again. "),
                    length);
}

// Lays out text as the report does, on the PDF writer the report draws on; seconds per run.
double WrapSeconds(benchmark::State& state, const QString& text)
{
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    QPdfWriter writer(&sink);
    writer.setResolution(300);
    QPainter painter(&writer);
    const unsigned wordBreak = dt::WordBreak | dt::WordEllipsis | dt::ModifyString;
    double total = 0;
    qsizetype lines = 0;
    {
        GdiCanvas dc(painter, BodyFont());
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            lines = dc.LayoutText(text, kCommentWidth, wordBreak).size();
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            total += took.count();
            state.SetIterationTime(took.count());
        }
    }
    painter.end();
    const double each = total / double(state.iterations());
    state.counters["lines"] = double(lines);
    state.counters["us_per_1000_chars"] = each * 1e6 / (double(text.size()) / 1000.0);
    return each;
}

std::map<int, double>& EnglishSeconds()
{
    static std::map<int, double> seconds;
    return seconds;
}

void BM_WrapEnglish(benchmark::State& state)
{
    EnglishSeconds()[int(state.range(0))] = WrapSeconds(state, English(int(state.range(0))));
}

void BM_WrapCjk(benchmark::State& state)
{
    const int length = int(state.range(0));
    const double seconds = WrapSeconds(state, Japanese(length));
    const auto english = EnglishSeconds().find(length);
    if (english != EnglishSeconds().end() && english->second > 0)
        state.counters["ratio_to_english"] = seconds / english->second;
}

void BM_WrapOneLongWord(benchmark::State& state)
{
    WrapSeconds(state, QString(int(state.range(0)), QLatin1Char('x')));
}

// English first, so each CJK run finds its baseline.
BENCHMARK(BM_WrapEnglish)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_WrapCjk)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_WrapOneLongWord)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
