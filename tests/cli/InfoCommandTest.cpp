// krptool info on generated snapshots: the JSON fields, units, invalid files and usage errors.
#include "TempDirTest.h"
#include "cli/Commands.h"
#include "core/KsnWriter.h"
#include "snapshot/Ksn.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <cstdio>
#include <sstream>

using namespace orvalen;
using namespace orvalen::cli;
using orvalen::test::KsnWriter;

namespace {

// One in-process run of the info command: its exit code, both streams, and stdout parsed as a JSON
// object, which is empty when stdout is empty or not an object.
struct Result {
    int Code;
    std::string Out;
    std::string Err;
    QJsonObject Json;
};

class InfoCommand : public TempDirTest {
protected:
    // The file goes into the test's temporary directory, and the path comes back as a std::string
    // ready to pass as an argument.
    std::string Write(const KsnWriter& w, const char* name = "snap.ksn")
    {
        const std::string path = PathOf(name).toStdString();
        EXPECT_TRUE(w.WriteFile(path));
        return path;
    }

    // RunInfo runs in-process with string streams, so no binary is started. The parse is checked
    // only when stdout has text, because usage errors print nothing there.
    Result Info(const Args& args)
    {
        std::ostringstream out, err;
        Result r;
        r.Code = RunInfo(args, out, err);
        r.Out = out.str();
        r.Err = err.str();
        QJsonParseError parseError;
        const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(r.Out), &parseError);
        if (!r.Out.empty()) {
            EXPECT_EQ(parseError.error, QJsonParseError::NoError) << r.Out;
        }
        r.Json = doc.object();
        return r;
    }
};

// Nine significant digits are enough to tell any two floats apart, so this text is the exact value
// the command should print.
std::string Nine(float v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    return buf;
}

TEST_F(InfoCommand, DescribesAValidSnapshot)
{
    KsnWriter w;
    w.VersionMajor = 1;
    w.VersionMinor = 0;
    w.Kind = 2;
    w.Day = 31;
    w.Month = 4;
    w.Year = 1999; // read as 2000
    w.Hour = 15;
    w.Minute = 5;
    w.Second = 9;
    w.Emissivity = 95;
    w.ReflectedTemperature = 2000;
    w.PaletteCode = 3;
    w.DisplayLow = 1000;
    w.DisplayHigh = 4000;
    w.UnitCode = 0;
    w.SetDisplaySamples([](int x, int y) { return static_cast<std::int16_t>(2000 + 10 * x + y); });
    w.AddCursorAtDisplay(10, 20);
    w.AddCursorAtDisplay(150, 100);
    const std::string path = Write(w);

    const Result r = Info({path});
    ASSERT_EQ(r.Code, ExitOk) << r.Err;
    const QJsonObject& j = r.Json;
    EXPECT_TRUE(j["opened"].toBool());
    EXPECT_TRUE(j["valid"].toBool());
    EXPECT_EQ(j["version"].toArray(), QJsonArray({1, 0}));
    EXPECT_EQ(j["layout"].toString(), "new");
    EXPECT_EQ(j["kind"].toInt(), 2);
    const QJsonObject capture = j["capture"].toObject();
    EXPECT_EQ(capture["year"].toInt(), 2000);
    EXPECT_EQ(capture["month"].toInt(), 4);
    EXPECT_EQ(capture["day"].toInt(), 31);
    EXPECT_EQ(capture["hour"].toInt(), 15);
    EXPECT_EQ(capture["minute"].toInt(), 5);
    EXPECT_EQ(capture["second"].toInt(), 9);
    // The capture fields keep day 31 of month 4, but that date does not exist, so the text rolls
    // it over to 1 May.
    EXPECT_EQ(j["date_text"].toString(), "1st May 2000");
    // 15:05 is written in twelve-hour form with a dot: "3.05 PM".
    EXPECT_EQ(j["time_text"].toString(), "3.05 PM");
    EXPECT_EQ(j["emissivity"].toInt(), 95);
    EXPECT_EQ(j["reflected_temperature"].toInt(), 2000);
    EXPECT_EQ(j["palette_code"].toInt(), 3);
    EXPECT_EQ(j["palette"].toString(), "high contrast");
    EXPECT_EQ(j["display_range"].toArray(), QJsonArray({1000, 4000}));
    EXPECT_EQ(j["range_used"].toArray(), QJsonArray({1000, 4000}));
    EXPECT_EQ(j["unit_code"].toInt(), 0);
    EXPECT_EQ(j["unit"].toString(), "C");
    EXPECT_TRUE(j["has_image"].toBool());
    const QJsonArray cursors = j["cursors"].toArray();
    ASSERT_EQ(cursors.size(), 2);
    // Display (10,20) is stored at x 149 and display (150,100) at x 9, which is 159 − x, while y
    // stays 20: the stored picture is mirrored left to right.
    EXPECT_EQ(cursors[0].toObject()["x"].toInt(), 149);
    EXPECT_EQ(cursors[0].toObject()["y"].toInt(), 20);
    EXPECT_EQ(cursors[1].toObject()["x"].toInt(), 9);

    // Temperatures and the reflected temperature are printed with 9 significant digits.
    cKSN ksn(path);
    ASSERT_TRUE(ksn.DecodeImage(160, 120));
    // The exact nine-digit text must be followed directly by "}", so the temperature is the last
    // key of each cursor object.
    EXPECT_NE(r.Out.find("\"temperature\": " + Nine(ksn.GetCursorTemperature(0)) + "}"), std::string::npos) << r.Out;
    EXPECT_NE(r.Out.find("\"temperature\": " + Nine(ksn.GetCursorTemperature(1)) + "}"), std::string::npos);
    // The expected value works out to (2000 + 105 + 20.5 − 1) / 100 = 21.245, and it must fall
    // within 0.1 of that.
    EXPECT_NEAR(cursors[0].toObject()["temperature"].toDouble(), (2000 + 10 * 10.5 + 20.5 - 1) / 100.0, 0.1);
    // The stored reflected temperature of 2000 reads as 20.0 in Celsius.
    EXPECT_EQ(j["reflected_in_unit"].toDouble(), 20.0);
}

