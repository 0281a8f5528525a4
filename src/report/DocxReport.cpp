/*
 * Writes the inspection report as an Office Open XML word-processing package, built from the same
 * ReportContent the PDF uses. WriteReportDocx streams the package through ZipStream in three
 * stages: the fixed parts first, then each inspection's pictures as PrepareInspection encodes them
 * on worker threads, and last the main document, its relationships, styles, footer and properties.
 * The relationships part must list every picture Media added. DocumentWriter builds document.xml
 * in memory between its constructor and Finish, and keeps the bookmark and picture counters.
 * Progress is counted in the PDF's pages, so cancelling behaves as it does for the PDF; the path
 * overload adds output checks and builds the archive in memory for pipes.
 */
#include "report/DocxReport.h"

#include "OrvalenVersion.h"
#include "TextIds.h"
#include "document/FileReasons.h"
#include "platform/AtomicFile.h"
#include "platform/FormatText.h"
#include "platform/LookAheadQueue.h"
#include "platform/OutputFile.h"
#include "platform/Picture.h"
#include "report/ChangesSection.h"
#include "report/ColourScale.h"
#include "report/InspectionReport.h"
#include "report/PdfReport.h"
#include "report/ReportContent.h"
#include "report/ReportPictures.h"
#include "report/ThermalPng.h"
#include "report/ZipStream.h"
#include "snapshot/Ksn.h"

#include <QBuffer>
#include <QDateTime>
#include <QImageWriter>
#include <QXmlStreamWriter>

#include <algorithm>
#include <functional>
#include <memory>

namespace orvalen {
namespace {

// Page geometry in twentieths of a point: A4 with 1 cm margins, a little more at the bottom for the
// footer.
constexpr int kPageWidth = 11906;
constexpr int kPageHeight = 16838;
constexpr int kMargin = 567;
constexpr int kBottomMargin = 850;
// 10772 twips (19 cm) between the side margins. The table widths below split this, often giving
// the remainder to one column so the table spans it exactly.
constexpr int kTextWidth = kPageWidth - 2 * kMargin;
// One report unit (1/300 inch) in the drawing's English Metric Units.
constexpr qint64 kEmuPerUnit = 914400 / 300;
// The widest picture the text column takes, in report units.
constexpr int kTextWidthUnits = kTextWidth * 300 / 1440;
// Pixels each way of the thermal picture for every measured pixel.
constexpr int kThermalBlock = 4;

// The w and r prefixes: kW serves the document, the styles and the footer; kR serves the r:id and
// r:embed attributes.
const char* const kW = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
const char* const kR = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const char* const kRelationships = "http://schemas.openxmlformats.org/package/2006/relationships";
// The relationship type given to every picture in the document's relationships part.
const char* const kRelImage = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/image";

// Text as XML takes it: characters XML cannot carry (controls other than tab and line ends, lone
// surrogates, U+FFFE/U+FFFF) are dropped, so a project with stray bytes still gives a document that
// opens.
QString XmlSafe(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A valid pair is copied whole and its low half skipped. A high surrogate with no low one
        // after it, or a lone low one, falls to the test below and is dropped. Example: "A",
        // U+0001, "B" gives "AB".
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out += c;
            out += text[++i];
            continue;
        }
        const char16_t u = c.unicode();
        if (c.isSurrogate() || u == 0xFFFE || u == 0xFFFF || (u < 0x20 && u != '\t' && u != '\n' && u != '\r'))
            continue;
        out += c;
    }
    return out;
}

QByteArray EncodeImage(const QImage& image, const char* format, int quality)
{
    // Encodes into memory. An empty array on failure is what Media::Add reads as a picture that
    // could not be encoded, so the picture is left out and the document still completes.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    return writer.write(image) ? bytes : QByteArray();
}

// A field (page number, page reference, link) as a word processor stores it: its instruction and
// the result shown until the field is next brought up to date.
void WriteField(QXmlStreamWriter& xml, const QString& instruction, const std::function<void()>& writeResult)
{
    // Each field character sits in a run of its own. A field needs the order begin, instruction,
    // separate, result, end; the result runs are whatever writeResult writes.
    const auto fieldChar = [&xml](const char* type) {
        xml.writeStartElement(QStringLiteral("w:r"));
        xml.writeEmptyElement(QStringLiteral("w:fldChar"));
        xml.writeAttribute(QStringLiteral("w:fldCharType"), QLatin1String(type));
        xml.writeEndElement();
    };
    fieldChar("begin");
    xml.writeStartElement(QStringLiteral("w:r"));
    xml.writeStartElement(QStringLiteral("w:instrText"));
    // preserve keeps the spaces around instructions such as " PAGE ".
    xml.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
    xml.writeCharacters(instruction);
    xml.writeEndElement();
    xml.writeEndElement();
    fieldChar("separate");
    writeResult();
    fieldChar("end");
}

