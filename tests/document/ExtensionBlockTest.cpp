// The project file's extension block: written only for a project that uses it, read back and
// through krptool's JSON form unchanged, members of a newer program kept, and a damaged block
// leaving the records readable and saying what is wrong.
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

// The baseline project has a company, two selections and two records with no extras, so only the
// records are written. Every block below must carry exactly two inspection objects to match those
// two records.
ReportProject TwoInspections()
{
    ReportProject p;
    p.Title.Company = QStringLiteral("Plant");
    p.Selections.resize(2);
    p.Selections[0].SnapshotPath = QStringLiteral("/s/IR_1.ksn");
    p.Selections[1].SnapshotPath = QStringLiteral("/s/IR_2.ksn");
    p.Records.resize(2);
    p.Records[0].Name = QStringLiteral("Panel");
    return p;
}

// Sets both project extras and every inspection extra on record 1 only. Record 0 stays at its
// defaults and so appears as the empty object {} in the block's JSON.
ReportProject WithEveryExtra()
{
    ReportProject p = TwoInspections();
    p.Extras.Scale = {SharedScale::Mode::Fixed, 20.0, 80.5};
    p.Extras.ShowColourScale = true;
    InspectionExtras& e = p.Records[1].Extras;
    // The expected JSON writes x, y, width and height for the box, only x and y for the spot (its
    // y of 0 included) and no position at all for the hot tool, so these values check which
    // members each kind carries.
    e.Tools = {{ToolKind::Box, QStringLiteral("Bx1"), 10, 20, 30, 15, {}},
               {ToolKind::Hot, QStringLiteral("Hs1"), 0, 0, 0, 0, {}},
               {ToolKind::Spot, QStringLiteral("Sp1"), 159, 0, 0, 0, {}}};
    // This is written as "reference":{"tool":2}. A reference with tool 0 is refused further down
    // as damage.
    e.Reference = {MeasurementReference::Source::Tool, 2};
    e.Emissivity = 0.8;
    e.ReflectedTemperature = -3.25;
    e.Palette = PaletteKind::HighContrast;
    return p;
}

// Frames hand-written JSON as a block, for contents the writer itself would not produce.
QByteArray Block(const std::string& json) { return test::FramedBlock(json); }

} // namespace

TEST(ExtensionBlock, OnlyAProjectThatUsesItGetsTheBlockAfterUnchangedRecords)
{
    const ReportProject plain = TwoInspections();
    const QByteArray plainBytes = WriteKrpProject(plain);
    // HasExtras is false and the magic is absent: a project without extras is written as records
    // only.
    EXPECT_FALSE(HasExtras(plain));
    EXPECT_FALSE(plainBytes.contains("OrvX"));

    // Any one extra, in the project or in any record, brings the block; the records' bytes stay.
    std::vector<ReportProject> variants(4, plain);
    variants[0].Extras.ShowColourScale = true;
    variants[1].Records[1].Extras.Emissivity = 1.0;
    variants[2].Records[0].Extras.Reference = {MeasurementReference::Source::Cursor, 1};
    // An unknown member alone, even one holding a default JSON value, counts as an extra and
    // brings the block.
    variants[3].Records[1].Extras.Unknown.push_back({u"later", JsonValue{}});
    for (std::size_t i = 0; i < variants.size(); ++i) {
        const QByteArray bytes = WriteKrpProject(variants[i]);
        // The block is only appended, so the bytes before it equal the plain project's bytes
        // exactly.
        ASSERT_TRUE(bytes.startsWith(plainBytes)) << i;
        const QByteArray tail = bytes.mid(plainBytes.size());
        // The frame is 12 bytes: 8 of magic and version, then a 4-byte little-endian length that
        // must equal the number of JSON bytes that follow.
        ASSERT_GE(tail.size(), 12) << i;
        EXPECT_EQ(tail.left(8), QByteArray("OrvX0001")) << i;
        EXPECT_EQ(qFromLittleEndian<quint32>(tail.constData() + 8), quint32(tail.size() - 12)) << i;
        EXPECT_EQ(ReadKrpProject(bytes).Project, variants[i]) << i;
    }
}

