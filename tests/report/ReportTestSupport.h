#pragma once
// Fixtures for the report tests: snapshots, photographs and logos made by code, projects built
// from them, and the PDF read back with poppler's command-line tools.
#include "document/ReportProject.h"
#include "report/ReportText.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>
#include <set>
#include <vector>

namespace orvalen::test {

// The program's own texts (English).
TextLookup OwnTexts();

// A snapshot: 25.00 degrees Celsius everywhere at emissivity 100 unless `samples` says otherwise
// (raw units of 1/100 degree, display coordinates), with cursors at the given display positions.
struct SnapshotShape {
    std::vector<std::pair<int, int>> Cursors{{40, 60}, {120, 60}};
    int Emissivity = 100;
    int ReflectedTemperature = 2000;
    std::function<std::int16_t(int x, int y)> Samples;
    int Day = 21, Month = 3, Year = 2009;
};
bool WriteSnapshot(const QString& path, const SnapshotShape& shape = {});

// A picture file of one colour (format from the suffix); dpi 0 leaves the resolution unset.
bool WriteSolidPicture(const QString& path, int width, int height, QRgb colour, int dpi = 0);

// A project of n inspections on one snapshot (and photo, when given), inspection i named
// "Item <i + 1>" unless names is given.
ReportProject MakeProject(int n, const QString& snapshotPath, const QString& photoPath = QString());

// Runs a poppler tool; its standard output (empty when it failed).
QString RunTool(const QString& program, const QStringList& arguments);
// The text of one page (1-based) laid out as on the page, or of the whole file (page 0).
QString PdfText(const QString& pdf, int page = 0);
int PdfPageCount(const QString& pdf);
// The "Key: value" lines of pdfinfo.
QString PdfInfoValue(const QString& pdf, const QString& key);

// A word of a PDF page with its box in report units (1/300 inch from the page's top left).
struct PdfWord {
    QString Text;
    double Left, Top, Right, Bottom;
    bool Inside(double l, double t, double r, double b) const { return Left >= l && Top >= t && Right <= r && Bottom <= b; }
};
// The words of one page (1-based), in reading order.
std::vector<PdfWord> PdfWords(const QString& pdf, int page);
// The words of the page that lie inside the rectangle, joined with spaces.
QString WordsInside(const std::vector<PdfWord>& words, double left, double top, double right, double bottom);

// The report's pages rendered onto a 300-dpi A4 image in order, as the PDF gets them; the images
// of the wanted pages (0-based) are returned in page order.
std::vector<QImage> RenderReportPages(const ReportProject& project, int unit, const std::set<int>& wanted);

} // namespace orvalen::test
