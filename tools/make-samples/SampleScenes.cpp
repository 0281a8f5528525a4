// The demo scenes. Each function describes one inspection: where things are, how warm they are,
// what they look like, and where the camera's cursors sit.
#include "SampleScene.h"

namespace orvalen::samples {

namespace {

using Finish = SceneShape::Finish;

// Builds a shape with one temperature throughout. Only TopTemp is set, so BottomTemp keeps its
// unset default until Graded changes it. The edge is the fill passed through QColor::darker(160),
// which divides its value by 1.6, so each outline matches its fill without a separate colour
// argument.
SceneShape Rect(QRectF box, double temp, QColor fill, Finish finish = Finish::Matte, double radius = 0)
{
    SceneShape s;
    s.Type = SceneShape::Kind::Rect;
    s.Box = box;
    s.TopTemp = temp;
    s.Fill = fill;
    s.Edge = fill.darker(160);
    s.Surface = finish;
    s.Radius = radius;
    return s;
}

// Reuses Rect for temperature, fill, edge and finish, then only switches the kind. The corner
// radius stays 0.
SceneShape Ellipse(QRectF box, double temp, QColor fill, Finish finish = Finish::Matte)
{
    SceneShape s = Rect(box, temp, fill, finish);
    s.Type = SceneShape::Kind::Ellipse;
    return s;
}

// A cable has no box, only a centre line and a width. Its surface is always Plastic, and its
// outline uses a stronger darkening factor (170) than Rect's 160.
SceneShape Cable(QVector<QPointF> path, double width, double temp, QColor colour)
{
    SceneShape s;
    s.Type = SceneShape::Kind::Cable;
    s.Path = std::move(path);
    s.Width = width;
    s.TopTemp = temp;
    s.Fill = colour;
    s.Edge = colour.darker(170);
    s.Surface = Finish::Plastic;
    return s;
}

// Takes the shape by value and returns the changed copy, as Labelled and PhotoOnly also do, so the
// three can be nested around a Rect, Ellipse or Cable call.
SceneShape Graded(SceneShape s, double bottomTemp)
{
    s.BottomTemp = bottomTemp;
    return s;
}

SceneShape Labelled(SceneShape s, const QString& label)
{
    s.Label = label;
    return s;
}

// There is no matching helper for a shape that shows only as heat, so WallInsulation clears
// InPhoto by hand.
SceneShape PhotoOnly(SceneShape s)
{
    s.InThermal = false;
    return s;
}

// Material colours shared by several scenes, so the same kind of part looks alike across the
// photographs.
const QColor kCopper(196, 118, 66);
const QColor kSteel(165, 170, 176);
const QColor kBrass(200, 170, 80);
const QColor kBreakerWhite(236, 234, 226);
const QColor kPorcelain(128, 70, 45);

// A screw head seen from the front.
SceneShape Screw(QPointF c, double temp, double r = 1.6)
{
    // The box is centred on c with side 2r, so the default r of 1.6 gives a head 3.2 thermal
    // pixels across.
    return Ellipse(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), temp, kSteel, Finish::Metal);
}

// Six breakers in a row, of which the third (index 2) has a hot line-side terminal. The cursors
// compare that terminal with its neighbour and with its cable.
SampleScene BreakerPanel()
{
    SampleScene s;
    s.FileStem = "IR01_breaker_panel";
    s.DisplayLow = 2200, s.DisplayHigh = 4000; // 22 to 40 degrees
    s.Title = "Sub-distribution board, miniature circuit breakers";
    s.PaletteCode = 1;
    s.Day = 11, s.Month = 3, s.Year = 2025, s.Hour = 9, s.Minute = 42, s.Second = 10;
    s.AmbientTop = 24.5, s.AmbientBottom = 22.5;
    s.BackgroundTop = QColor(214, 210, 198);
    s.BackgroundBottom = QColor(186, 182, 170);
    const QColor cableColours[6] = {QColor(120, 72, 40), QColor(30, 30, 32), QColor(128, 128, 130),
                                    QColor(120, 72, 40), QColor(30, 30, 32), QColor(128, 128, 130)};
    // Cables first so the breakers sit over their ends.
    for (int i = 0; i < 6; ++i) {
        // x = 23 + 21i is the centre of breaker i (14 + 21i plus half of its width of 18). For
        // example, i = 2 gives 65, the x of the hot screw, spot and cursor below.
        const double x = 23 + 21 * i;
        // The third cable is warmer along its whole length: it is graded from 39 at y 0 to 41 at y
        // 34, where it meets the terminal. The other cables run from 26.5 to 28.5.
        const double top = i == 2 ? 41 : 28.5;
        s.Shapes.push_back(Graded(Cable({{x, 0}, {x, 34}}, 3.2, top - 2, cableColours[i]), top));
        // The outgoing cables fan out: the lower end shifts by (i − 2.5)·3, from −7.5 for i = 0 to
        // +7.5 for i = 5.
        s.Shapes.push_back(Cable({{x, 86}, {x + (i - 2.5) * 3, 120}}, 3.2, 27, cableColours[i]));
    }
    // Pushed after the cables but before the breakers, so the rail shows only in the gaps between
    // breakers.
    s.Shapes.push_back(Rect(QRectF(0, 54, 160, 8), 24, kSteel, Finish::Metal)); // DIN rail
    for (int i = 0; i < 6; ++i) {
        const double x = 14 + 21 * i;
        // Breaker 2 runs 6 degrees warmer than the rest. Each body cools by 2.5 degrees towards
        // its bottom.
        const double warm = i == 2 ? 33 : 27;
        s.Shapes.push_back(Labelled(Graded(Rect(QRectF(x, 30, 18, 58), warm, kBreakerWhite, Finish::Plastic, 1.5),
                                           warm - 2.5),
                                    i < 3 ? "C16" : "B10"));
        // The dark toggle is centred in the body of width 18 (x + 5, width 8) and is one degree
        // cooler than the body.
        s.Shapes.push_back(Rect(QRectF(x + 5, 50, 8, 14), warm - 1, QColor(40, 40, 44), Finish::Plastic, 1));
        // The upper terminal screw sits at the breaker's centre x and is 48 degrees on breaker 2,
        // 28.5 on the others.
        s.Shapes.push_back(Screw(QPointF(x + 9, 35), i == 2 ? 48 : 28.5));
        s.Shapes.push_back(Screw(QPointF(x + 9, 83), 27));
    }
    // The strong, narrow spot sits on the hot screw at (65, 35). The weak, wide one at (65, 20)
    // warms the cable just above it.
    s.Spots.push_back({QPointF(65, 35), 3.0, 42});
    s.Spots.push_back({QPointF(65, 20), 5.0, 6});
    // The second cursor, at x 44, is breaker 1's terminal (14 + 21 + 9) and serves as the healthy
    // reference. The third cursor is on the hot cable.
    s.Cursors = {QPointF(65, 35), QPointF(44, 35), QPointF(65, 12)};
    return s;
}

// Three cable lugs on a copper bus bar, of which the middle phase is the hot one.
SampleScene CableLugs()
{
    SampleScene s;
    s.FileStem = "IR02_cable_lugs";
    // With the default Kind of 1 (100 raw units per degree), this range is 22 to 80 degrees.
    s.DisplayLow = 2200, s.DisplayHigh = 8000;
    s.Title = "Main switchboard, cable lugs on the incoming bus bar";
    s.VersionMinor = 2; // old camera: palette code 0 is rainbow, unit code 1 is Celsius
    s.PaletteCode = 0;
    s.UnitCode = 1;
    s.Emissivity = 90;
    s.Day = 11, s.Month = 3, s.Year = 2025, s.Hour = 10, s.Minute = 25, s.Second = 33;
    s.AmbientTop = 26, s.AmbientBottom = 25;
    s.BackgroundTop = QColor(150, 155, 160);
    s.BackgroundBottom = QColor(110, 115, 120);
    // Per-phase lug temperatures, reused for the cable, sleeve, lug and bolt so that each phase
    // warms consistently.
    const double lugTemp[3] = {34, 71, 36};
    for (int i = 0; i < 3; ++i) {
        const double x = 40 + 40 * i;
        // Cable i is graded from lugTemp − 6 at the top to lugTemp − 2 where it enters the lug,
        // e.g. 65 to 69 for the middle phase.
        s.Shapes.push_back(Graded(Cable({{x, 0}, {x, 52}}, 11, lugTemp[i] - 6, QColor(28, 28, 30)), lugTemp[i] - 2));
        s.Shapes.push_back(Rect(QRectF(x - 5, 44, 10, 12), lugTemp[i] - 1, kCopper.darker(110), Finish::Metal, 1));
    }
    // The bar is pushed after the cables and sleeves but before the lugs, so the lugs lie on top
    // of it.
    s.Shapes.push_back(Graded(Rect(QRectF(0, 66, 160, 14), 33, kCopper, Finish::Metal, 1), 31));
    for (int i = 0; i < 3; ++i) {
        const double x = 40 + 40 * i;
        s.Shapes.push_back(Rect(QRectF(x - 8, 54, 16, 22), lugTemp[i], kCopper.lighter(105), Finish::Metal, 3));
        // The bolt is centred at (x, 65) on the lug and is one degree warmer than the lug.
        s.Shapes.push_back(Ellipse(QRectF(x - 4.5, 60.5, 9, 9), lugTemp[i] + 1, kSteel, Finish::Metal));
        // The phase tags L1 to L3 (QString::arg with i + 1) appear only in the photograph.
        s.Shapes.push_back(PhotoOnly(Labelled(Rect(QRectF(x - 7, 84, 14, 8), 25, QColor(250, 220, 40)),
                                              QString("L%1").arg(i + 1))));
    }
    s.Shapes.push_back(Rect(QRectF(0, 96, 160, 24), 24.5, QColor(90, 95, 100), Finish::Matte)); // insulator plate
    // The spot sits on the middle lug's bolt (x = 40 + 40·1 = 80). The cursors compare that bolt
    // with the left lug.
    s.Spots.push_back({QPointF(80, 63), 4.0, 18});
    s.Cursors = {QPointF(80, 63), QPointF(40, 63)};
    return s;
}

// A motor with a hot drive-end bearing. Neither display limit is set, so both stay 0, which the
// header defines as automatic.
SampleScene MotorBearing()
{
    SampleScene s;
    s.FileStem = "IR03_motor_bearing";
    s.Title = "Cooling water pump motor, drive-end bearing";
    s.VersionMajor = 1, s.VersionMinor = 0;
    s.Kind = 3; // 10 raw units per degree
    s.PaletteCode = 3;
    s.Emissivity = 93;
    s.ReflectedTemperature = 2200;
    s.Day = 11, s.Month = 3, s.Year = 2025, s.Hour = 14, s.Minute = 5, s.Second = 4;
    s.AmbientTop = 27, s.AmbientBottom = 24;
    s.BackgroundTop = QColor(188, 192, 186);
    s.BackgroundBottom = QColor(120, 124, 118);
    const QColor motorBlue(52, 88, 128);
    s.Shapes.push_back(Rect(QRectF(0, 100, 160, 20), 23, QColor(105, 108, 104)));             // floor
    s.Shapes.push_back(Rect(QRectF(24, 92, 84, 10), 30, QColor(70, 72, 78), Finish::Metal));  // base frame
    // The motor body cools from 47 at the top to 42 at the bottom. The fins below span y 41 to 86,
    // inside the body's 36 to 94.
    s.Shapes.push_back(Graded(Rect(QRectF(20, 36, 92, 58), 47, motorBlue, Finish::Metal, 6), 42));
    for (int i = 0; i < 7; ++i) // cooling fins
        s.Shapes.push_back(Rect(QRectF(24, 41 + 7.5 * i, 84, 2.2), 40, motorBlue.darker(130), Finish::Metal));
    s.Shapes.push_back(Rect(QRectF(48, 22, 28, 15), 39, motorBlue.lighter(110), Finish::Metal, 2)); // terminal box
    s.Shapes.push_back(PhotoOnly(Labelled(Rect(QRectF(52, 26, 20, 7), 39, QColor(225, 225, 215)), "30 kW")));
    // The end shield is centred at (115, 65), close to where the bearing spot sits.
    s.Shapes.push_back(Ellipse(QRectF(104, 40, 22, 50), 52, motorBlue.darker(115), Finish::Metal)); // end shield
    s.Shapes.push_back(Rect(QRectF(124, 59, 36, 12), 45, kSteel, Finish::Metal, 1));                // shaft
    s.Shapes.push_back(Rect(QRectF(142, 50, 12, 30), 41, QColor(230, 180, 40), Finish::Metal, 2));  // coupling
    // The cowl is pushed last, so it overlaps the left end of the body (x 20 to 24).
    s.Shapes.push_back(Ellipse(QRectF(2, 44, 22, 42), 36, motorBlue.darker(140), Finish::Metal));   // fan cowl
    // The first spot is the bearing. The second, smaller one at (128, 65) warms the shaft next to
    // it.
    s.Spots.push_back({QPointF(116, 65), 5.0, 31});
    s.Spots.push_back({QPointF(128, 65), 3.0, 8});
    // The cursors sit on the bearing, the body, the shaft and the terminal box, in that order.
    s.Cursors = {QPointF(116, 65), QPointF(66, 60), QPointF(135, 64), QPointF(62, 28)};
    return s;
}

// Three high-voltage bushings over a tank, outdoors, with the third cap connection running hot.
SampleScene TransformerBushing()
{
    SampleScene s;
    s.FileStem = "IR04_transformer_bushing";
    // At 100 raw units per degree (default Kind 1), this range is −5 to 50 degrees.
    s.DisplayLow = -500, s.DisplayHigh = 5000;
    s.Title = "Substation transformer, high-voltage bushings";
    s.PaletteCode = 1;
    s.Emissivity = 92;
    s.ReflectedTemperature = -500; // clear sky
    s.Day = 12, s.Month = 3, s.Year = 2025, s.Hour = 11, s.Minute = 20, s.Second = 51;
    s.AmbientTop = -2, s.AmbientBottom = 6;
    s.BackgroundTop = QColor(118, 160, 214);
    s.BackgroundBottom = QColor(190, 212, 232);
    s.Noise = 0.12;
    // Per-phase cap temperatures. The leads pushed first take capTemp − 4, and the caps cover
    // their lower ends.
    const double capTemp[3] = {17, 18, 46};
    for (int i = 0; i < 3; ++i) {
        const double x = 35 + 45 * i;
        s.Shapes.push_back(Cable({{x, 20}, {x + 8, 0}}, 2.2, capTemp[i] - 4, QColor(95, 95, 90)));
    }
    // The tank is pushed before the bushings, so their flanges at y 82 sit over its top edge.
    s.Shapes.push_back(Graded(Rect(QRectF(0, 84, 160, 36), 38, QColor(118, 128, 118), Finish::Metal), 33)); // tank
    for (int i = 0; i < 3; ++i) {
        const double x = 35 + 45 * i;
        // The porcelain body is graded from 16 at the top to 27 next to the warmer tank.
        s.Shapes.push_back(Graded(Rect(QRectF(x - 4, 28, 8, 58), 16, kPorcelain, Finish::Porcelain, 2), 27));
        for (int k = 0; k < 6; ++k) // sheds
            s.Shapes.push_back(Graded(Ellipse(QRectF(x - 9, 33 + 8.5 * k, 18, 5), 15 + 2 * k, kPorcelain.lighter(108),
                                              Finish::Porcelain),
                                      16 + 2 * k));
        s.Shapes.push_back(Rect(QRectF(x - 5, 18, 10, 11), capTemp[i], QColor(150, 150, 142), Finish::Metal, 1));
        s.Shapes.push_back(Rect(QRectF(x - 9, 82, 18, 5), 34, QColor(100, 108, 100), Finish::Metal));
    }
    // The spot sits on the third cap: x = 35 + 45·2 = 125, and the cap spans y 18 to 29. The
    // cursors are on the hot cap, the middle cap and the tank.
    s.Spots.push_back({QPointF(125, 22), 3.0, 24});
    s.Cursors = {QPointF(125, 22), QPointF(80, 22), QPointF(80, 100)};
    return s;
}

// Three fuse holders. The third has a hot lower contact and a fuse body that warms towards it.
SampleScene FuseHolders()
{
    SampleScene s;
    s.FileStem = "IR05_fuse_holders";
    s.DisplayLow = 2000, s.DisplayHigh = 6500;
    s.Title = "Motor control centre, NH fuse holders";
    s.PaletteCode = 0; // grey in this camera's codes
    s.Day = 11, s.Month = 3, s.Year = 2025, s.Hour = 11, s.Minute = 7, s.Second = 45;
    s.AmbientTop = 25, s.AmbientBottom = 23;
    s.BackgroundTop = QColor(60, 64, 70);
    s.BackgroundBottom = QColor(40, 42, 46);
    s.PhotoAsBmp = true;
    // The lower contact temperature per phase. The outgoing cable is graded from lower − 4 down to
    // lower − 8, cooling away from the contact.
    const double lower[3] = {29, 30, 58};
    for (int i = 0; i < 3; ++i) {
        const double x = 36 + 44 * i;
        s.Shapes.push_back(Cable({{x, 0}, {x, 22}}, 7, 28, QColor(30, 30, 30)));
        s.Shapes.push_back(Graded(Cable({{x, 100}, {x, 120}}, 7, lower[i] - 4, QColor(30, 30, 30)), lower[i] - 8));
        s.Shapes.push_back(Rect(QRectF(x - 16, 18, 32, 84), 26, QColor(70, 70, 72), Finish::Plastic, 2)); // base
        s.Shapes.push_back(Rect(QRectF(x - 7, 20, 14, 12), 29, kSteel, Finish::Metal));                     // upper contact
        s.Shapes.push_back(Rect(QRectF(x - 7, 88, 14, 12), lower[i], kSteel, Finish::Metal));              // lower contact
        // The fuse body stays at 31 throughout, except on phase 2, where it reaches 44 at its
        // bottom next to the 58-degree contact.
        s.Shapes.push_back(Labelled(Graded(Rect(QRectF(x - 11, 30, 22, 60), 31, QColor(236, 232, 222), Finish::Porcelain, 2),
                                           i == 2 ? 44 : 31),
                                    "gG 160A"));
        s.Shapes.push_back(Rect(QRectF(x - 5, 36, 10, 4), 31, QColor(180, 40, 40)));
    }
    // The spot sits on the third lower contact: x = 36 + 44·2 = 124, with the contact spanning y
    // 88 to 100 (centre 94). The second cursor is the middle phase, for comparison.
    s.Spots.push_back({QPointF(124, 94), 4.0, 20});
    s.Cursors = {QPointF(124, 94), QPointF(80, 94)};
    return s;
}

// A contactor whose middle phase runs hot, with cursors on all six terminals.
SampleScene Contactor()
{
    SampleScene s;
    s.FileStem = "IR06_contactor";
    s.Title = "Compressor starter, main contactor terminals";
    s.PaletteCode = 2; // rainbow
    s.DisplayLow = 2500;
    s.DisplayHigh = 6000;
    s.Day = 11, s.Month = 3, s.Year = 2025, s.Hour = 15, s.Minute = 31, s.Second = 2;
    s.AmbientTop = 29, s.AmbientBottom = 27;
    s.BackgroundTop = QColor(222, 222, 218);
    s.BackgroundBottom = QColor(196, 196, 190);
    // Incoming cables warm from phase − 6 to phase − 2 towards the terminals. Outgoing cables cool
    // from phase − 3 to phase − 8 away from them.
    const double phase[3] = {38, 55, 39};
    for (int i = 0; i < 3; ++i) {
        const double x = 56 + 24 * i;
        s.Shapes.push_back(Graded(Cable({{x, 0}, {x, 22}}, 5, phase[i] - 6, QColor(30, 30, 34)), phase[i] - 2));
        s.Shapes.push_back(Graded(Cable({{x, 98}, {x, 120}}, 5, phase[i] - 3, QColor(30, 30, 34)), phase[i] - 8));
    }
    s.Shapes.push_back(Rect(QRectF(0, 60, 160, 7), 28, kSteel, Finish::Metal)); // DIN rail
    // The contactor body, then its photo-only nameplate, then the overload relay below it, each
    // drawn over the previous one.
    s.Shapes.push_back(Graded(Rect(QRectF(42, 18, 76, 64), 36, QColor(120, 124, 130), Finish::Plastic, 3), 33));
    s.Shapes.push_back(PhotoOnly(Labelled(Rect(QRectF(62, 42, 36, 14), 33, QColor(235, 235, 230)), "K3-65")));
    s.Shapes.push_back(Graded(Rect(QRectF(46, 80, 68, 20), 33, QColor(90, 94, 100), Finish::Plastic, 2), 31)); // overload
    for (int i = 0; i < 3; ++i) {
        const double x = 56 + 24 * i;
        // Line-side screws are at phase + 2 (57 on the middle phase) and load-side screws at phase
        // − 3. Both use radius 3 instead of the default 1.6.
        s.Shapes.push_back(Screw(QPointF(x, 25), phase[i] + 2, 3));
        s.Shapes.push_back(Screw(QPointF(x, 94), phase[i] - 3, 3));
    }
    // The spot adds 22 degrees at the centre of the middle line-side screw at (80, 25), on top of
    // its own 57.
    s.Spots.push_back({QPointF(80, 25), 4.0, 22});
    s.Cursors = {QPointF(56, 25), QPointF(80, 25), QPointF(104, 25),
                 QPointF(56, 94), QPointF(80, 94), QPointF(104, 94)};
    return s;
}

// A motor, coupling and pump on a skid, with the coupling as the hot part.
SampleScene PumpCoupling()
{
    SampleScene s;
    s.FileStem = "IR07_pump_coupling";
    s.DisplayLow = 2500, s.DisplayHigh = 8000;
    s.Title = "Boiler feed pump, flexible coupling";
    s.VersionMajor = 1, s.VersionMinor = 2;
    // Kind 0 scales like 1 and 2, at 100 raw units per degree, so the display range is 25 to 80
    // degrees.
    s.Kind = 0;
    s.PaletteCode = 1;
    s.Emissivity = 95;
    s.ReflectedTemperature = 2500;
    s.Day = 12, s.Month = 3, s.Year = 2025, s.Hour = 9, s.Minute = 2, s.Second = 40;
    s.AmbientTop = 31, s.AmbientBottom = 27;
    s.BackgroundTop = QColor(176, 170, 160);
    s.BackgroundBottom = QColor(120, 116, 108);
    s.Shapes.push_back(Rect(QRectF(0, 96, 160, 24), 27, QColor(96, 98, 92)));
    s.Shapes.push_back(Rect(QRectF(4, 88, 152, 10), 31, QColor(60, 70, 60), Finish::Metal)); // skid
    s.Shapes.push_back(Graded(Rect(QRectF(6, 40, 58, 50), 44, QColor(40, 110, 70), Finish::Metal, 5), 40)); // motor
    for (int i = 0; i < 5; ++i)
        s.Shapes.push_back(Rect(QRectF(9, 46 + 8 * i, 52, 2), 39, QColor(30, 90, 55), Finish::Metal));
    // The motor-side and pump-side shaft stubs, with the pump side warmer (48 against 42).
    s.Shapes.push_back(Rect(QRectF(64, 58, 16, 10), 42, kSteel, Finish::Metal));
    s.Shapes.push_back(Rect(QRectF(94, 58, 12, 10), 48, kSteel, Finish::Metal));
    s.Shapes.push_back(Rect(QRectF(78, 50, 18, 26), 58, QColor(50, 50, 54), Finish::Metal, 3)); // coupling
    // A translucent guard (alpha 90) covers the coupling in the photograph only. The coupling
    // shows through it there and is bare in the thermal picture.
    s.Shapes.push_back(PhotoOnly(Rect(QRectF(74, 46, 26, 34), 40, QColor(240, 200, 30, 90), Finish::Plastic, 2)));
    s.Shapes.push_back(Graded(Rect(QRectF(104, 36, 50, 54), 66, QColor(40, 80, 140), Finish::Metal, 8), 62)); // pump
    // The discharge pipe is a three-point cable running up from the pump to y 10 and then right,
    // out of the picture. It is graded from 78 to 75.
    s.Shapes.push_back(Graded(Cable({{140, 36}, {140, 10}, {160, 10}}, 9, 78, QColor(150, 150, 150)), 75)); // discharge
    // The spot is centred on the coupling: (78 + 18/2, 50 + 26/2) = (87, 63).
    s.Spots.push_back({QPointF(87, 63), 5.0, 14});
    s.Cursors = {QPointF(87, 63), QPointF(35, 62), QPointF(128, 62)};
    return s;
}

// A cable tray with one overloaded cable among eight. The display limits are left automatic.
SampleScene CableTray()
{
    SampleScene s;
    s.FileStem = "IR08_cable_tray";
    s.Title = "Cable tray above distribution board 3, overloaded feeder";
    s.PaletteCode = 3;
    s.Day = 11, s.Month = 3, s.Year = 2025, s.Hour = 16, s.Minute = 10, s.Second = 18;
    s.AmbientTop = 28, s.AmbientBottom = 26;
    s.BackgroundTop = QColor(200, 200, 196);
    s.BackgroundBottom = QColor(228, 226, 220);
    s.Shapes.push_back(Rect(QRectF(0, 28, 160, 72), 27, QColor(160, 164, 168), Finish::Metal)); // tray bottom
    const QColor colours[8] = {QColor(30, 30, 30),   QColor(120, 70, 40), QColor(110, 110, 112), QColor(30, 30, 30),
                               QColor(40, 60, 150),  QColor(30, 30, 30),  QColor(120, 70, 40),   QColor(110, 110, 112)};
    for (int i = 0; i < 8; ++i) {
        const double y = 36 + 8 * i;
        // Cable 4 is the overloaded one, at 52. The others take 30 + i % 3, which gives 30, 31,
        // 32, 30, 32, 30, 31 for i = 0 to 3 and 5 to 7.
        const double t = i == 4 ? 52 : 30 + (i % 3);
        // Each cable sags by 1 at x 60 and ends 1 above its start at x 160, so the runs are not
        // perfectly straight.
        s.Shapes.push_back(Cable({{0, y}, {60, y + 1}, {160, y - 1}}, 6, t, colours[i]));
    }
    s.Shapes.push_back(Rect(QRectF(0, 24, 160, 5), 26, kSteel, Finish::Metal));
    s.Shapes.push_back(Rect(QRectF(0, 99, 160, 5), 26, kSteel, Finish::Metal));
    // The four cross supports, at x 10, 52, 94 and 136, are pushed after the cables so they lie
    // over them.
    for (int i = 0; i < 4; ++i)
        s.Shapes.push_back(Rect(QRectF(10 + 42 * i, 24, 4, 80), 26, kSteel.darker(110), Finish::Metal));
    // One cursor per cable, stepping 14 right and 8 down. For example, cable 0 gets (28, 36.5),
    // within half a pixel of its centre line there.
    for (int i = 0; i < 8; ++i)
        s.Cursors.push_back(QPointF(28 + 14 * i, 36.5 + 8 * i));
    // Together with the two references, on the upper rail and below the tray, this makes ten
    // cursors, the maximum the header states.
    s.Cursors.push_back(QPointF(150, 26));
    s.Cursors.push_back(QPointF(80, 112));
    return s;
}

// An overhead line with a hot dead-end clamp on the right-hand insulator.
SampleScene LineClamp()
{
    SampleScene s;
    s.FileStem = "IR09_line_clamp";
    // At 100 raw units per degree (default Kind 1), this range is −10 to 30 degrees.
    s.DisplayLow = -1000, s.DisplayHigh = 3000;
    s.Title = "11 kV overhead line, dead-end clamp on pole 47";
    s.VersionMinor = 2; // old camera: palette code 2 is grey
    s.PaletteCode = 2;
    s.UnitCode = 1;
    s.Emissivity = 85;
    s.ReflectedTemperature = -1500;
    s.Day = 12, s.Month = 3, s.Year = 2025, s.Hour = 13, s.Minute = 0, s.Second = 0;
    s.AmbientTop = -12, s.AmbientBottom = -4;
    s.BackgroundTop = QColor(96, 140, 200);
    s.BackgroundBottom = QColor(170, 196, 226);
    s.Noise = 0.15;
    s.PhotoAsBmp = true;
    s.Shapes.push_back(Rect(QRectF(18, 40, 124, 6), 4, QColor(90, 70, 50), Finish::Matte)); // cross-arm
    s.Shapes.push_back(Rect(QRectF(74, 46, 12, 74), 3, QColor(110, 84, 60)));               // pole
    for (int i = 0; i < 2; ++i) {
        // The insulators sit at x 30 and 130. Each is a rod with three discs, a conductor running
        // 30 outwards and up to y 12, and a clamp on top.
        const double x = 30 + 100 * i;
        s.Shapes.push_back(Rect(QRectF(x - 3, 22, 6, 18), 2, QColor(110, 110, 104), Finish::Porcelain, 1));
        for (int k = 0; k < 3; ++k)
            s.Shapes.push_back(Ellipse(QRectF(x - 7, 23 + 6 * k, 14, 4), 2, QColor(140, 140, 132), Finish::Porcelain));
        // The right conductor (i = 1) is 14 degrees against 5 on the left, and its clamp is 21
        // against 6.
        s.Shapes.push_back(Cable({{x, 22}, {x + (i ? 30 : -30), 12}}, 2.2, i ? 14 : 5, QColor(60, 60, 60)));
        s.Shapes.push_back(Rect(QRectF(x - 4, 16, 8, 7), i ? 21 : 6, QColor(150, 150, 145), Finish::Metal, 1));
    }
    // The spot sits on the right clamp, whose box is centred at (130, 19.5). This is also the only
    // cursor.
    s.Spots.push_back({QPointF(130, 19), 3.0, 16});
    s.Cursors = {QPointF(130, 19)};
    return s;
}

// An uninsulated valve on an insulated riser. There are no hot spots; all the heat comes from the
// shapes' own temperatures.
SampleScene SteamValve()
{
    SampleScene s;
    s.FileStem = "IR10_steam_valve";
    // This range is 15 to 85 degrees.
    s.DisplayLow = 150, s.DisplayHigh = 850; // 10 raw units per degree
    s.Title = "Heating riser, uninsulated isolation valve";
    s.PaletteCode = 2;
    s.Kind = 4;
    s.Emissivity = 90;
    s.Day = 12, s.Month = 3, s.Year = 2025, s.Hour = 8, s.Minute = 45, s.Second = 12;
    s.AmbientTop = 19, s.AmbientBottom = 17;
    s.BackgroundTop = QColor(226, 222, 210);
    s.BackgroundBottom = QColor(208, 202, 188);
    s.Shapes.push_back(Rect(QRectF(0, 48, 58, 24), 24, QColor(235, 235, 235), Finish::Matte, 2));  // insulated pipe
    s.Shapes.push_back(Rect(QRectF(104, 48, 56, 24), 24, QColor(235, 235, 235), Finish::Matte, 2));
    // The bare section (x 56 to 106) overlaps both insulated ends by 2 pixels and is drawn after
    // them.
    s.Shapes.push_back(Rect(QRectF(56, 52, 50, 16), 74, QColor(120, 120, 118), Finish::Metal));      // bare pipe
    s.Shapes.push_back(Rect(QRectF(62, 44, 6, 32), 70, kSteel, Finish::Metal, 1));                   // flanges
    s.Shapes.push_back(Rect(QRectF(92, 44, 6, 32), 70, kSteel, Finish::Metal, 1));
    s.Shapes.push_back(Graded(Ellipse(QRectF(68, 46, 24, 28), 78, QColor(170, 60, 40), Finish::Metal), 76)); // body
    // The stem warms from 52 at the hand wheel end to 72 at the body.
    s.Shapes.push_back(Graded(Rect(QRectF(77, 24, 6, 24), 52, kBrass, Finish::Metal), 72));                 // stem
    s.Shapes.push_back(Ellipse(QRectF(66, 19, 28, 7), 40, QColor(200, 40, 30), Finish::Metal));            // hand wheel
    s.Shapes.push_back(PhotoOnly(Labelled(Rect(QRectF(12, 54, 30, 10), 24, QColor(30, 110, 200)), "LPHW F")));
    // The cursors sit on the valve body, the insulated pipe and the hand wheel.
    s.Cursors = {QPointF(80, 60), QPointF(30, 60), QPointF(80, 22)};
    return s;
}

// A facade at night with a warm patch where insulation is missing, visible only in the thermal
// picture.
SampleScene WallInsulation()
{
    SampleScene s;
    s.FileStem = "IR11_wall_insulation";
    s.Title = "Office building, north facade, missing cavity insulation";
    s.PaletteCode = 1;
    s.UnitCode = 1; // Fahrenheit
    s.Emissivity = 94;
    s.ReflectedTemperature = -800;
    s.Day = 13, s.Month = 3, s.Year = 2025, s.Hour = 6, s.Minute = 12, s.Second = 30;
    s.AmbientTop = -9, s.AmbientBottom = -1;
    s.BackgroundTop = QColor(30, 40, 70);
    s.BackgroundBottom = QColor(60, 70, 100);
    s.Noise = 0.1;
    // The facade starts at y 14 and is graded from 1.5 to 2.5. The coping overlaps its top pixel.
    s.Shapes.push_back(Graded(Rect(QRectF(0, 14, 160, 106), 1.5, QColor(180, 150, 120)), 2.5)); // facade
    s.Shapes.push_back(Rect(QRectF(0, 10, 160, 5), 0, QColor(80, 80, 84), Finish::Metal));      // coping
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 3; ++col) {
            // A 2 × 3 window grid, with frames of 32 × 34 at x 14, 64 and 114 and at y 26 and 74.
            const QRectF frame(14 + 50 * col, 26 + 48 * row, 32, 34);
            s.Shapes.push_back(Rect(frame, 7, QColor(240, 240, 240), Finish::Plastic));
            // The glass is inset 3 pixels inside the frame and warms from 4 to 5.5 downwards.
            s.Shapes.push_back(Graded(Rect(frame.adjusted(3, 3, -3, -3), 4, QColor(60, 80, 110), Finish::Porcelain), 5.5));
            // A 2-pixel glazing bar runs down the centre of each pane, in the photograph only.
            s.Shapes.push_back(PhotoOnly(Rect(QRectF(frame.center().x() - 1, frame.top() + 3, 2, 28), 5, QColor(240, 240, 240))));
        }
    }
    // The missing insulation: a warm patch under the right-hand upper window.
    SceneShape patch = Graded(Rect(QRectF(112, 58, 40, 20), 6.5, QColor(180, 150, 120)), 4.5);
    // The patch uses the facade colour. With InPhoto cleared, the photograph shows an unbroken
    // wall.
    patch.InPhoto = false;
    s.Shapes.push_back(patch);
    // A broad, weak spot (radius 6, 2.5 degrees) sits inside the patch. The second cursor, at (40,
    // 66), is the same facade under the left upper window, for reference.
    s.Spots.push_back({QPointF(126, 64), 6.0, 2.5});
    s.Cursors = {QPointF(126, 65), QPointF(40, 66)};
    return s;
}

