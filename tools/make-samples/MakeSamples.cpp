// Rendering the demo scenes into snapshot files and photographs.
#include "MakeSamples.h"

#include "core/KsnWriter.h"

#include <QDir>
#include <QFile>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRadialGradient>

#include <cmath>
#include <random>

namespace orvalen::samples {

namespace {

// Size of the thermal grid; every field and coverage vector here is row-major with W*H entries,
// pixel (x, y) at index y*W + x.
constexpr int W = 160;
constexpr int H = 120;
constexpr int kSuper = 4; // coverage is measured on a 4x finer grid for soft edges

// Outline of a shape in thermal-pixel coordinates, shared by the temperature field and the
// photograph so both show the same geometry. A cable is its polyline stroked to Width, with flat
// caps so it ends exactly at its end points and round joins at the bends. A cable with no points
// gives an empty path and so no coverage.
QPainterPath PathOf(const SceneShape& s)
{
    QPainterPath path;
    switch (s.Type) {
    case SceneShape::Kind::Rect:
        if (s.Radius > 0)
            path.addRoundedRect(s.Box, s.Radius, s.Radius);
        else
            path.addRect(s.Box);
        break;
    case SceneShape::Kind::Ellipse:
        path.addEllipse(s.Box);
        break;
    case SceneShape::Kind::Cable: {
        QPainterPath line;
        if (!s.Path.isEmpty()) {
            line.moveTo(s.Path.front());
            for (int i = 1; i < s.Path.size(); ++i)
                line.lineTo(s.Path[i]);
        }
        QPainterPathStroker stroker;
        stroker.setWidth(s.Width);
        stroker.setCapStyle(Qt::FlatCap);
        stroker.setJoinStyle(Qt::RoundJoin);
        path = stroker.createStroke(line);
        break;
    }
    }
    return path;
}

// Vertical extent used for a shape's temperature gradient: rectangles and ellipses use Box as
// given, while cables take the bounds of their stroked outline.
QRectF BoundsOf(const SceneShape& s)
{
    return s.Type == SceneShape::Kind::Cable ? PathOf(s).boundingRect() : s.Box;
}

// Share of each thermal pixel the shape covers, 0..1.
std::vector<float> Coverage(const SceneShape& s)
{
    // The shape is painted white, antialiased, on a mask kSuper times finer than the grid; scaling
    // the painter lets the path stay in thermal-pixel units.
    QImage mask(W * kSuper, H * kSuper, QImage::Format_Grayscale8);
    mask.fill(0);
    {
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(kSuper, kSuper);
        p.fillPath(PathOf(s), Qt::white);
    }
    std::vector<float> cover(static_cast<std::size_t>(W) * H, 0.0f);
    for (int y = 0; y < H * kSuper; ++y) {
        const uchar* line = mask.constScanLine(y);
        // Each thermal pixel sums its kSuper x kSuper mask bytes, each divided by 255*16. A fully
        // white cell gives 16*255/(255*16) = 1.0; a cell whose left half is white gives 0.5.
        for (int x = 0; x < W * kSuper; ++x)
            cover[static_cast<std::size_t>(y / kSuper) * W + x / kSuper] += line[x] / (255.0f * kSuper * kSuper);
    }
    return cover;
}

// A small blur standing in for the camera's optics and for heat spreading into neighbours.
void Blur(std::vector<double>& field, int passes)
{
    // A 3x3 mean filter. tmp takes each pass's output, so every pass reads only the previous one,
    // and the swap leaves the result in field. At the border only neighbours inside the grid
    // count: a corner averages 4 values and an edge pixel 6, so edges are not pulled towards zero.
    std::vector<double> tmp(field.size());
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                double sum = 0;
                int n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int xx = x + dx, yy = y + dy;
                        if (xx >= 0 && xx < W && yy >= 0 && yy < H) {
                            sum += field[static_cast<std::size_t>(yy) * W + xx];
                            ++n;
                        }
                    }
                tmp[static_cast<std::size_t>(y) * W + x] = sum / n;
            }
        field.swap(tmp);
    }
}

