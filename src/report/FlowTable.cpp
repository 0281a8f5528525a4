/*
 * Lays out report tables as rows of wrapped cell lines over a run of pages, and draws each
 * laid-out page. LayoutFlow first wraps every cell through the given CellLines. It then feeds
 * captions, header rows and body rows to a Flow, which tracks the current page's top and whether
 * only captions and headers sit on it yet. A row that does not fit starts a new page with the
 * header repeated, and a row too tall for a page is cut between its lines by TakeLines. The
 * FlowPages hold absolute positions, so DrawFlowPage only boxes cells and draws their lines.
 */
#include "report/FlowTable.h"

#include "platform/GdiCanvas.h"

#include <QRegularExpression>

#include <algorithm>

namespace orvalen {
namespace {

using namespace layout;

// A row with no lines still takes one line's height; one line gives 50 + 2 × 10 = 70, the same as
// FlowRowHeight, and three lines give 170.
int RowHeight(int lines) { return std::max(lines, 1) * FlowLineHeight + 2 * FlowInset; }

// The lines of every cell of a row.
std::vector<FlowCell> WrapRow(const ReportRow& row, const std::vector<int>& edges, const CellLines& lines)
{
    std::vector<FlowCell> cells;
    // There is one cell per column between consecutive edges: a row shorter than the columns gets
    // empty cells, and cells beyond the last column are dropped. Text is wrapped to the column
    // width less both insets; empty text is never passed to lines and leaves the cell without
    // lines.
    for (std::size_t c = 0; c + 1 < edges.size(); ++c) {
        FlowCell cell;
        if (c < row.size()) {
            if (!row[c].Text.isEmpty())
                cell.Lines = lines(row[c].Text, edges[c + 1] - edges[c] - 2 * FlowInset);
            cell.Colour = row[c].Colour;
        }
        cells.push_back(std::move(cell));
    }
    return cells;
}

// The fullest cell decides; 0 when every cell is empty, which RowHeight still counts as one line.
int LineCount(const std::vector<FlowCell>& cells)
{
    int n = 0;
    for (const FlowCell& cell : cells)
        n = std::max(n, int(cell.Lines.size()));
    return n;
}

// Places captions and rows downwards from the current top of the last page; the first page starts
// at FirstTop and counts as fresh only when the caller used nothing below PageTop.
class Flow {
public:
    explicit Flow(const FlowArea& area) : Area(area), Top(area.FirstTop), Fresh(area.FirstTop <= area.PageTop)
    {
        Pages.emplace_back();
    }

    int Room() const { return Area.Bottom - Top; }
    // Nothing but captions and header rows on the page yet.
    bool FreshPage() const { return Fresh; }
    void NewPage()
    {
        Pages.emplace_back();
        Top = Area.PageTop;
        Fresh = true;
    }
    void Caption(const QString& text, const std::vector<int>& edges)
    {
        Pages.back().Captions.push_back({text, Top, edges.front(), edges.back()});
        Top += FlowRowHeight;
    }
    void Row(std::vector<FlowCell> cells, const std::vector<int>& edges, bool header = false)
    {
        // A header row keeps the page fresh, any other row ends that.
        Fresh = Fresh && header;
        const int height = RowHeight(LineCount(cells));
        Pages.back().Rows.push_back({Top, height, edges, std::move(cells)});
        Top += height;
    }
    void Gap() { Top += FlowGap; }

