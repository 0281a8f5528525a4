/*
 * Helpers shared by the report tests: they write snapshot and picture files, build a project of
 * numbered inspections, and run the command-line PDF tools and parse what they print. PdfWords
 * turns pdftotext's word boxes from points into the 300-dpi units the report lays out in, so tests
 * can name cells by page coordinates. RenderReportPages draws chosen pages through
 * InspectionReport and GdiCanvas onto a 300-dpi A4 image. A tool that fails yields empty text,
 * which the tests then see as a failed match.
 */
#include "ReportTestSupport.h"

#include "core/KsnWriter.h"
#include "platform/GdiCanvas.h"
#include "platform/ResourceModule.h"
#include "report/InspectionReport.h"
#include "report/PdfReport.h"

#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>

namespace orvalen::test {

TextLookup OwnTexts()
{
    // The lookup goes to the program's own resource module on every call.
    return [](int id) { return ResourceModule::Own().LoadString(id); };
}

bool WriteSnapshot(const QString& path, const SnapshotShape& shape)
{
    KsnWriter w;
    // Shape values are cast to the writer's narrower field types. A value out of their range is
    // not caught here.
    w.Emissivity = static_cast<std::uint8_t>(shape.Emissivity);
    w.ReflectedTemperature = static_cast<std::int16_t>(shape.ReflectedTemperature);
    w.Day = static_cast<std::uint8_t>(shape.Day);
    w.Month = static_cast<std::uint8_t>(shape.Month);
    w.Year = static_cast<std::uint16_t>(shape.Year);
    // Cursors are added in list order, so the first pair becomes cursor 1.
    for (const auto& [x, y] : shape.Cursors)
        w.AddCursorAtDisplay(x, y);
    // Without a sample function, the writer keeps its own samples.
    if (shape.Samples)
        w.SetDisplaySamples(shape.Samples);
    // The path goes through QFile::encodeName, so the file system sees it in the local 8-bit
    // encoding.
    return w.WriteFile(std::filesystem::path(QFile::encodeName(path).toStdString()));
}

bool WriteSolidPicture(const QString& path, int width, int height, QRgb colour, int dpi)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    if (dpi > 0) {
        // Rounds dpi to dots per metre. For example, 96 / 0.0254 = 3779.53, plus 0.5 truncates to
        // 3780. A dpi of 0 or less keeps QImage's default.
        const int dpm = static_cast<int>(dpi / 0.0254 + 0.5);
        image.setDotsPerMeterX(dpm);
        image.setDotsPerMeterY(dpm);
    }
    // QImage::save chooses the format from the file suffix.
    return image.save(path);
}

// Selections and Records get n entries each, in step by index, all sharing the same snapshot and
// photo paths. n = 0 gives a project with a title only.
ReportProject MakeProject(int n, const QString& snapshotPath, const QString& photoPath)
{
    ReportProject project;
    project.Title.Company = QStringLiteral("Acme Thermography");
    project.Title.Author = QStringLiteral("J. Smith");
    project.Title.HasDate = true;
    project.Title.ReportDate = OleDateTime::FromDateTime(QDate(2009, 3, 21));
    for (int i = 0; i < n; ++i) {
        SelectionRecord s;
        s.SnapshotPath = snapshotPath;
        s.PhotoPath = photoPath;
        project.Selections.push_back(s);
        InspectionRecord r;
        r.Name = QStringLiteral("Item %1").arg(i + 1);
        project.Records.push_back(r);
    }
    return project;
}

QString RunTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // Output is returned only on a normal exit with code 0 within 60 seconds. A program that
    // cannot start, crashes, fails or runs too long yields an empty string.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString PdfText(const QString& pdf, int page)
{
    QStringList args{QStringLiteral("-layout")};
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    // "-" sends the text to standard output, which RunTool captures.
    args << pdf << QStringLiteral("-");
    return RunTool(QStringLiteral("pdftotext"), args);
}

QString PdfInfoValue(const QString& pdf, const QString& key)
{
    const QString info = RunTool(QStringLiteral("pdfinfo"), {pdf});
    for (const QString& line : info.split(QLatin1Char('\n'))) {
        // Matches the first line that begins with the key and a colon, so "Page" does not match a
        // "Pages:" line. A missing key gives an empty string.
        if (line.startsWith(key + QLatin1Char(':')))
            return line.mid(key.size() + 1).trimmed();
    }
    return QString();
}

int PdfPageCount(const QString& pdf)
{
    bool ok = false;
    const int pages = PdfInfoValue(pdf, QStringLiteral("Pages")).toInt(&ok);
    // Gives -1 when pdfinfo failed or printed no page count.
    return ok ? pages : -1;
}

std::vector<PdfWord> PdfWords(const QString& pdf, int page)
{
    const QString html = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(page),
                                                              QStringLiteral("-l"), QString::number(page), pdf, QStringLiteral("-")});
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    // Points to 300-dpi units: 72 points become 300 units.
    constexpr double kUnitsPerPoint = 300.0 / 72.0;
    std::vector<PdfWord> words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        QString text = m.captured(5);
        text.replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">"));
        // "&amp;" is decoded last, so an escaped "&amp;lt;" ends as the text "&lt;" and not as
        // "<".
        text.replace(QStringLiteral("&quot;"), QStringLiteral("\"")).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        words.push_back({text, m.captured(1).toDouble() * kUnitsPerPoint, m.captured(2).toDouble() * kUnitsPerPoint,
                         m.captured(3).toDouble() * kUnitsPerPoint, m.captured(4).toDouble() * kUnitsPerPoint});
    }
    return words;
}

QString WordsInside(const std::vector<PdfWord>& words, double left, double top, double right, double bottom)
{
    QStringList inside;
    for (const PdfWord& w : words) {
        if (w.Inside(left, top, right, bottom))
            inside << w.Text;
    }
    // Words keep pdftotext's reading order, joined by single spaces. Nothing inside gives an empty
    // string.
    return inside.join(QLatin1Char(' '));
}

std::vector<QImage> RenderReportPages(const ReportProject& project, int unit, const std::set<int>& wanted)
{
    // 2480 x 3508 at 300 dpi, as the PDF writer's A4 page (rounded up).
    QImage page(2480, 3508, QImage::Format_RGB32);
    // 300 / 0.0254 = 11811.02 dots per metre, rounded to 11811.
    const int dpm = static_cast<int>(300 / 0.0254 + 0.5);
    page.setDotsPerMeterX(dpm);
    page.setDotsPerMeterY(dpm);
    page.fill(Qt::white);
    std::vector<QImage> pages;
    // One image and one painter serve every page: the page is cleared to white before each draw,
    // and a copy is kept when wanted.
    QPainter painter(&page);
    InspectionReport report(project, unit, OwnTexts());
    // The counts are computed once, before the loop reads TotalPageCount.
    report.ComputePageCounts();
    GdiCanvas dc(painter, ReportInitialFont());
    // Indices are zero-based. Drawing stops after the highest wanted index; an empty set draws and
    // returns every page. A wanted index past the last page adds no image.
    for (int k = 0; k < report.TotalPageCount() && (wanted.empty() || k <= *wanted.rbegin()); ++k) {
        painter.fillRect(page.rect(), Qt::white);
        report.DrawPage(&dc, k);
        if (wanted.count(k))
            pages.push_back(page.copy());
    }
    return pages;
}

} // namespace orvalen::test