// Hashes the UTF-16 code units of the text into 32 bits; equal stems give equal seeds, so a
// scene's noise is the same on every run.
std::uint32_t SeedOf(const QString& text)
{
    std::uint32_t h = 2166136261u;
    for (QChar c : text)
        h = (h ^ c.unicode()) * 16777619u;
    return h;
}

} // namespace

// Built in layers: a vertical ambient gradient, each thermal shape blended in by coverage, one
// blur, Gaussian hot spots, a second blur, then seeded noise. Spots come after the first blur, so
// they are softened once while shape edges are softened twice.
std::vector<double> TemperatureField(const SampleScene& scene)
{
    std::vector<double> field(static_cast<std::size_t>(W) * H);
    // Row 0 gets AmbientTop and row H-1 gets AmbientBottom; with 20 and 26, row 59 gets 20 +
    // 6*59/119 ≈ 22.97.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            field[static_cast<std::size_t>(y) * W + x] = scene.AmbientTop + (scene.AmbientBottom - scene.AmbientTop) * y / (H - 1.0);
    // Shapes apply in list order, so a later shape overrides an earlier one wherever it covers it.
    for (const SceneShape& s : scene.Shapes) {
        if (!s.InThermal)
            continue;
        const std::vector<float> cover = Coverage(s);
        const QRectF box = BoundsOf(s);
        // A BottomTemp at or below -999 means no gradient: the shape is TopTemp throughout.
        const double bottom = s.BottomTemp > -999 ? s.BottomTemp : s.TopTemp;
        for (int y = 0; y < H; ++y) {
            // f is the pixel centre's position down the shape's bounds, clamped to 0..1. With top
            // 40 and height 20, row 49 gives (49.5-40)/20 = 0.475; rows above the box get 0 and
            // rows below get 1. A zero-height box uses TopTemp.
            const double f = box.height() > 0 ? std::clamp((y + 0.5 - box.top()) / box.height(), 0.0, 1.0) : 0.0;
            const double t = s.TopTemp + (bottom - s.TopTemp) * f;
            for (int x = 0; x < W; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * W + x;
                // Linear blend by coverage: full coverage replaces the value with t, 0.25 moves it
                // a quarter of the way, and zero leaves it unchanged.
                field[i] += (t - field[i]) * cover[i];
            }
        }
    }
    Blur(field, 1);
    for (const HotSpot& spot : scene.Spots) {
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                // Each spot adds a Gaussian bump that peaks at Delta on Centre, with Radius as its
                // spread; one Radius away it adds Delta*exp(-0.5), about 0.61 Delta.
                const double dx = x + 0.5 - spot.Centre.x(), dy = y + 0.5 - spot.Centre.y();
                field[static_cast<std::size_t>(y) * W + x] +=
                    spot.Delta * std::exp(-(dx * dx + dy * dy) / (2 * spot.Radius * spot.Radius));
            }
    }
    Blur(field, 1);
    // Noise has standard deviation scene.Noise and is drawn pixel by pixel in row order from a
    // generator seeded by the stem.
    std::mt19937 random(SeedOf(scene.FileStem));
    std::normal_distribution<double> noise(0.0, scene.Noise);
    for (double& t : field)
        t += noise(random);
    return field;
}

