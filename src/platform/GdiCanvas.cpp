/*
 * Draws the header's device-context rules through a QPainter. The Select and Set calls only swap
 * stored state, and each drawing call turns that state into painter calls, mostly integer fillRect
 * calls so that edges land on whole pixels. Text uses a font resolved on demand: SelectFont and
 * SetFallbackFaces clear FontReady, and the next text call runs ApplyFont to rebuild Resolved,
 * CellHeight and CellAscent. DrawTextLine reads those fields without resolving them, so it relies
 * on DrawText having run ApplyFont first. The face-ratio and family caches are static, shared by
 * every canvas and guarded by one mutex.
 */
#include "platform/GdiCanvas.h"

#include "platform/TextWrap.h"

#include <QColor>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <mutex>

namespace orvalen {

// ColorRef keeps red in the low byte: Rgb(255, 128, 0) is 0x000080FF and becomes QColor(255, 128,
// 0).
QColor ToQColor(ColorRef colour)
{
    return QColor(RedOf(colour), GreenOf(colour), BlueOf(colour));
}

namespace {

// Em height in pixels used when a GdiFont's Height is 0, which is then handled as Height -12.
constexpr int kDefaultEmHeight = 12;

// Share of the cell (ascent + descent) that the ascent takes, and cell height per em, for a face;
// measured once at a large size so that rounding does not distort them.
struct FaceRatios {
    double CellPerEm = 1.0;
    double AscentShare = 0.8;
};

// Canvases draw on worker threads too (pictures made ahead of a report): the caches are shared.
std::mutex CacheMutex;

// Both ratios come from measuring the face at 1000 pixels: an ascent of 905 and a descent of 212
// give CellPerEm 1.117 and AscentShare 0.81. The key joins face, weight and italic, such as
// "Arial/700i", so each style is measured once per process. The lock is held through the
// measurement, so other threads wait instead of measuring the same face again.
FaceRatios RatiosOf(const QString& face, int weight, bool italic)
{
    static QHash<QString, FaceRatios> cache;
    const QString key = face + QLatin1Char('/') + QString::number(weight) + (italic ? QStringLiteral("i") : QString());
    const std::lock_guard<std::mutex> lock(CacheMutex);
    auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return *it;
    QFont f(face);
    f.setPixelSize(1000);
    f.setWeight(static_cast<QFont::Weight>(std::clamp(weight, 1, 1000)));
    f.setItalic(italic);
    QFontMetricsF m(f);
    FaceRatios r;
    const double cell = m.ascent() + m.descent();
    // A face that reports no cell keeps the defaults 1.0 and 0.8, and that result is cached as
    // well.
    if (cell > 0) {
        r.CellPerEm = cell / 1000.0;
        r.AscentShare = m.ascent() / cell;
    }
    cache.insert(key, r);
    return r;
}

// The installed family a face name resolves to ("Arial" is Liberation Sans here). A family list is
// matched name by name, so a name that only the system's substitution knows must be resolved
// first, or the list's next face would draw everything.
QString InstalledFamily(const QString& face)
{
    // QFontInfo reports the family the font system actually matched. The answer is cached per
    // requested name for the life of the process.
    static QHash<QString, QString> cache;
    const std::lock_guard<std::mutex> lock(CacheMutex);
    auto it = cache.constFind(face);
    if (it == cache.constEnd())
        it = cache.insert(face, QFontInfo(QFont(face)).family());
    return *it;
}

// Splits at CR LF, CR or LF.
QStringList SplitLines(const QString& text)
{
    // A trailing break yields an empty last line, and empty text yields one empty line: "a\r\nb\n"
    // gives "a", "b" and "".
    QStringList lines;
    QString cur;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lines.append(cur);
            cur.clear();
            // CR followed by LF is one break, so the LF is skipped instead of starting a second,
            // empty line.
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
        } else {
            cur.append(c);
        }
    }
    lines.append(cur);
    return lines;
}

} // namespace

GdiCanvas::GdiCanvas(QPainter& painter, const GdiFont& initialFont) : P(painter), Font(initialFont)
{
    // Paired with the restore in the destructor, so the hints and background mode set here, and
    // any pen, font or clip changed later, return to the caller's state.
    P.save();
    P.setRenderHint(QPainter::Antialiasing, false);
    P.setRenderHint(QPainter::TextAntialiasing, false);
    P.setRenderHint(QPainter::SmoothPixmapTransform, false);
    P.setBackgroundMode(Qt::TransparentMode); // we paint text backgrounds ourselves
}

