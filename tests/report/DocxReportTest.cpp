// The Word report read back with python-docx, a reader of its own: sections in the PDF's order, the
// same values as the PDF, real tables and pictures, A4 with page-number fields; failures as the PDF's.
#include "ReportTestSupport.h"

#include "TempDirTest.h"
#include "core/PhotoFiles.h"
#include "platform/AtomicFile.h"
#include "report/DocxReport.h"
#include "report/InspectionReport.h"
#include "report/PdfReport.h"
#include "report/ReportContent.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cerrno>

using namespace orvalen;
using namespace orvalen::test;

namespace {

// The body in order: {"kind": "p", "style", "text", "pictures"} or {"kind": "table", "rows": [[text]],
// "pictures"}; the first section's page size (mm) and footer; each picture's width (mm).
const char* const kReadDocx = R"(
import docx, json, sys
from docx.table import Table
from docx.text.paragraph import Paragraph
d = docx.Document(sys.argv[1])
PIC = '{http://schemas.openxmlformats.org/drawingml/2006/picture}pic'
blocks = []
for child in d.element.body.iterchildren():
    pictures = len(list(child.iter(PIC)))
    if child.tag.endswith('}p'):
        p = Paragraph(child, d)
        blocks.append({'kind': 'p', 'style': p.style.name, 'text': p.text, 'pictures': pictures})
    elif child.tag.endswith('}tbl'):
        t = Table(child, d)
        blocks.append({'kind': 'table', 'rows': [[c.text for c in r.cells] for r in t.rows], 'pictures': pictures})
s = d.sections[0]
footer = s.footer.paragraphs[0]
print(json.dumps({'blocks': blocks, 'width': s.page_width.mm, 'height': s.page_height.mm,
                  'footer': footer.text, 'footerXml': footer._p.xml,
                  'inlineShapes': len(d.inline_shapes), 'title': d.core_properties.title,
                  'shapeWidths': [shape.width.mm for shape in d.inline_shapes]}))
)";

QJsonObject ReadDocx(const QString& path)
{
    const QString json = RunTool(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QLatin1String(kReadDocx), path});
    return QJsonDocument::fromJson(json.toUtf8()).object();
}

// The blocks from the heading with this text up to the next first-level heading.
QJsonArray Section(const QJsonArray& blocks, const QString& heading)
{
    QJsonArray section;
    bool inside = false;
    for (const QJsonValue& value : blocks) {
        const QJsonObject block = value.toObject();
        const bool isHeading = block[QStringLiteral("style")].toString() == QStringLiteral("Heading 1");
        if (isHeading)
            inside = block[QStringLiteral("text")].toString() == heading;
        if (inside)
            section.append(block);
    }
    return section;
}

int Pictures(const QJsonArray& blocks)
{
    int n = 0;
    for (const QJsonValue& block : blocks)
        n += block.toObject()[QStringLiteral("pictures")].toInt();
    return n;
}

// Every table cell text of the blocks.
QStringList Cells(const QJsonArray& blocks)
{
    QStringList cells;
    for (const QJsonValue& value : blocks)
        for (const QJsonValue& row : value.toObject()[QStringLiteral("rows")].toArray())
            for (const QJsonValue& cell : row.toArray())
                cells << cell.toString().trimmed(); // a cell with a picture ends in its empty paragraph
    return cells;
}

QString Texts(const QJsonArray& blocks)
{
    QStringList texts;
    for (const QJsonValue& value : blocks)
        texts << value.toObject()[QStringLiteral("text")].toString();
    return texts.join(QLatin1Char('\n'));
}

} // namespace