// Fills the writer's header from the scene, adds the cursors and hands it the temperature field as
// raw integer samples; the returned bytes are the whole file.
std::vector<std::uint8_t> SnapshotBytes(const SampleScene& scene)
{
    test::KsnWriter w;
    w.VersionMajor = scene.VersionMajor;
    w.VersionMinor = scene.VersionMinor;
    w.Kind = scene.Kind;
    w.PaletteCode = scene.PaletteCode;
    w.UnitCode = scene.UnitCode;
    w.Emissivity = scene.Emissivity;
    w.ReflectedTemperature = scene.ReflectedTemperature;
    w.DisplayLow = scene.DisplayLow;
    w.DisplayHigh = scene.DisplayHigh;
    w.Year = static_cast<std::uint16_t>(scene.Year);
    w.Month = static_cast<std::uint8_t>(scene.Month);
    w.Day = static_cast<std::uint8_t>(scene.Day);
    w.Hour = static_cast<std::uint8_t>(scene.Hour);
    w.Minute = static_cast<std::uint8_t>(scene.Minute);
    w.Second = static_cast<std::uint8_t>(scene.Second);
    // The second set of date fields repeats the first timestamp.
    w.SecondYear = w.Year, w.SecondMonth = w.Month, w.SecondDay = w.Day;
    w.SecondHour = w.Hour, w.SecondMinute = w.Minute, w.SecondSecond = w.Second;
    // Texts are cut to 32 and 256 UTF-16 units before conversion.
    w.ShortText = scene.FileStem.left(32).toStdString();
    w.LongText = scene.Title.left(256).toStdString();
    // All ten per-cursor emissivity slots get the scene's emissivity.
    for (int i = 0; i < 10; ++i)
        w.CursorEmissivity[i] = scene.Emissivity;
    // Cursor positions are truncated to integers and clamped into the grid, so (170.4, -3.0)
    // becomes (159, 0).
    for (const QPointF& c : scene.Cursors)
        w.AddCursorAtDisplay(std::clamp(static_cast<int>(c.x()), 0, W - 1), std::clamp(static_cast<int>(c.y()), 0, H - 1));
    // The camera stores what it measures before any emissivity correction, in its raw units.
    const double perDegree = scene.Kind <= 2 ? 100.0 : 10.0;
    const std::vector<double> field = TemperatureField(scene);
    // The callback reads field by reference; field and w both live until this function returns.
    w.SetDisplaySamples([&field, perDegree](int x, int y) {
        const double raw = std::round(field[static_cast<std::size_t>(y) * W + x] * perDegree);
        // Values outside the int16 range saturate, which at 100 per degree means beyond -327.68
        // and 327.67 °C.
        return static_cast<std::int16_t>(std::clamp(raw, -32768.0, 32767.0));
    });
    return w.Bytes();
}

