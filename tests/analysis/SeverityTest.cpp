// Grading findings: the class bounds of both standard tables in every unit, with and without the
// load correction, custom tables and their faults, load texts and the low-load check.
#include "analysis/Severity.h"
#include "analysis/TemperatureField.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvalen {
namespace {

using Table = SeverityCriteria::Table;

// A measurement table of two chosen cursors `kelvin` apart around 20 °C, read in `unit`.
MeasurementTable CursorPair(double kelvin, int unit, double baseCelsius = 20.0)
{
    const auto inUnit = [unit](double c) { return CelsiusToUnit(c, unit); };
    MeasurementTable t;
    // The hot cursor is at base + kelvin and the cold one at base, so the pair differs by kelvin
    // before float narrowing. The tolerances of 0.001 and 1e-4 K in these tests leave room for
    // that rounding.
    for (const double c : {baseCelsius + kelvin, baseCelsius}) {
        MeasurementRow row;
        row.From = MeasurementReference::Source::Cursor;
        row.Number = int(t.Rows.size()) + 1;
        row.Value = float(inUnit(c));
        t.Rows.push_back(row);
    }
    return t;
}

struct BoundCase {
    Table Use;
    double Kelvin;
    StandardClass Expected;
    int Priority;
};

// Each bound ±0.05 K: lower bounds are inclusive, the top class starts just above its bound.
const BoundCase kBounds[] = {
    {Table::Similar, 0.95, StandardClass::None, 1},      {Table::Similar, 1.05, StandardClass::Possible, 2},
    {Table::Similar, 3.95, StandardClass::Possible, 2},  {Table::Similar, 4.05, StandardClass::Probable, 3},
    {Table::Similar, 14.95, StandardClass::Probable, 3}, {Table::Similar, 15.05, StandardClass::Major, 5},
    {Table::Ambient, 0.95, StandardClass::None, 1},      {Table::Ambient, 1.05, StandardClass::Possible, 2},
    {Table::Ambient, 10.95, StandardClass::Possible, 2}, {Table::Ambient, 11.05, StandardClass::Probable, 3},
    {Table::Ambient, 20.95, StandardClass::Probable, 3}, {Table::Ambient, 21.05, StandardClass::Serious, 4},
    {Table::Ambient, 39.95, StandardClass::Serious, 4},  {Table::Ambient, 40.05, StandardClass::Major, 5},
};

// Each of the 14 bound cases runs in all three units, with the load correction off and on, giving
// 84 runs. The expected DeltaKelvin is always the true kelvin value, so the unit and the load
// correction must be undone before the class is chosen.
TEST(Severity, StandardTablesGradeEachSideOfEveryBoundInEveryUnitWithAndWithoutLoadCorrection)
{
    for (const BoundCase& c : kBounds) {
        for (const int unit : {0, 1, 2}) {
            for (const bool corrected : {false, true}) {
                SCOPED_TRACE(testing::Message() << "table " << int(c.Use) << " dT " << c.Kelvin << " unit " << unit
                                                << (corrected ? " corrected" : ""));
                ProjectExtras extras;
                extras.Criteria.Use = c.Use;
                // 20 °C air equals the cold cursor, so on the ambient table the hotter cursor
                // against the air yields the same kelvin as the pair.
                extras.Conditions.Ambient = 20.0;
                InspectionRecord record;
                double measured = c.Kelvin;
                if (corrected) {
                    // Half the rated load: the square law makes the difference four times larger.
                    extras.Criteria.LoadCorrection = true;
                    record.MeasuredLoad = QStringLiteral("50 A");
                    record.RatedLoad = QStringLiteral("100 A");
                    // Cursors sit at a quarter of the target so the corrected delta lands on the
                    // bound under test. For example, 15.05 K needs a measured 3.7625 K.
                    measured = c.Kelvin / 4.0;
                }
                const FindingSeverity s = AssessFinding(CursorPair(measured, unit), unit, record, extras);
                ASSERT_TRUE(s.DeltaKelvin);
                EXPECT_NEAR(*s.DeltaKelvin, c.Kelvin, 0.001);
                EXPECT_EQ(s.LoadCorrected, corrected);
                ASSERT_TRUE(s.Class);
                EXPECT_EQ(s.Class->Standard, c.Expected);
                EXPECT_EQ(s.Class->Priority, c.Priority);
                // The standard tables fix the reference: the ambient table measures against the
                // air, and the similar table against the other component.
                EXPECT_EQ(s.ReferenceKind, c.Use == Table::Ambient ? SeverityCriteria::Reference::Ambient
                                                                   : SeverityCriteria::Reference::Similar);
            }
        }
    }
}

// Calls ClassifyDelta on the bands directly so exact bound values can be tested without float
// cursors. A bound starts the upper class except at the top, where 15 K (similar) and 40 K
// (ambient) stay in the lower class.
TEST(Severity, ExactBoundsBelongToTheClassTheirSideNames)
{
    SeverityCriteria similar;
    similar.Use = Table::Similar;
    SeverityCriteria ambient;
    ambient.Use = Table::Ambient;
    const struct {
        const SeverityCriteria* Criteria;
        double Kelvin;
        StandardClass Expected;
    } cases[] = {
        {&similar, 0.0, StandardClass::None},     {&similar, 1.0, StandardClass::Possible},
        {&similar, 4.0, StandardClass::Probable}, {&similar, 15.0, StandardClass::Probable},
        {&ambient, 11.0, StandardClass::Probable}, {&ambient, 21.0, StandardClass::Serious},
        {&ambient, 40.0, StandardClass::Serious},  {&ambient, 1000.0, StandardClass::Major},
    };
    for (const auto& c : cases) {
        const std::vector<SeverityBand> bands = CriteriaBands(*c.Criteria);
        const std::optional<std::size_t> index = ClassifyDelta(bands, c.Kelvin);
        ASSERT_TRUE(index) << c.Kelvin;
        EXPECT_EQ(bands[*index].Standard, c.Expected) << c.Kelvin;
    }
    const std::vector<SeverityBand> bands = CriteriaBands(similar);
    // A negative delta, a NaN delta and an empty band list each give no class rather than the
    // first band.
    EXPECT_FALSE(ClassifyDelta(bands, -0.5));
    EXPECT_FALSE(ClassifyDelta(bands, std::nan("")));
    EXPECT_FALSE(ClassifyDelta({}, 3.0));
}

// A difference is scaled, not shifted: 4 K is 7.20 °F, not a temperature conversion. No value
// shows as "---", the same dashes the readout lines use.
TEST(Severity, DeltaShowsInTheUnitWithTwoDecimals)
{
    EXPECT_EQ(FormatDelta(4.0, 0), QStringLiteral("4.00"));
    EXPECT_EQ(FormatDelta(4.0, 1), QStringLiteral("7.20"));
    EXPECT_EQ(FormatDelta(15.005, 2), QStringLiteral("15.01"));
    EXPECT_EQ(FormatDelta(std::nullopt, 1), QStringLiteral("---"));
    // A Fahrenheit reading 7.2 °F apart is 4 K: the same class as in Celsius.
    EXPECT_NEAR(DeltaToKelvin(7.2, 1), 4.0, 1e-12);
}

TEST(Severity, CustomTablesGradeByTheirOwnClassesAndRefuseFaultyOnes)
{
    const auto make = [](std::vector<SeverityClassDef> classes) {
        SeverityCriteria c;
        c.Use = Table::Custom;
        c.Classes = std::move(classes);
        return c;
    };
    const auto cls = [](const char* name, double from, int priority) {
        SeverityClassDef d;
        d.Name = QString::fromUtf8(name);
        d.From = from;
        d.Priority = priority;
        return d;
    };
    // The classes are not sorted. The first keeps index 0 and starts at 0 whatever its From, so
    // its 99 is ignored and only 5 < 10 must rise. The fault rows show that each later From must
    // be strictly above the previous one and above 0, and that priorities 0 and 6 are refused.
    const SeverityCriteria good = make({cls("ok", 99, 1), cls("watch", 5, 2), cls("repair", 10, 4)});
    EXPECT_EQ(CheckCriteria(good), CriteriaProblem::None);
    const std::vector<SeverityBand> bands = CriteriaBands(good);
    ASSERT_EQ(bands.size(), 3u);
    // The first class starts at 0 whatever its From; each From is inclusive.
    EXPECT_EQ(*ClassifyDelta(bands, 0.0), 0u);
    EXPECT_EQ(*ClassifyDelta(bands, 4.99), 0u);
    EXPECT_EQ(*ClassifyDelta(bands, 5.0), 1u);
    EXPECT_EQ(*ClassifyDelta(bands, 10.0), 2u);
    EXPECT_EQ(bands[2].Name, QStringLiteral("repair"));
    EXPECT_EQ(bands[2].Priority, 4);

    const struct {
        SeverityCriteria Criteria;
        CriteriaProblem Expected;
    } faults[] = {
        {make({}), CriteriaProblem::TooFewClasses},
        {make({cls("only", 0, 1)}), CriteriaProblem::TooFewClasses},
        {make({cls("a", 0, 1), cls("b", 5, 2), cls("c", 5, 3)}), CriteriaProblem::OutOfOrder},
        {make({cls("a", 0, 1), cls("b", 8, 2), cls("c", 3, 3)}), CriteriaProblem::OutOfOrder},
        {make({cls("a", 0, 1), cls("b", 0, 2)}), CriteriaProblem::OutOfOrder},
        {make({cls("a", 0, 1), cls(" ", 5, 2)}), CriteriaProblem::EmptyName},
        {make({cls("a", 0, 1), cls("b", 5, 6)}), CriteriaProblem::BadPriority},
        {make({cls("a", 0, 0), cls("b", 5, 2)}), CriteriaProblem::BadPriority},
    };
    for (const auto& f : faults) {
        EXPECT_EQ(CheckCriteria(f.Criteria), f.Expected);
        // A faulty table grades nothing rather than making a class up.
        EXPECT_TRUE(CriteriaBands(f.Criteria).empty());
        ProjectExtras extras;
        extras.Criteria = f.Criteria;
        // Even with a faulty table, a 6 K pair still yields its delta, so a readout can show the
        // number without a class.
        const FindingSeverity s = AssessFinding(CursorPair(6.0, 0), 0, InspectionRecord(), extras);
        EXPECT_TRUE(s.DeltaKelvin);
        EXPECT_FALSE(s.Class);
    }
    SeverityCriteria exponent;
    exponent.Use = Table::Similar;
    exponent.LoadCorrection = true;
    // With the load correction on, an exponent of 0, a negative one, 10.5 and NaN are refused,
    // while 1.6 passes. The check runs even on a standard table.
    for (const double n : {0.0, -1.0, 10.5, std::nan("")}) {
        exponent.LoadExponent = n;
        EXPECT_EQ(CheckCriteria(exponent), CriteriaProblem::BadExponent) << n;
    }
    exponent.LoadExponent = 1.6;
    EXPECT_EQ(CheckCriteria(exponent), CriteriaProblem::None);
}

// Leading text is skipped ("approx. 200A"). A lone comma is a decimal mark, but a comma before a
// point is a thousands separator (1,200.5 gives 1200.5). A leading point and a minus sign are
// kept, and text with no digit gives no number.
TEST(Severity, LoadTextsGiveTheirNumber)
{
    const struct {
        const char* Text;
        std::optional<double> Expected;
    } cases[] = {
        {"13.5 A", 13.5}, {"13,5 A", 13.5}, {"  80 %", 80.0}, {"approx. 200A", 200.0}, {"1,200.5 A", 1200.5},
        {".5", 0.5},      {"-3 A", -3.0},   {"A", std::nullopt}, {"", std::nullopt}, {"n/a", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LoadNumber(QString::fromUtf8(c.Text)), c.Expected) << c.Text;
}

// Measured over rated gives the ratio when both are usable. Otherwise Load % is read as a
// percentage, so "35" becomes 0.35, and a rated "0 A" defers to the "80 %". Exactly 40 % is not
// low, and in these cases a missing ratio is not low either.
TEST(Severity, LowLoadIsBelowFortyPercentOfRated)
{
    const struct {
        const char* Measured;
        const char* Rated;
        const char* Percent;
        std::optional<double> Ratio;
        bool Low;
    } cases[] = {
        {"39.9 A", "100 A", "", 0.399, true},
        {"40 A", "100 A", "", 0.40, false},
        {"13.5 A", "", "35", 0.35, true},  // no rated load: Load % decides
        {"10 A", "0 A", "80 %", 0.80, false}, // a rated load of 0 gives no ratio
        {"", "", "40", 0.40, false},
        {"x", "y", "", std::nullopt, false},
        {"", "", "", std::nullopt, false},
    };
    for (const auto& c : cases) {
        InspectionRecord r;
        r.MeasuredLoad = QString::fromUtf8(c.Measured);
        r.RatedLoad = QString::fromUtf8(c.Rated);
        r.LoadPercent = QString::fromUtf8(c.Percent);
        const std::optional<double> ratio = LoadRatio(r);
        ASSERT_EQ(ratio.has_value(), c.Ratio.has_value()) << c.Measured << " / " << c.Rated;
        if (ratio) {
            EXPECT_NEAR(*ratio, *c.Ratio, 1e-12);
        }
        EXPECT_EQ(IsLowLoad(r), c.Low) << c.Measured << " / " << c.Rated;
    }
}

// The correction asks for usable numbers only once some load text is typed. A typed but unusable
// text blanks the delta instead of letting the raw difference be graded.
TEST(Severity, LoadCorrectionNeedsUsableLoadsOnceAnyAreTyped)
{
    ProjectExtras extras;
    extras.Criteria.Use = Table::Similar;
    extras.Criteria.LoadCorrection = true;
    const MeasurementTable pair = CursorPair(2.0, 0);
    InspectionRecord r;
    // Nothing typed: graded as measured.
    FindingSeverity s = AssessFinding(pair, 0, r, extras);
    ASSERT_TRUE(s.DeltaKelvin);
    EXPECT_NEAR(*s.DeltaKelvin, 2.0, 1e-4);
    EXPECT_FALSE(s.LoadCorrected);
    // Typed but unusable (no number, rated 0, measured 0): "---", no class.
    for (const auto& [m, rated] : {std::pair{"lots", "100 A"}, std::pair{"50 A", "0"}, std::pair{"0 A", "100 A"}}) {
        r.MeasuredLoad = QString::fromLatin1(m);
        r.RatedLoad = QString::fromLatin1(rated);
        s = AssessFinding(pair, 0, r, extras);
        EXPECT_FALSE(s.DeltaKelvin) << m << " / " << rated;
        EXPECT_FALSE(s.Class);
    }
    // Load % alone, exponent 1: 2 K at 25 % becomes 8 K.
    r.MeasuredLoad.clear();
    r.RatedLoad.clear();
    r.LoadPercent = QStringLiteral("25");
    extras.Criteria.LoadExponent = 1.0;
    s = AssessFinding(pair, 0, r, extras);
    ASSERT_TRUE(s.DeltaKelvin);
    EXPECT_NEAR(*s.DeltaKelvin, 8.0, 1e-4);
    // 25 % is under 40 %, so the low-load flag comes with the corrected grade. 8 K falls between
    // the similar table's 4 and 15 K bounds, which is Probable.
    EXPECT_TRUE(s.LowLoad);
    EXPECT_EQ(s.Class->Standard, StandardClass::Probable);
}

TEST(Severity, ReferenceAndAmbientChooseWhatTheDifferenceIsTakenTo)
{
    // Cursors at 30 and 25 °C, a tool at 41 °C that is the reference, another tool at 47 °C.
    MeasurementTable t = CursorPair(5.0, 0, 25.0);
    for (const float v : {41.0f, 47.0f}) {
        MeasurementRow row;
        row.From = MeasurementReference::Source::Tool;
        // After the two cursors this numbers the tools 1 and 2, a count of their own separate from
        // the cursor numbers.
        row.Number = int(t.Rows.size()) - 1;
        row.Value = v;
        t.Rows.push_back(row);
    }
    using Ref = SeverityCriteria::Reference;
    // No reference: the cursor pair, or the hotter cursor against the ambient air.
    EXPECT_NEAR(*FindingDelta(t, 0, Ref::Similar, std::nullopt), 5.0, 1e-4);
    // Against the air, the hotter cursor is used: 30 − 22 = 8 K. Without an ambient there is no
    // delta.
    EXPECT_NEAR(*FindingDelta(t, 0, Ref::Ambient, 22.0), 8.0, 1e-4);
    EXPECT_FALSE(FindingDelta(t, 0, Ref::Ambient, std::nullopt));
    // With the 41 °C tool as reference: the hottest other readout against it.
    t.Rows[2].IsReference = true;
    t.ReferenceValue = 41.0f;
    EXPECT_NEAR(*FindingDelta(t, 0, Ref::Similar, std::nullopt), 6.0, 1e-4);
    EXPECT_NEAR(*FindingDelta(t, 0, Ref::Ambient, 22.0), 25.0, 1e-4);
    // One chosen cursor and no reference: no pair to compare.
    MeasurementTable one = CursorPair(5.0, 0);
    one.Rows.pop_back();
    EXPECT_FALSE(FindingDelta(one, 0, Ref::Similar, std::nullopt));

    // An inspection's own ambient wins over the survey's.
    ProjectExtras extras;
    extras.Conditions.Ambient = 10.0;
    InspectionRecord r;
    // The record's own Extras.Ambient is preferred once set, and the survey's Conditions.Ambient
    // applies only while it is empty.
    EXPECT_EQ(EffectiveAmbient(r, extras), 10.0);
    r.Extras.Ambient = 18.0;
    EXPECT_EQ(EffectiveAmbient(r, extras), 18.0);
}

TEST(Severity, AUserPriorityOtherThanTheSuggestionIsMarkedNotChanged)
{
    ProjectExtras extras;
    extras.Criteria.Use = Table::Similar;
    InspectionRecord r;
    const MeasurementTable pair = CursorPair(20.0, 0); // major: suggests 5
    // Priority 0 means none set and is not a difference. The record's priority is checked to be
    // unchanged afterwards, so the assessment only marks a mismatch.
    for (const auto& [priority, differs] : {std::pair{0, false}, std::pair{5, false}, std::pair{3, true}}) {
        r.Priority = priority;
        const FindingSeverity s = AssessFinding(pair, 0, r, extras);
        EXPECT_EQ(s.PriorityDiffers, differs) << priority;
        EXPECT_EQ(r.Priority, priority);
    }
    // No criteria: nothing graded, the load check still made.
    r.LoadPercent = QStringLiteral("20 %");
    // A default ProjectExtras has no table, yet the 20 % Load % still sets LowLoad.
    const FindingSeverity none = AssessFinding(pair, 0, r, ProjectExtras());
    EXPECT_FALSE(none.DeltaKelvin);
    EXPECT_FALSE(none.Class);
    EXPECT_TRUE(none.LowLoad);
}

} // namespace
} // namespace orvalen
