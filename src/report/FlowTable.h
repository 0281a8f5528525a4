#pragma once
// Tables that run over as many report pages as their texts need: the summary's grades and criteria and
// the equipment not inspected. Every cell's text is wrapped to its column (by the canvas's own
// rules when drawn, by one line a paragraph when only estimated), a row is as tall as its
// tallest cell, a row that does not fit moves to the next page and one taller than a page is
// split between its lines, and a table's header row is repeated on each page it continues on.
// Nothing is cut.
#include "report/ReportContent.h"

#include <QStringList>

#include <functional>
#include <vector>

namespace orvalen {

class GdiCanvas;

struct FlowBlock {
    const ReportTable* Table = nullptr;
    std::vector<int> Edges; // column edges, left to right
};

// Where the tables go: from FirstTop on the first page (one the caller may already have used),
// from PageTop on the pages after it, never below Bottom.
struct FlowArea {
    int FirstTop = 0;
    int PageTop = 0;
    int Bottom = 0;
};

struct FlowCell {
    QStringList Lines;
    std::optional<std::uint32_t> Colour;
};
struct FlowRow {
    int Top = 0;
    int Height = 0;
    std::vector<int> Edges;
    std::vector<FlowCell> Cells;
};
struct FlowCaption {
    QString Text;
    int Top = 0;
    int Left = 0;
    int Right = 0;
};
struct FlowPage {
    std::vector<FlowCaption> Captions;
    std::vector<FlowRow> Rows;
};

// The lines a cell's text takes in a column of the given inner width.
using CellLines = std::function<QStringList(const QString& text, int width)>;

namespace layout {
constexpr int FlowRowHeight = 70;  // a caption, and a row of one line
constexpr int FlowLineHeight = 50; // each further line (the body font's cell height)
constexpr int FlowInset = 10;      // the text's inset on each side of its cell
constexpr int FlowGap = 100;       // between two tables
} // namespace layout

// The pages the blocks take, in order; always at least one (the first).
std::vector<FlowPage> LayoutFlow(const std::vector<FlowBlock>& blocks, const FlowArea& area, const CellLines& lines);

// One line a paragraph: the estimate the content makes before any text is measured.
QStringList ParagraphLines(const QString& text, int width);
// The lines the canvas's selected font wraps text into (DrawText's word break), so what is drawn
// line by line is what was laid out.
CellLines CanvasLines(const GdiCanvas& measure);

// Draws a laid-out page's captions and rows (inset captions, boxed cells, lines as laid out).
void DrawFlowPage(GdiCanvas& dc, const FlowPage& page);

} // namespace orvalen