// Shapes are drawn in thermal coordinates through a painter scale, so a 640 x 480 photo lines up
// with the 160 x 120 grid at 4x. Each photo shape gets a drop shadow, a fill shaded by its finish,
// an edge and an optional label.
QImage DrawPhoto(const SampleScene& scene, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const double sx = width / double(W), sy = height / double(H);

    QLinearGradient wall(0, 0, 0, height);
    wall.setColorAt(0, scene.BackgroundTop);
    wall.setColorAt(1, scene.BackgroundBottom);
    p.fillRect(image.rect(), wall);
    // A faint light fall-off from the upper left, as a flash or a work lamp leaves it.
    QRadialGradient light(width * 0.3, height * 0.25, width * 0.9);
    light.setColorAt(0, QColor(255, 255, 255, 40));
    light.setColorAt(1, QColor(0, 0, 0, 50));
    p.fillRect(image.rect(), light);

    // From here one unit is one thermal pixel: at the default size the 0.6, 0.9 shadow offset is
    // 2.4, 3.6 photo pixels and the 0.35 edge pen is 1.4 pixels.
    p.scale(sx, sy);
    for (const SceneShape& s : scene.Shapes) {
        if (!s.InPhoto)
            continue;
        const QPainterPath path = PathOf(s);
        const QRectF box = path.boundingRect();
        // Soft shadow down and to the right.
        p.save();
        p.translate(0.6, 0.9);
        // Translucent fills cast a lighter shadow (alpha 20) than opaque ones (alpha 55).
        p.fillPath(path, QColor(0, 0, 0, s.Fill.alpha() < 255 ? 20 : 55));
        p.restore();

        QBrush brush(s.Fill);
        if (s.Surface != SceneShape::Finish::Matte) {
            // Shading runs across a shape's narrow direction. A cable whose ends differ less in x
            // than in y counts as vertical and gets a left-to-right gradient; other shapes get
            // top-to-bottom. Tall metal rectangles are switched to left-to-right too.
            const bool vertical = s.Type == SceneShape::Kind::Cable && !s.Path.isEmpty() &&
                                  std::abs(s.Path.back().x() - s.Path.front().x()) < std::abs(s.Path.back().y() - s.Path.front().y());
            QLinearGradient g = vertical ? QLinearGradient(box.left(), 0, box.right(), 0)
                                         : QLinearGradient(0, box.top(), 0, box.bottom());
            if (s.Type == SceneShape::Kind::Rect && s.Surface == SceneShape::Finish::Metal && box.width() < box.height())
                g = QLinearGradient(box.left(), 0, box.right(), 0);
            // Highlight at 35 % of the gradient: lighter(145) makes metal 45 % brighter, with 135
            // for porcelain and 115 otherwise. Both ends are darkened, metal the most at the far
            // end.
            const int shine = s.Surface == SceneShape::Finish::Metal ? 145 : s.Surface == SceneShape::Finish::Porcelain ? 135 : 115;
            g.setColorAt(0.0, s.Fill.darker(115));
            g.setColorAt(0.35, s.Fill.lighter(shine));
            g.setColorAt(1.0, s.Fill.darker(s.Surface == SceneShape::Finish::Metal ? 150 : 125));
            brush = QBrush(g);
        }
        p.fillPath(path, brush);
        QPen edge(s.Edge, 0.35);
        p.strokePath(path, edge);
        if (!s.Label.isEmpty()) {
            QFont font(QStringLiteral("Liberation Sans"));
            // Label size in thermal units is the smaller of 45 % of the box height and the width
            // divided by 0.62 per character, with a minimum of 4. A 5-character label in a 20 x 10
            // box gets min(4.5, 6.45), cut to 4.
            font.setPixelSize(std::max(4, int(std::min(box.height() * 0.45, box.width() / (s.Label.size() * 0.62)))));
            font.setBold(true);
            // Text is laid out in photo pixels for crisp glyphs.
            p.save();
            // The transform is reset so text is placed in photo pixels, with the font and box
            // scaled by hand; restore() brings the scale back for the next shape.
            p.resetTransform();
            QFont big = font;
            big.setPixelSize(int(font.pixelSize() * sy));
            p.setFont(big);
            // Dark text on light fills (lightness above 140), light text otherwise.
            p.setPen(s.Fill.lightness() > 140 ? QColor(30, 30, 30) : QColor(245, 245, 245));
            const QRectF photoBox(box.left() * sx, box.top() * sy, box.width() * sx, box.height() * sy);
            // Rectangles taller than 30 thermal pixels carry the label in a band 25 % of their
            // height, starting 70 % down; other shapes centre it over the whole box.
            const QRectF textBox = s.Type == SceneShape::Kind::Rect && box.height() > 30
                                       ? QRectF(photoBox.left(), photoBox.bottom() - photoBox.height() * 0.3,
                                                photoBox.width(), photoBox.height() * 0.25)
                                       : photoBox;
            if (textBox != photoBox) {
                // The font is refitted to the band: 60 % of its height, or smaller if the label
                // would not fit its width.
                big.setPixelSize(int(std::min(textBox.height() * 0.6, textBox.width() / (s.Label.size() * 0.62))));
                p.setFont(big);
            }
            p.drawText(textBox, Qt::AlignCenter, s.Label);
            p.restore();
        }
    }
    return image;
}

