// Tables laid out over as many pages as their texts need: kept whole when they fit a page, the
// header repeated on every page they continue on, a row taller than a page split between its
// lines, and every line placed once, in order, above the bottom.
#include "report/FlowTable.h"

#include <gtest/gtest.h>

using namespace orvalen;

namespace {

// A cell's lines are its text split at "|".
QStringList BarLines(const QString& text, int) { return text.split(QLatin1Char('|')); }

ReportTable Table(int rows, const QString& text = QStringLiteral("x"), bool header = true)
{
    ReportTable table;
    table.HeaderRow = header;
    if (header)
        table.Rows.push_back({{QStringLiteral("Head"), std::nullopt}, {QStringLiteral("Er"), std::nullopt}});
    for (int r = 0; r < rows; ++r)
        table.Rows.push_back({{QString::number(r), std::nullopt}, {text, std::nullopt}});
    return table;
}

// The first cell's lines of every row of every page, a page's rows joined with spaces.
QStringList FirstCells(const std::vector<FlowPage>& pages)
{
    QStringList out;
    for (const FlowPage& page : pages) {
        QStringList cells;
        for (const FlowRow& row : page.Rows)
            cells << row.Cells.at(0).Lines.join(QLatin1Char('/'));
        out << cells.join(QLatin1Char(' '));
    }
    return out;
}

// Every row lies inside the area and below the one before it.
void ExpectInside(const std::vector<FlowPage>& pages, const FlowArea& area)
{
    for (std::size_t p = 0; p < pages.size(); ++p) {
        int top = p == 0 ? area.FirstTop : area.PageTop;
        for (const FlowRow& row : pages[p].Rows) {
            EXPECT_GE(row.Top, top) << p;
            EXPECT_LE(row.Top + row.Height, area.Bottom) << p;
            top = row.Top + row.Height;
        }
    }
}

} // namespace

TEST(LayoutFlow, PlacesKeepsWholeContinuesAndSplitsRows)
{
    // Room for 10 one-line rows (70 each) on a page.
    const FlowArea area{500, 300, 1000};
    struct Case {
        const char* Name;
        ReportTable Table;
        FlowArea Area;
        QStringList Pages;
    };
    ReportTable tall = Table(1, QStringLiteral("a|b|c|d|e|f|g|h|i|j|k|l|m|n|o|p|q|r|s|t|u|v|w|x|y"));
    tall.Rows[1][0].Text = QStringLiteral("1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17|18|19|20|21|22|23|24|25");
    const Case cases[] = {
        {"fits below what the page holds", Table(3), area, {"Head 0 1 2"}},
        // Seven rows do not fit the 500 left on the first page but fit a page of their own.
        {"kept whole on the next page", Table(7), area, {"", "Head 0 1 2 3 4 5 6"}},
        {"continues with its header", Table(12), {300, 300, 1000}, {"Head 0 1 2 3 4 5 6 7 8", "Head 9 10 11"}},
        // 25 lines: 12 fit a page under its header (70 + 12 x 50 + 20 = 690 of 700).
        {"a row taller than a page is split", tall, {300, 300, 1000},
         {"Head 1/2/3/4/5/6/7/8/9/10/11/12", "Head 13/14/15/16/17/18/19/20/21/22/23/24", "Head 25"}},
    };
    for (const Case& c : cases) {
        const std::vector<FlowPage> pages = LayoutFlow({{&c.Table, {0, 100, 200}}}, c.Area, BarLines);
        EXPECT_EQ(FirstCells(pages), c.Pages) << c.Name;
        ExpectInside(pages, c.Area);
    }
}

TEST(LayoutFlow, ACaptionStaysWithItsFirstRowAndTablesKeepAGap)
{
    ReportTable first = Table(1, QStringLiteral("x"), false);
    first.Caption = QStringLiteral("First");
    ReportTable second = Table(1, QStringLiteral("x"), false);
    second.Caption = QStringLiteral("Second");
    const std::vector<FlowPage> pages = LayoutFlow({{&first, {0, 100}}, {&second, {0, 100}}}, {0, 0, 1000}, BarLines);
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_EQ(pages[0].Captions.size(), 2u);
    EXPECT_EQ(pages[0].Captions[0].Top, 0);
    EXPECT_EQ(pages[0].Rows[0].Top, 70);
    EXPECT_EQ(pages[0].Captions[1].Top, 70 + 70 + 100);
    EXPECT_EQ(pages[0].Rows[1].Top, 70 + 70 + 100 + 70);

    // Only the caption would fit: it moves with its row.
    const std::vector<FlowPage> moved = LayoutFlow({{&first, {0, 100}}}, {900, 0, 1000}, BarLines);
    ASSERT_EQ(moved.size(), 2u);
    EXPECT_TRUE(moved[0].Captions.empty());
    EXPECT_EQ(moved[1].Captions.at(0).Top, 0);
}
