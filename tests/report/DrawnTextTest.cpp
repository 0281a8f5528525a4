// The characters drawn, looked up by the name a PDF gives the font and a code point its text map
// names: the CJK faces draw 见 and the radical ⻅ (U+2EC5), 页 and ⻚ (U+2EDA) with one glyph.
#include "report/DrawnText.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QRawFont>

using namespace orvalen;

namespace {

TEST(DrawnText, NamesTheDrawnCharacterForACodePointThatSharesItsGlyph)
{
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(45);
    const QRawFont raw = QRawFont::fromFont(font);
    ASSERT_TRUE(raw.isValid());
    ASSERT_EQ(PostScriptName(raw), QByteArray("NotoSansCJKsc-Regular"));

    DrawnText drawn;
    drawn.Add(QStringLiteral("请见附页"), font);
    EXPECT_EQ(drawn.DrawnInsteadOf("NotoSansCJKsc-Regular", 0x2EC5), U'见');
    EXPECT_EQ(drawn.DrawnInsteadOf("NotoSansCJKsc-Regular", 0x2EDA), U'页');
    // A code point that was drawn keeps its place; one whose glyph was not drawn has no stand-in;
    // a font the report did not use answers nothing.
    EXPECT_EQ(drawn.DrawnInsteadOf("NotoSansCJKsc-Regular", U'见'), 0u);
    EXPECT_EQ(drawn.DrawnInsteadOf("NotoSansCJKsc-Regular", 0x2F92), 0u);
    EXPECT_EQ(drawn.DrawnInsteadOf("SomeOtherFace", 0x2EC5), 0u);

    // The radical itself, once drawn, is named as itself.
    drawn.Add(QString(QChar(0x2EC5)), font);
    EXPECT_EQ(drawn.DrawnInsteadOf("NotoSansCJKsc-Regular", 0x2EC5), 0u);
}

} // namespace
