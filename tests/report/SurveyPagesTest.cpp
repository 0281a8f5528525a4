// The survey data and severity criteria as the PDF prints them: where each lands, the pages the
// sections after the summary take (numbered in the contents and footers), long and CJK texts
// printed whole, and the pages of a project without any of it unchanged.
#include "ReportTestSupport.h"

#include "TempDirTest.h"
#include "report/PdfReport.h"
#include "report/ReportContent.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

using namespace orvalen;
using namespace orvalen::test;

namespace {

QString Squeezed(QString text) { return text.replace(QRegularExpression(QStringLiteral("\\s+")), QString()); }

} // namespace

class SurveyPagesTest : public TempDirTest {
protected:
    // Cursor 1 reads 30.0 °C, cursor 2 25.0 °C.
    ReportProject Project(int n)
    {
        const QString path = PathOf(QStringLiteral("split.ksn"));
        SnapshotShape shape;
        shape.Samples = [](int x, int) -> std::int16_t { return x < 80 ? 3000 : 2500; };
        EXPECT_TRUE(WriteSnapshot(path, shape));
        return MakeProject(n, path);
    }

    QString Write(const ReportProject& project, const TextLookup& texts = OwnTexts())
    {
        const QString path = PathOf(QStringLiteral("report.pdf"));
        QString error;
        EXPECT_EQ(WriteReportPdf(path, project, 0, texts, {}, &error), PdfReportResult::Written) << error.toStdString();
        return path;
    }
};

TEST_F(SurveyPagesTest, AProjectWithoutSurveyDataLeavesTheNewPlacesEmpty)
{
    ReportProject project = Project(2);
    project.Records[0].MeasuredLoad = QStringLiteral("10 A");
    project.Records[0].RatedLoad = QStringLiteral("100 A");
    const QString pdf = Write(project);
    ASSERT_EQ(PdfPageCount(pdf), CountReportPages(2).Total);
    EXPECT_EQ(WordsInside(PdfWords(pdf, 1), 1250, 1100, 2480, 1550), QString());  // beside company, author, date
    EXPECT_EQ(WordsInside(PdfWords(pdf, 1), 90, 1540, 610, 1610), QStringLiteral("General Comments"));
    EXPECT_EQ(WordsInside(PdfWords(pdf, 3), 1250, 2880, 2480, 3420), QString());  // right of the priority
    EXPECT_EQ(WordsInside(PdfWords(pdf, 5), 0, 800, 2480, 3420), QString());      // below two summary rows
}

TEST_F(SurveyPagesTest, GradesWarningsSurveyAndEquipmentNotInspectedLandInTheirPlaces)
{
    ReportProject project = Project(2);
    project.Extras.Criteria.Use = SeverityCriteria::Table::Ambient;
    project.Extras.Conditions.Ambient = 20.0;
    project.Extras.Instrument.Make = QStringLiteral("Tolvane");
    project.Extras.Instrument.Model = QStringLiteral("TI-160");
    project.Extras.Conditions.Wind = QStringLiteral("calm");
    project.Records[1].MeasuredLoad = QStringLiteral("22 A");
    project.Records[1].RatedLoad = QStringLiteral("200 A");
    // A reason far longer than a page, and one in Japanese without spaces: both printed whole.
    QStringList words;
    for (int k = 0; k < 700; ++k)
        words << QStringLiteral("w%1").arg(k);
    NotInspectedItem locked;
    locked.Name = QStringLiteral("UPS-1 battery cabinet");
    locked.Location = QStringLiteral("Server room");
    locked.Reason = words.join(QLatin1Char(' '));
    NotInspectedItem roof;
    roof.Name = QStringLiteral("Chiller CH-2 starter");
    roof.Reason = QString::fromUtf8("屋上の設備は点検時に停止しており、"
                                    "安全のため立ち入りが許可されなかったので点検できなかった。");
    project.Extras.NotInspected = {locked, roof};

    const QString pdf = Write(project);
    const int total = PdfPageCount(pdf);
    // Title, contents, two inspections, the summary with its grades and criteria, then the
    // equipment not inspected over several pages.
    ASSERT_GT(total, 6);
    for (int k = 1; k <= total; ++k)
        EXPECT_TRUE(PdfText(pdf, k).contains(QStringLiteral("Page %1 of %2").arg(k).arg(total))) << k;
    const QRegularExpression contentsRow(QStringLiteral("Equipment not inspected\\s+6\\b"));
    EXPECT_TRUE(contentsRow.match(PdfText(pdf, 2)).hasMatch());

    const std::vector<PdfWord> title = PdfWords(pdf, 1);
    EXPECT_EQ(WordsInside(title, 1290, 1120, 2390, 1210), QStringLiteral("Survey Details"));
    EXPECT_EQ(WordsInside(title, 1290, 1190, 2390, 1420),
              QStringLiteral("Instrument Tolvane TI-160 Ambient temperature 20.0 °C Wind calm"));

    // The grade right of the priority; the low load warned on the second inspection only.
    const QString first = WordsInside(PdfWords(pdf, 3), 1290, 2890, 2390, 3410);
    EXPECT_EQ(first, QStringLiteral("Severity (Over ambient) ΔT (Ambient air) 10.00 °C Class Possible deficiency "
                                    "Suggested Priority 2"));
    const QString second = WordsInside(PdfWords(pdf, 4), 1290, 2890, 2390, 3410);
    EXPECT_TRUE(second.endsWith(QStringLiteral("Load below 40 % of rated: the finding may be understated.")))
        << second.toStdString();

    // The summary's grades and criteria below its rows.
    const QString summary = PdfText(pdf, 5);
    for (const char* text : {"Severity (Over ambient)", "Possible deficiency", "Severity criteria: Over ambient",
                             "Ambient air", "21 °C ≤ ΔT ≤ 40 °C", "ΔT > 40 °C"})
        EXPECT_TRUE(summary.contains(QString::fromUtf8(text))) << text;

    // Every word of the long reason once, in order, and the Japanese one whole, over the
    // section's pages, each headed as the section.
    QString section;
    for (int k = 6; k < total + 1; ++k) {
        const QString page = PdfText(pdf, k);
        EXPECT_TRUE(page.contains(QStringLiteral("Equipment not inspected"))) << k;
        section += page;
    }
    const QRegularExpression word(QStringLiteral("\\bw(\\d+)\\b"));
    int expected = 0;
    for (QRegularExpressionMatchIterator it = word.globalMatch(section); it.hasNext();)
        EXPECT_EQ(it.next().captured(1).toInt(), expected++);
    EXPECT_EQ(expected, 700);
    EXPECT_TRUE(Squeezed(section).contains(Squeezed(roof.Reason)));
}
