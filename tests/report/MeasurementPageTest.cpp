// What the report adds for an inspection's measurement extras: the measurements page after its
// page (the contents and footers counting it), its table and corrections, the thermal picture in
// the project's palette and shared scale, and the colour bar beside it when the project asks.
#include "ReportTestSupport.h"

#include "TempDirTest.h"
#include "report/InspectionReport.h"
#include "report/PdfReport.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <algorithm>

using namespace orvalen;
using namespace orvalen::test;

namespace {

// Rows and column edges of the measurements page's table: caption at 300, header row at 370.
constexpr int kColumns[] = {100, 440, 860, 1164, 1468, 1772, 2076, 2380};

// The words of row r (0: the header) of the measurement table, one string per column.
QStringList TableRow(const std::vector<PdfWord>& words, int r, int top = 370, int columns = 7, const int* edges = kColumns)
{
    QStringList cells;
    const int y = top + 70 * r;
    for (int c = 0; c < columns; ++c)
        cells << WordsInside(words, edges[c], y, edges[c + 1], y + 75);
    return cells;
}

} // namespace

class MeasurementPageTest : public TempDirTest {
protected:
    // Raw 2000 + 20 x up to x 100, 4000 beyond, at emissivity 1.00: cell x reads (smoothed over
    // 2 x 2 cells) 20.1 + 0.2 x degrees up to 40.0 from x 100 on; the picture's own pixels are
    // 20.0 + 0.2 x.
    QString Gradient()
    {
        const QString path = PathOf(QStringLiteral("gradient.ksn"));
        SnapshotShape shape;
        shape.Samples = [](int x, int) -> std::int16_t { return static_cast<std::int16_t>(2000 + 20 * std::min(x, 100)); };
        EXPECT_TRUE(WriteSnapshot(path, shape));
        return path;
    }

    QString Write(const ReportProject& project, int unit = 0)
    {
        const QString path = PathOf(QStringLiteral("report.pdf"));
        QString error;
        EXPECT_EQ(WriteReportPdf(path, project, unit, OwnTexts(), {}, &error), PdfReportResult::Written) << error.toStdString();
        return path;
    }
};

