// The update appended to the writer's PDF: text maps name the characters that were drawn, and the
// update's objects and cross-references sit where its table says.
#include "report/PdfInfo.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <map>

using namespace orvalen;

namespace {

// Wraps the sections in one fixed CMap header and trailer, so the inputs and expected outputs
// below differ only in their bfchar and bfrange sections.
QByteArray CMap(const QByteArray& sections)
{
    return "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n1 begincodespacerange\n<0000> <FFFF>\n"
           "endcodespacerange\n"
        + sections + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

// Characters drawn in place of the radicals the writer's maps name (their glyphs are shared).
char32_t DrawnInstead(char32_t code)
{
    // Codes not in the table give 0, which RemapTextMap takes as drawn as itself: the case with
    // 2E80 expects the map to stay.
    static const std::map<char32_t, char32_t> drawn = {
        {0x2F9A, 0x8D64}, {0x2E9F, 0x6BCD}, {0x2F6C, 0x76EE}, {0x2F99, 0x8C9D}, {0x2F9B, 0x8D70},
        {0x2F00, 0x4E00}, {0x2EC5, 0x89C1}, {0x2EDA, 0x9875}, {0x2F92, 0x8980}, {0x4E02, 0x20B9F}};
    const auto it = drawn.find(code);
    return it == drawn.end() ? 0 : it->second;
}

} // namespace

TEST(RemapTextMap, ReplacesDrawnCharactersInEverySectionFormAndNothingElse)
{
    struct Case {
        const char* Name;
        QByteArray Sections;
        QByteArray Expected; // empty: the map stays as it is
    };
    // In the consecutive-range case, <0010> <0012> <2F99> stands for 2F99, 2F9A and 2F9B, each in
    // the table, so the range becomes a list of 8C9D, 8D64 and 8D70. A range that only ends on a
    // table code is spelled out too, with 2EFF kept and 2F00 replaced. A replacement beyond U+FFFF
    // is written in UTF-16: 20B9F less 10000 is 10B9F, giving D800 + 42 and DC00 + 39F.
    const Case cases[] = {
        {"bfchar, Kangxi and supplement radicals", "2 beginbfchar\n<0003> <2F9A>\n<0004> <2E9F>\nendbfchar\n",
         "2 beginbfchar\n<0003> <8D64>\n<0004> <6BCD>\nendbfchar\n"},
        {"见 and 页, which have no compatibility form", "1 beginbfrange\n<0001> <0004> [<8BF4> <660E> <2EDA> <2EC5> ]\nendbfrange\n",
         "1 beginbfrange\n<0001> <0004> [<8BF4> <660E> <9875> <89C1> ]\nendbfrange\n"},
        {"a character beyond U+FFFF as a surrogate pair", "1 beginbfchar\n<0009> <4E02>\nendbfchar\n",
         "1 beginbfchar\n<0009> <D842DF9F>\nendbfchar\n"},
        {"bfrange list, radical inside", "1 beginbfrange\n<0001> <0003> [<9805> <2F6C> <30DA> ]\nendbfrange\n",
         "1 beginbfrange\n<0001> <0003> [<9805> <76EE> <30DA> ]\nendbfrange\n"},
        {"consecutive range over radicals is spelled out",
         "2 beginbfrange\n<0000> <0000> <0000>\n<0010> <0012> <2F99>\nendbfrange\n",
         "2 beginbfrange\n<0000> <0000> <0000>\n<0010> <0012> [<8C9D> <8D64> <8D70> ]\nendbfrange\n"},
        {"consecutive range ending on a radical",
         "1 beginbfrange\n<0020> <0021> <2EFF>\nendbfrange\n1 beginbfchar\n<0030> <2F00>\nendbfchar\n",
         "1 beginbfrange\n<0020> <0021> [<2EFF> <4E00> ]\nendbfrange\n1 beginbfchar\n<0030> <4E00>\nendbfchar\n"},
        {"both section kinds, a surrogate pair kept",
         "1 beginbfchar\n<0005> <D83DDD25>\nendbfchar\n1 beginbfrange\n<0006> <0007> [<2F9A> <0041> ]\nendbfrange\n",
         "1 beginbfchar\n<0005> <D83DDD25>\nendbfchar\n1 beginbfrange\n<0006> <0007> [<8D64> <0041> ]\nendbfrange\n"},
        {"no radical", "2 beginbfrange\n<0000> <0000> <0000>\n<0001> <0003> [<8D64> <5916> <7DDA> ]\nendbfrange\n", ""},
        {"a radical that was drawn as itself", "1 beginbfchar\n<0001> <2E80>\nendbfchar\n", ""},
        {"lower-case hex", "1 beginbfchar\n<000a> <2f9a>\nendbfchar\n", "1 beginbfchar\n<000a> <8D64>\nendbfchar\n"},
        // Not what the writer writes: left alone.
        {"list shorter than its range", "1 beginbfrange\n<0001> <0003> [<2F9A> ]\nendbfrange\n", ""},
        {"unterminated section", "1 beginbfchar\n<0001> <2F9A>\n", ""},
        {"odd bfchar", "1 beginbfchar\n<0001> <2F9A> <0002>\nendbfchar\n", ""},
        {"name among the codes", "1 beginbfchar\n<0001> /uni2F9A\nendbfchar\n", ""},
        {"backwards range", "1 beginbfrange\n<0003> <0001> <2F9A>\nendbfrange\n", ""},
    };
    for (const Case& c : cases) {
        // RemapTextMap returns an empty array, not the input, when it changes nothing or does not
        // recognise the map, so an empty Expected is compared with an empty result.
        const QByteArray fixed = RemapTextMap(CMap(c.Sections), DrawnInstead);
        EXPECT_EQ(fixed, c.Expected.isEmpty() ? QByteArray() : CMap(c.Expected)) << c.Name;
    }
}

TEST(RemapTextMap, AddsTheCodesItDoesNotNameForCharactersBeyondTheBasicPlane)
{
    // Codes 3 and 9 were drawn for 𠮟 and 𩸽; 2 is named already and keeps its name.
    const std::map<uint, char32_t> unnamed = {{2, 0x20B9F}, {3, 0x20B9F}, {9, 0x29E3D}};
    const QByteArray map = CMap("1 beginbfrange\n<0001> <0002> [<4E00> <4E01> ]\nendbfrange\n");
    EXPECT_EQ(RemapTextMap(map, {}, unnamed),
              CMap("1 beginbfrange\n<0001> <0002> [<4E00> <4E01> ]\nendbfrange\n"
                   "2 beginbfchar\n<0003> <D842DF9F>\n<0009> <D867DE3D>\nendbfchar\n"));
    // Nothing to add and nothing replaced: the map stays.
    EXPECT_TRUE(RemapTextMap(map, {}, {{1, 0x20B9F}}).isEmpty());
    // A map without sections is not one the writer writes: left alone.
    EXPECT_TRUE(RemapTextMap(CMap(""), {}, unnamed).isEmpty());
}

// The tail holds four fonts with ToUnicode maps 8, 10, 12 and 14, and only 8 qualifies. Map 10 is
// compressed, 12 names no code the callback replaces, and 14 belongs to a font for which the
// callback returns 0.
TEST(PdfUpdate, RedefinesPlainTextMapsAndPointsItsTableAtEveryObject)
{
    const QByteArray radical = CMap("1 beginbfchar\n<0001> <2F9A>\nendbfchar\n");
    const QByteArray plain = CMap("1 beginbfchar\n<0001> <0041>\nendbfchar\n");
    auto stream = [](int number, const QByteArray& dictionary, const QByteArray& content) {
        return QByteArray::number(number) + " 0 obj\n<< " + dictionary + " >>\nstream\n" + content
            + "\nendstream\nendobj\n";
    };
    const QByteArray tail = "endstream\nendobj\n"
                            "7 0 obj\n<< /Type /Font\n/Subtype /Type0\n/BaseFont /Drawn-Face\n/ToUnicode 8 0 R>>\nendobj\n"
        + stream(8, "/Length " + QByteArray::number(radical.size()), radical)
        + "9 0 obj\n<< /Type /Font /BaseFont /Drawn-Face /ToUnicode 10 0 R >>\nendobj\n"
        + stream(10, "/Length " + QByteArray::number(radical.size()) + " /Filter /FlateDecode", radical)
        + "11 0 obj\n<< /Type /Font /BaseFont /Drawn-Face /ToUnicode 12 0 R >>\nendobj\n"
        + stream(12, "/Length " + QByteArray::number(plain.size()), plain)
        + "13 0 obj\n<< /Type /Font /BaseFont /Other-Face /ToUnicode 14 0 R >>\nendobj\n"
        + stream(14, "/Length " + QByteArray::number(radical.size()), radical)
        + "xref\n0 15\n0000000000 65535 f \ntrailer\n<<\n/Size 15\n/Info 1 0 R\n/Root 2 0 R\n>>\nstartxref\n"
          "54321\n%%EOF\n";
    // The tail is placed at this offset in the file; the update must count its object offsets from
    // the file's start, not the tail's.
    const qint64 tailAt = 100000;
    PdfInfo info;
    // A non-ASCII title and an ASCII author, checked below as UTF-16BE hex strings with the FEFF
    // byte-order mark.
    info.Title = QStringLiteral("\u8D64");
    info.Author = QStringLiteral("A");
    // Only Drawn-Face drew 赤 with the glyph its map names ⾚.
    const DrawnCharacter drawn = [](const QByteArray& font, char32_t code) {
        return font == "Drawn-Face" ? DrawnInstead(code) : 0;
    };
    const QByteArray update = PdfUpdate(tail, tailAt, info, drawn);
    ASSERT_FALSE(update.isEmpty());
    const QByteArray file = QByteArray(tailAt, ' ') + tail + update; // offsets are counted in the file

    // Only the plain map of that font that names a radical is redefined, under its own number, then
    // the information.
    const qint64 xref = QByteArray(file.mid(file.lastIndexOf("startxref") + 10)).trimmed().split('\n')[0].toLongLong();
    // The table opens with free object 0, then each new object as its own one-entry subsection.
    ASSERT_TRUE(file.mid(xref).startsWith("xref\n0 1\n0000000000 65535 f \n")) << update.toStdString();
    const QString table = QString::fromLatin1(file.mid(xref));
    QRegularExpressionMatchIterator entries =
        QRegularExpression(QStringLiteral("^(\\d+) 1\\n(\\d{10}) 00000 n $"), QRegularExpression::MultilineOption)
            .globalMatch(table);
    QStringList numbers;
    while (entries.hasNext()) {
        const QRegularExpressionMatch entry = entries.next();
        numbers << entry.captured(1);
        // Each offset must land on the header of the object it numbers.
        EXPECT_TRUE(file.mid(entry.captured(2).toLongLong()).startsWith(entry.captured(1).toLatin1() + " 0 obj\n"))
            << entry.captured(0).toStdString();
    }
    // Object 8 is redefined under its own number, and the information becomes object 15, the old
    // /Size.
    EXPECT_EQ(numbers, (QStringList{"8", "15"}));
    const QByteArray redefined = update.mid(update.indexOf("8 0 obj"));
    // The length is read from the redefined object's dictionary; the stream must hold exactly that
    // many bytes before its endstream.
    const qsizetype length = redefined.mid(redefined.indexOf("/Length ") + 8).split(' ')[0].toLongLong();
    const QByteArray content = redefined.mid(redefined.indexOf("stream\n") + 7, length);
    EXPECT_EQ(content, CMap("1 beginbfchar\n<0001> <8D64>\nendbfchar\n"));
    EXPECT_TRUE(redefined.mid(redefined.indexOf("stream\n") + 7 + length).startsWith("\nendstream\nendobj\n"));
    EXPECT_TRUE(update.contains("/Title <FEFF8D64>\n/Author <FEFF0041>\n"));
    // /Size grows by one for the new information object, /Root is kept, and /Prev carries the old
    // startxref, 54321, so readers find the earlier table.
    EXPECT_TRUE(update.contains("trailer\n<<\n/Size 16\n/Root 2 0 R\n/Info 15 0 R\n/Prev 54321\n>>"));
    EXPECT_TRUE(update.endsWith("%%EOF\n"));

    // Without a trailer there is nothing to update.
    EXPECT_TRUE(PdfUpdate(tail.left(tail.indexOf("trailer")), tailAt, info, drawn).isEmpty());
}