class DocxReportTest : public TempDirTest {
protected:
    // Three inspections: one with a photo and typed texts, one without a photo, one whose snapshot
    // does not open.
    ReportProject Project()
    {
        const QString snapshot = PathOf(QStringLiteral("snap.ksn"));
        EXPECT_TRUE(WriteSnapshot(snapshot));
        const QString photo = WriteFile(QStringLiteral("photo.jpg"), EncodePicture(HalvesPicture(800, 600), "JPEG"));
        const QString logo = PathOf(QStringLiteral("logo.png"));
        EXPECT_TRUE(WriteSolidPicture(logo, 600, 200, qRgb(200, 40, 40), 96));
        ReportProject project = MakeProject(3, snapshot, photo);
        project.Title.LogoPath = logo;
        project.Title.GeneralComments = QStringLiteral("First line\r\nSecond line");
        project.Selections[1].PhotoPath.clear();
        project.Selections[1].Strokes.push_back({10, 10, 500, 190, 3, 0x0000FF});
        project.Selections[2].SnapshotPath = PathOf(QStringLiteral("gone.ksn"));
        InspectionRecord& first = project.Records[0];
        first.Operator = QStringLiteral("D. Marsh");
        first.Location = QStringLiteral("Plant room");
        // A control character and a lone surrogate cannot go into XML; the rest of the text must.
        first.Comment = QStringLiteral("Warm lug\r\nsee photo") + QChar(0x01) + QChar(0xD800) + QStringLiteral(" end");
        first.FaultAction = QStringLiteral("Retorque");
        first.Priority = 4;
        first.InspectedHasDate = true;
        first.InspectedDate = OleDateTime::FromDateTime(QDate(2025, 3, 11));
        first.InspectedInitials = QStringLiteral("DM");
        DefaultCursorChoices(project);
        return project;
    }
};

TEST_F(DocxReportTest, SectionsInThePdfsOrderWithItsValuesAsTablesAndPictures)
{
    const ReportProject project = Project();
    const QString docx = PathOf(QStringLiteral("report.docx"));
    QString error;
    ASSERT_EQ(WriteReportDocx(docx, project, 1, OwnTexts(), {}, &error), PdfReportResult::Written) << error.toStdString();
    const QString pdf = PathOf(QStringLiteral("report.pdf"));
    ASSERT_EQ(WriteReportPdf(pdf, project, 1, OwnTexts(), {}, &error), PdfReportResult::Written) << error.toStdString();

    const QJsonObject read = ReadDocx(docx);
    ASSERT_FALSE(read.isEmpty()) << "python-docx could not read the document";
    const QJsonArray blocks = read[QStringLiteral("blocks")].toArray();

    // The PDF's sections, in its order, as first-level headings (what a contents field lists).
    QStringList headings;
    for (const QJsonValue& value : blocks)
        if (value.toObject()[QStringLiteral("style")].toString() == QStringLiteral("Heading 1"))
            headings << value.toObject()[QStringLiteral("text")].toString();
    EXPECT_EQ(headings, (QStringList{"Contents", "Inspection 1 - Item 1", "Inspection 2 - Item 2", "Inspection 3 - Item 3",
                                     "Summary"}));

    // Title page: the logo, the title, the fields as a table, the comments with their line break.
    ASSERT_GE(blocks.size(), 3);
    EXPECT_EQ(blocks[0].toObject()[QStringLiteral("pictures")].toInt(), 1);
    EXPECT_EQ(blocks[1].toObject()[QStringLiteral("text")].toString(), QStringLiteral("Thermography Inspection Report"));
    EXPECT_EQ(blocks[2].toObject()[QStringLiteral("rows")].toArray().size(), 3);
    EXPECT_TRUE(Texts(blocks).contains(QStringLiteral("First line\nSecond line")));
    EXPECT_EQ(Cells(QJsonArray{blocks[0], blocks[1], blocks[2]}), (QStringList{"Company", "Acme Thermography", "Author", "J. Smith", "Date", "21st March 2009"}));

    // Contents: every section with the page the PDF gives it.
    const QStringList contents = Cells(Section(blocks, QStringLiteral("Contents")));
    EXPECT_EQ(contents, (QStringList{"Description", "Page No.", "Inspection 1 - Item 1", "3", "Inspection 2 - Item 2", "4",
                                     "Inspection 3 - Item 3", "5", "Summary", "6"}));

    // Inspections: the thermal picture and the photograph each, and every value the PDF's page
    // prints (one content, two formats).
    for (int i = 0; i < 2; ++i) {
        const QJsonArray section = Section(blocks, QStringLiteral("Inspection %1 - Item %1").arg(i + 1));
        EXPECT_EQ(Pictures(section), 2) << i;
        const QString page = PdfText(pdf, 3 + i);
        const QStringList cells = Cells(section);
        EXPECT_TRUE(cells.contains(QStringLiteral("77.0 \u00B0F"))) << i; // the unit chosen
        EXPECT_TRUE(cells.contains(QStringLiteral("Cursor 1"))) << i;
        for (const QString& cell : cells)
            EXPECT_TRUE(page.contains(cell)) << "inspection " << i + 1 << ": " << cell.toStdString();
    }
    const QJsonArray first = Section(blocks, QStringLiteral("Inspection 1 - Item 1"));
    EXPECT_TRUE(Cells(first).contains(QStringLiteral("11th Mar 25")));
    EXPECT_TRUE(Cells(first).contains(QStringLiteral("4"))); // priority
    EXPECT_TRUE(Texts(first).contains(QStringLiteral("Warm lug\nsee photo end"))) << Texts(first).toStdString();
    EXPECT_TRUE(Texts(first).contains(QStringLiteral("Retorque")));
    // The snapshot that does not open: its heading and why, no pictures, as on the PDF's page.
    const QJsonArray broken = Section(blocks, QStringLiteral("Inspection 3 - Item 3"));
    EXPECT_EQ(Pictures(broken), 0);
    EXPECT_TRUE(Texts(broken).contains(QStringLiteral("Could not open KSN")));
    EXPECT_EQ(read[QStringLiteral("inlineShapes")].toInt(), 1 + 2 * 2);

    // Summary: a header row and one row per inspection.
    const QStringList summary = Cells(Section(blocks, QStringLiteral("Summary")));
    ASSERT_EQ(summary.size(), 5 * 4);
    EXPECT_EQ(summary.mid(5, 5), (QStringList{"1", "Plant room", "", "Retorque", "4"}));

    // A4, the footer's "Page %d of %d" with the page and the page count as fields, the title.
    EXPECT_NEAR(read[QStringLiteral("width")].toDouble(), 210.0, 0.1);
    EXPECT_NEAR(read[QStringLiteral("height")].toDouble(), 297.0, 0.1);
    EXPECT_EQ(read[QStringLiteral("footer")].toString(), QStringLiteral("Page 1 of 1"));
    EXPECT_TRUE(read[QStringLiteral("footerXml")].toString().contains(QStringLiteral("NUMPAGES")));
    EXPECT_EQ(read[QStringLiteral("title")].toString(), QStringLiteral("Thermography Inspection Report"));
}