// The main document, written element by element.
class DocumentWriter {
public:
    // Opens the document and body elements and declares the prefixes used below. Every other
    // member writes inside this body and Finish closes it, so Finish must be called once and last.
    DocumentWriter()
        : Xml(&Body)
    {
        Xml.writeStartDocument();
        Xml.writeStartElement(QStringLiteral("w:document"));
        Xml.writeAttribute(QStringLiteral("xmlns:w"), QLatin1String(kW));
        Xml.writeAttribute(QStringLiteral("xmlns:r"), QLatin1String(kR));
        Xml.writeAttribute(QStringLiteral("xmlns:wp"),
                           QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing"));
        Xml.writeAttribute(QStringLiteral("xmlns:a"), QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/main"));
        Xml.writeAttribute(QStringLiteral("xmlns:pic"),
                           QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/picture"));
        Xml.writeStartElement(QStringLiteral("w:body"));
    }

    // Closes the body with the section properties (A4 size, margins, and the footer by its
    // relation id, which must match an entry in document.xml.rels) and returns the whole XML.
    QByteArray Finish(const QString& footerRelation)
    {
        Xml.writeEmptyElement(QStringLiteral("w:p")); // Word wants a paragraph after a closing table
        Xml.writeStartElement(QStringLiteral("w:sectPr"));
        Xml.writeEmptyElement(QStringLiteral("w:footerReference"));
        Xml.writeAttribute(QStringLiteral("w:type"), QStringLiteral("default"));
        Xml.writeAttribute(QStringLiteral("r:id"), footerRelation);
        Xml.writeEmptyElement(QStringLiteral("w:pgSz"));
        Xml.writeAttribute(QStringLiteral("w:w"), QString::number(kPageWidth));
        Xml.writeAttribute(QStringLiteral("w:h"), QString::number(kPageHeight));
        Xml.writeEmptyElement(QStringLiteral("w:pgMar"));
        // Header and footer sit 284 twips (0.5 cm) from the page edge, with no gutter.
        for (const auto& [name, value] : {std::pair{"w:top", kMargin}, {"w:right", kMargin}, {"w:bottom", kBottomMargin},
                                          {"w:left", kMargin}, {"w:header", 284}, {"w:footer", 284}, {"w:gutter", 0}})
            Xml.writeAttribute(QLatin1String(name), QString::number(value));
        Xml.writeEndElement(); // sectPr
        Xml.writeEndElement(); // body
        Xml.writeEndElement(); // document
        Xml.writeEndDocument();
        return Body;
    }

    // A paragraph of one style; breakBefore starts a new page; bookmark marks it for the contents.
    void Paragraph(const QString& text, const QString& style = {}, bool breakBefore = false, const QString& bookmark = {},
                   const char* align = nullptr)
    {
        // Bookmark ids count up from 1 across the document. Start and end share the current count;
        // this holds because nothing written between them adds another bookmark.
        Xml.writeStartElement(QStringLiteral("w:p"));
        ParagraphProperties(style, breakBefore, align);
        if (!bookmark.isEmpty()) {
            Xml.writeEmptyElement(QStringLiteral("w:bookmarkStart"));
            Xml.writeAttribute(QStringLiteral("w:id"), QString::number(++BookmarkCount));
            Xml.writeAttribute(QStringLiteral("w:name"), bookmark);
        }
        Runs(text);
        if (!bookmark.isEmpty()) {
            Xml.writeEmptyElement(QStringLiteral("w:bookmarkEnd"));
            Xml.writeAttribute(QStringLiteral("w:id"), QString::number(BookmarkCount));
        }
        Xml.writeEndElement();
    }

    // A table whose columns have the given widths (twips), with each row's cells; a blank row
    // gets empty cells.
    void Table(const ReportTable& table, const std::vector<int>& widths)
    {
        // The caption is written as a Heading2 paragraph before the table.
        if (!table.Caption.isEmpty())
            Paragraph(table.Caption, QStringLiteral("Heading2"));
        StartTable(widths);
        for (std::size_t r = 0; r < table.Rows.size(); ++r) {
            // Only the first row can be a header; it repeats on each page and its text is bold.
            const bool header = table.HeaderRow && r == 0;
            StartRow(header);
            // The cells follow widths, not the row: a short row gets empty cells, and cells beyond
            // the widths are not written.
            for (std::size_t c = 0; c < widths.size(); ++c) {
                const ReportCell* cell = c < table.Rows[r].size() ? &table.Rows[r][c] : nullptr;
                StartCell(widths[c]);
                // Every cell gets a paragraph, even an empty one, since a table cell must end with
                // a paragraph.
                Xml.writeStartElement(QStringLiteral("w:p"));
                ParagraphProperties({}, false, nullptr);
                if (cell)
                    Runs(cell->Text, header, cell->Colour);
                Xml.writeEndElement();
                Xml.writeEndElement(); // tc
            }
            Xml.writeEndElement(); // tr
        }
        Xml.writeEndElement(); // tbl
    }

    // The contents: each row links to its section and shows its page as a page reference field,
    // which a word processor brings up to date when the document changes.
    void Contents(const ContentsSection& contents)
    {
        // The page column is 1800 twips; the description column takes the rest of the text width.
        const std::vector<int> widths{kTextWidth - 1800, 1800};
        StartTable(widths, false);
        // Header row: both headings are bold, and the page heading is right-aligned.
        StartRow(true);
        for (std::size_t c = 0; c < 2; ++c) {
            StartCell(widths[c]);
            Xml.writeStartElement(QStringLiteral("w:p"));
            ParagraphProperties({}, false, c == 1 ? "right" : nullptr);
            Runs(c == 0 ? contents.DescriptionHeader : contents.PageHeader, true);
            Xml.writeEndElement();
            Xml.writeEndElement();
        }
        Xml.writeEndElement();
        for (const ContentsSection::Row& row : contents.Rows) {
            const QString anchor = Anchor(row.Inspection);
            StartRow(false);
            StartCell(widths[0]);
            Xml.writeStartElement(QStringLiteral("w:p"));
            // \l links to the bookmark that Paragraph wrote on the section's heading, so Anchor
            // must give the same name in both places.
            Field(QStringLiteral(" HYPERLINK \\l \"%1\" ").arg(anchor), row.Text);
            Xml.writeEndElement();
            Xml.writeEndElement(); // tc
            StartCell(widths[1]);
            Xml.writeStartElement(QStringLiteral("w:p"));
            ParagraphProperties({}, false, "right");
            // The page counted for the PDF is shown until the field is updated; \h also makes the
            // number a link.
            Field(QStringLiteral(" PAGEREF %1 \\h ").arg(anchor), QString::number(row.Page));
            Xml.writeEndElement();
            Xml.writeEndElement(); // tc
            Xml.writeEndElement(); // tr
        }
        Xml.writeEndElement(); // tbl
    }

    // A row of pictures side by side under their captions; each picture is (relation id, size in
    // report units, description).
    struct Picture {
        QString Relation;
        // Printed size in report units, which Drawing converts to EMU; the image's pixel count may
        // differ.
        QSize Size;
        QString Description;
    };
    void PictureTable(const std::vector<QString>& captions, const std::vector<Picture>& pictures)
    {
        // Equal columns across the text width. pictures must not be empty and needs an entry for
        // each caption. Example: two pictures give two columns of 5386 twips.
        const std::vector<int> widths(pictures.size(), kTextWidth / static_cast<int>(pictures.size()));
        StartTable(widths, false);
        StartRow(false);
        for (std::size_t c = 0; c < captions.size(); ++c) {
            StartCell(widths[c]);
            // Caption and picture share one cell, as two paragraphs.
            Paragraph(captions[c], QStringLiteral("Heading2"));
            Xml.writeStartElement(QStringLiteral("w:p"));
            Drawing(pictures[c]);
            Xml.writeEndElement();
            Xml.writeEndElement(); // tc
        }
        Xml.writeEndElement(); // tr
        Xml.writeEndElement(); // tbl
    }

    // A picture in a paragraph of its own.
    void PictureParagraph(const Picture& picture, const char* align)
    {
        Xml.writeStartElement(QStringLiteral("w:p"));
        ParagraphProperties({}, false, align);
        Drawing(picture);
        Xml.writeEndElement();
    }

    static QString Anchor(int inspection)
    {
        // The special rows are matched before the sign test, so they keep their own names whatever
        // their values. After that, a negative index is the summary and inspection 0 becomes
        // "inspection_1".
        if (inspection == ContentsSection::kChangesRow)
            return QStringLiteral("changes");
        if (inspection == ContentsSection::kNotInspectedRow)
            return QStringLiteral("not_inspected");
        return inspection < 0 ? QStringLiteral("summary") : QStringLiteral("inspection_%1").arg(inspection + 1);
    }

private:
    void ParagraphProperties(const QString& style, bool breakBefore, const char* align)
    {
        // No pPr is written at all when there is nothing to set.
        if (style.isEmpty() && !breakBefore && !align)
            return;
        Xml.writeStartElement(QStringLiteral("w:pPr"));
        if (!style.isEmpty()) {
            Xml.writeEmptyElement(QStringLiteral("w:pStyle"));
            Xml.writeAttribute(QStringLiteral("w:val"), style);
        }
        if (breakBefore)
            Xml.writeEmptyElement(QStringLiteral("w:pageBreakBefore"));
        if (align) {
            Xml.writeEmptyElement(QStringLiteral("w:jc"));
            Xml.writeAttribute(QStringLiteral("w:val"), QLatin1String(align));
        }
        Xml.writeEndElement();
    }

    // The text as runs: line ends (CR LF, LF or CR) become line breaks, tabs tabs.
    void Runs(const QString& text, bool bold = false, std::optional<std::uint32_t> colour = std::nullopt)
    {
        // The text is cleaned once, so every w:t and the break tests below see only characters XML
        // can carry.
        const QString safe = XmlSafe(text);
        Xml.writeStartElement(QStringLiteral("w:r"));
        if (bold || colour) {
            Xml.writeStartElement(QStringLiteral("w:rPr"));
            if (bold)
                Xml.writeEmptyElement(QStringLiteral("w:b"));
            if (colour) {
                const std::uint32_t c = *colour; // 0x00BBGGRR
                Xml.writeEmptyElement(QStringLiteral("w:color"));
                // The document's colour value is RRGGBB while the cell's is 0x00BBGGRR, so the low
                // byte goes first. Example: 0x000000FF gives "FF0000", and 0x00336699 gives
                // "996633".
                Xml.writeAttribute(QStringLiteral("w:val"), QStringLiteral("%1%2%3")
                                                                .arg(c & 0xFF, 2, 16, QLatin1Char('0'))
                                                                .arg((c >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
                                                                .arg((c >> 16) & 0xFF, 2, 16, QLatin1Char('0'))
                                                                .toUpper());
            }
            Xml.writeEndElement();
        }
        // Text between breaks and tabs collects here and flush writes it as one w:t; an empty
        // piece writes nothing.
        QString piece;
        const auto flush = [&] {
            if (piece.isEmpty())
                return;
            Xml.writeStartElement(QStringLiteral("w:t"));
            Xml.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
            Xml.writeCharacters(piece);
            Xml.writeEndElement();
            piece.clear();
        };
        for (qsizetype i = 0; i < safe.size(); ++i) {
            const QChar c = safe[i];
            if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
                // CR LF counts as one break. Example: "a\r\nb\tc" gives text a, a break, text b, a
                // tab, text c.
                if (c == QLatin1Char('\r') && i + 1 < safe.size() && safe[i + 1] == QLatin1Char('\n'))
                    ++i;
                flush();
                Xml.writeEmptyElement(QStringLiteral("w:br"));
            } else if (c == QLatin1Char('\t')) {
                flush();
                Xml.writeEmptyElement(QStringLiteral("w:tab"));
            } else {
                piece += c;
            }
        }
        flush();
        // The run is always written, so an empty text still gives one empty run.
        Xml.writeEndElement();
    }

    void Field(const QString& instruction, const QString& shown)
    {
        // The shown result is written as ordinary runs and cleaned by XmlSafe like any other text.
        WriteField(Xml, instruction, [&] { Runs(shown); });
    }

    void StartTable(const std::vector<int>& widths, bool grid = true)
    {
        // Leaves the table open for rows; the caller closes it with writeEndElement.
        Xml.writeStartElement(QStringLiteral("w:tbl"));
        Xml.writeStartElement(QStringLiteral("w:tblPr"));
        Xml.writeEmptyElement(QStringLiteral("w:tblStyle"));
        Xml.writeAttribute(QStringLiteral("w:val"), grid ? QStringLiteral("TableGrid") : QStringLiteral("TableNormal"));
        // tblW is the sum of the columns in twips (dxa). The fixed layout keeps these widths
        // instead of fitting the columns to their contents.
        int total = 0;
        for (const int w : widths)
            total += w;
        Xml.writeEmptyElement(QStringLiteral("w:tblW"));
        Xml.writeAttribute(QStringLiteral("w:w"), QString::number(total));
        Xml.writeAttribute(QStringLiteral("w:type"), QStringLiteral("dxa"));
        Xml.writeEmptyElement(QStringLiteral("w:tblLayout"));
        Xml.writeAttribute(QStringLiteral("w:type"), QStringLiteral("fixed"));
        Xml.writeEndElement();
        Xml.writeStartElement(QStringLiteral("w:tblGrid"));
        for (const int w : widths) {
            Xml.writeEmptyElement(QStringLiteral("w:gridCol"));
            Xml.writeAttribute(QStringLiteral("w:w"), QString::number(w));
        }
        Xml.writeEndElement();
    }

    void StartRow(bool header)
    {
        // cantSplit keeps each row on one page, and tblHeader repeats a header row on every page
        // the table spans. The row is left open.
        Xml.writeStartElement(QStringLiteral("w:tr"));
        Xml.writeStartElement(QStringLiteral("w:trPr"));
        Xml.writeEmptyElement(QStringLiteral("w:cantSplit"));
        if (header)
            Xml.writeEmptyElement(QStringLiteral("w:tblHeader"));
        Xml.writeEndElement();
    }

    void StartCell(int width)
    {
        // Opens a cell with its width in twips; the caller writes its paragraphs and closes it.
        Xml.writeStartElement(QStringLiteral("w:tc"));
        Xml.writeStartElement(QStringLiteral("w:tcPr"));
        Xml.writeEmptyElement(QStringLiteral("w:tcW"));
        Xml.writeAttribute(QStringLiteral("w:w"), QString::number(width));
        Xml.writeAttribute(QStringLiteral("w:type"), QStringLiteral("dxa"));
        Xml.writeEndElement();
    }

    void Drawing(const Picture& picture)
    {
        // Example: 913 x 700 report units give 2782824 x 2133600 EMU.
        const QString cx = QString::number(picture.Size.width() * kEmuPerUnit);
        const QString cy = QString::number(picture.Size.height() * kEmuPerUnit);
        // Picture ids count up from 1, and the same id names both the drawing and its picture
        // element.
        const QString id = QString::number(++PictureCount);
        Xml.writeStartElement(QStringLiteral("w:r"));
        Xml.writeStartElement(QStringLiteral("w:drawing"));
        Xml.writeStartElement(QStringLiteral("wp:inline"));
        Xml.writeEmptyElement(QStringLiteral("wp:extent"));
        Xml.writeAttribute(QStringLiteral("cx"), cx);
        Xml.writeAttribute(QStringLiteral("cy"), cy);
        Xml.writeEmptyElement(QStringLiteral("wp:docPr"));
        Xml.writeAttribute(QStringLiteral("id"), id);
        Xml.writeAttribute(QStringLiteral("name"), QStringLiteral("Picture %1").arg(id));
        Xml.writeAttribute(QStringLiteral("descr"), XmlSafe(picture.Description));
        Xml.writeStartElement(QStringLiteral("a:graphic"));
        Xml.writeStartElement(QStringLiteral("a:graphicData"));
        Xml.writeAttribute(QStringLiteral("uri"), QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/picture"));
        Xml.writeStartElement(QStringLiteral("pic:pic"));
        Xml.writeStartElement(QStringLiteral("pic:nvPicPr"));
        Xml.writeEmptyElement(QStringLiteral("pic:cNvPr"));
        Xml.writeAttribute(QStringLiteral("id"), id);
        Xml.writeAttribute(QStringLiteral("name"), QStringLiteral("Picture %1").arg(id));
        Xml.writeEmptyElement(QStringLiteral("pic:cNvPicPr"));
        Xml.writeEndElement();
        Xml.writeStartElement(QStringLiteral("pic:blipFill"));
        Xml.writeEmptyElement(QStringLiteral("a:blip"));
        Xml.writeAttribute(QStringLiteral("r:embed"), picture.Relation);
        // stretch with fillRect fits the image to the extent whatever its pixel count, so the
        // thermal picture's extra pixels print at the given size.
        Xml.writeStartElement(QStringLiteral("a:stretch"));
        Xml.writeEmptyElement(QStringLiteral("a:fillRect"));
        Xml.writeEndElement();
        Xml.writeEndElement();
        Xml.writeStartElement(QStringLiteral("pic:spPr"));
        Xml.writeStartElement(QStringLiteral("a:xfrm"));
        Xml.writeEmptyElement(QStringLiteral("a:off"));
        Xml.writeAttribute(QStringLiteral("x"), QStringLiteral("0"));
        Xml.writeAttribute(QStringLiteral("y"), QStringLiteral("0"));
        Xml.writeEmptyElement(QStringLiteral("a:ext"));
        Xml.writeAttribute(QStringLiteral("cx"), cx);
        Xml.writeAttribute(QStringLiteral("cy"), cy);
        Xml.writeEndElement();
        Xml.writeStartElement(QStringLiteral("a:prstGeom"));
        Xml.writeAttribute(QStringLiteral("prst"), QStringLiteral("rect"));
        Xml.writeEmptyElement(QStringLiteral("a:avLst"));
        Xml.writeEndElement();
        Xml.writeEndElement(); // spPr
        Xml.writeEndElement(); // pic
        Xml.writeEndElement(); // graphicData
        Xml.writeEndElement(); // graphic
        Xml.writeEndElement(); // inline
        Xml.writeEndElement(); // drawing
        Xml.writeEndElement(); // r
    }

    // Body is declared before Xml, so it already exists when the constructor passes its address to
    // Xml; declaring them the other way round would hand Xml an array not yet constructed.
    QByteArray Body;
    QXmlStreamWriter Xml;
    // Counters for bookmark and drawing ids, each unique within the document.
    int BookmarkCount = 0;
    int PictureCount = 0;
};

// Wraps one XML part in the declaration and document end; write supplies the root element.
QByteArray XmlPart(const std::function<void(QXmlStreamWriter&)>& write)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument();
    write(xml);
    xml.writeEndDocument();
    return bytes;
}

void Element(QXmlStreamWriter& xml, const char* name, std::initializer_list<std::pair<const char*, QString>> attributes)
{
    // Attributes must follow writeEmptyElement directly, so they are all written here in one go.
    xml.writeEmptyElement(QLatin1String(name));
    for (const auto& [key, value] : attributes)
        xml.writeAttribute(QLatin1String(key), value);
}

QByteArray ContentTypes()
{
    return XmlPart([](QXmlStreamWriter& xml) {
        const QString main = QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.");
        xml.writeStartElement(QStringLiteral("Types"));
        xml.writeAttribute(QStringLiteral("xmlns"), QStringLiteral("http://schemas.openxmlformats.org/package/2006/content-types"));
        // Parts are typed by extension, so the png and jpeg defaults cover every picture Media
        // stores. Any extension Media uses must appear here.
        Element(xml, "Default", {{"Extension", QStringLiteral("rels")},
                                 {"ContentType", QStringLiteral("application/vnd.openxmlformats-package.relationships+xml")}});
        Element(xml, "Default", {{"Extension", QStringLiteral("xml")}, {"ContentType", QStringLiteral("application/xml")}});
        Element(xml, "Default", {{"Extension", QStringLiteral("png")}, {"ContentType", QStringLiteral("image/png")}});
        Element(xml, "Default", {{"Extension", QStringLiteral("jpeg")}, {"ContentType", QStringLiteral("image/jpeg")}});
        // The fixed parts are typed by name, and these names must match the paths WriteReportDocx
        // adds.
        Element(xml, "Override", {{"PartName", QStringLiteral("/word/document.xml")}, {"ContentType", main + "document.main+xml"}});
        Element(xml, "Override", {{"PartName", QStringLiteral("/word/styles.xml")}, {"ContentType", main + "styles+xml"}});
        Element(xml, "Override", {{"PartName", QStringLiteral("/word/footer1.xml")}, {"ContentType", main + "footer+xml"}});
        Element(xml, "Override", {{"PartName", QStringLiteral("/docProps/core.xml")},
                                  {"ContentType", QStringLiteral("application/vnd.openxmlformats-package.core-properties+xml")}});
        xml.writeEndElement();
    });
}

QByteArray Relationships(const std::vector<std::pair<QString, QString>>& idAndTypeTarget, const QStringList& types)
{
    return XmlPart([&](QXmlStreamWriter& xml) {
        xml.writeStartElement(QStringLiteral("Relationships"));
        xml.writeAttribute(QStringLiteral("xmlns"), QLatin1String(kRelationships));
        // types runs parallel to idAndTypeTarget and must have an entry for each relation.
        for (std::size_t i = 0; i < idAndTypeTarget.size(); ++i)
            Element(xml, "Relationship", {{"Id", idAndTypeTarget[i].first}, {"Type", types[static_cast<qsizetype>(i)]},
                                          {"Target", idAndTypeTarget[i].second}});
        xml.writeEndElement();
    });
}

QByteArray CoreProperties(const ReportContent& content)
{
    return XmlPart([&](QXmlStreamWriter& xml) {
        xml.writeStartElement(QStringLiteral("cp:coreProperties"));
        xml.writeAttribute(QStringLiteral("xmlns:cp"),
                           QStringLiteral("http://schemas.openxmlformats.org/package/2006/metadata/core-properties"));
        xml.writeAttribute(QStringLiteral("xmlns:dc"), QStringLiteral("http://purl.org/dc/elements/1.1/"));
        xml.writeAttribute(QStringLiteral("xmlns:dcterms"), QStringLiteral("http://purl.org/dc/terms/"));
        xml.writeAttribute(QStringLiteral("xmlns:xsi"), QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"));
        xml.writeTextElement(QStringLiteral("dc:title"), XmlSafe(content.Title().Title));
        xml.writeTextElement(QStringLiteral("dc:creator"), XmlSafe(content.Project().Title.Author));
        xml.writeTextElement(QStringLiteral("dc:subject"), XmlSafe(content.Project().Title.Company));
        // The same language tag the styles use.
        xml.writeTextElement(QStringLiteral("dc:language"), ReportLanguageTag(content.Text(ids::LanguageTag)));
        xml.writeStartElement(QStringLiteral("dcterms:created"));
        xml.writeAttribute(QStringLiteral("xsi:type"), QStringLiteral("dcterms:W3CDTF"));
        // Stamped with the time of writing in UTC, so two exports of the same project differ here.
        xml.writeCharacters(QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
        xml.writeEndElement();
        xml.writeEndElement();
    });
}

// Arial as in the PDF (Liberation Sans where Arial is missing), the CJK face of the report's
// language for East Asian text.
QByteArray Styles(const QString& language)
{
    // The East Asian face follows the tag's language prefix: Japanese, Korean, or else the
    // Simplified Chinese face.
    const QString eastAsia = language.startsWith(QLatin1String("ja"))   ? QStringLiteral("Noto Sans CJK JP")
                             : language.startsWith(QLatin1String("ko")) ? QStringLiteral("Noto Sans CJK KR")
                                                                        : QStringLiteral("Noto Sans CJK SC");
    return XmlPart([&](QXmlStreamWriter& xml) {
        xml.writeStartElement(QStringLiteral("w:styles"));
        xml.writeAttribute(QStringLiteral("xmlns:w"), QLatin1String(kW));
        xml.writeStartElement(QStringLiteral("w:docDefaults"));
        xml.writeStartElement(QStringLiteral("w:rPrDefault"));
        xml.writeStartElement(QStringLiteral("w:rPr"));
        Element(xml, "w:rFonts", {{"w:ascii", QStringLiteral("Arial")}, {"w:hAnsi", QStringLiteral("Arial")},
                                  {"w:cs", QStringLiteral("Arial")}, {"w:eastAsia", eastAsia}});
        // 20 half points gives 10 pt text by default, with single spacing and no space after
        // paragraphs.
        Element(xml, "w:sz", {{"w:val", QStringLiteral("20")}});
        Element(xml, "w:szCs", {{"w:val", QStringLiteral("20")}});
        Element(xml, "w:lang", {{"w:val", language}, {"w:eastAsia", language}});
        xml.writeEndElement();
        xml.writeEndElement();
        xml.writeStartElement(QStringLiteral("w:pPrDefault"));
        xml.writeStartElement(QStringLiteral("w:pPr"));
        Element(xml, "w:spacing", {{"w:after", QStringLiteral("0")}, {"w:line", QStringLiteral("240")},
                                   {"w:lineRule", QStringLiteral("auto")}});
        xml.writeEndElement();
        xml.writeEndElement();
        xml.writeEndElement(); // docDefaults

        struct ParagraphStyle {
            const char* Id;
            const char* Name;
            int Size; // half points
            bool Bold;
            int Outline; // -1: none
            const char* Align;
            int Before, After;
        };
        // Size is in half points (28 = 14 pt) and spacing before and after in twips. A
        // non-negative Outline makes a heading that keeps with the next paragraph and sits at that
        // outline level.
        const ParagraphStyle paragraphs[] = {
            {"Normal", "Normal", 20, false, -1, nullptr, 0, 0},
            {"Title", "Title", 28, false, -1, "center", 240, 480},
            {"Heading1", "heading 1", 28, false, 0, nullptr, 0, 240},
            {"Heading2", "heading 2", 20, true, 1, nullptr, 160, 60},
            {"Footer", "footer", 20, false, -1, "right", 0, 0},
        };
        for (const ParagraphStyle& style : paragraphs) {
            // Normal is the default style; the others are based on it and return to it for the
            // next paragraph.
            const bool normal = qstrcmp(style.Id, "Normal") == 0;
            xml.writeStartElement(QStringLiteral("w:style"));
            xml.writeAttribute(QStringLiteral("w:type"), QStringLiteral("paragraph"));
            if (normal)
                xml.writeAttribute(QStringLiteral("w:default"), QStringLiteral("1"));
            xml.writeAttribute(QStringLiteral("w:styleId"), QLatin1String(style.Id));
            Element(xml, "w:name", {{"w:val", QLatin1String(style.Name)}});
            if (!normal) {
                Element(xml, "w:basedOn", {{"w:val", QStringLiteral("Normal")}});
                Element(xml, "w:next", {{"w:val", QStringLiteral("Normal")}});
            }
            Element(xml, "w:qFormat", {});
            xml.writeStartElement(QStringLiteral("w:pPr"));
            if (style.Outline >= 0)
                Element(xml, "w:keepNext", {});
            Element(xml, "w:spacing", {{"w:before", QString::number(style.Before)}, {"w:after", QString::number(style.After)}});
            if (style.Align)
                Element(xml, "w:jc", {{"w:val", QLatin1String(style.Align)}});
            if (style.Outline >= 0)
                Element(xml, "w:outlineLvl", {{"w:val", QString::number(style.Outline)}});
            xml.writeEndElement();
            xml.writeStartElement(QStringLiteral("w:rPr"));
            if (style.Bold)
                Element(xml, "w:b", {});
            Element(xml, "w:sz", {{"w:val", QString::number(style.Size)}});
            Element(xml, "w:szCs", {{"w:val", QString::number(style.Size)}});
            xml.writeEndElement();
            xml.writeEndElement();
        }

        // Tables: a plain one (cell margins only) and one with a grid of 1-point lines, as the
        // PDF's boxes.
        const auto cellMargins = [&xml] {
            xml.writeStartElement(QStringLiteral("w:tblCellMar"));
            for (const char* side : {"w:top", "w:left", "w:bottom", "w:right"}) {
                // side[2] is the first letter after "w:"; it tells top and bottom (30 twips) from
                // left and right (80 twips).
                const bool vertical = side[2] == 't' || side[2] == 'b';
                Element(xml, side, {{"w:w", QString::number(vertical ? 30 : 80)}, {"w:type", QStringLiteral("dxa")}});
            }
            xml.writeEndElement();
        };
        xml.writeStartElement(QStringLiteral("w:style"));
        xml.writeAttribute(QStringLiteral("w:type"), QStringLiteral("table"));
        // TableNormal is the default table style and TableGrid builds on it, so both share the
        // cell margins.
        xml.writeAttribute(QStringLiteral("w:default"), QStringLiteral("1"));
        xml.writeAttribute(QStringLiteral("w:styleId"), QStringLiteral("TableNormal"));
        Element(xml, "w:name", {{"w:val", QStringLiteral("Normal Table")}});
        xml.writeStartElement(QStringLiteral("w:tblPr"));
        cellMargins();
        xml.writeEndElement();
        xml.writeEndElement();

        xml.writeStartElement(QStringLiteral("w:style"));
        xml.writeAttribute(QStringLiteral("w:type"), QStringLiteral("table"));
        xml.writeAttribute(QStringLiteral("w:styleId"), QStringLiteral("TableGrid"));
        Element(xml, "w:name", {{"w:val", QStringLiteral("Table Grid")}});
        Element(xml, "w:basedOn", {{"w:val", QStringLiteral("TableNormal")}});
        xml.writeStartElement(QStringLiteral("w:tblPr"));
        xml.writeStartElement(QStringLiteral("w:tblBorders"));
        // Border size is in eighths of a point, so 8 is 1 pt.
        for (const char* side : {"w:top", "w:left", "w:bottom", "w:right", "w:insideH", "w:insideV"})
            Element(xml, side, {{"w:val", QStringLiteral("single")}, {"w:sz", QStringLiteral("8")},
                                {"w:space", QStringLiteral("0")}, {"w:color", QStringLiteral("000000")}});
        xml.writeEndElement();
        cellMargins();
        xml.writeEndElement();
        xml.writeEndElement();

        xml.writeEndElement(); // styles
    });
}

// "Page %d of %d" with the page number and the page count as fields the word processor fills in.
QByteArray Footer(const QString& pageOf)
{
    // The two numbers are located by formatting with markers, so a translation may word it freely.
    const QString marked = FormatText(pageOf, {1000000001, 1000000002});
    // Each marker is ten digits long, hence the +10 below. Example: "Page %d of %d" becomes "Page
    // 1000000001 of 1000000002", with page 5 and count 19.
    const qsizetype page = marked.indexOf(QLatin1String("1000000001"));
    const qsizetype count = marked.indexOf(QLatin1String("1000000002"));
    return XmlPart([&](QXmlStreamWriter& xml) {
        xml.writeStartElement(QStringLiteral("w:ftr"));
        xml.writeAttribute(QStringLiteral("xmlns:w"), QLatin1String(kW));
        xml.writeStartElement(QStringLiteral("w:p"));
        xml.writeStartElement(QStringLiteral("w:pPr"));
        Element(xml, "w:pStyle", {{"w:val", QStringLiteral("Footer")}});
        xml.writeEndElement();
        const auto text = [&xml](const QString& piece) {
            if (piece.isEmpty())
                return;
            xml.writeStartElement(QStringLiteral("w:r"));
            xml.writeStartElement(QStringLiteral("w:t"));
            xml.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
            xml.writeCharacters(XmlSafe(piece));
            xml.writeEndElement();
            xml.writeEndElement();
        };
        const auto field = [&xml, &text](const char* instruction, const char* shown) {
            WriteField(xml, QLatin1String(instruction), [&] { text(QLatin1String(shown)); });
        };
        // A missing page marker gives -1. A missing count marker also gives -1, which is below any
        // page that was found.
        if (page < 0 || count < page) {
            text(marked); // a translation without both numbers in order: printed as it is
        } else {
            // For the example: "Page ", the PAGE field, mid(15, 4) = " of ", NUMPAGES, and an
            // empty tail that text skips.
            text(marked.left(page));
            // "1" shows until the word processor computes the field.
            field(" PAGE ", "1");
            text(marked.mid(page + 10, count - page - 10));
            field(" NUMPAGES ", "1");
            text(marked.mid(count + 10));
        }
        xml.writeEndElement();
        xml.writeEndElement();
    });
}

// Collects the pictures and their relations while the document is written.
class Media {
public:
    // Holds the zip by reference, so the zip must outlive this object.
    explicit Media(ZipStream& zip)
        : Zip(zip)
    {
    }
    // The relation id of a new picture, or empty when it could not be encoded. It goes into the
    // archive at once (stored: pictures are compressed already).
    QString Add(const QByteArray& bytes, const char* extension)
    {
        if (bytes.isEmpty())
            return {};
        // Names are numbered from 1 in the order added, and the relation id returned carries the
        // same number. WriteReportDocx rebuilds those ids from Names when it writes the
        // relationships, so the two must stay in step.
        const QString name = QStringLiteral("media/image%1.%2").arg(Targets.size() + 1).arg(QLatin1String(extension));
        Zip.Add(QStringLiteral("word/") + name, bytes, false);
        Targets.push_back(name);
        return QStringLiteral("rIdImage%1").arg(Targets.size());
    }
    const std::vector<QString>& Names() const { return Targets; }

private:
    ZipStream& Zip;
    std::vector<QString> Targets;
};

void WriteTitle(DocumentWriter& document, Media& media, const TitleSection& title)
{
    // A missing path, or a logo that does not load, leaves the title page without a logo.
    if (!title.LogoPath.isEmpty()) {
        // Fitted as on the PDF's title page, and no wider than the text.
        if (const std::optional<Picture> logo = LoadPictureFile(title.LogoPath, QSize(kTextWidthUnits, 780), PictureFit::Fit)) {
            // The natural size at 300 dots per inch, in report units, is fitted into the text
            // width by 780 units, keeping its aspect ratio.
            const QSize natural = PictureSizeInPixels(*logo, 300, 300);
            const QSize fitted = FitToBox(natural.width(), natural.height(), kTextWidthUnits, 780);
            const QString relation = media.Add(EncodeImage(PictureForPrint(*logo, fitted).Bitmap(), "png", 80), "png");
            // A failed encoding or a zero-sized fit leaves the logo out.
            if (!relation.isEmpty() && !fitted.isEmpty())
                document.PictureParagraph({relation, fitted, title.Title}, "center");
        }
    }
    document.Paragraph(title.Title, QStringLiteral("Title"));
    // Label and value columns of 2300 and 5000 twips, narrower than the text width.
    document.Table(title.Fields, {2300, 5000});
    if (!title.Survey.Rows.empty())
        document.Table(title.Survey, {2300, 5000});
    document.Paragraph(title.CommentsCaption, QStringLiteral("Heading2"));
    document.Paragraph(title.Comments);
}

// The summary's grades and criteria, when the project grades its findings.
void WriteSummaryGrades(DocumentWriter& document, const SummarySection& summary)
{
    // The third column takes what the others leave: 10772 - 945 - 2480 - 1890 - 945 = 4512 twips.
    if (!summary.Grades.Rows.empty())
        document.Table(summary.Grades, {945, 2480, kTextWidth - 945 - 2480 - 1890 - 945, 1890, 945});
    if (!summary.CriteriaNotes.Rows.empty())
        document.Table(summary.CriteriaNotes, {3800, kTextWidth - 3800});
    // 10772 - 3800 - 2300 = 4672 twips for the middle column.
    if (!summary.Criteria.Rows.empty())
        document.Table(summary.Criteria, {3800, kTextWidth - 3800 - 2300, 2300});
}

// The equipment not inspected, when the project lists any.
void WriteNotInspected(DocumentWriter& document, const ReportContent& content)
{
    const NotInspectedSection& notInspected = content.NotInspected();
    // An empty list writes nothing at all, not even a heading.
    if (notInspected.Table.Rows.empty())
        return;
    document.Paragraph(notInspected.Title, QStringLiteral("Heading1"), true,
                       DocumentWriter::Anchor(ContentsSection::kNotInspectedRow));
    // Thirds of the text width, with the last taking the remainder: 3590, 3590 and 3592 twips.
    document.Table(notInspected.Table, {kTextWidth / 3, kTextWidth / 3, kTextWidth - 2 * (kTextWidth / 3)});
}

// An inspection's section with its pictures already encoded: the two halves of the printed
// composite, marks and pen lines included (both empty for an incomplete section).
struct PreparedInspection {
    InspectionSection Section;
    QByteArray Thermal; // PNG, with its colour bar when the project prints one
    // Printed size in report units, not the image's pixel size.
    QSize ThermalSize;
    QString ThermalDescription;
    QByteArray Photo; // JPEG
    // The photograph's pixel size, used also as its printed size in report units.
    QSize PhotoSize;
};

// Reads, draws and encodes inspection i: the slow part of the document, made on worker threads.
PreparedInspection PrepareInspection(const ReportContent& content, int i)
{
    // Reading the pictures here puts their decoding on the worker that prepares this inspection.
    PreparedInspection prepared;
    prepared.Section = content.Inspection(i, content.ReadPictures(i));
    // The two halves drawn apart, each straight into its own picture. The thermal one holds four
    // pixels each way for every measured one: each shows as an even block, and the marks stay
    // sharp in print at about 200 dots per inch, for half the pixels of the PDF's page resolution.
    const int half = qRound(layout::CompositeHalf * layout::CompositeScale);
    const int width = qRound(layout::CompositeWidth * layout::CompositeScale);
    const int height = qRound(layout::CompositeHeight * layout::CompositeScale);
    QImage thermal = RenderCompositePicture(prepared.Section, QRect(0, 0, half, height),
                                            QSize(kThermalBlock * cKSN::kWidth, kThermalBlock * cKSN::kHeight));
    // A thermal picture that could not be drawn leaves both pictures empty, and WriteInspection
    // then writes no picture table.
    if (thermal.isNull())
        return prepared;
    const QImage photo = RenderCompositePicture(prepared.Section, QRect(half, 0, width - half, height));
    const InspectionSection& section = prepared.Section;
    prepared.ThermalSize = QSize(half, height);
    prepared.ThermalDescription = section.ThermalCaption + QStringLiteral(" - ") + section.Heading;
    if (section.ColourScale) {
        // With the colour bar left of it, as the PDF prints it in the margin, and shown no wider
        // than its half of the text, so it stays beside the photograph.
        const ColourScaleContent& scale = *section.ColourScale;
        // The thermal half's size in units is passed as printed, so the bar is drawn at the
        // picture's pixels per unit.
        thermal = WithColourScale(thermal, scale, prepared.ThermalSize);
        const QSize printed(layout::ColourScaleWidth + half, height + 2 * layout::ColourScaleLabelHeight);
        // Example: printed is 1140 x 830. The bound of 1072 x 830 (half of 2244, less 50) narrows
        // it to 1072 wide, and keeping the aspect ratio gives about 1072 x 780.
        prepared.ThermalSize = printed.scaled(printed.boundedTo(QSize(kTextWidthUnits / 2 - 50, printed.height())),
                                              Qt::KeepAspectRatio);
        // The alt text gains the scale's description and its low and high temperatures.
        prepared.ThermalDescription += FormatText(QStringLiteral(" (%s: %s - %s)"), {scale.Description, scale.Low, scale.High});
    }
    // Few colours over large blocks: PNG keeps every measured pixel exact at little cost.
    prepared.Thermal = ThermalPng(thermal);
    // The photograph is saved as JPEG at quality 90, where exact pixels matter less than size.
    prepared.Photo = EncodeImage(photo, "jpeg", 90);
    prepared.PhotoSize = photo.size();
    return prepared;
}

void WriteInspection(DocumentWriter& document, Media& media, const PreparedInspection& prepared)
{
    const InspectionSection& section = prepared.Section;
    // Each inspection starts on a new page, with its heading bookmarked under the name the
    // contents link to.
    document.Paragraph(section.Heading, QStringLiteral("Heading1"), true, DocumentWriter::Anchor(section.Index));
    // An incomplete section shows only its problem text.
    if (!section.Complete) {
        document.Paragraph(section.Problem);
        return;
    }
    const std::vector<int> labelValue{3000, kTextWidth - 3000};
    document.Table(section.Details, labelValue);
    document.Table(section.Snapshot, labelValue);
    document.Paragraph(section.CommentCaption, QStringLiteral("Heading2"));
    document.Paragraph(section.Comment);

    // Media::Add writes each picture to the archive now; the table appears only when both pictures
    // have a relation.
    const QString thermalRelation = media.Add(prepared.Thermal, "png");
    const QString photoRelation = media.Add(prepared.Photo, "jpeg");
    if (!thermalRelation.isEmpty() && !photoRelation.isEmpty()) {
        document.PictureTable(
            {section.ThermalCaption, section.VisualCaption},
            {{thermalRelation, prepared.ThermalSize, prepared.ThermalDescription},
             {photoRelation, prepared.PhotoSize, section.VisualCaption + QStringLiteral(" - ") + section.Heading}});
    }

    document.Table(section.Readings, labelValue);
    document.Table(section.Parameters, labelValue);
    document.Paragraph(section.FaultCaption, QStringLiteral("Heading2"));
    document.Paragraph(section.Fault);
    document.Table(section.Repair, {kTextWidth / 3, kTextWidth / 3, kTextWidth - 2 * (kTextWidth / 3)});
    ReportTable priority;
    priority.Caption = section.PriorityCaption;
    // Priority becomes a one-row table of two uncoloured cells, scale and value, under its
    // caption.
    priority.Rows.push_back({{section.PriorityScale, std::nullopt}, {section.Priority, std::nullopt}});
    document.Table(priority, labelValue);
    if (!section.Severity.Rows.empty())
        document.Table(section.Severity, labelValue);
    if (!section.LoadWarning.isEmpty())
        document.Paragraph(section.LoadWarning);

    // The measurements page of the PDF, from a page of its own.
    if (section.MeasurementPages == 0)
        return;
    document.Paragraph(section.MeasurementHeading, QStringLiteral("Heading1"), true);
    // (10772 - 1600 - 2000) / 5 = 1434 twips for four columns; the last takes 10772 - 3600 - 4 *
    // 1434 = 1436.
    const int column = (kTextWidth - 1600 - 2000) / 5;
    document.Table(section.Measurements,
                   {1600, 2000, column, column, column, column, kTextWidth - 1600 - 2000 - 4 * column});
    if (!section.Corrections.Rows.empty())
        document.Table(section.Corrections, {kTextWidth / 3, kTextWidth / 3, kTextWidth - 2 * (kTextWidth / 3)});
}

} // namespace

QString ReportLanguageTag(const QString& languageName)
{
    // Matched without regard to case; any other name, empty included, gives en-GB. Example:
    // "german" gives "de-DE".
    static const std::pair<const char*, const char*> tags[] = {
        {"USA", "en-US"},      {"GERMAN", "de-DE"},   {"FRENCH", "fr-FR"},   {"SPANISH", "es-ES"},
        {"ITALIAN", "it-IT"},  {"CHINESE", "zh-CN"},  {"JAPANESE", "ja-JP"}, {"KOREAN", "ko-KR"},
        {"PORTUGUESE", "pt-BR"},
    };
    for (const auto& [name, tag] : tags)
        if (languageName.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return QLatin1String(tag);
    return QStringLiteral("en-GB");
}

namespace {

// The changes since the previous survey, after the summary, with the PDF's column proportions.
void WriteChanges(DocumentWriter& document, const ChangesSection& changes)
{
    // A page break and a bookmark, so the contents row for the changes links here.
    document.Paragraph(changes.Title, QStringLiteral("Heading1"), true, DocumentWriter::Anchor(ContentsSection::kChangesRow));
    document.Paragraph(changes.Source, QString());
    // An unreadable previous survey shows only the title and the source line.
    if (!changes.Readable)
        return;
    document.Table(changes.Counts, {3600, 1800});
    // When nothing changed, a sentence replaces the changes table.
    if (!changes.NoChanges.isEmpty()) {
        document.Paragraph(changes.NoChanges, QString());
        return;
    }
    // 10772 less the fixed columns leaves 2222 twips for the fifth column.
    const int rest = kTextWidth - 540 - 2430 - 2430 - 2340 - 810;
    document.Table(changes.Changed, {540, 2430, 2430, 2340, rest, 810});
}

} // namespace

bool WriteReportDocx(QIODevice& device, const ReportContent& content, const ReportProgress& progress, int threads)
{
    const ReportPageCounts& pages = content.Pages();
    int done = 0;
    // Progress is counted in the PDF's pages. advance returns false once the callback asks to
    // stop, and always returns true when there is no callback.
    const auto advance = [&](int by) {
        done += by;
        return !progress || progress(done, pages.Total);
    };
    // A callback that refuses at 0 stops the export before anything is written to the device.
    if (progress && !progress(0, pages.Total))
        return false;

    // The fixed parts first, where tools that tell files by their first entry look; the pictures
    // as they are made; the parts that list them last.
    ZipStream zip(device);
    // true compresses the XML parts; Media passes false for the pictures.
    zip.Add(QStringLiteral("[Content_Types].xml"), ContentTypes(), true);
    zip.Add(QStringLiteral("_rels/.rels"),
            Relationships({{QStringLiteral("rIdDocument"), QStringLiteral("word/document.xml")},
                           {QStringLiteral("rIdCore"), QStringLiteral("docProps/core.xml")}},
                          {QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument"),
                           QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties")}),
            true);
    // Media writes pictures to the zip while the document is written, so they lie between the
    // fixed parts and the closing ones.
    Media media(zip);
    DocumentWriter document;
    WriteTitle(document, media, content.Title());
    // The title counts as one page.
    if (!advance(1))
        return false;

    document.Paragraph(content.Contents().Title, QStringLiteral("Heading1"), true);
    document.Contents(content.Contents());
    if (!advance(pages.Contents))
        return false;

    {
        // Two sections in hand per worker, as the PDF reads ahead; with no workers each is made
        // here when its turn comes.
        LookAheadQueue<PreparedInspection> inspections(content.InspectionCount(), 2 * std::max(threads, 1), threads,
                                                       [&content](int i) { return PrepareInspection(content, i); });
        // The block ends the queue before the summary is written. Each turn takes one prepared
        // section while the workers read ahead.
        for (int i = 0; i < content.InspectionCount(); ++i) {
            const PreparedInspection prepared = inspections.Take();
            WriteInspection(document, media, prepared);
            // A device that failed (a full disk) ends the document at once.
            if (!zip.Ok() || !advance(1 + prepared.Section.MeasurementPages))
                return false;
        }
    }

    const SummarySection& summary = content.Summary();
    // Anchor(-1) gives the summary's bookmark.
    document.Paragraph(summary.Title, QStringLiteral("Heading1"), true, DocumentWriter::Anchor(-1));
    // The PDF's column proportions.
    document.Table(summary.Table, {945, 2480, 2480, kTextWidth - 945 - 2480 - 2480 - 945, 945});
    WriteSummaryGrades(document, summary);
    // A report without a previous survey has no changes section.
    if (const ChangesSection* changes = content.Changes())
        WriteChanges(document, *changes);
    WriteNotInspected(document, content);

    const QString language = ReportLanguageTag(content.Text(ids::LanguageTag));
    // The image relations are rebuilt here with the numbers Media::Add gave (rIdImage1 for the
    // first name), so the ids that document.xml embeds resolve.
    std::vector<std::pair<QString, QString>> relations{{QStringLiteral("rIdStyles"), QStringLiteral("styles.xml")},
                                                       {QStringLiteral("rIdFooter"), QStringLiteral("footer1.xml")}};
    QStringList types{QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles"),
                      QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/footer")};
    for (std::size_t i = 0; i < media.Names().size(); ++i) {
        relations.emplace_back(QStringLiteral("rIdImage%1").arg(i + 1), media.Names()[i]);
        types << QLatin1String(kRelImage);
    }

    // document.xml is written after all the pictures, once every relation is known. Its footer id
    // must match the relation listed above.
    zip.Add(QStringLiteral("word/document.xml"), document.Finish(QStringLiteral("rIdFooter")), true);
    zip.Add(QStringLiteral("word/_rels/document.xml.rels"), Relationships(relations, types), true);
    zip.Add(QStringLiteral("word/styles.xml"), Styles(language), true);
    zip.Add(QStringLiteral("word/footer1.xml"), Footer(content.Text(ids::PageOf)), true);
    zip.Add(QStringLiteral("docProps/core.xml"), CoreProperties(content), true);
    // A failure to finish the archive fails the whole document.
    if (!zip.Finish())
        return false;
    // The remaining pages are reported last. A refusal here no longer matters, since the document
    // is complete.
    advance(pages.Summary + pages.Criteria + pages.Changes + pages.NotInspected);
    return true;
}

QByteArray MakeReportDocx(const ReportContent& content, const ReportProgress& progress, int threads)
{
    // Builds the whole archive in memory and returns an empty array on failure or cancellation.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    return WriteReportDocx(buffer, content, progress, threads) ? buffer.data() : QByteArray();
}

PdfReportResult WriteReportDocx(const QString& path, const ReportProject& project, int temperatureUnit,
                                const TextLookup& texts, const ReportProgress& progress, QString* error,
                                int decodeThreads, const PreviousSurvey* previous)
{
    // The same rule as the PDF's: never over a file the report reads, never a device made a file.
    const OutputTarget target = ExamineOutput(path, ReportInputs(project, previous));
    // A refused target gets a localised reason and fails before any content is built.
    if (target.Refused()) {
        if (error)
            *error = LocalOutputReason(target, texts);
        return PdfReportResult::Failed;
    }
    const ReportContent content(project, temperatureUnit, texts, previous);
    bool cancelled = false;
    QString failure;
    // Wraps progress to record a cancellation, so a cancelled export is not reported as a failure
    // with the device's error text.
    const ReportProgress counted = [&](int done, int total) {
        const bool go = !progress || progress(done, total);
        cancelled = !go;
        return go;
    };
    // A negative count takes the default number of decode threads.
    const int threads = decodeThreads < 0 ? DecodeAheadThreads() : decodeThreads;
    const bool written = WriteOutput(
        target,
        [&](QIODevice& device) {
            // A pipe cannot go back to fill in an entry's sizes: the archive is made in memory.
            if (device.isSequential()) {
                const QByteArray bytes = MakeReportDocx(content, counted, threads);
                // The archive is written in one call, and a short write counts as failure.
                return !bytes.isEmpty() && device.write(bytes) == bytes.size();
            }
            const bool made = WriteReportDocx(device, content, counted, threads);
            // The device's error text is kept only for a real failure, and used only if
            // WriteOutput leaves error empty.
            if (!made && !cancelled)
                failure = device.errorString();
            return made;
        },
        error);
    if (written)
        return PdfReportResult::Written;
    if (error && error->isEmpty() && !cancelled)
        *error = failure;
    // A cancellation at any stage, in memory or streamed, gives Cancelled rather than Failed.
    return cancelled ? PdfReportResult::Cancelled : PdfReportResult::Failed;
}

} // namespace orvalen