TEST_F(MeasurementPageTest, FollowsItsInspectionWithTheTableAndCorrectionsAndThePagesAreNumberedForIt)
{
    ReportProject project = MakeProject(5, Gradient());
    for (InspectionRecord& record : project.Records) {
        record.FirstCursor = 1; // at x 40: 28.1
        record.SecondCursor = 0;
    }
    InspectionExtras& tools = project.Records[0].Extras;
    tools.Tools = {{ToolKind::Spot, QStringLiteral("Sp1"), 50, 60, 0, 0, {}},
                   {ToolKind::Box, QStringLiteral("Bx1"), 10, 30, 31, 20, {}},
                   {ToolKind::Hot, QStringLiteral("Hs1"), 0, 0, 0, 0, {}},
                   {ToolKind::Cold, QStringLiteral("Cs1"), 0, 0, 0, 0, {}}};
    tools.Reference = {MeasurementReference::Source::Tool, 1};
    project.Records[2].Extras.Emissivity = 0.8;
    // A reference cursor the page does not read out (the second, at x 120: 40.0).
    project.Records[3].Extras.Reference = {MeasurementReference::Source::Cursor, 2};
    project.Selections[4].SnapshotPath = PathOf(QStringLiteral("gone.ksn"));
    project.Records[4].Extras.Tools = {{ToolKind::Spot, QStringLiteral("Sp1"), 1, 1, 0, 0, {}}};

    const QString pdf = Write(project);
    // Title, contents, 1 + its page, 2, 3 + its page, 4 + its page, 5 + its page, summary.
    constexpr int total = 12;
    ASSERT_EQ(PdfPageCount(pdf), total);
    for (int k = 1; k <= total; ++k)
        EXPECT_TRUE(PdfText(pdf, k).contains(QStringLiteral("Page %1 of %2").arg(k).arg(total))) << k;
    const QString contents = PdfText(pdf, 2);
    const std::pair<const char*, int> rows[] = {{"Inspection 1 - Item 1", 3}, {"Inspection 2 - Item 2", 5},
                                                {"Inspection 3 - Item 3", 6}, {"Inspection 4 - Item 4", 8},
                                                {"Inspection 5 - Item 5", 10}, {"Summary", 12}};
    for (const auto& [text, page] : rows) {
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\s*%1\\s+%2\\s*$").arg(QLatin1String(text)).arg(page),
                                       QRegularExpression::MultilineOption)
                        .match(contents)
                        .hasMatch())
            << text;
        EXPECT_TRUE(PdfText(pdf, page).contains(QLatin1String(text))) << text;
    }
    EXPECT_TRUE(PdfText(pdf, 5).contains(QStringLiteral("Operator"))); // the plain inspection: its own page only

    // Tools: the spot (reference) at x 50, the box's cells x 10 to 40, the hottest and coldest columns.
    const std::vector<PdfWord> first = PdfWords(pdf, 4);
    EXPECT_EQ(WordsInside(first, 100, 100, 2380, 175), QStringLiteral("Inspection 1 - Item 1 (continued)"));
    EXPECT_EQ(WordsInside(first, 100, 300, 2380, 370), QStringLiteral("Measurements"));
    EXPECT_EQ(TableRow(first, 0), (QStringList{"Tool", "Kind", "Value", "Max.", "Min.", "Avg.", "Difference"}));
    EXPECT_EQ(TableRow(first, 1), (QStringList{"Cursor 1", "", "28.1 °C", "", "", "", "-2.0 °C"}));
    EXPECT_EQ(TableRow(first, 2), (QStringList{"Sp1", "Spot", "30.1 °C", "", "", "", "Reference"}));
    EXPECT_EQ(TableRow(first, 3), (QStringList{"Bx1", "Box", "", "28.1 °C", "22.1 °C", "25.1 °C", "-2.0 °C"}));
    EXPECT_EQ(TableRow(first, 4), (QStringList{"Hs1", "Hot spot", "40.0 °C", "", "", "", "9.9 °C"}));
    EXPECT_EQ(TableRow(first, 5), (QStringList{"Cs1", "Cold spot", "20.1 °C", "", "", "", "-10.0 °C"}));
    EXPECT_EQ(TableRow(first, 6).join(QString()), QString());
    EXPECT_FALSE(PdfText(pdf, 4).contains(QStringLiteral("Corrected")));

    // A corrected emissivity: the cursor read with it, and the parameters beside the camera's.
    const std::vector<PdfWord> corrected = PdfWords(pdf, 7);
    // 28.10 read at 0.80 with 20 reflected through the signal model: 30.03.
    EXPECT_EQ(TableRow(corrected, 1).mid(0, 3), (QStringList{"Cursor 1", "", "30.0 °C"}));
    const int top = 370 + 2 * 70 + 100; // after the header and one row, the corrections' caption
    EXPECT_EQ(WordsInside(corrected, 100, top, 2380, top + 70), QStringLiteral("Corrected Measurement Parameters"));
    static const int edges[] = {100, 900, 1640, 2380};
    EXPECT_EQ(TableRow(corrected, 0, top + 70, 3, edges), (QStringList{"", "Corrected", "Camera"}));
    EXPECT_EQ(TableRow(corrected, 1, top + 70, 3, edges), (QStringList{"Emissivity", "0.80", "1.00"}));
    EXPECT_EQ(TableRow(corrected, 2, top + 70, 3, edges), (QStringList{"Reflected Temp.", "20.0 °C", "20.0 °C"}));

    // The reference cursor is listed so every difference has its origin.
    const std::vector<PdfWord> reference = PdfWords(pdf, 9);
    EXPECT_EQ(TableRow(reference, 1), (QStringList{"Cursor 1", "", "28.1 °C", "", "", "", "-11.9 °C"}));
    EXPECT_EQ(TableRow(reference, 2), (QStringList{"Cursor 2", "", "40.0 °C", "", "", "", "Reference"}));

    // A snapshot that does not open: both pages keep their headings and say why.
    EXPECT_TRUE(PdfText(pdf, 11).contains(QStringLiteral("Inspection 5 - Item 5 (continued)")));
    EXPECT_TRUE(PdfText(pdf, 11).contains(QStringLiteral("Could not open KSN")));
}