// A transformer radiator with one blocked panel that shows cold against its neighbours.
SampleScene TransformerRadiator()
{
    SampleScene s;
    s.FileStem = "IR12_transformer_radiator";
    // Kind 2 still uses 100 raw units per degree, so this range is 15 to 65 degrees.
    s.DisplayLow = 1500, s.DisplayHigh = 6500;
    s.Title = "Pad-mounted transformer, radiator with a blocked panel";
    s.VersionMajor = 1, s.VersionMinor = 0;
    s.Kind = 2;
    s.PaletteCode = 1;
    s.UnitCode = 2; // kelvin
    s.Emissivity = 96;
    s.ReflectedTemperature = 1500;
    s.Day = 12, s.Month = 3, s.Year = 2025, s.Hour = 15, s.Minute = 26, s.Second = 8;
    s.AmbientTop = 17, s.AmbientBottom = 15;
    s.BackgroundTop = QColor(150, 180, 150);
    s.BackgroundBottom = QColor(90, 120, 80);
    s.PhotoAsBmp = true;
    s.Shapes.push_back(Rect(QRectF(0, 104, 160, 16), 16, QColor(150, 150, 146)));                     // plinth
    s.Shapes.push_back(Graded(Rect(QRectF(10, 24, 64, 82), 58, QColor(90, 110, 90), Finish::Metal, 3), 44)); // tank
    for (int i = 0; i < 8; ++i) {
        const double x = 78 + 10 * i;
        // The panels cool step by step away from the tank: panel i runs from 54 − i at the top to
        // 38 − i at the bottom. Panel 5 (x 128) breaks the sequence at 30 to 24, instead of 49 to
        // 33.
        const bool blocked = i == 5;
        s.Shapes.push_back(Graded(Rect(QRectF(x, 30, 7, 70), blocked ? 30 : 54 - i, QColor(96, 118, 96), Finish::Metal, 1),
                                  blocked ? 24 : 38 - i));
    }
    // The header pipes are pushed after the panels, so they cover the panels' ends. The top pipe
    // is 55 and the bottom one 38.
    s.Shapes.push_back(Rect(QRectF(76, 28, 84, 5), 55, QColor(80, 100, 80), Finish::Metal));   // header pipes
    s.Shapes.push_back(Rect(QRectF(76, 97, 84, 5), 38, QColor(80, 100, 80), Finish::Metal));
    s.Shapes.push_back(PhotoOnly(Labelled(Rect(QRectF(20, 60, 30, 14), 44, QColor(250, 210, 40)), "DANGER")));
    s.Shapes.push_back(Rect(QRectF(24, 14, 10, 11), 50, QColor(130, 80, 60), Finish::Porcelain, 2)); // bushings
    s.Shapes.push_back(Rect(QRectF(50, 14, 10, 11), 49, QColor(130, 80, 60), Finish::Porcelain, 2));
    // The cursors sit on the tank top and bottom, then on panels 0, 5 and 7 (box centres 81.5,
    // 131.5 and 151.5).
    s.Cursors = {QPointF(42, 30), QPointF(42, 100), QPointF(81, 50), QPointF(131, 50), QPointF(151, 50)};
    return s;
}

} // namespace

// Builds every scene afresh on each call, in file-stem order from IR01 to IR12.
std::vector<SampleScene> SampleScenes()
{
    return {BreakerPanel(), CableLugs(),    MotorBearing(), TransformerBushing(), FuseHolders(),  Contactor(),
            PumpCoupling(), CableTray(),    LineClamp(),    SteamValve(),         WallInsulation(), TransformerRadiator()};
}

} // namespace orvalen::samples
