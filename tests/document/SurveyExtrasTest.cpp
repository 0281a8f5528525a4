// The survey's data in the extension block: severity criteria, instrument, thermographer,
// conditions, equipment not inspected and each inspection's survey details. Each is written only
// when given, read back and through krptool's JSON form unchanged, and a faulty value is named.
#include "document/ExtensionBlock.h"
#include "document/ExtrasJson.h"
#include "document/KrpCodec.h"
#include "document/ProjectJson.h"
#include "FramedBlock.h"
#include "PacksToTheSameBytes.h"

#include <gtest/gtest.h>

#include <QtEndian>

using namespace orvalen;

namespace {

// The baseline project: two selections and two records, with only the first record named and no
// extras set. The tests expect its written bytes to be the exact prefix of every variant's file,
// and a read of a faulty block to give it back unchanged.
ReportProject TwoInspections()
{
    ReportProject p;
    p.Selections.resize(2);
    p.Records.resize(2);
    p.Records[0].Name = QStringLiteral("Panel");
    return p;
}

// Sets a value in every survey group but gives extras to the second inspection only, so the
// block's inspections array must still hold an empty object for the first.
ReportProject WithSurvey()
{
    ReportProject p = TwoInspections();
    SeverityCriteria& c = p.Extras.Criteria;
    c.Use = SeverityCriteria::Table::Custom;
    c.CustomReference = SeverityCriteria::Reference::Ambient;
    // Each class is given three values and an empty fourth member; the expected JSON shows these
    // as name, from and priority, and shows nothing for the empty member.
    c.Classes = {{QStringLiteral("ok"), 0, 1, {}}, {QStringLiteral("Überhitzt"), 12.5, 4, {}}};
    c.LoadCorrection = true;
    // 1.6 differs from the default exponent of 2, so it is written; the first test shows that 2
    // writes nothing.
    c.LoadExponent = 1.6;
    p.Extras.Instrument = {QStringLiteral("Make"), QStringLiteral("M 7"), QStringLiteral("SN-1"), QStringLiteral("2026-03-01"), {}};
    p.Extras.Thermographer = {QStringLiteral("Level II"), QStringLiteral("C-77"), {}};
    p.Extras.Conditions.Ambient = 21.5;
    p.Extras.Conditions.Wind = QStringLiteral("calm");
    p.Extras.NotInspected = {{QStringLiteral("MCC 4"), QStringLiteral("Hall B"), QStringLiteral("locked"), {}}};
    InspectionExtras& e = p.Records[1].Extras;
    e.Voltage = QStringLiteral("400 V");
    e.Asset = QStringLiteral("F-12");
    e.Distance = QStringLiteral("2 m");
    e.Status = InspectionStatus::RepairedOnSite;
    // A negative value, so the expected JSON checks that the sign and the ".0" survive writing.
    e.Ambient = -4.0;
    return p;
}

// Returns what follows the twelve bytes that start at the marker: its eight characters and four
// more, as the frame puts them before the JSON.
QByteArray BlockJson(const QByteArray& file) { return file.mid(file.indexOf("OrvX0001") + 12); }

// Appends a hand-written JSON block to an otherwise plain file, so the reader can be fed members
// and faults the writer would never produce.
QByteArray WithBlock(const ReportProject& p, const std::string& json)
{
    return WriteKrpProject(p) + test::FramedBlock(json);
}

} // namespace

TEST(SurveyExtras, EachSurveyValueAloneBringsTheBlockAndNothingElse)
{
    const ReportProject plain = TwoInspections();
    const QByteArray plainBytes = WriteKrpProject(plain);
    // Seven copies of the baseline, each changed in exactly one place, so each survey value is
    // tested on its own.
    std::vector<ReportProject> variants(7, plain);
    variants[0].Extras.Criteria.Use = SeverityCriteria::Table::Similar;
    variants[1].Extras.Instrument.Serial = QStringLiteral("1");
    variants[2].Extras.Thermographer.Level = QStringLiteral("I");
    // Zero still counts as given: a set ambient of 0.0 must write the block, so "given" is not
    // judged by being nonzero.
    variants[3].Extras.Conditions.Ambient = 0.0;
    variants[4].Extras.NotInspected.resize(1);
    variants[5].Records[0].Extras.Status = InspectionStatus::NoFault;
    variants[6].Records[1].Extras.Voltage = QStringLiteral("230 V");
    for (std::size_t i = 0; i < variants.size(); ++i) {
        const QByteArray bytes = WriteKrpProject(variants[i]);
        // Extras only ever add bytes after the plain file, so the part an older reader sees is
        // byte-for-byte the same.
        ASSERT_TRUE(bytes.startsWith(plainBytes)) << i;
        EXPECT_GT(bytes.size(), plainBytes.size()) << i;
        EXPECT_EQ(ReadKrpProject(bytes).Project, variants[i]) << i;
    }
    // Values at their defaults (the exponent 2 included) write nothing.
    ReportProject defaults = plain;
    // The exponent is set to its default explicitly, so the check is that writing leaves it out,
    // not that it was simply never set.
    defaults.Extras.Criteria.LoadExponent = 2.0;
    EXPECT_EQ(WriteKrpProject(defaults), plainBytes);
}

