// The report read back from the PDF it writes: pages, footers, contents, the texts of inspection
// pages in each unit, dates, priorities, wrapping, the page of a broken snapshot, the file itself.
#include "OrvalenVersion.h"
#include "ReportTestSupport.h"

#include "PdfChecks.h"
#include "TempDirTest.h"
#include "report/InspectionReport.h"
#include "report/PdfReport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

using namespace orvalen;
using namespace orvalen::test;

namespace {

// Pages of pdftotext's output (separated by form feeds).
QStringList SplitPages(const QString& text)
{
    // Drops a blank piece after the last form feed, so text that ends with a separator does not
    // count an extra empty page. A blank page in the middle is kept.
    QStringList pages = text.split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// MultilineOption makes ^ and $ match at each line's start and end, so a pattern anchored at both
// ends must match one whole line of the layout text.
bool HasLine(const QString& pageText, const QString& pattern)
{
    return QRegularExpression(pattern, QRegularExpression::MultilineOption).match(pageText).hasMatch();
}

} // namespace

// Fixture on the temporary-folder base. It caches the default snapshot file so each test writes it
// at most once.
class ReportPdfTest : public TempDirTest {
protected:
    // Writes the default snapshot on the first call in a test and returns the same path
    // afterwards. A failed write is an EXPECT, not an ASSERT, so the test goes on and fails later
    // on its own checks.
    QString Snapshot()
    {
        if (SnapshotPath.isEmpty()) {
            SnapshotPath = PathOf(QStringLiteral("snap.ksn"));
            EXPECT_TRUE(WriteSnapshot(SnapshotPath));
        }
        return SnapshotPath;
    }

    // Writes the report for the given unit into the temporary folder, using the program's own
    // texts and no progress callback. It expects Written, printing the writer's error otherwise,
    // and then runs the qpdf check. The path is returned even after a failure.
    QString Write(const ReportProject& project, int unit = 0, const QString& name = QStringLiteral("report.pdf"))
    {
        const QString path = PathOf(name);
        QString error;
        EXPECT_EQ(WriteReportPdf(path, project, unit, OwnTexts(), {}, &error), PdfReportResult::Written) << error.toStdString();
        ExpectQpdfClean(path);
        return path;
    }