    std::vector<FlowPage> Pages;

private:
    FlowArea Area;
    int Top;
    bool Fresh;
};

// The first `count` lines of each cell, and the rest left in the cells.
std::vector<FlowCell> TakeLines(std::vector<FlowCell>& cells, int count)
{
    std::vector<FlowCell> taken;
    for (FlowCell& cell : cells) {
        // Both parts keep the cell's colour; a cell with fewer than count lines gives all of them
        // and is left empty.
        FlowCell part{cell.Lines.mid(0, count), cell.Colour};
        cell.Lines = cell.Lines.mid(std::min(count, int(cell.Lines.size())));
        taken.push_back(std::move(part));
    }
    return taken;
}

} // namespace

std::vector<FlowPage> LayoutFlow(const std::vector<FlowBlock>& blocks, const FlowArea& area, const CellLines& lines)
{
    Flow flow(area);
    bool first = true;
    for (const FlowBlock& block : blocks) {
        const ReportTable& table = *block.Table;
        // A table with neither rows nor caption takes no space, not even a gap.
        if (table.Rows.empty() && table.Caption.isEmpty())
            continue;
        if (!first)
            flow.Gap();
        first = false;
        std::vector<std::vector<FlowCell>> rows;
        for (const ReportRow& row : table.Rows)
            rows.push_back(WrapRow(row, block.Edges, lines));
        std::vector<FlowCell> header;
        if (table.HeaderRow && !rows.empty())
            header = rows.front();
        const int headerHeight = header.empty() ? 0 : RowHeight(LineCount(header));
        const int captionHeight = table.Caption.isEmpty() ? 0 : FlowRowHeight;
        int whole = captionHeight;
        for (const std::vector<FlowCell>& cells : rows)
            whole += RowHeight(LineCount(cells));
        // A table that fits a page is kept on one; a longer one keeps its caption and header
        // with at least one line of its first row.
        const int pageRoom = area.Bottom - area.PageTop;
        const bool moveWhole = whole > flow.Room() && whole <= pageRoom;
        // Starting a new page from a fresh one would gain no room, so a fresh page is kept even
        // when the table overflows it.
        if ((moveWhole || flow.Room() < captionHeight + headerHeight + RowHeight(1)) && !flow.FreshPage())
            flow.NewPage();
        if (captionHeight > 0)
            flow.Caption(table.Caption, block.Edges);
        if (!header.empty())
            flow.Row(header, block.Edges, true);
        for (std::size_t r = header.empty() ? 0 : 1; r < rows.size(); ++r) {
            std::vector<FlowCell>& cells = rows[r];
            while (true) {
                const int height = RowHeight(LineCount(cells));
                if (height <= flow.Room()) {
                    flow.Row(std::move(cells), block.Edges);
                    break;
                }
                // A row taller than a page of its own is split from here on; a page that has
                // no row yet takes at least one line, so every row ends.
                const int fitting = std::max((flow.Room() - 2 * FlowInset) / FlowLineHeight, flow.FreshPage() ? 1 : 0);
                // A row that would fit on a page below its header is moved whole rather than
                // split, unless this page is already fresh; after NewPage the repeated header
                // keeps the page fresh, so the next pass always splits at least one line off.
                if ((height > pageRoom - headerHeight || flow.FreshPage()) && fitting >= 1) {
                    flow.Row(TakeLines(cells, fitting), block.Edges);
                    if (LineCount(cells) == 0)
                        break;
                }
                flow.NewPage();
                if (!header.empty())
                    flow.Row(header, block.Edges, true);
            }
        }
    }
    return flow.Pages;
}

QStringList ParagraphLines(const QString& text, int)
{
    // The \r\n alternative comes first so a CRLF counts as one break, not two; width is ignored.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    return text.split(lineEnd);
}

CellLines CanvasLines(const GdiCanvas& measure)
{
    // The lambda keeps a reference to measure, so the canvas has to outlive the returned
    // CellLines.
    return [&measure](const QString& text, int width) {
        // DrawText's word break cuts a word wider than the line where it cannot be broken; here
        // such a word may break between any two characters instead (a zero-width space between
        // them), so none of it is lost.
        static const QRegularExpression words(QStringLiteral("[^ \r\n]+"));
        const QChar mayBreak(0x200B);
        QString breakable = text;
        QRegularExpressionMatchIterator it = words.globalMatch(text);
        std::vector<std::pair<qsizetype, qsizetype>> wide;
        while (it.hasNext()) {
            const QRegularExpressionMatch word = it.next();
            if (measure.TextWidth(word.captured()) > width)
                wide.emplace_back(word.capturedStart(), word.capturedLength());
        }
        // Words are replaced from the last back, so offsets taken from text still point at the
        // same characters in breakable as it grows; a too-wide "ABC" becomes A, break, B, break,
        // C, with no break after its last character.
        for (auto w = wide.rbegin(); w != wide.rend(); ++w) {
            QString spread;
            for (qsizetype k = 0; k < w->second; ++k) {
                const QChar c = text[w->first + k];
                spread += c;
                // Not inside a surrogate pair.
                if (k + 1 < w->second && !c.isHighSurrogate())
                    spread += mayBreak;
            }
            breakable.replace(w->first, w->second, spread);
        }
        QStringList lines = measure.LayoutText(breakable, width, dt::WordBreak);
        for (QString& line : lines)
            line.remove(mayBreak);
        return lines;
    };
}

void DrawFlowPage(GdiCanvas& dc, const FlowPage& page)
{
    for (const FlowCaption& caption : page.Captions)
        dc.DrawText(caption.Text,
                    {caption.Left + FlowInset, caption.Top + FlowInset, caption.Right - FlowInset,
                     caption.Top + FlowRowHeight - FlowInset},
                    dt::Left);
    for (const FlowRow& row : page.Rows) {
        // Every column's box is drawn, empty or not; the text colour is changed only for a cell
        // that has one, and the old colour is put back after each cell.
        for (std::size_t c = 0; c + 1 < row.Edges.size() && c < row.Cells.size(); ++c) {
            const GdiRect box{row.Edges[c], row.Top, row.Edges[c + 1], row.Top + row.Height};
            dc.Rectangle(box);
            const FlowCell& cell = row.Cells[c];
            if (cell.Lines.isEmpty())
                continue;
            const ColorRef old = cell.Colour ? dc.SetTextColor(*cell.Colour) : dc.TextColor();
            dc.DrawText(cell.Lines.join(QLatin1Char('\n')),
                        {box.left + FlowInset, box.top + FlowInset, box.right - FlowInset, box.bottom - FlowInset},
                        dt::Left);
            dc.SetTextColor(old);
        }
    }
}

} // namespace orvalen
