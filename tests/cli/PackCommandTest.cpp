// krptool pack: writes exactly what the program saves, so pack(dump(f)) == f; faults name the field.
#include "cli/Commands.h"

#include "document/KrpCodec.h"

#include "../document/RandomProject.h"
#include "TempDirTest.h"

#include <QFile>

#include <sstream>

using namespace orvalen;

namespace {

// Each test gets a fresh fixture, so the captured streams and the temporary folder start empty;
// Out and Err are shared by every command the test runs.
class PackCommandTest : public TempDirTest {
protected:
    // Both streams are cleared before the command runs, so after a call Out and Err hold only that
    // call's output, and the command's exit code is returned unchanged.
    int Run(int (*command)(const cli::Args&, std::ostream&, std::ostream&), const cli::Args& args)
    {
        Out.str({});
        Err.str({});
        return command(args, Out, Err);
    }

    // Always passes --force, so tests that reuse an output name are not stopped by the
    // existing-file check; the path without --force is called through Run directly in
    // AnExistingProjectIsReplacedOnlyWithForce.
    int Pack(const QString& json, const QString& out)
    {
        return Run(cli::RunPack, {"--force", json.toStdString(), out.toStdString()});
    }

    // An unopenable file reads as "<missing>" rather than as empty bytes, so a file that was never
    // written cannot compare equal to an expected empty result.
    QByteArray Read(const QString& path) const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    // The JSON krptool dump prints for a project file.
    std::string DumpOf(const QByteArray& krp)
    {
        // Every call writes to the same "dumped.krp". EXPECT is used rather than ASSERT because
        // gtest's ASSERT macros only work in functions returning void.
        const QString file = WriteFile("dumped.krp", krp);
        EXPECT_EQ(Run(cli::RunDump, {file.toStdString()}), cli::ExitOk) << Err.str();
        return Out.str();
    }

    std::ostringstream Out;
    std::ostringstream Err;
};

// Only the first occurrence is replaced. A pattern that is not found fails the test but returns
// the text unchanged, so the case still runs and its own expectations report too.
std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

} // namespace

TEST_F(PackCommandTest, PackOfDumpGivesTheSameBytes)
{
    std::vector<QByteArray> files;
    files.push_back(WriteKrpProject(ReportProject{}));
    // The default project plus seeds 1 to 12 give thirteen files; seed % 4 passes 0, 1, 2 or 3 to
    // Project, so each of those values is used by three seeds.
    for (std::uint32_t seed = 1; seed <= 12; ++seed)
        files.push_back(WriteKrpProject(orvalen::testing::RandomProjectMaker(seed).Project(int(seed % 4))));
    // The JSON and output names are reused on every pass; the --force that Pack adds lets the
    // previous pass's packed.krp be replaced.
    for (std::size_t i = 0; i < files.size(); ++i) {
        const QString json = WriteFile("project.json", QByteArray::fromStdString(DumpOf(files[i])));
        const QString out = PathOf("packed.krp");
        ASSERT_EQ(Pack(json, out), cli::ExitOk) << i << ": " << Err.str();
        // A successful pack prints nothing on standard output.
        EXPECT_EQ(Out.str(), "");
        ASSERT_EQ(Read(out), files[i]) << i;
    }
}

TEST_F(PackCommandTest, AlwaysWritesTheWideFormAndFormatMarkOne)
{
    // A file in the narrow string form with another format mark, as another tool might write it.
    const QByteArray narrow = QByteArray::fromHex("00002040" "00" "0141" "00" "00" "00000000" "0000000000000000"
                                                  "00" "00000000" "00000000");
    // The dump must report the file's mark as 2.5, which shows the narrow input was read with its
    // own mark before pack rewrites it.
    const std::string json = DumpOf(narrow);
    ASSERT_NE(json.find("\"format_mark\": 2.5"), std::string::npos) << json;
    ASSERT_EQ(Pack(WriteFile("n.json", QByteArray::fromStdString(json)), PathOf("n.krp")), cli::ExitOk) << Err.str();

    // Expected is the default project with only the company set and no date; its program-written
    // bytes are what pack must produce from the narrow input.
    ReportProject expected;
    expected.Title.Company = QStringLiteral("A");
    expected.Title.HasDate = false;
    // Comparing space-separated hex makes a failure message point at the differing byte.
    EXPECT_EQ(Read(PathOf("n.krp")).toHex(' '), WriteKrpProject(expected).toHex(' '));

    // A null mark in the JSON packs to the same bytes as 2.5, so the written mark never depends on
    // the input's.
    const std::string nullMark = Replace(json, "\"format_mark\": 2.5", "\"format_mark\": null");
    ASSERT_EQ(Pack(WriteFile("m.json", QByteArray::fromStdString(nullMark)), PathOf("m.krp")), cli::ExitOk);
    EXPECT_EQ(Read(PathOf("m.krp")), WriteKrpProject(expected));
}