    // Empty until Snapshot() is first called. Each test gets a fresh fixture, so each test writes
    // its own file.
    QString SnapshotPath;
};

TEST_F(ReportPdfTest, PageCountsAndFootersForEveryContentsAndSummaryBoundary)
{
    // The counts sit on both sides of the 14-per-summary-page and 40-rows-per-contents-page
    // boundaries.
    for (const int n : {0, 1, 14, 15, 39, 40, 41}) {
        // Contents rows are the n inspections plus one "Summary" row, 40 rows to a page, rounded
        // up. For example, n = 39 gives 40 rows and 1 page, n = 40 gives 41 rows and 2 pages, and
        // n = 0 gives 1 page.
        const int contents = (n + 1 + 39) / 40;
        // Summary pages hold 14 inspections each, rounded up. For example, n = 14 gives 1, n = 15
        // gives 2, and n = 0 gives none.
        const int summary = (n + 13) / 14;
        // Title page, contents, one page per inspection, then summary. For example, n = 41 gives 1
        // + 2 + 41 + 3 = 47.
        const int total = 1 + contents + n + summary;
        const QString pdf = Write(MakeProject(n, Snapshot()), 0, QStringLiteral("n%1.pdf").arg(n));
        // The page count from pdfinfo and the number of text pages must both agree with the
        // formula.
        ASSERT_EQ(PdfPageCount(pdf), total) << n;
        const QStringList pages = SplitPages(PdfText(pdf));
        ASSERT_EQ(pages.size(), total) << n;
        for (int k = 0; k < total; ++k) {
            // Exactly one footer per page, and it is this page's.
            const QString footer = QStringLiteral("Page %1 of %2").arg(k + 1).arg(total);
            EXPECT_TRUE(pages[k].contains(footer)) << "n " << n << " page " << k + 1;
            // Counting every "Page N of" match catches a page that prints a second footer next to
            // its own.
            EXPECT_EQ(pages[k].count(QRegularExpression(QStringLiteral("Page \\d+ of"))), 1) << "n " << n << " page " << k + 1;
        }
    }
}

TEST_F(ReportPdfTest, ContentsRowsCarryHeadingsAndPageNumbers)
{
    // 40 inspections: the first contents page is full, the "Summary" row opens the second.
    ReportProject project = MakeProject(40, Snapshot());
    // With its name cleared, record 6 has the bare heading "Inspection 7", without " - ".
    project.Records[6].Name.clear();
    project.Records[2].Name = QStringLiteral("Pump 4");
    const QString pdf = Write(project);
    const QStringList pages = SplitPages(PdfText(pdf));
    // Title, two contents pages (41 rows), 40 inspection pages, and (40 + 13) / 14 = 3 summary
    // pages.
    ASSERT_EQ(pages.size(), 1 + 2 + 40 + 3);
    const QString first = pages[1];
    EXPECT_TRUE(HasLine(first, QStringLiteral("^\\s*Contents\\s*$")));
    EXPECT_TRUE(HasLine(first, QStringLiteral("^\\s*Description\\s+Page No\\.\\s*$")));
    // With a title page and two contents pages, inspection k is on page k + 3. Inspection 1 is on
    // page 4, inspection 40 on page 43, and Summary on page 44.
    EXPECT_TRUE(HasLine(first, QStringLiteral("^\\s*Inspection 1 - Item 1\\s+4\\s*$")));
    EXPECT_TRUE(HasLine(first, QStringLiteral("^\\s*Inspection 3 - Pump 4\\s+6\\s*$")));
    EXPECT_TRUE(HasLine(first, QStringLiteral("^\\s*Inspection 7\\s+10\\s*$")));
    EXPECT_TRUE(HasLine(first, QStringLiteral("^\\s*Inspection 40 - Item 40\\s+43\\s*$")));
    // The first contents page is filled by the 40 inspection rows.
    EXPECT_FALSE(first.contains(QStringLiteral("Summary")));
    const QString second = pages[2];
    EXPECT_TRUE(HasLine(second, QStringLiteral("^\\s*Summary\\s+44\\s*$")));
    // The second contents page holds only the Summary row.
    EXPECT_FALSE(second.contains(QStringLiteral("Inspection ")));

    // The inspection pages carry the same headings, on the pages the contents name.
    EXPECT_TRUE(HasLine(pages[5], QStringLiteral("^\\s*Inspection 3 - Pump 4\\s*$")));
    // pages is zero-based: pages[9] is printed page 10, where the contents put Inspection 7, and
    // pages[43] is page 44, the Summary.
    EXPECT_TRUE(HasLine(pages[9], QStringLiteral("^\\s*Inspection 7\\s*$")));
    EXPECT_TRUE(HasLine(pages[43], QStringLiteral("^\\s*Summary\\s*$")));

    // 39 inspections: the "Summary" row is the 40th row of the only contents page.
    const QStringList pages39 = SplitPages(PdfText(Write(MakeProject(39, Snapshot()), 0, QStringLiteral("n39.pdf"))));
    // With one contents page, inspection k is on page k + 2, so inspection 39 is on page 41 and
    // Summary on page 42.
    EXPECT_TRUE(HasLine(pages39[1], QStringLiteral("^\\s*Inspection 39 - Item 39\\s+41\\s*$")));
    EXPECT_TRUE(HasLine(pages39[1], QStringLiteral("^\\s*Summary\\s+42\\s*$")));
}

TEST_F(ReportPdfTest, CursorReadingsInEachUnit)
{
    // Emissivity 100 %: the left half reads 25.00 degrees, the right half 25.04.
    SnapshotShape shape;
    // The samples 2500 and 2504 are the 25.00 and 25.04 degrees of the comment above, with the
    // split at display column 80.
    shape.Samples = [](int x, int) -> std::int16_t { return x < 80 ? 2500 : 2504; };
    // Cursor 1 lies in the left half and cursor 2 in the right half.
    shape.Cursors = {{40, 60}, {120, 60}};
    ASSERT_TRUE(WriteSnapshot(PathOf(QStringLiteral("step.ksn")), shape));
    ReportProject project = MakeProject(3, PathOf(QStringLiteral("step.ksn")));
    // Cursor numbers here count from 1; 0 stands for no cursor.
    project.Records[0].FirstCursor = 1;
    project.Records[0].SecondCursor = 2;
    project.Records[1].FirstCursor = 0; // "none", then cursor 2: no difference
    project.Records[1].SecondCursor = 2;
    project.Records[2].FirstCursor = 9; // a cursor the snapshot lacks reads nothing, not a grid corner
    project.Records[2].SecondCursor = 1;

    struct Case {
        int Unit;
        const char* First;
        const char* Second;
        const char* Difference;
        const char* Reflected;
    };
    // The first reading minus the second is -0.04 degrees. In Celsius it prints as -0.0 with its
    // sign kept. In Fahrenheit it is scaled by 9/5 to -0.072, printed -0.1, and 25.04 becomes
    // 77.072, printed 77.1.
    const Case cases[] = {
        {0, "25.0 °C", "25.0 °C", "-0.0 °C", "20.0 °C"},
        {1, "77.0 °F", "77.1 °F", "-0.1 °F", "68.0 °F"},
        {2, "298.1 K", "298.2 K", "-0.0 K", "293.1 K"},
    };
    for (const Case& c : cases) {
        const QString pdf = Write(project, c.Unit, QStringLiteral("unit%1.pdf").arg(c.Unit));
        // PdfWords counts pages from 1: page 3 is the first inspection page, after the title and
        // contents pages.
        const std::vector<PdfWord> page = PdfWords(pdf, 3);
        // Boxes are in 300-dpi page units. Labels are in x 100-430 and values in x 430-970, and
        // the right column from 1840 holds the emissivity and the reflected temperature. Rows are
        // about 70 units apart.
        EXPECT_EQ(WordsInside(page, 100, 2070, 430, 2145), QStringLiteral("Cursor 1"));
        EXPECT_EQ(WordsInside(page, 430, 2070, 970, 2145), QString::fromUtf8(c.First));
        EXPECT_EQ(WordsInside(page, 100, 2140, 430, 2215), QStringLiteral("Cursor 2"));
        EXPECT_EQ(WordsInside(page, 430, 2140, 970, 2215), QString::fromUtf8(c.Second));
        EXPECT_EQ(WordsInside(page, 100, 2210, 430, 2285), QStringLiteral("Difference"));
        EXPECT_EQ(WordsInside(page, 430, 2210, 970, 2285), QString::fromUtf8(c.Difference)) << c.Unit;
        EXPECT_EQ(WordsInside(page, 1840, 2070, 2380, 2145), QStringLiteral("1.00"));
        EXPECT_EQ(WordsInside(page, 1840, 2140, 2380, 2215), QString::fromUtf8(c.Reflected));

        const std::vector<PdfWord> second = PdfWords(pdf, 4);
        // Record 1 has no first cursor: the first row is empty, cursor 2 keeps the second row, and
        // no difference is printed.
        EXPECT_EQ(WordsInside(second, 100, 2070, 970, 2145), QString());
        EXPECT_EQ(WordsInside(second, 100, 2140, 430, 2215), QStringLiteral("Cursor 2"));
        EXPECT_EQ(WordsInside(second, 430, 2210, 970, 2285), QString());

        // Record 2 asks for cursor 9, which the snapshot lacks. The first row is empty, and cursor
        // 1 takes the second row with its 25.00 reading in the unit under test.
        const std::vector<PdfWord> third = PdfWords(pdf, 5);
        EXPECT_EQ(WordsInside(third, 100, 2070, 970, 2145), QString());
        EXPECT_EQ(WordsInside(third, 100, 2140, 970, 2215), QStringLiteral("Cursor 1 ") + QString::fromUtf8(c.First));
        EXPECT_EQ(WordsInside(third, 430, 2210, 970, 2285), QString());
    }
}

TEST_F(ReportPdfTest, DatesPrioritiesAndTypedTextsLandInTheirCells)
{
    ReportProject project = MakeProject(2, Snapshot());
    InspectionRecord& r = project.Records[0];
    r.Operator = QStringLiteral("A. Jones");
    r.Location = QStringLiteral("Plant room");
    r.Equipment = QStringLiteral("Main switchboard MSB-1");
    r.MeasuredLoad = QStringLiteral("180 A");
    r.RatedLoad = QStringLiteral("250 A");
    r.LoadPercent = QStringLiteral("72");
    r.Priority = 5;
    r.FaultAction = QStringLiteral("Retorque the lug");
    r.InspectedHasDate = true;
    r.InspectedDate = OleDateTime::FromDateTime(QDate(2009, 3, 22));
    r.InspectedInitials = QStringLiteral("AJ");
    r.RepairedHasDate = false; // its date is kept but not printed
    r.RepairedDate = OleDateTime::FromDateTime(QDate(2009, 4, 1));
    r.ReinspectedHasDate = true;
    r.ReinspectedDate = OleDateTime::FromDateTime(QDate(2009, 5, 13));
    project.Records[1].Priority = 0;
    const QString pdf = Write(project);

    // Title page: company, author and the report date that MakeProject sets, the date in its long
    // form with an ordinal suffix.
    const std::vector<PdfWord> title = PdfWords(pdf, 1);
    EXPECT_EQ(WordsInside(title, 430, 1200, 1200, 1275), QStringLiteral("Acme Thermography"));
    EXPECT_EQ(WordsInside(title, 430, 1270, 1200, 1345), QStringLiteral("J. Smith"));
    EXPECT_EQ(WordsInside(title, 430, 1340, 1200, 1415), QStringLiteral("21st March 2009"));
    // The top band of the title page holds only the report heading.
    EXPECT_EQ(WordsInside(title, 0, 0, 2480, 800), QStringLiteral("Thermography Inspection Report"));

    const std::vector<PdfWord> page = PdfWords(pdf, 3);
    EXPECT_EQ(WordsInside(page, 430, 300, 1200, 375), QStringLiteral("A. Jones"));
    EXPECT_EQ(WordsInside(page, 430, 370, 1200, 445), QStringLiteral("Plant room"));
    EXPECT_EQ(WordsInside(page, 430, 440, 1200, 585), QStringLiteral("Main switchboard MSB-1"));
    EXPECT_EQ(WordsInside(page, 1840, 370, 2380, 445), QStringLiteral("21st March 2009"));
    EXPECT_EQ(WordsInside(page, 1840, 440, 2380, 585), QStringLiteral("2.35 PM"));
    EXPECT_EQ(WordsInside(page, 1840, 2210, 2380, 2285), QStringLiteral("180 A"));
    EXPECT_EQ(WordsInside(page, 1840, 2280, 2380, 2355), QStringLiteral("250 A"));
    EXPECT_EQ(WordsInside(page, 1840, 2350, 2380, 2425), QStringLiteral("72"));
    // The inspected, repaired and reinspected dates print in the short form. The repaired row
    // stays empty because RepairedHasDate is false, although a date is set.
    EXPECT_EQ(WordsInside(page, 1660, 2660, 2020, 2735), QStringLiteral("22nd Mar 09"));
    EXPECT_EQ(WordsInside(page, 1660, 2730, 2020, 2805), QString());
    EXPECT_EQ(WordsInside(page, 1660, 2800, 2020, 2875), QStringLiteral("13th May 09"));
    // The initials sit in the column to the right of the inspected date.
    EXPECT_EQ(WordsInside(page, 2020, 2660, 2380, 2735), QStringLiteral("AJ"));
    EXPECT_EQ(WordsInside(page, 100, 2590, 1200, 2875), QStringLiteral("Retorque the lug"));
    // The legend of the priority box.
    EXPECT_EQ(WordsInside(page, 100, 2970, 970, 3110), QStringLiteral("Repair Priority 1 Low to 5 High"));
    // The priority sits on the second line of its box.
    EXPECT_EQ(WordsInside(page, 100, 3100 + 60, 430, 3240), QStringLiteral("5"));
    // Record 1's priority 0 leaves its box empty on page 4.
    EXPECT_EQ(WordsInside(PdfWords(pdf, 4), 100, 3100, 430, 3240), QString());

    // Summary: the number and the priority on the second line of their rows, 210 units each.
    const std::vector<PdfWord> summary = PdfWords(pdf, 5);
    // Rows start at y 340 and are 210 units high, so row 1 spans 340-550 and row 2 spans 550-760.
    // Adding 60 to the top matches only a word on a row's second line.
    EXPECT_EQ(WordsInside(summary, 100, 340 + 60, 300, 550), QStringLiteral("1"));
    EXPECT_EQ(WordsInside(summary, 300, 340, 825, 550), QStringLiteral("Plant room"));
    EXPECT_EQ(WordsInside(summary, 825, 340, 1350, 550), QStringLiteral("Main switchboard MSB-1"));
    EXPECT_EQ(WordsInside(summary, 1350, 340, 2180, 550), QStringLiteral("Retorque the lug"));
    EXPECT_EQ(WordsInside(summary, 2180, 340 + 60, 2380, 550), QStringLiteral("5"));
    EXPECT_EQ(WordsInside(summary, 100, 550 + 60, 300, 760), QStringLiteral("2"));
    // Priority 0 leaves the summary's priority cell empty.
    EXPECT_EQ(WordsInside(summary, 2180, 550, 2380, 760), QString());
}

TEST_F(ReportPdfTest, WrappedTextEndsAnOverlongWordWithAnEllipsis)
{
    ReportProject project = MakeProject(1, Snapshot());
    // 160 letters are far wider than the comment box, so the wrapper has to cut the word.
    const QString longWord(160, QLatin1Char('W'));
    // "\r\n" is a line break in the comment, so "next line" starts a new line.
    project.Records[0].Comment = QStringLiteral("Before ") + longWord + QStringLiteral(" after\r\nnext line");
    // The general comments print on the title page (checked at the end of this test).
    project.Title.GeneralComments = QStringLiteral("General remarks");
    const QString pdf = Write(project);

    const std::vector<PdfWord> page = PdfWords(pdf, 3);
    std::vector<PdfWord> inComment;
    // The comment box on the inspection page spans x 100-2380 and y 750-1030.
    for (const PdfWord& w : page) {
        if (w.Inside(100, 750, 2380, 1030))
            inComment.push_back(w);
    }
    // Five words means the rest of the cut word is dropped, not wrapped onto further lines.
    ASSERT_EQ(inComment.size(), 5u);
    EXPECT_EQ(inComment[0].Text, QStringLiteral("Before"));
    EXPECT_TRUE(inComment[1].Text.endsWith(QStringLiteral("W...")));
    // The cut word keeps more than 20 characters but fewer than the 160 it had.
    EXPECT_GT(inComment[1].Text.size(), 20);
    EXPECT_LT(inComment[1].Text.size(), longWord.size());
    EXPECT_LE(inComment[1].Right, 2370.5); // inside the inset box
    EXPECT_EQ(inComment[2].Text, QStringLiteral("after"));
    EXPECT_EQ(inComment[3].Text, QStringLiteral("next"));
    EXPECT_EQ(inComment[4].Text, QStringLiteral("line"));
    // Each on a line of its own: the cut word fills a line, the line break starts another.
    EXPECT_GT(inComment[1].Top, inComment[0].Top + 40);
    // A gap of over 40 units between tops means a new line. "next" and "line" are not compared
    // because they share a line.
    EXPECT_GT(inComment[2].Top, inComment[1].Top + 40);
    EXPECT_GT(inComment[3].Top, inComment[2].Top + 40);
    // On the title page, the general comments are the only words between y 1600 and 3400.
    EXPECT_EQ(WordsInside(PdfWords(pdf, 1), 100, 1600, 2380, 3400), QStringLiteral("General remarks"));
}

TEST_F(ReportPdfTest, BrokenSnapshotPageKeepsItsHeadingAndFooter)
{
    ReportProject project = MakeProject(3, Snapshot());
    // Selection 1 is Inspection 2, on page 4, and it now points to a file that does not exist.
    project.Selections[1].SnapshotPath = PathOf(QStringLiteral("gone.ksn"));
    const QString pdf = Write(project);
    const QStringList pages = SplitPages(PdfText(pdf));
    // Title, contents, three inspections and one summary page.
    ASSERT_EQ(pages.size(), 6);
    EXPECT_TRUE(HasLine(pages[3], QStringLiteral("^\\s*Inspection 2 - Item 2\\s*$")));
    EXPECT_TRUE(pages[3].contains(QStringLiteral("Could not open KSN")));
    // Without the label, the broken page prints none of the record's fields.
    EXPECT_FALSE(pages[3].contains(QStringLiteral("Operator")));
    // The broken page keeps its place in the numbering, and the pages after it keep theirs.
    EXPECT_TRUE(pages[3].contains(QStringLiteral("Page 4 of 6")));
    EXPECT_TRUE(pages[4].contains(QStringLiteral("Page 5 of 6")));
    EXPECT_TRUE(pages[5].contains(QStringLiteral("Page 6 of 6")));
}

TEST_F(ReportPdfTest, FileCarriesTitleCreatorA4EmbeddedFontsAndPrintSizedImages)
{
    const QString photo = PathOf(QStringLiteral("photo.jpg"));
    // 2000 x 1500 is larger than the photograph's printed size, so shrinking can be checked below.
    ASSERT_TRUE(WriteSolidPicture(photo, 2000, 1500, qRgb(90, 140, 60)));
    ReportProject project = MakeProject(1, Snapshot(), photo);
    // Beyond Latin-1, and a character outside the basic plane, to show the text encoding.
    project.Title.Author = QStringLiteral("J\u00FCrgen (Gr\u00FC\u00DF) \u5C71\u7530 \U0001F525");
    // A backslash has to be escaped inside a PDF literal string and must come back unchanged as
    // the Subject.
    project.Title.Company = QStringLiteral("Acme \\ Thermography");
    // The creation time has one-second resolution, so the window is widened by a second on each
    // side of the write.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    const QString pdf = Write(project, 0, QStringLiteral("site survey.pdf"));
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);
    EXPECT_EQ(PdfInfoValue(pdf, QStringLiteral("Title")), QStringLiteral("Thermography Inspection Report"));
    EXPECT_EQ(PdfInfoValue(pdf, QStringLiteral("Author")), project.Title.Author);
    EXPECT_EQ(PdfInfoValue(pdf, QStringLiteral("Subject")), project.Title.Company);
    // ORVALEN_VERSION is joined to the literal at compile time.
    EXPECT_EQ(PdfInfoValue(pdf, QStringLiteral("Creator")), QStringLiteral("Orvalen Report Writer " ORVALEN_VERSION));
    // -isodates makes pdfinfo print the creation date in ISO 8601, which Qt::ISODate parses.
    const QString iso = RunTool(QStringLiteral("pdfinfo"), {QStringLiteral("-isodates"), pdf});
    const QRegularExpressionMatch date = QRegularExpression(QStringLiteral("CreationDate:\\s+(\\S+)")).match(iso);
    ASSERT_TRUE(date.hasMatch()) << iso.toStdString();
    const QDateTime created = QDateTime::fromString(date.captured(1), Qt::ISODate);
    EXPECT_TRUE(created >= before && created <= after) << date.captured(1).toStdString();
    // The update appended to the writer's file leaves the pages readable.
    EXPECT_EQ(PdfPageCount(pdf), 4); // title, contents, the inspection, summary
    // pdfinfo names the paper size in parentheses after the page dimensions.
    EXPECT_TRUE(PdfInfoValue(pdf, QStringLiteral("Page size")).contains(QStringLiteral("(A4)")));