// A fixed 480 x 160 mark on white. A gradient disc with a white inner disc leaves a 22-pixel ring,
// inside which a dark tube and bulb hold a red column; the name and a tagline sit to the right.
QImage DrawLogo()
{
    QImage logo(480, 160, QImage::Format_RGB32);
    logo.fill(Qt::white);
    QPainter p(&logo);
    p.setRenderHint(QPainter::Antialiasing);
    // A flame-coloured ring with a thermometer bar: a small thermography firm's mark.
    QRadialGradient ring(80, 80, 62);
    ring.setColorAt(0.0, QColor(255, 240, 120));
    ring.setColorAt(0.55, QColor(250, 140, 30));
    ring.setColorAt(1.0, QColor(170, 20, 60));
    p.setPen(Qt::NoPen);
    p.setBrush(ring);
    p.drawEllipse(QPointF(80, 80), 62, 62);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(80, 80), 40, 40);
    p.setBrush(QColor(40, 40, 60));
    p.drawRoundedRect(QRectF(73, 38, 14, 62), 7, 7);
    p.drawEllipse(QPointF(80, 106), 14, 14);
    p.setBrush(QColor(220, 40, 40));
    p.drawRoundedRect(QRectF(77, 62, 6, 40), 3, 3);
    p.drawEllipse(QPointF(80, 106), 9, 9);

    QFont name(QStringLiteral("Liberation Sans"));
    name.setPixelSize(46);
    name.setBold(true);
    p.setFont(name);
    p.setPen(QColor(40, 40, 60));
    p.drawText(QRectF(160, 28, 310, 60), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Heatline"));
    QFont tag(QStringLiteral("Liberation Sans"));
    tag.setPixelSize(22);
    p.setFont(tag);
    p.setPen(QColor(200, 70, 30));
    p.drawText(QRectF(162, 88, 310, 40), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Thermal Surveys Ltd"));
    return logo;
}

bool WriteSampleSet(const QString& dir, SampleSetResult* result)
{
    // When the caller passes no result, r refers to local; resetting r drops anything left from an
    // earlier call.
    SampleSetResult local;
    SampleSetResult& r = result ? *result : local;
    r = SampleSetResult();
    const QDir root(dir);
    const QString snapshots = root.filePath(QStringLiteral("snapshots"));
    const QString photos = root.filePath(QStringLiteral("photos"));
    // Both folders are created before any file is written; folders that already exist are
    // accepted.
    if (!QDir().mkpath(snapshots) || !QDir().mkpath(photos)) {
        r.Error = QStringLiteral("cannot create the folders under %1").arg(dir);
        return false;
    }
    // Scenes are written in order, and the first failure stops the run, leaving files already
    // written in place.
    for (const SampleScene& scene : SampleScenes()) {
        const QString ksnPath = QDir(snapshots).absoluteFilePath(scene.FileStem + QStringLiteral(".ksn"));
        const std::vector<std::uint8_t> bytes = SnapshotBytes(scene);
        QFile file(ksnPath);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size())) !=
                static_cast<qint64>(bytes.size())) {
            r.Error = QStringLiteral("cannot write %1").arg(ksnPath);
            return false;
        }
        file.close();
        QString stem = scene.FileStem;
        // Photos take the stem with its first two characters replaced by "PH", so
        // IR01_breaker_panel.ksn pairs with PH01_breaker_panel.jpg.
        stem.replace(0, 2, QStringLiteral("PH"));
        const QString photoPath = QDir(photos).absoluteFilePath(stem + (scene.PhotoAsBmp ? ".bmp" : ".jpg"));
        const QImage photo = DrawPhoto(scene);
        // BMP photos are converted to 24-bit RGB888 first; JPEG photos are saved at quality 88.
        const bool saved = scene.PhotoAsBmp ? photo.convertToFormat(QImage::Format_RGB888).save(photoPath, "BMP")
                                            : photo.save(photoPath, "JPEG", 88);
        if (!saved) {
            r.Error = QStringLiteral("cannot write %1").arg(photoPath);
            return false;
        }
        // Paths are appended only after both files of a scene are written, so Snapshots and Photos
        // stay index-aligned.
        r.Snapshots.append(ksnPath);
        r.Photos.append(photoPath);
    }
    r.Logo = root.absoluteFilePath(QStringLiteral("logo.png"));
    if (!DrawLogo().save(r.Logo, "PNG")) {
        r.Error = QStringLiteral("cannot write %1").arg(r.Logo);
        return false;
    }
    return true;
}

} // namespace orvalen::samples
