// The fonts' text maps rewritten to name the characters that were drawn.
#include "report/PdfInfo.h"

#include <gtest/gtest.h>


#include <map>

using namespace orvalen;

namespace {

QByteArray CMap(const QByteArray& sections)
{
    return "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n1 begincodespacerange\n<0000> <FFFF>\n"
           "endcodespacerange\n"
        + sections + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

// Characters drawn in place of the radicals the writer's maps name (their glyphs are shared).
char32_t DrawnInstead(char32_t code)
{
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