// Pictures made ahead on worker threads go to their own sections: the document is the one made
// section by section on the caller's thread (its parts compared, but for the time it was made).
TEST_F(DocxReportTest, PicturesMadeAheadLandInTheirOwnSections)
{
    ReportProject project = Project();
    project.Selections[0].Strokes.push_back({5, 5, 300, 100, 4, 0x00FF00}); // every thermal picture differs
    const auto parts = [&](int threads) {
        const ReportContent content(project, 0, OwnTexts());
        const QString path = PathOf(QStringLiteral("threads%1.docx").arg(threads));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(MakeReportDocx(content, {}, threads));
        file.close();
        return RunTool(QStringLiteral("/usr/bin/python3"),
                       {QStringLiteral("-c"),
                        QStringLiteral("import hashlib, sys, zipfile\n"
                                       "z = zipfile.ZipFile(sys.argv[1])\n"
                                       "for n in z.namelist():\n"
                                       "    if n != 'docProps/core.xml': print(n, hashlib.sha1(z.read(n)).hexdigest())\n"),
                        path});
    };
    const QString inPlace = parts(0);
    ASSERT_TRUE(inPlace.contains(QStringLiteral("word/media/image5.jpeg"))) << inPlace.toStdString();
    EXPECT_EQ(parts(1), inPlace);
    EXPECT_EQ(parts(3), inPlace);
}

TEST_F(DocxReportTest, CancelOrFailureLeavesTheOldFileAndSaysWhy)
{
    const ReportProject project = Project();
    const QByteArray old("previous report");
    const QString docx = WriteFile(QStringLiteral("old.docx"), old);

    // Stopped after the title page.
    EXPECT_EQ(WriteReportDocx(docx, project, 0, OwnTexts(), [](int done, int) { return done < 1; }),
              PdfReportResult::Cancelled);
    // A full disk half-way through the file.
    SetAtomicWriteFault(AtomicWriteFault{AtomicWriteFault::Stage::Write, ENOSPC, 4096});
    QString error;
    EXPECT_EQ(WriteReportDocx(docx, project, 0, OwnTexts(), {}, &error), PdfReportResult::Failed);
    SetAtomicWriteFault(std::nullopt);
    EXPECT_EQ(error, qt_error_string(ENOSPC));

    QFile file(docx);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), old);
}