TEST(ExtensionBlock, BlockJsonHasOneObjectPerInspectionAndOnlyMembersThatDifferFromDefaults)
{
    const QByteArray bytes = WriteKrpProject(WithEveryExtra());
    // Skips the 8-byte magic and the 4-byte length, leaving only the JSON text.
    const QByteArray json = bytes.mid(bytes.indexOf("OrvX0001") + 12);
    // Members at their defaults are left out, which is why inspection 0 is {} and the hot tool has
    // no position.
    EXPECT_EQ(json.toStdString(),
              R"({"project":{"scale":{"mode":"fixed","low":20.0,"high":80.5},"colour_scale":true},)"
              R"("inspections":[{},{"tools":[{"kind":"box","name":"Bx1","x":10,"y":20,"width":30,"height":15},)"
              R"({"kind":"hot","name":"Hs1"},{"kind":"spot","name":"Sp1","x":159,"y":0}],"reference":{"tool":2},)"
              R"("emissivity":0.8,"reflected_temperature":-3.25,"palette":"high_contrast"}]})");
}

TEST(ExtensionBlock, EveryExtraRoundTripsThroughTheFileAndThroughDumpAndPack)
{
    const ReportProject project = WithEveryExtra();
    const QByteArray bytes = WriteKrpProject(project);
    const KrpReadResult read = ReadKrpProject(bytes);
    ASSERT_TRUE(read.Ok());
    EXPECT_FALSE(read.ExtrasDamaged());
    EXPECT_EQ(read.Project, project);

    const std::string dumped = ProjectToJson(read.Project);
    // krptool's dump carries the block under an "extras" member, and packing that dump again must
    // give the very same file bytes.
    EXPECT_NE(dumped.find("\"extras\": {"), std::string::npos);
    ReportProject packed;
    std::string error;
    ASSERT_TRUE(ProjectFromJson(dumped, packed, error)) << error;
    EXPECT_EQ(WriteKrpProject(packed), bytes);

    // A dump of a project without extras has no such member.
    EXPECT_EQ(ProjectToJson(TwoInspections()).find("extras"), std::string::npos);
}

// Unknown members sit at the top, project, inspection and tool levels. Spellings such as 3.50,
// -0.0 and the escaped string must come back as written, as the equal-bytes check at the end
// demands.
TEST(ExtensionBlock, MembersOfANewerProgramAreKeptAtEveryLevelAndWrittenBack)
{
    // Unknown members after the known ones, so the text written back is the text read.
    const std::string json =
        R"({"project":{"colour_scale":true,"severity":{"steps":[1,3.50,10],"rule":null}},)"
        R"("inspections":[{"humidity":-0.0},{"tools":[{"kind":"cold","name":"Cs1","colour":"#f00"}],"instrument":"\ud800x"}],)"
        R"("previous":"/old/survey.krp"})";
    QByteArray bytes = WriteKrpProject(TwoInspections());
    bytes += Block(json);
    const KrpReadResult read = ReadKrpProject(bytes);
    ASSERT_TRUE(read.Ok());
    ASSERT_FALSE(read.ExtrasDamaged()) << read.ExtrasProblem;
    EXPECT_TRUE(read.Project.Extras.ShowColourScale);
    ASSERT_EQ(read.Project.Records[1].Extras.Tools.size(), 1u);
    EXPECT_EQ(read.Project.Records[1].Extras.Tools[0].Kind, ToolKind::Cold);

    // Writing the read project again must reproduce the exact input bytes, unknown members
    // included.
    EXPECT_EQ(WriteKrpProject(read.Project), bytes);
    EXPECT_TRUE(test::PacksToTheSameBytes(read.Project, bytes));
}

TEST(ExtensionBlock, OtherTrailingBytesAreIgnoredAsBefore)
{
    const ReportProject plain = TwoInspections();
    // None of these three tails is a version-1 block: plain text, a magic with no version, and a
    // version "0002" magic with length 2 and "{}" (8 + 4 + 2 = 14 bytes). Each is ignored rather
    // than reported as damage.
    for (const QByteArray& tail : {QByteArray("garbage"), QByteArray("OrvX"), QByteArray("OrvX0002\x02\0\0\0{}", 14)}) {
        const KrpReadResult read = ReadKrpProject(WriteKrpProject(plain) + tail);
        EXPECT_TRUE(read.Ok());
        EXPECT_FALSE(read.ExtrasDamaged()) << tail.toStdString();
        EXPECT_EQ(read.Project, plain);
    }
}