    // mid(2) skips pdffonts' heading line and its line of dashes.
    const QStringList fonts = RunTool(QStringLiteral("pdffonts"), {pdf}).split(QLatin1Char('\n')).mid(2);
    int fontCount = 0;
    for (const QString& line : fonts) {
        if (line.trimmed().isEmpty())
            continue;
        ++fontCount;
        EXPECT_TRUE(line.contains(QStringLiteral(" yes "))) << line.toStdString(); // embedded
    }
    // At least one font must be listed, so the loop above checked something.
    EXPECT_GE(fontCount, 1);

    // The thermal picture losslessly at its 160 x 120 measurements, the photograph as JPEG at its
    // printed 913 x 700 pixels, not at camera resolution.
    const QStringList images = RunTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).split(QLatin1Char('\n')).mid(2);
    bool thermal = false, visual = false;
    for (const QString& line : images) {
        // In pdfimages -list, fields 3 and 4 are width and height, field 8 is the encoding and
        // field 9 is interpolation. Lines with fewer than 10 fields, such as a trailing blank
        // line, are skipped.
        const QStringList f = line.simplified().split(QLatin1Char(' '));
        if (f.size() < 10)
            continue;
        if (f[3] == QStringLiteral("160") && f[4] == QStringLiteral("120")) {
            thermal = true;
            // A non-JPEG encoding stands for the lossless copy of the thermal picture.
            EXPECT_NE(f[8], QStringLiteral("jpeg")) << line.toStdString();
            EXPECT_EQ(f[9], QStringLiteral("no")) << line.toStdString(); // not interpolated
        } else if (f[3] == QStringLiteral("913") && f[4] == QStringLiteral("700")) {
            visual = true;
            EXPECT_EQ(f[8], QStringLiteral("jpeg")) << line.toStdString();
        } else {
            // Any other size fails the test, including a copy of the photograph at camera
            // resolution.
            ADD_FAILURE() << "unexpected image: " << line.toStdString();
        }
    }
    EXPECT_TRUE(thermal);
    EXPECT_TRUE(visual);
}