TEST_F(DocxReportTest, MeasurementsAndColourScaleAsThePdfPrintsThem)
{
    ReportProject project = Project();
    project.Records[0].Extras.Tools = {{ToolKind::Box, QStringLiteral("Bx1"), 10, 20, 30, 15, {}}};
    project.Records[0].Extras.Reference = {MeasurementReference::Source::Cursor, 1};
    project.Records[0].Extras.Emissivity = 0.9;
    project.Extras.ShowColourScale = true;
    const QString docx = PathOf(QStringLiteral("report.docx"));
    const QString pdf = PathOf(QStringLiteral("report.pdf"));
    QString error;
    ASSERT_EQ(WriteReportDocx(docx, project, 0, OwnTexts(), {}, &error), PdfReportResult::Written) << error.toStdString();
    ASSERT_EQ(WriteReportPdf(pdf, project, 0, OwnTexts(), {}, &error), PdfReportResult::Written) << error.toStdString();
    const QJsonObject read = ReadDocx(docx);
    const QJsonArray blocks = read[QStringLiteral("blocks")].toArray();

    // The measurements page follows its inspection, with the cells of the PDF's (page 4).
    const QJsonArray measurements = Section(blocks, QStringLiteral("Inspection 1 - Item 1 (continued)"));
    ASSERT_FALSE(measurements.isEmpty());
    const QStringList cells = Cells(measurements);
    for (const char* expected : {"Bx1", "Box", "Reference", "Corrected", "Camera", "0.90", "1.00"})
        EXPECT_TRUE(cells.contains(QLatin1String(expected))) << expected;
    const QString page = PdfText(pdf, 4);
    for (const QString& cell : cells)
        EXPECT_TRUE(page.contains(cell)) << cell.toStdString();
    EXPECT_TRUE(Section(blocks, QStringLiteral("Inspection 2 - Item 2 (continued)")).isEmpty());

    // The thermal pictures carry their colour bar: wider than the photographs beside them, but
    // within their half of the text.
    const QJsonArray widths = read[QStringLiteral("shapeWidths")].toArray();
    ASSERT_EQ(widths.size(), 1 + 2 * 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_GT(widths[1 + 2 * i].toDouble(), widths[2 + 2 * i].toDouble() + 10) << i;
        EXPECT_LT(widths[1 + 2 * i].toDouble(), 95.0) << i;
    }
}

TEST_F(DocxReportTest, SurveyDataGradesAndEquipmentNotInspectedAsThePdfPrintsThem)
{
    ReportProject project = Project();
    project.Extras.Criteria.Use = SeverityCriteria::Table::Similar;
    project.Extras.Instrument.Serial = QStringLiteral("16-04711");
    project.Records[0].LoadPercent = QStringLiteral("30");
    NotInspectedItem item;
    item.Name = QStringLiteral("UPS-1 battery cabinet");
    item.Reason = QStringLiteral("No access");
    project.Extras.NotInspected = {item};
    const QString docx = PathOf(QStringLiteral("report.docx"));
    QString error;
    ASSERT_EQ(WriteReportDocx(docx, project, 0, OwnTexts(), {}, &error), PdfReportResult::Written) << error.toStdString();
    const QJsonArray blocks = ReadDocx(docx)[QStringLiteral("blocks")].toArray();

    QStringList headings;
    for (const QJsonValue& value : blocks)
        if (value.toObject()[QStringLiteral("style")].toString() == QStringLiteral("Heading 1"))
            headings << value.toObject()[QStringLiteral("text")].toString();
    EXPECT_EQ(headings.mid(headings.size() - 2), (QStringList{"Summary", "Equipment not inspected"}));
    EXPECT_TRUE(Cells(blocks).contains(QStringLiteral("16-04711")));

    const QJsonArray first = Section(blocks, QStringLiteral("Inspection 1 - Item 1"));
    for (const char* cell : {"ΔT (Similar component)", "Class", "Suggested Priority"})
        EXPECT_TRUE(Cells(first).contains(QString::fromUtf8(cell))) << cell;
    EXPECT_TRUE(Texts(first).contains(QStringLiteral("Load below 40 % of rated")));
    EXPECT_FALSE(Texts(Section(blocks, QStringLiteral("Inspection 2 - Item 2"))).contains(QStringLiteral("Load below")));

    const QStringList summary = Cells(Section(blocks, QStringLiteral("Summary")));
    for (const char* cell : {"Insp. No.", "Reference", "Similar component", "ΔT > 15 °C", "Major deficiency"})
        EXPECT_TRUE(summary.contains(QString::fromUtf8(cell))) << cell;
    EXPECT_EQ(Cells(Section(blocks, QStringLiteral("Equipment not inspected"))),
              (QStringList{"Equipment", "Location", "Reason", "UPS-1 battery cabinet", "", "No access"}));
}
