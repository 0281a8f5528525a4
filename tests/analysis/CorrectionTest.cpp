// Corrected emissivity and reflected temperature go through the camera's temperature model: the
// values below are worked out by hand from its formula, So = Sm / e - Sr (1 - e) / e on the signal
// curve. For example 25 degrees measured, reflected 20, e 0.80:
//   Sm = 0.00962738 x 25^2 + 1.5018 x 25 + 74.2233 = 117.7854125
//   Sr = 0.00962738 x 20^2 + 1.5018 x 20 + 74.2233 = 108.110252
//   So = 117.7854125 / 0.8 - 108.110252 x 0.25     = 120.204202625
//   T  = (sqrt(So - 15.6555) x 0.196238 - 1.5018) x 51.9352 = 26.2125 degrees Celsius.
#include "AnalysisTestSupport.h"

#include "analysis/TemperatureField.h"

using namespace orvalen;
using namespace orvalen::test;

TEST(Correction, EmissivityAndReflectedTemperatureCorrectionsGiveTheModelsValues)
{
    struct Case {
        std::int16_t Raw;       // hundredths of a degree, measured at emissivity 1
        double Emissivity;
        double Reflected;       // degrees Celsius
        double Celsius;         // worked out by hand
    };
    const Case cases[] = {
        {2500, 0.80, 20.0, 26.2125},
        {2500, 1.00, 20.0, 25.0000},  // emissivity 1: the reflected temperature has no influence
        {10000, 0.80, 20.0, 114.8829},
        {10000, 0.80, -10.0, 118.0836},
        {5000, 0.80, 80.0, 41.3271},  // surroundings hotter than the object: it is colder than it looks
        {2500, 0.50, 40.0, 7.4048},
        {30000, 0.80, 20.0, 341.1939}, // the upper piece of the curve
    };
    for (const Case& c : cases) {
        const std::int16_t raw = c.Raw;
        for (int unit = 0; unit < 3; ++unit) {
            // Camera values deliberately different from the corrected ones.
            const auto ksn = MakeSnapshot([raw](int, int) { return raw; }, unit, 100, 3300);
            InspectionExtras extras;
            extras.Emissivity = c.Emissivity;
            extras.ReflectedTemperature = c.Reflected;
            const TemperatureField field(*ksn, EffectiveParameters(*ksn, extras));
            const double want = unit == 0 ? c.Celsius : unit == 1 ? c.Celsius * 1.8 + 32 : c.Celsius + 273.15;
            EXPECT_NEAR(field.At(50, 60), want, unit == 1 ? 2e-4 : 1e-4) << c.Raw << " e " << c.Emissivity << " unit " << unit;
        }
    }
}

TEST(Correction, OnlyTheCorrectedParameterReplacesTheCamerasOwn)
{
    const auto ksn = MakeSnapshot([](int, int) { return std::int16_t(2500); }, 0, 95, -1250);
    InspectionExtras extras;
    EXPECT_EQ(EffectiveParameters(*ksn, extras).Emissivity, 0.95);
    EXPECT_EQ(EffectiveParameters(*ksn, extras).ReflectedTemperature, -12.5);
    extras.ReflectedTemperature = 21.0;
    EXPECT_EQ(EffectiveParameters(*ksn, extras).Emissivity, 0.95);
    EXPECT_EQ(EffectiveParameters(*ksn, extras).ReflectedTemperature, 21.0);
    extras.Emissivity = 0.5;
    EXPECT_EQ(EffectiveParameters(*ksn, extras).Emissivity, 0.5);
}

TEST(Correction, TypedTemperaturesConvertFromEachUnitToCelsiusAndBack)
{
    const struct {
        int Unit;
        double Typed;
        double Celsius;
    } cases[] = {{0, -12.5, -12.5}, {1, 68.0, 20.0}, {1, -40.0, -40.0}, {2, 293.15, 20.0}, {2, 0.0, -273.15}};
    for (const auto& c : cases) {
        EXPECT_NEAR(UnitToCelsius(c.Typed, c.Unit), c.Celsius, 1e-9) << c.Unit << " " << c.Typed;
        EXPECT_NEAR(CelsiusToUnit(c.Celsius, c.Unit), c.Typed, 1e-9) << c.Unit << " " << c.Typed;
    }
}