TEST_F(ReportPdfTest, CancelOrFailureLeavesNoFileAndKeepsTheOldOne)
{
    const ReportProject project = MakeProject(3, Snapshot());
    // An existing target with known bytes, to show that a stopped write leaves it as it was.
    const QString target = WriteFile(QStringLiteral("old.pdf"), QByteArray("previous report"));

    std::vector<std::pair<int, int>> calls;
    // Records every call and asks to stop once done reaches 3.
    const ReportProgress stopAfterThree = [&calls](int done, int total) {
        calls.emplace_back(done, total);
        return done < 3;
    };
    EXPECT_EQ(WriteReportPdf(target, project, 0, OwnTexts(), stopAfterThree), PdfReportResult::Cancelled);
    // The total of 6 is the page count of a three-inspection report. After the callback returns
    // false at 3, it is not called again.
    const std::vector<std::pair<int, int>> expected{{0, 6}, {1, 6}, {2, 6}, {3, 6}};
    EXPECT_EQ(calls, expected);
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("previous report"));
    old.close();
    EXPECT_FALSE(QFileInfo::exists(PathOf(QStringLiteral("new.pdf"))));
    // A callback that refuses from its first call must not leave a new file behind.
    EXPECT_EQ(WriteReportPdf(PathOf(QStringLiteral("new.pdf")), project, 0, OwnTexts(), [](int, int) { return false; }),
              PdfReportResult::Cancelled);
    EXPECT_FALSE(QFileInfo::exists(PathOf(QStringLiteral("new.pdf"))));

    // A folder that cannot exist: its parent is a regular file.
    QString error;
    // The target is a regular file, so "old.pdf/inside.pdf" cannot be created. The result is
    // Failed with a message.
    EXPECT_EQ(WriteReportPdf(target + QStringLiteral("/inside.pdf"), project, 0, OwnTexts(), {}, &error),
              PdfReportResult::Failed);
    EXPECT_FALSE(error.isEmpty());

    // Nothing but the old file is left in the folder (no temporary files).
    const QStringList left = QDir(Dir.path()).entryList(QDir::Files);
    // entryList sorts by name. Only the old report and the snapshot remain, so none of the runs
    // left a temporary file.
    EXPECT_EQ(left, (QStringList{QStringLiteral("old.pdf"), QStringLiteral("snap.ksn")}));

    // A completed report replaces the old file.
    EXPECT_EQ(WriteReportPdf(target, project, 0, OwnTexts()), PdfReportResult::Written);
    // The six-page report has replaced the 15-byte placeholder.
    EXPECT_EQ(PdfPageCount(target), 6);
}

