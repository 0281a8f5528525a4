#pragma once
// GdiCanvas: a small device-context-like drawing surface over a QPainter.
//
// Our drawing code (snapshot overlays, the details page's picture area, the report) was laid out
// for a GDI device context: integer coordinates, rectangles whose right and bottom edges are
// exclusive, a pen, a brush and a font that stay selected until something else is selected, text
// drawn into rectangles with DrawText's rules. This class keeps those rules so that the drawing
// code can follow its layout numbers one for one, on a QImage, a widget or a QPdfWriter.
//
// Rules that hold for every operation:
// - Coordinates are the painter's logical coordinates (set a transform on the painter before
//   building the canvas if the drawing must be moved or scaled). They are integers; callers that
//   compute them in floating point truncate toward zero themselves.
// - A rectangle {left, top, right, bottom} covers the pixels left..right-1 and top..bottom-1.
// - Drawing is crisp: no anti-aliasing of shapes or text, images stretched without smoothing
//   unless the stretch mode says Halftone.
// - The selected pen, brush and font, the text colour, background colour and background mode
//   persist until replaced; every Select/Set returns the previous value so a caller can restore.
// - The initial state is that of a fresh device context: black solid pen of width 1, white solid
//   brush, black text, white background, opaque background mode, the initial font given to the
//   constructor, stretch mode ColorOnColor (nearest pixel).
// - The canvas never owns the painter's device; it restores the painter's render hints, pen,
//   brush, font and clip when it is destroyed (it does save()/restore() around its life).
#include <QFont>
#include <QImage>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <functional>

class QColor;
class QPainter;