TEST_F(PackCommandTest, BadInputExitsOneNamingTheFaultAndWritesNothing)
{
    // One selection and one record give the dump a selections[0] and a records[0] for the error
    // messages to name.
    ReportProject one;
    one.Selections.resize(1);
    one.Records.resize(1);
    const std::string good = DumpOf(WriteKrpProject(one));
    struct Case {
        std::string Json;
        const char* Message;
    } cases[] = {
        {Replace(good, "\"priority\": 0", "\"priority\": 4294967296"), "records[0].priority: number outside int32"},
        {Replace(good, "      \"photo_path\": \"\",\n", ""), "selections[0].photo_path: missing field"},
        {Replace(good, "\"reinspected_has_date\": false", "\"reinspected_has_date\": \"no\""),
         "records[0].reinspected_has_date: expected true or false"},
        {good.substr(0, good.size() / 2), "invalid JSON"},
        {Replace(good, "\"records\": [", "\"records\": [], \"old\": ["),
         "Internal Error\nNumber of selections is not equal to number of reports\n"},
    };
    // The output starts as "previous", so each failing case, even with --force, can be shown to
    // leave an existing file untouched.
    const QString out = WriteFile("keep.krp", "previous");
    for (const Case& c : cases) {
        EXPECT_EQ(Pack(WriteFile("bad.json", QByteArray::fromStdString(c.Json)), out), cli::ExitBadInput) << c.Message;
        EXPECT_NE(Err.str().find(c.Message), std::string::npos) << "wanted: " << c.Message << "\ngot: " << Err.str();
        EXPECT_EQ(Read(out), QByteArray("previous")) << c.Message;
    }

    // A missing input file says "cannot read" and creates no output file.
    EXPECT_EQ(Pack(PathOf("missing.json"), PathOf("x.krp")), cli::ExitBadInput);
    EXPECT_NE(Err.str().find("cannot read"), std::string::npos) << Err.str();
    EXPECT_FALSE(QFile::exists(PathOf("x.krp")));
}

TEST_F(PackCommandTest, AnExistingProjectIsReplacedOnlyWithForce)
{
    // Twelve selections and records make the kept file differ from the empty project packed later,
    // so the check after the refused run shows the original survived.
    ReportProject full;
    full.Selections.resize(12);
    full.Records.resize(12);
    const QByteArray kept = WriteKrpProject(full);
    const QString out = WriteFile("plant.krp", kept);
    const QString json = WriteFile("empty.json", QByteArray::fromStdString(DumpOf(WriteKrpProject(ReportProject{}))));
    // Run is called directly because Pack would add --force.
    EXPECT_EQ(Run(cli::RunPack, {json.toStdString(), out.toStdString()}), cli::ExitBadInput);
    EXPECT_NE(Err.str().find(out.toStdString() + " exists; give --force to replace it"), std::string::npos)
        << Err.str();
    EXPECT_EQ(Read(out), kept);
    EXPECT_EQ(Pack(json, out), cli::ExitOk) << Err.str();
    EXPECT_EQ(Read(out), WriteKrpProject(ReportProject{}));
}

TEST_F(PackCommandTest, UnwritableOutputExitsOne)
{
    const QString json = WriteFile("p.json", QByteArray::fromStdString(DumpOf(WriteKrpProject(ReportProject{}))));
    // A regular file stands where a folder is needed, so the output path beneath it cannot be
    // created.
    const QString blocker = WriteFile("not-a-folder", "x");
    EXPECT_EQ(Pack(json, blocker + "/out.krp"), cli::ExitBadInput);
    EXPECT_NE(Err.str().find("cannot write"), std::string::npos) << Err.str();
}

TEST_F(PackCommandTest, WrongUsageExitsTwo)
{
    // The cases are: no arguments, one positional, three positionals, and --force with only one
    // positional.
    for (const cli::Args& args : {cli::Args{}, cli::Args{"a.json"}, cli::Args{"a.json", "b.krp", "c"},
                                  cli::Args{"--force", "b.krp"}}) {
        EXPECT_EQ(Run(cli::RunPack, args), cli::ExitUsage);
        EXPECT_NE(Err.str().find("usage: krptool pack [--force] FILE.json OUT.krp"), std::string::npos);
    }
}