TEST_F(ReportPdfTest, CorrectedParametersAndToolsOnTheInspectionPage)
{
    ReportProject project = MakeProject(2, Snapshot()); // 25.00 degrees at emissivity 1.00, reflected 20
    project.Records[0].FirstCursor = 1;
    // A second cursor of 0 means none, so only the corrected first reading is printed.
    project.Records[0].SecondCursor = 0;
    project.Records[0].Extras.Emissivity = 0.8;           // 25 degrees read at 0.80: 26.2125 by hand
    project.Records[0].Extras.ReflectedTemperature = 20.0;
    // A single box tool whose left edge is at cell 10, the one the pixel checks below look for.
    project.Records[0].Extras.Tools = {{ToolKind::Box, QStringLiteral("Bx1"), 10, 20, 30, 15, {}}};
    const QString pdf = Write(project);
    const std::vector<PdfWord> page = PdfWords(pdf, 3);
    // The first cursor shows the corrected reading, not the 25.0 the camera values give.
    EXPECT_EQ(WordsInside(page, 430, 2070, 970, 2145), QStringLiteral("26.2 °C"));
    // A corrected parameter is printed together with the camera's own value.
    EXPECT_EQ(WordsInside(page, 1840, 2070, 2380, 2145), QStringLiteral("0.80 (camera 1.00)"));
    EXPECT_EQ(WordsInside(page, 1840, 2140, 2380, 2215), QStringLiteral("20.0 °C (camera 20.0 °C)"));
    // The inspection without any keeps its plain values (after the first one's measurements page).
    const std::vector<PdfWord> plain = PdfWords(pdf, 5);
    // Page 5: record 0 takes pages 3 and 4, so record 1 follows.
    EXPECT_EQ(WordsInside(plain, 1840, 2070, 2380, 2145), QStringLiteral("1.00"));
    EXPECT_EQ(WordsInside(plain, 1840, 2140, 2380, 2215), QStringLiteral("20.0 °C"));

    // The box is framed white between dark lines on the composite (3.5 page pixels per unit): its
    // left edge is at composite x 16 (cell 10 of 160 across 261 units).
    const std::vector<QImage> pages = RenderReportPages(project, 0, {2, 4});
    ASSERT_EQ(pages.size(), 2u);
    // OR-ing in 0xFF000000 forces the alpha byte to opaque, so only the colour is compared with
    // qRgb. The white frame is at x 383 and the dark line at x 380.
    EXPECT_EQ(pages[0].pixel(383, 1340) | 0xFF000000, qRgb(255, 255, 255));
    EXPECT_EQ(pages[0].pixel(380, 1340) | 0xFF000000, qRgb(0, 0, 0));
    // The second inspection has no tools, so the same pixel is not white.
    EXPECT_NE(pages[1].pixel(383, 1340) | 0xFF000000, qRgb(255, 255, 255));
}