namespace orvalen {

// A colour as the layout code stores it: 0x00BBGGRR.
using ColorRef = std::uint32_t;

constexpr ColorRef Rgb(int r, int g, int b)
{
    return static_cast<ColorRef>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int RedOf(ColorRef c) { return static_cast<int>(c & 0xFF); }
constexpr int GreenOf(ColorRef c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int BlueOf(ColorRef c) { return static_cast<int>((c >> 16) & 0xFF); }

// {left, top, right, bottom}; right and bottom are exclusive.
struct GdiRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    bool operator==(const GdiRect& o) const
    {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
    bool operator!=(const GdiRect& o) const { return !(*this == o); }
};

struct GdiPen {
    enum class Style { Solid, Null };
    Style PenStyle = Style::Solid;
    int Width = 1; // 0 and 1 both draw one pixel wide
    ColorRef Colour = 0;

    static GdiPen Solid(int width, ColorRef colour) { return {Style::Solid, width, colour}; }
    static GdiPen None() { return {Style::Null, 0, 0}; }
};

struct GdiBrush {
    enum class Style { Solid, Hollow };
    Style BrushStyle = Style::Solid;
    ColorRef Colour = Rgb(255, 255, 255);

    static GdiBrush Solid(ColorRef colour) { return {Style::Solid, colour}; }
    static GdiBrush Hollow() { return {Style::Hollow, 0}; }
};

// A font described the way CreateFont describes it.
// Height > 0: the cell height (ascent + descent) in device units; lines of text advance by exactly
//             this much, whatever the face's real metrics round to.
// Height < 0: the em height (-Height) in device units; lines advance by the face's ascent + descent.
// Height = 0: a default em height of 12 units.
// Weight: 400 normal, 700 bold (the same scale as QFont::Weight).
struct GdiFont {
    QString Face = QStringLiteral("Arial");
    int Height = -12;
    int Weight = 400;
    bool Italic = false;
    bool Underline = false;

    static GdiFont Make(const QString& face, int height, int weight = 400)
    {
        GdiFont f;
        f.Face = face;
        f.Height = height;
        f.Weight = weight;
        return f;
    }
};

enum class BkMode { Transparent = 1, Opaque = 2 };

// How stretched pictures are resampled: ColorOnColor picks the nearest pixel (no smoothing),
// Halftone smooths (used for thumbnails).
enum class StretchMode { ColorOnColor, Halftone };

// DrawText format bits (the values DrawTextW uses, so layout tables can pass them unchanged).
namespace dt {
constexpr unsigned Left = 0x0;
constexpr unsigned Top = 0x0;
constexpr unsigned Center = 0x1;
constexpr unsigned Right = 0x2;
constexpr unsigned VCenter = 0x4;     // only with SingleLine
constexpr unsigned Bottom = 0x8;      // only with SingleLine
constexpr unsigned WordBreak = 0x10;
constexpr unsigned SingleLine = 0x20; // line feeds do not break lines
constexpr unsigned NoClip = 0x100;
constexpr unsigned ModifyString = 0x10000; // accepted and ignored (the text is never changed)
constexpr unsigned WordEllipsis = 0x40000; // accepted; word-break always cuts an over-long word with "..."
} // namespace dt

class GdiCanvas {
public:
    // Draws through an active painter owned by the caller. initialFont is the font selected at
    // the start (a device context's "initial font").
    explicit GdiCanvas(QPainter& painter, const GdiFont& initialFont = GdiFont());
    ~GdiCanvas();
    GdiCanvas(const GdiCanvas&) = delete;
    GdiCanvas& operator=(const GdiCanvas&) = delete;

    // ---- selection state (each returns the previous value) ----
    GdiPen SelectPen(const GdiPen& pen);
    GdiBrush SelectBrush(const GdiBrush& brush);
    GdiFont SelectFont(const GdiFont& font);
    ColorRef SetTextColor(ColorRef colour);
    ColorRef SetBkColor(ColorRef colour);
    BkMode SetBkMode(BkMode mode);
    StretchMode SetStretchMode(StretchMode mode);

    const GdiPen& CurrentPen() const { return Pen; }
    const GdiBrush& CurrentBrush() const { return Brush; }
    const GdiFont& CurrentFont() const { return Font; }
    ColorRef TextColor() const { return TextColour; }
    ColorRef BkColor() const { return BkColour; }
    BkMode CurrentBkMode() const { return Mode; }

    // ---- shapes ----
    // Interior filled with the brush, outline drawn with the pen along the rectangle's edge
    // (a one-pixel pen covers left..right-1 and top..bottom-1).
    void Rectangle(int left, int top, int right, int bottom);
    void Rectangle(const GdiRect& r) { Rectangle(r.left, r.top, r.right, r.bottom); }
    // Ellipse inscribed in the box (exclusive right/bottom), brush inside, pen outline.
    void Ellipse(int left, int top, int right, int bottom);
    // One-pixel frame of the rectangle in a solid colour; an empty rectangle draws nothing.
    void FrameRect(const GdiRect& r, ColorRef colour);
    // Fills the rectangle (no outline); an empty rectangle draws nothing.
    void FillRect(const GdiRect& r, ColorRef colour);

    // ---- lines ----
    // Current position; LineTo draws with the selected pen from it to (x, y), without painting
    // (x, y) itself when the pen is one pixel wide, and then moves the position there.
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    int CurrentX() const { return PosX; }
    int CurrentY() const { return PosY; }

    // ---- pictures ----
    // 24-bit pixel data as a device-independent bitmap stores it: rows of 3 * width bytes (blue,
    // green, red) padded to a multiple of 4; height > 0 means bottom-up rows, height < 0 top-down.
    // The whole picture is stretched into dst using the stretch mode. Nothing is drawn for an
    // empty dst, a zero size or missing data. bitsSize (the bytes available) is checked.
    void StretchDib(const GdiRect& dst, int width, int height, const std::uint8_t* bits, std::size_t bitsSize);
    // Any QImage stretched into dst using the stretch mode.
    void StretchImage(const GdiRect& dst, const QImage& image);

    // ---- text ----
    // Draws text into rect with the selected font, text colour and background (in opaque mode the
    // cell behind each drawn line is filled with the background colour). Format bits from dt::.
    // - Lines break at CR LF, CR or LF (unless SingleLine).
    // - Left/Center/Right align each line; text starts at the top of the rectangle (VCenter and
    //   Bottom have an effect only with SingleLine).
    // - WordBreak fills each line greedily at spaces; a word too wide for a line of its own is cut
    //   to its longest prefix that fits together with "..." and the rest of that word is dropped.
    // - Lines advance by the font's cell height (ascent + descent); output is clipped to rect
    //   (unless NoClip), so a line that only partly fits shows its upper part.
    // Returns the height of the text block (number of lines times the line height).
    int DrawText(const QString& text, const GdiRect& rect, unsigned format);
    // The lines DrawText would draw for text in a rectangle `width` wide (before clipping).
    QStringList LayoutText(const QString& text, int width, unsigned format) const;
    // Width in device units of one line of text in the selected font.
    int TextWidth(const QString& text) const;
    // Cell height (ascent + descent) of the selected font: the line advance of DrawText.
    int LineHeight() const;
    // Ascent of the selected font's cell (baseline offset from the top of a line).
    int Ascent() const;

    // Escape hatch for drawing that has no GDI counterpart here. Leave pen/brush/font of the
    // painter as you found them, or re-select through the canvas afterwards.
    QPainter& Painter() { return P; }

    // The QFont the canvas uses for a GdiFont on this painter's device (exposed for tests and for
    // code that must measure text exactly as DrawText will draw it).
    QFont ResolveFont(const GdiFont& font) const;

    // Faces that every font falls back to, in order, for characters its own face lacks (before
    // the system's fallback): the report picks the CJK face of its language this way.
    void SetFallbackFaces(const QStringList& faces);
    // Called with every line of text drawn and the font it is drawn in (a PDF's text maps are
    // made from what was drawn).
    void SetTextSink(std::function<void(const QString& line, const QFont& font)> sink) { Sink = std::move(sink); }

private:
    // Fonts are resolved on first use, so drawing without text never touches the font system.
    void ApplyFont() const;
    void DrawTextLine(const QString& line, int x, int y, int width);

    QPainter& P;
    GdiPen Pen;
    GdiBrush Brush;
    GdiFont Font;
    QStringList Fallbacks;
    std::function<void(const QString&, const QFont&)> Sink;
    mutable bool FontReady = false;
    mutable QFont Resolved;
    mutable int CellHeight = 0;
    mutable int CellAscent = 0;
    ColorRef TextColour = Rgb(0, 0, 0);
    ColorRef BkColour = Rgb(255, 255, 255);
    BkMode Mode = BkMode::Opaque;
    StretchMode Stretch = StretchMode::ColorOnColor;
    int PosX = 0;
    int PosY = 0;
};

// Convenience: a colour as a QColor.
QColor ToQColor(ColorRef colour);

} // namespace orvalen