GdiCanvas::~GdiCanvas()
{
    P.restore();
}

GdiPen GdiCanvas::SelectPen(const GdiPen& pen)
{
    GdiPen old = Pen;
    Pen = pen;
    return old;
}

GdiBrush GdiCanvas::SelectBrush(const GdiBrush& brush)
{
    GdiBrush old = Brush;
    Brush = brush;
    return old;
}

GdiFont GdiCanvas::SelectFont(const GdiFont& font)
{
    GdiFont old = Font;
    Font = font;
    // The resolved QFont and cell metrics still describe the old font; clearing the flag makes the
    // next text call rebuild them.
    FontReady = false;
    return old;
}

ColorRef GdiCanvas::SetTextColor(ColorRef colour)
{
    // After the swap the new value is stored and the previous one sits in the parameter, which is
    // returned. The setters below work the same way.
    std::swap(TextColour, colour);
    return colour;
}

ColorRef GdiCanvas::SetBkColor(ColorRef colour)
{
    std::swap(BkColour, colour);
    return colour;
}

BkMode GdiCanvas::SetBkMode(BkMode mode)
{
    std::swap(Mode, mode);
    return mode;
}

StretchMode GdiCanvas::SetStretchMode(StretchMode mode)
{
    std::swap(Stretch, mode);
    return mode;
}

QFont GdiCanvas::ResolveFont(const GdiFont& font) const
{
    QFont f(font.Face);
    if (!Fallbacks.isEmpty())
        f.setFamilies(QStringList{InstalledFamily(font.Face)} + Fallbacks);
    int height = font.Height == 0 ? -kDefaultEmHeight : font.Height;
    int pixelSize = 1;
    if (height < 0) {
        pixelSize = -height;
    } else {
        const FaceRatios r = RatiosOf(font.Face, font.Weight, font.Italic);
        // A positive Height is a cell height, so it is divided by the face's cell per em to get
        // the em size Qt takes: Height 20 with CellPerEm 1.117 gives lround(17.9) = 18 pixels.
        pixelSize = static_cast<int>(std::lround(height / r.CellPerEm));
    }
    f.setPixelSize(std::max(1, pixelSize));
    // Weight 0 or below means normal (400); any other weight is clamped into QFont's 1..1000
    // range.
    f.setWeight(static_cast<QFont::Weight>(std::clamp(font.Weight <= 0 ? 400 : font.Weight, 1, 1000)));
    f.setItalic(font.Italic);
    f.setUnderline(font.Underline);
    f.setStyleStrategy(QFont::NoAntialias);
    f.setKerning(false);
    return f;
}

void GdiCanvas::SetFallbackFaces(const QStringList& faces)
{
    Fallbacks = faces;
    FontReady = false;
}

void GdiCanvas::ApplyFont() const
{
    if (FontReady)
        return;
    FontReady = true;
    Resolved = ResolveFont(Font);
    const int height = Font.Height == 0 ? -kDefaultEmHeight : Font.Height;
    if (height > 0) {
        // Keep the cell exactly as asked: layout depends on the line pitch, not on how the
        // face's metrics round at this size.
        const FaceRatios r = RatiosOf(Font.Face, Font.Weight, Font.Italic);
        CellHeight = height;
        // With Height 20 and AscentShare 0.81, CellHeight is 20 and CellAscent is lround(16.2) =
        // 16.
        CellAscent = static_cast<int>(std::lround(height * r.AscentShare));
    } else {
        // Negative heights take the resolved font's real metrics on the painter's device, so the
        // line pitch is whatever the face rounds to at that size.
        QFontMetrics m(Resolved, P.device());
        CellAscent = m.ascent();
        CellHeight = m.ascent() + m.descent();
    }
}

