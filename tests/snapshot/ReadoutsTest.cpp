// What the readouts show: the unit rule with its printed temperatures, and which cursor a stored
// choice names.
#include "snapshot/Ksn.h"
#include "snapshot/Readouts.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

using namespace orvalen;

TEST(Readouts, UnitRuleAndPrintedTemperaturesForEveryUnitLayoutAndNonFiniteValue)
{
    struct Unit {
        int Choice;
        const char* Text;
        const char* Plus20;  // reflected 20.00 degrees Celsius
        const char* Minus10; // reflected -10.00 degrees Celsius
    };
    const Unit units[] = {
        {0, "\u00B0C", "20.0 \u00B0C", "-10.0 \u00B0C"},
        {1, "\u00B0F", "68.0 \u00B0F", "14.0 \u00B0F"},
        // 273.15 as a float is 273.1499938..., so 20 degrees print as 293.1.
        {2, "K", "293.1 K", "263.1 K"},
        {7, "K", "293.1 K", "263.1 K"}, // any other choice is Kelvin
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (const bool newLayout : {true, false}) {
        for (const Unit& u : units) {
            const std::string where = std::to_string(u.Choice) + (newLayout ? " new" : " old");
            cKSN ksn;
            if (!newLayout) { // the old layout's codes: Kelvin 0, Celsius 1, Fahrenheit 2
                ksn.KelvinCode = 0;
                ksn.CelsiusCode = 1;
                ksn.FahrenheitCode = 2;
            }
            const int code = u.Choice == 0 ? ksn.CelsiusCode : u.Choice == 1 ? ksn.FahrenheitCode : ksn.KelvinCode;
            for (const auto& [reflected, printed] : {std::pair{2000, u.Plus20}, std::pair{-1000, u.Minus10}}) {
                ksn.UnitCode = 99;
                ksn.ReflectedTemperature = static_cast<std::int16_t>(reflected);
                const UnitReading reading = ApplyUnitRule(ksn, u.Choice);
                EXPECT_EQ(ksn.UnitCode, code) << where;
                EXPECT_EQ(reading.UnitText, u.Text) << where;
                EXPECT_EQ(FormatTemperature(reading.ReflectedTemperature, reading.UnitText), printed) << where;
            }
            // A reading that is not a number prints the same in every unit, never "nan".
            for (const double value : {nan, inf, -inf})
                EXPECT_EQ(FormatTemperature(value, u.Text), std::string("--- ") + u.Text) << where << " " << value;
        }
    }
}

TEST(Readouts, TemperaturesKeepTheirSignAndRoundLikePrintf)
{
    const std::pair<double, const char*> cases[] = {
        {-0.04, "-0.0 K"}, {-0.1, "-0.1 K"}, {0.04, "0.0 K"}, {25.25, "25.2 K"}, {-22.9037, "-22.9 K"}, {1e6, "1000000.0 K"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(FormatTemperature(value, "K"), text) << value;
}

TEST(Readouts, ChoicesBeyondTheSnapshotsCursorsCountAsNotChosen)
{
    struct Case {
        int Stored, Cursors, Effective;
    };
    const Case cases[] = {
        {-1, 3, -1}, {0, 3, 0}, {1, 3, 1}, {3, 3, 3}, {4, 3, -1}, {9, 2, -1}, {1, 0, -1}, {0, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EffectiveCursorChoice(c.Stored, c.Cursors), c.Effective) << c.Stored << " of " << c.Cursors;
}