TEST(SurveyExtras, TheBlockNamesEveryValueAndRoundTripsThroughFileDumpAndPack)
{
    const ReportProject project = WithSurvey();
    const QByteArray bytes = WriteKrpProject(project);
    // The exact text fixes member names and their order. The class bound given as 0 is written as
    // 0.0, and the first inspection, which has no extras, is written as {}.
    EXPECT_EQ(BlockJson(bytes).toStdString(),
              R"({"project":{"criteria":{"table":"custom","reference":"ambient","classes":[{"name":"ok","from":0.0,"priority":1},)"
              R"({"name":"Überhitzt","from":12.5,"priority":4}],"load_correction":true,"load_exponent":1.6},)"
              R"("instrument":{"make":"Make","model":"M 7","serial":"SN-1","calibrated":"2026-03-01"},)"
              R"("qualification":{"level":"Level II","number":"C-77"},"conditions":{"ambient":21.5,"wind":"calm"},)"
              R"("not_inspected":[{"name":"MCC 4","location":"Hall B","reason":"locked"}]},)"
              R"("inspections":[{},{"voltage":"400 V","asset":"F-12","distance":"2 m","status":"repaired_on_site","ambient":-4.0}]})");
    const KrpReadResult read = ReadKrpProject(bytes);
    ASSERT_TRUE(read.Ok());
    ASSERT_FALSE(read.ExtrasDamaged()) << read.ExtrasProblem;
    EXPECT_EQ(read.Project, project);
    // The project read back must also pack to the file's exact bytes, so the file, its JSON form
    // and the packing agree.
    EXPECT_TRUE(test::PacksToTheSameBytes(read.Project, bytes));
}

TEST(SurveyExtras, MembersOfANewerProgramInsideTheSurveyObjectsAreKept)
{
    // "basis", "lens", "photo" and "phase" are unknown members placed inside known objects; the
    // known members beside them must still be read.
    const std::string json =
        R"({"project":{"criteria":{"table":"similar","basis":"NETA 2023"},"instrument":{"make":"M","lens":"25"},)"
        R"("not_inspected":[{"name":"A","photo":"a.jpg"}]},"inspections":[{"status":"finding","phase":"L2"},{}]})";
    const QByteArray bytes = WithBlock(TwoInspections(), json);
    const KrpReadResult read = ReadKrpProject(bytes);
    ASSERT_FALSE(read.ExtrasDamaged()) << read.ExtrasProblem;
    EXPECT_EQ(read.Project.Extras.Criteria.Use, SeverityCriteria::Table::Similar);
    EXPECT_EQ(read.Project.Records[0].Extras.Status, InspectionStatus::Finding);
    // Writing the read project reproduces the input byte for byte, so the unknown members are
    // kept, and kept where they stood.
    EXPECT_EQ(WriteKrpProject(read.Project), bytes);
}

TEST(SurveyExtras, AFaultyValueIsNamedAndLeavesTheRecords)
{
    // Each case pairs a block that has exactly one bad value with the start of the message that
    // must name its path.
    const struct {
        const char* Json;
        const char* Problem;
    } cases[] = {
        {R"({"project":{"criteria":{"table":"neta"}},"inspections":[{},{}]})", "project.criteria.table: expected one of"},
        {R"({"project":{"criteria":{"classes":[{"name":"a","from":1,"priority":9}]}},"inspections":[{},{}]})",
         "project.criteria.classes[0].priority: expected a priority from 1 to 5"},
        {R"({"project":{"criteria":{"load_exponent":0}},"inspections":[{},{}]})", "project.criteria.load_exponent"},
        {R"({"project":{"conditions":{"ambient":"warm"}},"inspections":[{},{}]})", "project.conditions.ambient: expected a finite number"},
        {R"({"project":{"not_inspected":{}},"inspections":[{},{}]})", "project.not_inspected: expected an array"},
        {R"({"project":{"instrument":{"serial":7}},"inspections":[{},{}]})", "project.instrument.serial: expected a string"},
        {R"({"inspections":[{},{"status":"fixed"}]})", "inspections[1].status: expected one of"},
    };
    // The file itself still reads (Ok). Only the block is refused, and it is refused whole: the
    // valid members around the fault are not applied either.
    for (const auto& c : cases) {
        const KrpReadResult read = ReadKrpProject(WithBlock(TwoInspections(), c.Json));
        EXPECT_TRUE(read.Ok());
        EXPECT_EQ(read.Project, TwoInspections()) << c.Json;
        // Checked with find, so only the path and the start of the message are fixed; the rest of
        // the wording may differ.
        EXPECT_NE(read.ExtrasProblem.find(c.Problem), std::string::npos) << c.Json << ": " << read.ExtrasProblem;
    }
}