void GdiCanvas::Rectangle(int left, int top, int right, int bottom)
{
    // Reversed corners are swapped, so the rectangle covers the same pixels whichever way it is
    // given.
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
    const bool nullPen = Pen.PenStyle == GdiPen::Style::Null;
    const int w = std::max(1, Pen.Width);
    // Interior. A null pen leaves a rectangle one pixel smaller each way, as GDI does.
    if (Brush.BrushStyle == GdiBrush::Style::Solid) {
        if (nullPen)
            FillRect({left, top, right - 1, bottom - 1}, Brush.Colour);
        else
            FillRect({left, top, right, bottom}, Brush.Colour);
    }
    // A box with no width or height after the swaps gets no outline, even with a visible pen.
    if (nullPen || right - left < 1 || bottom - top < 1)
        return;
    // Outline centred on the edge pixels left, right - 1, top, bottom - 1.
    const int lo = w / 2;           // pixels outside
    const int x0 = left - lo, x1 = right - 1 - lo;  // left column start of each vertical band
    const int y0 = top - lo, y1 = bottom - 1 - lo;
    const ColorRef c = Pen.Colour;
    // With pen width 3 on {10, 10, 20, 20}: lo = 1, x0 = 9 and x1 = 18. The top band covers
    // columns 9..20 and rows 9..11, centred on edge row 10, and the right band covers columns
    // 18..20 around column 19. Two bands overlap at each corner, which a solid colour hides.
    FillRect({x0, y0, x1 + w, y0 + w}, c); // top band
    FillRect({x0, y1, x1 + w, y1 + w}, c); // bottom band
    FillRect({x0, y0, x0 + w, y1 + w}, c); // left band
    FillRect({x1, y0, x1 + w, y1 + w}, c); // right band
}

void GdiCanvas::Ellipse(int left, int top, int right, int bottom)
{
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
    if (right - left < 1 || bottom - top < 1)
        return;
    // The painter's pen and brush change only for this call and are restored afterwards; the
    // canvas's selected state is left as it was.
    P.save();
    if (Pen.PenStyle == GdiPen::Style::Null) {
        P.setPen(Qt::NoPen);
    } else {
        QPen pen(ToQColor(Pen.Colour), std::max(1, Pen.Width));
        P.setPen(pen);
    }
    if (Brush.BrushStyle == GdiBrush::Style::Solid)
        P.setBrush(ToQColor(Brush.Colour));
    else
        P.setBrush(Qt::NoBrush);
    // A one-pixel outline of QRect(x, y, w, h) covers x..x+w: the box's last pixel is right - 1.
    P.drawEllipse(QRect(left, top, right - left - 1, bottom - top - 1));
    P.restore();
}

void GdiCanvas::FrameRect(const GdiRect& r, ColorRef colour)
{
    if (r.IsEmpty())
        return;
    // The four one-pixel strips overlap at the corners. A rectangle one pixel wide or high comes
    // out as a single filled strip.
    FillRect({r.left, r.top, r.right, r.top + 1}, colour);
    FillRect({r.left, r.bottom - 1, r.right, r.bottom}, colour);
    FillRect({r.left, r.top, r.left + 1, r.bottom}, colour);
    FillRect({r.right - 1, r.top, r.right, r.bottom}, colour);
}

void GdiCanvas::FillRect(const GdiRect& r, ColorRef colour)
{
    if (r.IsEmpty())
        return;
    // Exclusive right and bottom map directly to QRect width and height: {2, 3, 7, 5} fills 5 x 2
    // pixels starting at (2, 3).
    P.fillRect(QRect(r.left, r.top, r.Width(), r.Height()), ToQColor(colour));
}

void GdiCanvas::MoveTo(int x, int y)
{
    PosX = x;
    PosY = y;
}