TEST(ExtensionBlock, ADamagedBlockLeavesTheRecordsReadAndNamesTheFault)
{
    const QByteArray records = WriteKrpProject(TwoInspections());
    const QByteArray good = WriteKrpProject(WithEveryExtra());
    // The real block, from its magic to the end of the file, is cut below so that its length
    // overruns.
    const QByteArray goodBlock = good.mid(good.indexOf("OrvX0001"));
    struct Case {
        const char* Name;
        QByteArray Tail;
        const char* Problem; // part of what the reader reports
    };
    // The first case stops after two of the four length bytes, and the second drops the last JSON
    // byte so the stated length reaches one past the end. The rest are framed correctly but break
    // one rule each, and Problem is the fragment the report must contain, naming the path to the
    // bad member.
    const Case cases[] = {
        {"length cut short", QByteArray("OrvX0001\x05\0", 10), "cut short"},
        {"length past the end", goodBlock.left(goodBlock.size() - 1), "runs past the end"},
        {"not JSON", Block("{\"project\": {"), "invalid JSON"},
        {"not an object", Block("[]"), "top level: expected an object"},
        {"inspections missing", Block(R"({"project":{}})"), "inspections: expected one object per inspection record (2)"},
        {"one inspection too few", Block(R"({"inspections":[{}]})"), "inspections: expected one object"},
        {"wrong type", Block(R"({"inspections":[{},{"tools":[{"kind":"spot","name":"S","x":"3","y":1}]}]})"),
         "inspections[1].tools[0].x: expected an integer"},
        {"unknown kind", Block(R"({"inspections":[{},{"tools":[{"kind":"line","name":"L"}]}]})"),
         "inspections[1].tools[0].kind: expected one of"},
        {"kind missing", Block(R"({"inspections":[{"tools":[{"name":"S"}]},{}]})"), "inspections[0].tools[0].kind: missing"},
        {"emissivity out of range", Block(R"({"inspections":[{"emissivity":0.0},{}]})"), "inspections[0].emissivity: emissivity outside"},
        {"reference to no number", Block(R"({"inspections":[{"reference":{"tool":0}},{}]})"), "inspections[0].reference"},
        {"fixed scale without ends", Block(R"({"project":{"scale":{"mode":"fixed","low":1}},"inspections":[{},{}]})"),
         "project.scale"},
        {"member twice", Block(R"({"project":{"colour_scale":true,"colour_scale":false},"inspections":[{},{}]})"),
         "project.colour_scale: member given more than once"},
    };
    for (const Case& c : cases) {
        const KrpReadResult read = ReadKrpProject(records + c.Tail);
        // A damaged block never fails the read: Ok stays true, and the project is the plain
        // records with every extra dropped, not a partly filled set.
        EXPECT_TRUE(read.Ok()) << c.Name;
        EXPECT_EQ(read.Project, TwoInspections()) << c.Name; // the records, without any extra
        EXPECT_NE(read.ExtrasProblem.find(c.Problem), std::string::npos) << c.Name << ": " << read.ExtrasProblem;
    }
}

TEST(ExtensionBlock, PackRefusesBadExtrasNamingTheMember)
{
    std::string json = ProjectToJson(WithEveryExtra());
    // 26 is the length of "\"palette\": \"high_contrast\"", so exactly that member is replaced by
    // a palette name the reader does not know.
    json.replace(json.find("\"palette\": \"high_contrast\""), 26, "\"palette\": \"sepia\"");
    ReportProject packed;
    std::string error;
    EXPECT_FALSE(ProjectFromJson(json, packed, error));
    // The error path begins with "extras." because in krptool's JSON the block sits under that
    // member.
    EXPECT_NE(error.find("extras.inspections[1].palette: expected one of"), std::string::npos) << error;
}