TEST_F(InfoCommand, UnitOptionSetsTheUnitThroughTheSnapshotsOwnCodes)
{
    KsnWriter w;
    // The old layout is chosen here by the minor version alone.
    w.VersionMinor = 2; // old layout: Kelvin 0, Celsius 1, Fahrenheit 2
    w.UnitCode = 1;
    w.Emissivity = 100;
    w.ReflectedTemperature = 2000;
    w.Cursors = {{80, 60}};
    const std::string path = Write(w);

    struct Row {
        std::vector<std::string> Options;
        const char* Unit;
        double Temperature;
        const char* Reflected;
    };
    // From 25 °C, Fahrenheit gives 25 × 9/5 + 32 = 77, and the reflected 20 °C gives 68. In kelvin
    // the float sum prints as 293.149994, not 293.15.
    const Row rows[] = {
        {{}, "C", 25.0, "20"},
        {{"--unit", "c"}, "C", 25.0, "20"},
        {{"--unit", "f"}, "F", 77.0, "68"},
        // The kelvin offset is the float nearest 273.15, and the sum is rounded to a float.
        {{"--unit", "k"}, "K", 298.15, "293.149994"},
    };
    for (const Row& row : rows) {
        Args args = row.Options;
        args.push_back(path);
        const Result r = Info(args);
        ASSERT_EQ(r.Code, ExitOk);
        EXPECT_EQ(r.Json["layout"].toString(), "old");
        EXPECT_EQ(r.Json["unit"].toString(), row.Unit);
        // The reported code is always the stored 1, even when --unit changes the unit the values
        // are shown in.
        EXPECT_EQ(r.Json["unit_code"].toInt(), 1); // as stored, whatever --unit says
        EXPECT_NEAR(r.Json["cursors"].toArray()[0].toObject()["temperature"].toDouble(), row.Temperature, 1e-3);
        // The reflected value is matched as raw text up to the newline, so a form such as "20.0"
        // where "20" is expected fails.
        EXPECT_NE(r.Out.find(std::string("\"reflected_in_unit\": ") + row.Reflected + "\n"), std::string::npos) << r.Out;
    }
}