void GdiCanvas::LineTo(int x, int y)
{
    const int x0 = PosX, y0 = PosY;
    // The position moves even when nothing is drawn below, so a null pen or a zero-length segment
    // still advances the path.
    PosX = x;
    PosY = y;
    if (Pen.PenStyle == GdiPen::Style::Null || (x0 == x && y0 == y))
        return;
    const QColor colour = ToQColor(Pen.Colour);
    // Wider pens go to QPainter with round caps and joins; only one-pixel lines follow the exact
    // pixel rule below.
    if (Pen.Width > 1) {
        P.save();
        QPen pen(colour, Pen.Width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        P.setPen(pen);
        P.drawLine(QPoint(x0, y0), QPoint(x, y));
        P.restore();
        return;
    }
    // One-pixel line: the pixels of the integer line from the start to the end, the end excluded.
    // Painted as runs along the major axis so a straight line is a single rectangle.
    const int dx = std::abs(x - x0), dy = std::abs(y - y0);
    const int sx = x0 < x ? 1 : -1, sy = y0 < y ? 1 : -1;
    const bool xMajor = dx >= dy;
    const int steps = xMajor ? dx : dy;
    int px = x0, py = y0;
    // The line is stepped along the major axis. err starts at half the major length and loses the
    // minor length on each step; when it goes negative, the current run is flushed and the minor
    // coordinate steps. From (0,0) to (4,2) this fills (0..1, 0) and (2..3, 1), and (4,2) is left
    // unpainted.
    int err = (xMajor ? dx : dy) / 2;
    int runStartX = px, runStartY = py, runLen = 0;
    auto flush = [&]() {
        if (runLen == 0)
            return;
        if (xMajor) {
            // A run going left or up was started at its far end, so its origin is moved back by
            // runLen - 1: a leftward run that starts at x 5 with length 3 covers x 3..5.
            const int a = sx > 0 ? runStartX : runStartX - runLen + 1;
            P.fillRect(QRect(a, runStartY, runLen, 1), colour);
        } else {
            const int a = sy > 0 ? runStartY : runStartY - runLen + 1;
            P.fillRect(QRect(runStartX, a, 1, runLen), colour);
        }
        runLen = 0;
    };
    for (int i = 0; i < steps; ++i) {
        if (runLen == 0) {
            runStartX = px;
            runStartY = py;
        }
        ++runLen;
        // advance
        if (xMajor) {
            px += sx;
            err -= dy;
            if (err < 0) {
                err += dx;
                flush();
                py += sy;
            }
        } else {
            py += sy;
            err -= dx;
            if (err < 0) {
                err += dy;
                flush();
                px += sx;
            }
        }
    }
    // The last run ends without a minor step, so it is flushed here.
    flush();
}

void GdiCanvas::StretchDib(const GdiRect& dst, int width, int height, const std::uint8_t* bits, std::size_t bitsSize)
{
    if (dst.IsEmpty() || width <= 0 || height == 0 || bits == nullptr)
        return;
    const long long absHeight = height < 0 ? -static_cast<long long>(height) : height;
    // Each row holds 3 bytes per pixel, rounded up to a multiple of 4: width 5 gives 15 bytes,
    // padded to 16.
    const long long stride = ((3LL * width + 3) / 4) * 4;
    // The sizes are computed in long long so that a large width or height cannot overflow before
    // the comparison. Data shorter than stride times rows draws nothing, so nothing past bitsSize
    // is read.
    if (stride > 0x7fffffff || stride * absHeight > static_cast<long long>(bitsSize))
        return;
    // The QImage uses the caller's bytes in place instead of copying them; Format_BGR888 matches
    // their blue, green, red order.
    const QImage wrapped(bits, width, static_cast<int>(absHeight), static_cast<qsizetype>(stride), QImage::Format_BGR888);
    // A negative height means the rows are already top-down, which is the order QImage stores them
    // in.
    if (height < 0) {
        StretchImage(dst, wrapped);
        return;
    }
    // Bottom-up rows: draw through a vertical flip instead of copying the whole picture.
    if (Stretch == StretchMode::Halftone) {
        // The image is smoothed to the destination size before it is flipped, so StretchImage
        // receives exactly dst's size and draws it without scaling again.
        StretchImage(dst, wrapped.scaled(dst.Width(), dst.Height(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                              .mirrored(false, true));
        return;
    }
    if (P.device() && P.device()->devType() == QInternal::Image) {
        // Into a picture, a flipped draw takes the painter's general path that looks every pixel
        // up through the matrix, many times slower than scaling a flipped copy of the bitmap.
        P.drawImage(QRect(dst.left, dst.top, dst.Width(), dst.Height()),
                    wrapped.mirrored(false, true).convertToFormat(QImage::Format_RGB32));
        return;
    }
    P.save();
    // Translating to dst.bottom and scaling y by -1 maps rows 0..Height onto bottom..top, so the
    // first stored row lands at the bottom.
    P.translate(dst.left, dst.bottom);
    P.scale(1.0, -1.0);
    P.drawImage(QRect(0, 0, dst.Width(), dst.Height()), wrapped);
    P.restore();
}

void GdiCanvas::StretchImage(const GdiRect& dst, const QImage& image)
{
    if (dst.IsEmpty() || image.isNull())
        return;
    const QRect target(dst.left, dst.top, dst.Width(), dst.Height());
    if (Stretch == StretchMode::Halftone) {
        // An image of the same size needs no resampling. Any other size is smoothed to the target
        // size and drawn unscaled at the target's corner.
        if (image.size() == target.size())
            P.drawImage(target.topLeft(), image);
        else
            P.drawImage(target.topLeft(),
                        image.scaled(target.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        return;
    }
    // SmoothPixmapTransform has been off since the constructor, so this stretch picks the nearest
    // pixel.
    P.drawImage(target, image);
}

int GdiCanvas::TextWidth(const QString& text) const
{
    ApplyFont();
    return QFontMetrics(Resolved, P.device()).horizontalAdvance(text);
}

int GdiCanvas::LineHeight() const
{
    ApplyFont();
    return CellHeight;
}

int GdiCanvas::Ascent() const
{
    ApplyFont();
    return CellAscent;
}

void GdiCanvas::DrawTextLine(const QString& line, int x, int y, int width)
{
    // Only the line's measured width is filled, one cell high, not the whole rectangle. An empty
    // line passes width 0 and fills nothing.
    if (Mode == BkMode::Opaque && width > 0)
        P.fillRect(QRect(x, y, width, CellHeight), ToQColor(BkColour));
    if (line.isEmpty())
        return;
    P.setPen(ToQColor(TextColour));
    P.setFont(Resolved);
    // y is the top of the line's cell, so the baseline sits CellAscent below it.
    P.drawText(QPoint(x, y + CellAscent), line);
    if (Sink)
        Sink(line, Resolved);
}

QStringList GdiCanvas::LayoutText(const QString& text, int width, unsigned format) const
{
    ApplyFont();
    const QFontMetrics metrics(Resolved, P.device());
    QStringList lines;
    QStringList paragraphs;
    // With SingleLine, CR and LF become spaces, so the whole text is one paragraph. Wrapping is
    // then off even if WordBreak is also set.
    if (format & dt::SingleLine) {
        QString one = text;
        one.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        paragraphs.append(one);
    } else {
        paragraphs = SplitLines(text);
    }
    const bool wrap = (format & dt::WordBreak) && !(format & dt::SingleLine);
    const QString ellipsis = QStringLiteral("...");
    // Pieces of a broken word are mostly single characters that recur: measured once each.
    QHash<QString, int> pieceWidths;
    // Pieces of up to four characters are cached for this call only; longer pieces are measured
    // every time.
    const TextMeasure measure = [&metrics, &pieceWidths](QStringView piece) {
        const QString text = piece.toString();
        if (text.size() > 4)
            return metrics.horizontalAdvance(text);
        auto it = pieceWidths.constFind(text);
        if (it == pieceWidths.constEnd())
            it = pieceWidths.insert(text, metrics.horizontalAdvance(text));
        return *it;
    };
    for (const QString& para : paragraphs) {
        if (!wrap) {
            lines.append(para);
            continue;
        }
        for (const WrappedLine& line : WrapParagraph(para, width, measure, ellipsis))
            lines.append(para.mid(line.Start, line.Length) + (line.Cut ? ellipsis : QString()));
    }
    return lines;
}

int GdiCanvas::DrawText(const QString& text, const GdiRect& rect, unsigned format)
{
    ApplyFont();
    const QFontMetrics metrics(Resolved, P.device());
    const int maxWidth = rect.Width();
    const QStringList lines = LayoutText(text, maxWidth, format);

    const int lineHeight = CellHeight;
    // Every laid-out line is counted, including lines the clip later drops, so the result is the
    // full block height.
    const int total = lineHeight * static_cast<int>(lines.size());
    int y = rect.top;
    // Bottom wins when both Bottom and VCenter are set. With VCenter, top 0, bottom 30 and line
    // height 14, the line goes at y = 8.
    if (format & dt::SingleLine) {
        if (format & dt::Bottom)
            y = rect.bottom - lineHeight;
        else if (format & dt::VCenter)
            y = rect.top + (rect.Height() - lineHeight) / 2;
    }

    P.save();
    if (!(format & dt::NoClip)) {
        // With clipping on, an empty rectangle shows nothing, so no line is drawn, but the block
        // height is still returned.
        if (rect.IsEmpty()) {
            P.restore();
            return total;
        }
        // IntersectClip keeps any clip the caller has set, and the restore below removes the
        // canvas's clip again.
        P.setClipRect(QRect(rect.left, rect.top, rect.Width(), rect.Height()), Qt::IntersectClip);
    }
    for (const QString& line : lines) {
        // A line that starts at or below the bottom edge ends the loop. A line that starts above
        // the edge is drawn, and the clip cuts it.
        if (!(format & dt::NoClip) && y >= rect.bottom)
            break;
        const int w = metrics.horizontalAdvance(line);
        int x = rect.left;
        // Center wins over Right. A line wider than the rectangle gets a negative offset, so
        // centred text overhangs both sides and right-aligned text starts left of rect.left.
        if (format & dt::Center)
            x = rect.left + (maxWidth - w) / 2;
        else if (format & dt::Right)
            x = rect.right - w;
        DrawTextLine(line, x, y, w);
        y += lineHeight;
    }
    P.restore();
    return total;
}

} // namespace orvalen
