// The extension block through krptool: dump shows it as "extras" and pack writes it back byte for
// byte; a file whose block cannot be read is refused by every command that reads projects, so
// nothing is listed, reported or packed without it unnoticed.
#include "CliTestSupport.h"
#include "TempDirTest.h"

#include "document/KrpCodec.h"

#include <gtest/gtest.h>

using namespace orvalen;
using orvalen::test::RunTool;
using orvalen::test::Std;

namespace {

// Covers several parts of the extension block: a project flag, one tool, a measurement reference,
// and an unknown key "later" with a null value that must come through dump and pack unchanged.
ReportProject WithExtras()
{
    ReportProject p;
    p.Title.Company = QStringLiteral("Plant");
    p.Selections.resize(1);
    p.Records.resize(1);
    p.Extras.ShowColourScale = true;
    p.Records[0].Extras.Tools = {{ToolKind::Spot, QStringLiteral("Sp1"), 3, 4, 0, 0, {}}};
    p.Records[0].Extras.Reference = {MeasurementReference::Source::Cursor, 1};
    p.Records[0].Extras.Unknown.push_back({u"later", JsonValue{}});
    return p;
}

} // namespace

class ExtrasCommandsTest : public TempDirTest {};

TEST_F(ExtrasCommandsTest, DumpShowsTheExtrasAndPackWritesTheSameFile)
{
    const QByteArray bytes = WriteKrpProject(WithExtras());
    const QString krp = WriteFile("in.krp", bytes);
    // The dump output is fed to pack as is, and the packed file must match the original bytes
    // exactly.
    const auto dump = RunTool({"dump", Std(krp)});
    ASSERT_EQ(dump.Code, 0) << dump.Err;
    EXPECT_NE(dump.Out.find("\"extras\": {\n    \"project\": {\n      \"colour_scale\": true"), std::string::npos) << dump.Out;
    EXPECT_NE(dump.Out.find("\"later\": null"), std::string::npos);

    const QString json = WriteFile("in.json", QByteArray::fromStdString(dump.Out));
    const auto pack = RunTool({"pack", Std(json), Std(PathOf("out.krp"))});
    ASSERT_EQ(pack.Code, 0) << pack.Err;
    QFile out(PathOf("out.krp"));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_EQ(out.readAll(), bytes);

    // A project without extension data prints no "extras" key at all.
    const auto plain = RunTool({"dump", Std(WriteFile("plain.krp", WriteKrpProject(ReportProject{})))});
    EXPECT_EQ(plain.Out.find("extras"), std::string::npos);
}

TEST_F(ExtrasCommandsTest, AFileWithADamagedBlockIsRefusedWithWhatIsWrong)
{
    QByteArray bytes = WriteKrpProject(WithExtras());
    // The replacement keeps the byte length, so only the value's type is wrong and the rest of the
    // file stays as written.
    bytes.replace("\"colour_scale\":true", "\"colour_scale\":\"1\" "); // same length
    const std::string krp = Std(WriteFile("damaged.krp", bytes));
    // Each of these commands reads a project; the report and grid runs give paths and arguments
    // that would otherwise succeed.
    const std::vector<std::vector<std::string>> commands = {
        {"dump", krp},
        {"findings", "--language", "English", krp},
        {"report", "--language", "English", krp, Std(PathOf("out.pdf"))},
        {"grid", "--corrected", krp, "1"},
    };
    for (const auto& args : commands) {
        const auto r = RunTool(args);
        // Each command exits with 1 and names the key path and what it expected there.
        EXPECT_EQ(r.Code, 1) << args[0];
        EXPECT_NE(r.Err.find("extension block cannot be read: project.colour_scale: expected true or false"),
                  std::string::npos)
            << args[0] << ": " << r.Err;
        EXPECT_TRUE(r.Out.empty()) << args[0];
    }
    // The refused report leaves no PDF behind.
    EXPECT_FALSE(QFile::exists(PathOf("out.pdf")));
}

TEST_F(ExtrasCommandsTest, DumpAndPackCarryTheSurveyData)
{
    // Survey-level data (criteria, conditions, thermographer, a not-inspected item) must also
    // survive dump and pack byte for byte.
    ReportProject p;
    p.Selections.resize(1);
    p.Records.resize(1);
    p.Extras.Criteria.Use = SeverityCriteria::Table::Ambient;
    p.Extras.Conditions.Ambient = 12.5;
    p.Extras.Thermographer.Level = QStringLiteral("Level III");
    p.Extras.NotInspected = {{QStringLiteral("UPS"), QStringLiteral("Room 2"), QStringLiteral("no access"), {}}};
    p.Records[0].Extras.Status = InspectionStatus::Finding;
    const QByteArray bytes = WriteKrpProject(p);
    const auto dump = RunTool({"dump", Std(WriteFile("in.krp", bytes))});
    ASSERT_EQ(dump.Code, 0) << dump.Err;
    EXPECT_NE(dump.Out.find("\"not_inspected\""), std::string::npos) << dump.Out;
    const auto pack = RunTool({"pack", Std(WriteFile("in.json", QByteArray::fromStdString(dump.Out))), Std(PathOf("out.krp"))});
    ASSERT_EQ(pack.Code, 0) << pack.Err;
    QFile out(PathOf("out.krp"));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_EQ(out.readAll(), bytes);
}