// With unknown code 9 the unit and the reflected value are JSON null, yet the cursor temperature
// is the number 0, not null.
TEST_F(InfoCommand, UnknownOwnUnitGivesNullsAndZeroTemperatures)
{
    KsnWriter w;
    w.UnitCode = 9;
    w.Cursors = {{80, 60}};
    const Result r = Info({Write(w)});
    ASSERT_EQ(r.Code, ExitOk);
    EXPECT_TRUE(r.Json["unit"].isNull());
    EXPECT_TRUE(r.Json["reflected_in_unit"].isNull());
    EXPECT_EQ(r.Json["cursors"].toArray()[0].toObject()["temperature"].toDouble(), 0.0);
    // Given a unit, the same file reads normally.
    const Result c = Info({"--unit", "c", PathOf("snap.ksn").toStdString()});
    EXPECT_EQ(c.Json["unit"].toString(), "C");
    EXPECT_GT(c.Json["cursors"].toArray()[0].toObject()["temperature"].toDouble(), 20.0);
}

// Hour 25 can form no time text, but the date text is still formed. Zero samples at 5 % emissivity
// against a 10000 reflected value leave the cursor temperature null.
TEST_F(InfoCommand, NullsForWhatCannotBeFormed)
{
    KsnWriter w;
    w.Hour = 25;           // no time text
    w.Emissivity = 5;      // with a hot surrounding the object signal falls off the curve
    w.ReflectedTemperature = 10000;
    w.SetStreamSamples([](int) { return std::int16_t{0}; });
    w.Cursors = {{80, 60}};
    const Result r = Info({Write(w)});
    ASSERT_EQ(r.Code, ExitOk);
    EXPECT_TRUE(r.Json["time_text"].isNull());
    EXPECT_FALSE(r.Json["date_text"].isNull());
    EXPECT_TRUE(r.Json["cursors"].toArray()[0].toObject()["temperature"].isNull());
}

// With no samples the cursor temperature is 0.0, not null as in the previous test, and range_used
// is null because there is no picture to take a range from.
TEST_F(InfoCommand, SnapshotWithoutSamples)
{
    KsnWriter w;
    w.SampleCount = 0;
    w.Cursors = {{1, 2}};
    const Result r = Info({Write(w)});
    ASSERT_EQ(r.Code, ExitOk);
    EXPECT_FALSE(r.Json["has_image"].toBool());
    EXPECT_TRUE(r.Json["range_used"].isNull());
    EXPECT_EQ(r.Json["cursors"].toArray()[0].toObject()["temperature"].toDouble(), 0.0);
}

TEST_F(InfoCommand, FilesThatAreNotSnapshots)
{
    // A missing file gives exactly two keys, both false, and nothing else.
    const Result missing = Info({PathOf("missing.ksn").toStdString()});
    EXPECT_EQ(missing.Code, ExitBadInput);
    EXPECT_EQ(missing.Json, QJsonObject({{"opened", false}, {"valid", false}}));

    KsnWriter w;
    // Bytes after the expected data still let the file open, but mark it invalid; both outcomes
    // exit with ExitBadInput.
    w.Trailing = {1, 2, 3};
    const Result invalid = Info({Write(w)});
    EXPECT_EQ(invalid.Code, ExitBadInput);
    EXPECT_TRUE(invalid.Json["opened"].toBool());
    EXPECT_FALSE(invalid.Json["valid"].toBool());
}

TEST_F(InfoCommand, WrongUsage)
{
    const std::string path = Write(KsnWriter());
    // The six lists are: no file, an unknown unit letter, --unit with no value, two files, an
    // unknown option, and --unit given twice.
    const std::vector<Args> wrong = {
        {}, {"--unit", "x", path}, {"--unit"}, {path, path}, {"--frobnicate", path}, {"--unit", "c", "--unit", "f", path},
    };
    for (const Args& args : wrong) {
        const Result r = Info(args);
        EXPECT_EQ(r.Code, ExitUsage) << ::testing::PrintToString(args);
        EXPECT_TRUE(r.Out.empty());
        EXPECT_FALSE(r.Err.empty());
    }
}

// The built krptool is started as a child process, given up to 30 seconds, and must print the same
// JSON as the in-process run with the same arguments.
TEST_F(InfoCommand, RealBinaryPrintsTheSameJson)
{
    KsnWriter w;
    w.Cursors = {{3, 4}};
    const std::string path = Write(w);
    QProcess tool;
    tool.start(QStringLiteral(ORVALEN_TEST_BIN_DIR) + "/krptool", {"info", "--unit", "f", QString::fromStdString(path)});
    ASSERT_TRUE(tool.waitForFinished(30000));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    EXPECT_EQ(tool.readAllStandardOutput().toStdString(), Info({"--unit", "f", path}).Out);
}

} // namespace
