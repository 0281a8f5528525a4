#pragma once
// A demo inspection scene, described once and rendered twice: as a thermal snapshot (a
// temperature field turned into KSN samples) and as a drawn photograph of the same objects.
// Coordinates are those of the thermal picture as shown: x 0..160 from the left, y 0..120 from
// the top; the photograph is drawn at a multiple of that size.
#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVector>

#include <cstdint>
#include <vector>

namespace orvalen::samples {

struct SceneShape {
    enum class Kind { Rect, Ellipse, Cable };
    enum class Finish { Matte, Plastic, Metal, Porcelain };

    Kind Type = Kind::Rect;
    QRectF Box;              // Rect and Ellipse
    double Radius = 0;       // corner radius of a Rect
    QVector<QPointF> Path;   // Cable: centre line
    double Width = 2;        // Cable: thickness
    // Surface temperature in degrees Celsius, running from TopTemp at the top of the shape's box
    // to BottomTemp at its bottom (the same value when BottomTemp is not set).
    double TopTemp = 20;
    double BottomTemp = -1000;
    QColor Fill = Qt::lightGray;
    QColor Edge = QColor(60, 60, 60);
    Finish Surface = Finish::Matte;
    QString Label;           // printed on the photograph
    bool InThermal = true;   // some details only show in the photograph, some only as heat
    bool InPhoto = true;
};

// Heat that spreads from a point (a loose connection, a worn bearing).
struct HotSpot {
    QPointF Centre;
    double Radius = 3;   // thermal pixels (one standard deviation)
    double Delta = 20;   // degrees above the surroundings at the centre
};

struct SampleScene {
    QString FileStem;    // "IR01_breaker_panel" -> IR01_breaker_panel.ksn, PH01_... photo
    QString Title;       // what it shows, for the report's equipment text later

    // Camera settings stored in the snapshot.
    std::uint8_t VersionMajor = 0;
    std::uint8_t VersionMinor = 3;
    std::uint8_t Kind = 1;           // 0..2: 100 raw units per degree; 3+: 10
    std::uint8_t PaletteCode = 1;    // meaning depends on the version
    std::uint8_t UnitCode = 0;
    std::uint8_t Emissivity = 95;
    std::int16_t ReflectedTemperature = 2000;
    std::int16_t DisplayLow = 0;     // raw; both 0 = automatic
    std::int16_t DisplayHigh = 0;
    int Year = 2009, Month = 3, Day = 21, Hour = 10, Minute = 15, Second = 0;

    // Surroundings: temperature and colour from the top of the picture to the bottom.
    double AmbientTop = 21;
    double AmbientBottom = 20;
    QColor BackgroundTop = QColor(205, 200, 190);
    QColor BackgroundBottom = QColor(170, 165, 155);
    double Noise = 0.08;             // degrees of sensor noise

    std::vector<SceneShape> Shapes;  // painted in order, later over earlier
    std::vector<HotSpot> Spots;
    std::vector<QPointF> Cursors;    // measurement cursors, as shown (at most 10)
    bool PhotoAsBmp = false;
};

// The demo set: about a dozen scenes of electrical and mechanical inspections.
std::vector<SampleScene> SampleScenes();

} // namespace orvalen::samples