TEST_F(MeasurementPageTest, AFileWithMoreToolsThanAPageHoldsContinuesOnAnotherPage)
{
    // The program places at most 10 tools; a file may hold any number. 40 tools, one cursor and a
    // correction: rows for up to 43 counted, 32 a page, so two measurements pages.
    ReportProject project = MakeProject(2, Gradient());
    project.Records[0].FirstCursor = 1;
    project.Records[0].SecondCursor = 0;
    project.Records[0].Extras.Emissivity = 0.8;
    for (int k = 0; k < 40; ++k)
        project.Records[0].Extras.Tools.push_back({ToolKind::Spot, QStringLiteral("T%1").arg(k + 1), k, 60, 0, 0, {}});
    const QString pdf = Write(project);
    constexpr int total = 1 + 1 + 3 + 1 + 1;
    ASSERT_EQ(PdfPageCount(pdf), total);
    EXPECT_TRUE(PdfText(pdf, 2).contains(QRegularExpression(QStringLiteral("Inspection 2 - Item 2\\s+6\\n"))));

    // Page 4: the header, the cursor and the first 31 tools; page 5: the header, the other 9 tools
    // and the corrections below them.
    const std::vector<PdfWord> first = PdfWords(pdf, 4);
    EXPECT_EQ(TableRow(first, 1).front(), QStringLiteral("Cursor 1"));
    EXPECT_EQ(TableRow(first, 32).front(), QStringLiteral("T31"));
    EXPECT_FALSE(PdfText(pdf, 4).contains(QStringLiteral("Corrected")));
    const std::vector<PdfWord> second = PdfWords(pdf, 5);
    EXPECT_EQ(WordsInside(second, 100, 100, 2380, 175), QStringLiteral("Inspection 1 - Item 1 (continued)"));
    EXPECT_EQ(TableRow(second, 0).front(), QStringLiteral("Tool"));
    EXPECT_EQ(TableRow(second, 1).front(), QStringLiteral("T32"));
    EXPECT_EQ(TableRow(second, 9).front(), QStringLiteral("T40"));
    EXPECT_EQ(TableRow(second, 10).front(), QString());
    EXPECT_TRUE(PdfText(pdf, 5).contains(QStringLiteral("Corrected Measurement Parameters")));
    for (int k = 1; k <= total; ++k)
        EXPECT_TRUE(PdfText(pdf, k).contains(QStringLiteral("Page %1 of %2").arg(k).arg(total))) << k;
}

TEST_F(MeasurementPageTest, ColourBarBesideThePictureOnlyWhenAskedAndOnTheSharedScale)
{
    ReportProject project = MakeProject(2, Gradient());
    project.Records[0].Extras.Palette = PaletteKind::Grey;
    project.Extras.Scale = {SharedScale::Mode::Fixed, 20.0, 30.0};

    // Where the bar's top and bottom bands and a picture cell lie on the page.
    constexpr int barX = 326 - 30 - 30, barTop = 1210, barBottom = 1890;
    // Cell 25 (pixel 25.0 degrees: level 127 of 20 to 30) at composite x 25.5 * 261 / 160.
    const int cellX = 326 + qRound(25.5 * 261 / 160 * 3.5);
    const auto grey = [](QRgb p) { return qRgb(qRed(p), qGreen(p), qBlue(p)); };

    std::vector<QImage> pages = RenderReportPages(project, 0, {2});
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(grey(pages[0].pixel(cellX, 1550)), qRgb(127, 127, 127));
    EXPECT_EQ(grey(pages[0].pixel(barX, 1550)), qRgb(255, 255, 255)); // no bar: the margin stays blank
    EXPECT_EQ(WordsInside(PdfWords(Write(project), 3), 100, 1100, 326, 2000), QString());

    project.Extras.ShowColourScale = true;
    pages = RenderReportPages(project, 0, {2, 3});
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(grey(pages[0].pixel(cellX, 1550)), qRgb(127, 127, 127));
    // Level 255 - (y - 1200) x 256 / 700 of grey from the top of the picture's height down.
    EXPECT_EQ(grey(pages[0].pixel(barX, barTop)), qRgb(252, 252, 252));
    EXPECT_EQ(grey(pages[0].pixel(barX, 1550)), qRgb(127, 127, 127));
    EXPECT_EQ(grey(pages[0].pixel(barX, barBottom)), qRgb(3, 3, 3));
    // The other inspection keeps its snapshot's palette (ironbow): its bar is not grey.
    const QRgb otherBar = pages[1].pixel(barX, 1550);
    EXPECT_FALSE(qRed(otherBar) == qGreen(otherBar) && qGreen(otherBar) == qBlue(otherBar));

    // The range in the report's unit, above and below the bar.
    struct Case {
        int Unit;
        const char *High, *Low;
    };
    for (const Case& c : {Case{0, "30.0 °C", "20.0 °C"}, Case{1, "86.0 °F", "68.0 °F"}, Case{2, "303.1 K", "293.1 K"}}) {
        const std::vector<PdfWord> page = PdfWords(Write(project, c.Unit), 3);
        EXPECT_EQ(WordsInside(page, 100, 1130, 300, 1200), QString::fromUtf8(c.High)) << c.Unit;
        EXPECT_EQ(WordsInside(page, 100, 1900, 300, 1970), QString::fromUtf8(c.Low)) << c.Unit;
    }
}
