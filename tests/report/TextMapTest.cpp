// The text maps the finished PDF redefines: radicals that stand for ideographs become the ideographs.
// (The whole path, through a real CJK report, is checked by the translated report tests.)
#include "report/PdfInfo.h"

#include <gtest/gtest.h>

using namespace orvalen;

namespace {

// Wraps the given bfchar and bfrange sections in a fixed CMap header and footer, so each case
// spells out only the sections and its input and output differ nowhere else.
QByteArray CMap(const QByteArray& sections)
{
    // The codespace range declares two-byte source codes, matching the four-hex-digit codes used
    // by every case.
    return "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n1 begincodespacerange\n<0000> <FFFF>\n"
           "endcodespacerange\n"
        + sections + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

} // namespace

TEST(MapRadicalsToIdeographs, ReplacesRadicalsInEverySectionFormAndNothingElse)
{
    struct Case {
        // Printed with any failed expectation, to tell which case it was.
        const char* Name;
        QByteArray Sections;
        QByteArray Expected; // empty: the map stays as it is
    };
    // A consecutive range whose destinations include a radical becomes an explicit array: <0020>
    // <0021> <2EFF> covers 2EFF and 2F00, only the second is a radical, so the output lists
    // [<2EFF> <4E00>] because the values no longer run consecutively.
    const Case cases[] = {
        {"bfchar, Kangxi and supplement radicals", "2 beginbfchar\n<0003> <2F9A>\n<0004> <2E9F>\nendbfchar\n",
         "2 beginbfchar\n<0003> <8D64>\n<0004> <6BCD>\nendbfchar\n"},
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
        {"radical without an ideograph (repeat mark)", "1 beginbfchar\n<0001> <2E80>\nendbfchar\n", ""},
        {"lower-case hex", "1 beginbfchar\n<000a> <2f9a>\nendbfchar\n", "1 beginbfchar\n<000a> <8D64>\nendbfchar\n"},
        // Not what the writer writes: left alone.
        {"list shorter than its range", "1 beginbfrange\n<0001> <0003> [<2F9A> ]\nendbfrange\n", ""},
        {"unterminated section", "1 beginbfchar\n<0001> <2F9A>\n", ""},
        {"odd bfchar", "1 beginbfchar\n<0001> <2F9A> <0002>\nendbfchar\n", ""},
        {"name among the codes", "1 beginbfchar\n<0001> /uni2F9A\nendbfchar\n", ""},
        {"backwards range", "1 beginbfrange\n<0003> <0001> <2F9A>\nendbfrange\n", ""},
    };
    for (const Case& c : cases) {
        // Each case goes through a complete CMap stream, so the sections must be found between the
        // fixed header and footer.
        const QByteArray fixed = MapRadicalsToIdeographs(CMap(c.Sections));
        // An empty Expected means the function must return an empty array instead of an unchanged
        // copy of the map.
        EXPECT_EQ(fixed, c.Expected.isEmpty() ? QByteArray() : CMap(c.Expected)) << c.Name;
    }
}
