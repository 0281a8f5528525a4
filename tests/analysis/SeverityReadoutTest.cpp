// What the details page shows of a grade (the ΔT line, the suggestion and its marker, the load
// warning), and the ambient temperature typed beside it: from inspections with good, missing and
// bad input.
#include "TextIds.h"
#include "analysis/SeverityReadout.h"
#include "analysis/TemperatureField.h"
#include "analysis/TypedTemperature.h"

#include <gtest/gtest.h>

#include <map>

namespace orvalen {
namespace {

using Table = SeverityCriteria::Table;

// Resolves a text id to the fixed English strings the expected lines are written against. An id
// missing from the map comes back as "#" followed by its number, so a readout that asks for an
// unlisted text fails the string comparison visibly instead of matching an empty string.
QString Text(int id)
{
    // Built once on the first call. The expected lines show the readout filling the three %s of
    // the line template with the reference name, the delta with its unit, and the class name, in
    // that order.
    static const std::map<int, QString> texts = {
        {ids::SeverityReadoutLine, QStringLiteral("ΔT (%s): %s – %s")},
        {ids::SuggestedPriorityShort, QStringLiteral("Suggested: %s")},
        {ids::ReferenceSimilar, QStringLiteral("Similar component")},
        {ids::ReferenceAmbient, QStringLiteral("Ambient air")},
        {ids::SeverityClassNone, QStringLiteral("No deficiency")},
        {ids::SeverityClassProbable, QStringLiteral("Probable deficiency")},
        {ids::SeverityClassMajor, QStringLiteral("Major deficiency")},
    };
    const auto it = texts.find(id);
    return it == texts.end() ? QStringLiteral("#%1").arg(id) : it->second;
}

// Two chosen cursors at `hot` and 20 °C, as read in `unit`.
MeasurementTable Cursors(double hotCelsius, int unit)
{
    MeasurementTable t;
    // The hot cursor goes in first and the 20 °C partner second, so the pair differs by hotCelsius
    // − 20 kelvin. For example, 30 gives the 10 K that the cases below expect as 10.00 °C.
    for (const double c : {hotCelsius, 20.0}) {
        MeasurementRow row;
        row.From = MeasurementReference::Source::Cursor;
        row.Number = int(t.Rows.size()) + 1;
        // Rows hold the reading in the case's unit, narrowed to float. The Fahrenheit case
        // therefore stores °F values and must still grade 10 K, shown as 18.00 °F.
        row.Value = float(CelsiusToUnit(c, unit));
        t.Rows.push_back(row);
    }
    return t;
}

// One row of the table-driven test. The fields before Expected set up the criteria, the cursor
// pair, the survey ambient and the inspection's typed texts. The fields after it are compared one
// by one with the readout.
struct ReadoutCase {
    const char* Name;
    Table Use;
    bool LoadCorrection;
    double HotCelsius; // against cursor 2 at 20 °C
    int Unit;
    // Load fields are the raw texts as typed, left to the code under test to parse. Empty means
    // nothing was typed.
    const char* Measured;
    const char* Rated;
    const char* Percent;
    // 0 is no user priority. The "no user priority is no difference" row expects no marker for it
    // even though the suggestion is 3.
    int Priority;
    // Empty means the survey has no ambient temperature. An ambient table then has nothing to
    // measure against, and the row expects dashes.
    std::optional<double> Ambient; // the survey's, °C
    // Expected:
    bool Graded;
    const char* Line;
    const char* Suggested;
    bool Differs;
    bool LowLoad;
};

const ReadoutCase kCases[] = {
    {"no criteria: nothing graded, the load still checked", Table::None, false, 30, 0, "5 A", "16 A", "", 3, {},
     false, "", "", false, true},
    {"similar, user agrees", Table::Similar, false, 30, 0, "", "", "", 3, {},
     true, "ΔT (Similar component): 10.00 °C – Probable deficiency", "Suggested: 3", false, false},
    {"similar, user differs", Table::Similar, false, 30, 0, "", "", "", 1, {},
     true, "ΔT (Similar component): 10.00 °C – Probable deficiency", "Suggested: 3", true, false},
    {"no user priority is no difference", Table::Similar, false, 30, 0, "", "", "", 0, {},
     true, "ΔT (Similar component): 10.00 °C – Probable deficiency", "Suggested: 3", false, false},
    {"Fahrenheit shows 1.8 times the kelvin", Table::Similar, false, 30, 1, "", "", "", 3, {},
     true, "ΔT (Similar component): 18.00 °F – Probable deficiency", "Suggested: 3", false, false},
    {"ambient table against the survey's air", Table::Ambient, false, 70, 2, "", "", "", 5, 18.0,
     true, "ΔT (Ambient air): 52.00 K – Major deficiency", "Suggested: 5", false, false},
    {"ambient table without an ambient temperature", Table::Ambient, false, 70, 0, "", "", "", 5, {},
     true, "ΔT (Ambient air): --- – ---", "Suggested: ---", false, false},
    {"load correction to the rated load", Table::Similar, true, 22, 0, "8 A", "16 A", "", 3, {},
     true, "ΔT (Similar component): 8.00 °C – Probable deficiency", "Suggested: 3", false, false},
    {"load texts without a number", Table::Similar, true, 30, 0, "full", "rated", "", 3, {},
     true, "ΔT (Similar component): --- – ---", "Suggested: ---", false, false},
    {"rated load 0 falls back to Load %", Table::Similar, false, 30, 0, "5 A", "0 A", "30", 3, {},
     true, "ΔT (Similar component): 10.00 °C – Probable deficiency", "Suggested: 3", false, true},
    {"rated load 0 cannot correct", Table::Similar, true, 30, 0, "5 A", "0", "", 3, {},
     true, "ΔT (Similar component): --- – ---", "Suggested: ---", false, false},
    {"Load % below 40", Table::Similar, false, 20.5, 0, "", "", "39.9 %", 1, {},
     true, "ΔT (Similar component): 0.50 °C – No deficiency", "Suggested: 1", false, true},
};

TEST(SeverityReadout, ShowsTheGradeItsSuggestionAndTheLoadWarningOrDashes)
{
    for (const ReadoutCase& c : kCases) {
        SCOPED_TRACE(c.Name);
        // Fresh extras and a fresh record for each case, so no criteria, ambient or load text
        // carries over from the previous row.
        ProjectExtras extras;
        extras.Criteria.Use = c.Use;
        extras.Criteria.LoadCorrection = c.LoadCorrection;
        extras.Conditions.Ambient = c.Ambient;
        InspectionRecord record;
        record.MeasuredLoad = QString::fromUtf8(c.Measured);
        record.RatedLoad = QString::fromUtf8(c.Rated);
        record.LoadPercent = QString::fromUtf8(c.Percent);
        record.Priority = c.Priority;
        // The same extras feed both calls. Their Criteria decide which reference name
        // MakeSeverityReadout prints, and Text is passed in so the readout takes its wording from
        // the map above.
        const FindingSeverity grade = AssessFinding(Cursors(c.HotCelsius, c.Unit), c.Unit, record, extras);
        const SeverityReadout r = MakeSeverityReadout(grade, extras.Criteria, c.Unit, Text);
        EXPECT_EQ(r.Graded, c.Graded);
        EXPECT_EQ(r.Line, QString::fromUtf8(c.Line));
        EXPECT_EQ(r.Suggested, QString::fromUtf8(c.Suggested));
        EXPECT_EQ(r.PriorityDiffers, c.Differs);
        EXPECT_EQ(r.LowLoad, c.LowLoad);
    }
}

// Without a FindingSeverity the readout still names the reference from the criteria: a custom
// table set to ambient prints "Ambient air". Graded stays true here, while the no-criteria case is
// false, so Graded follows the chosen table rather than the snapshot.
TEST(SeverityReadout, NoSnapshotReadsAsUngradedWithTheTablesReference)
{
    SeverityCriteria custom;
    custom.Use = Table::Custom;
    custom.CustomReference = SeverityCriteria::Reference::Ambient;
    const SeverityReadout r = MakeSeverityReadout(std::nullopt, custom, 0, Text);
    EXPECT_TRUE(r.Graded);
    EXPECT_EQ(r.Line, QStringLiteral("ΔT (Ambient air): --- – ---"));
    EXPECT_EQ(r.Suggested, QStringLiteral("Suggested: ---"));
    EXPECT_FALSE(r.PriorityDiffers);
    EXPECT_FALSE(r.LowLoad);
}

// Text is what was typed, Unit the unit it is read in, and Stored the ambient already held in °C.
// Ok and Celsius are the expected result.
struct TypedCase {
    const char* Text;
    int Unit;
    std::optional<double> Stored;
    bool Ok;
    std::optional<double> Celsius;
};

// Blank text clears the value even when one is stored. A text equal to how the stored value is
// shown keeps the stored value at full precision: 21.43 °C shows as 21.4, or 70.6 in °F, so
// retyping either gives back 21.43, while 21.5 replaces it. -459.7 °F is read as exactly absolute
// zero rather than refused.
const TypedCase kTyped[] = {
    {"", 0, 21.0, true, {}},               // empty: the survey's
    {"  ", 1, {}, true, {}},
    {"18.5", 0, {}, true, 18.5},
    {"18,5", 0, {}, true, 18.5},           // a comma as the decimal mark
    {"68", 1, {}, true, 20.0},             // typed in °F
    {"293.15", 2, {}, true, 20.0},         // typed in K
    {"21.4", 0, 21.43, true, 21.43},       // the shown text unchanged keeps the stored value
    {"70.6", 1, 21.43, true, 21.43},
    {"21.5", 0, 21.43, true, 21.5},
    {"-273.15", 0, {}, true, -273.15},
    {"-459.7", 1, {}, true, -273.15},      // absolute zero as the edit rounds it
    {"-300", 0, 5.0, false, {}},           // below absolute zero
    {"3001", 0, {}, false, {}},
    {"warm", 0, 5.0, false, {}},
    {"18 °C", 0, {}, false, {}},
    {"-", 0, {}, false, {}},
    {"nan", 0, {}, false, {}},
    {"inf", 0, {}, false, {}},
};

TEST(TypedTemperature, TypedAmbientStoresCelsiusNoneOrIsRefused)
{
    for (const TypedCase& c : kTyped) {
        SCOPED_TRACE(testing::Message() << '"' << c.Text << "\" unit " << c.Unit);
        const TypedTemperature t = ReadTypedTemperature(QString::fromUtf8(c.Text), c.Unit, c.Stored);
        EXPECT_EQ(t.Ok, c.Ok);
        // ASSERT, not EXPECT, because the next lines dereference both optionals. A mismatch in
        // presence must therefore end the test.
        ASSERT_EQ(t.Celsius.has_value(), c.Celsius.has_value());
        if (c.Celsius) {
            EXPECT_NEAR(*t.Celsius, *c.Celsius, 1e-9);
        }
    }
    // Shown texts have one decimal in the unit, and no value shows as an empty string, the same
    // text the first table row reads back as no value.
    EXPECT_EQ(ShownTemperatureText(21.43, 0), QStringLiteral("21.4"));
    EXPECT_EQ(ShownTemperatureText(20.0, 1), QStringLiteral("68.0"));
    EXPECT_EQ(ShownTemperatureText(std::nullopt, 2), QString());
}

} // namespace
} // namespace orvalen
