// The JSON form of a project: numbers that read back to the same bits, strings that keep every
// UTF-16 unit, and errors that name the field at fault.
#include "document/ProjectJson.h"

#include "document/KrpCodec.h"

#include "RandomProject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

using namespace orvalen;

namespace {

// Replaces only the first match. A missing match fails the test, and the text comes back
// unchanged.
std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// One selection with one six-number stroke and one record, so faults can point at
// selections[0].strokes[0] and records[0].
ReportProject OneInspection()
{
    ReportProject p;
    p.Selections.resize(1);
    p.Selections[0].Strokes = {{1, 2, 3, 4, 5, 6}};
    p.Records.resize(1);
    return p;
}

} // namespace

TEST(ProjectJson, NumbersKeepEveryBit)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The expected texts match seventeen significant digits, with trailing zeros dropped and ".0"
    // added to whole numbers. So 0.1 shows as 0.10000000000000001, and each finite case reads back
    // to the same double.
    struct Case {
        double Value;
        const char* Text;
    } cases[] = {
        {39893.0, "39893.0"},
        {-0.0, "-0.0"},
        {0.0, "0.0"},
        {0.1, "0.10000000000000001"},
        {-1.25, "-1.25"},
        {1e300, "1.0000000000000001e+300"},
        {4.9406564584124654e-324, "4.9406564584124654e-324"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        {nan, "null"},
        {inf, "null"},
        {-inf, "null"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JsonNumber(c.Value), c.Text);
        // NaN and both infinities are written as null, which cannot say which value it was, so
        // only finite cases are read back.
        if (!std::isfinite(c.Value))
            continue;
        ReportProject p;
        p.Title.ReportDate.Days = c.Value;
        ReportProject back;
        std::string error;
        ASSERT_TRUE(ProjectFromJson(ProjectToJson(p), back, error)) << c.Text << ": " << error;
        // OleDateTime equality compares bits, so -0.0 must come back as -0.0 and the smallest
        // subnormal exactly.
        EXPECT_EQ(back.Title.ReportDate, p.Title.ReportDate) << c.Text;
    }
}

TEST(ProjectJson, StringsAreUtf8WithEscapesForWhatUtf8CannotCarry)
{
    ReportProject p;
    // Quote, backslash, CR, LF and tab take short escapes, and U+0001 takes a backslash-u escape.
    // The solidus, DEL and non-ASCII characters go out as they are, in UTF-8.
    p.Title.Company = QString::fromUtf16(u"\"q\" \\ a/b \r\n\t\u0001\u007F\u00E9\u20AC\U0001F525");
    const QChar lone[] = {QChar(0xD800), QLatin1Char('x'), QChar(0xDFFF)};
    // Lone surrogate halves have no UTF-8 form, so they are written as lower-case backslash-u
    // escapes.
    p.Title.Author = QString(lone, 3);
    const std::string json = ProjectToJson(p);
    EXPECT_NE(json.find(R"("company": "\"q\" \\ a/b \r\n\t\u0001)" "\x7F\xC3\xA9\xE2\x82\xAC\xF0\x9F\x94\xA5\""),
              std::string::npos)
        << json;
    EXPECT_NE(json.find(R"("author": "\ud800x\udfff")"), std::string::npos) << json;

    ReportProject back;
    std::string error;
    ASSERT_TRUE(ProjectFromJson(json, back, error)) << error;
    EXPECT_EQ(back.Title.Company, p.Title.Company);
    EXPECT_EQ(back.Title.Author, p.Title.Author);

    // Escaped pairs, escaped solidus and upper-case hex read as written by other tools.
    const std::string other = Replace(json, R"("author": "\ud800x\udfff")", R"("author": "\uD83D\uDD25\/")");
    ASSERT_TRUE(ProjectFromJson(other, back, error)) << error;
    EXPECT_EQ(back.Title.Author, QString::fromUtf16(u"\U0001F525/"));
}

TEST(ProjectJson, RandomProjectsRoundTripToTheSameBytes)
{
    // Thirty seeds, each with 0 to 3 inspections. Each project must read back equal and pack to
    // the same project-file bytes.
    for (std::uint32_t seed = 100; seed < 130; ++seed) {
        const ReportProject p = orvalen::testing::RandomProjectMaker(seed).Project(int(seed % 4));
        ReportProject back;
        std::string error;
        ASSERT_TRUE(ProjectFromJson(ProjectToJson(p), back, error)) << seed << ": " << error;
        ASSERT_EQ(back, p) << seed;
        EXPECT_EQ(WriteKrpProject(back), WriteKrpProject(p)) << seed;
    }
}

TEST(ProjectJson, NonFiniteDaysReadBackAsNaN)
{
    ReportProject p;
    // Infinite days go out as null and come back as NaN; the status is kept.
    p.Title.ReportDate = {std::numeric_limits<double>::infinity(), OleDateTime::Null};
    ReportProject back;
    std::string error;
    ASSERT_TRUE(ProjectFromJson(ProjectToJson(p, std::nan("")), back, error)) << error;
    EXPECT_TRUE(std::isnan(back.Title.ReportDate.Days));
    EXPECT_EQ(back.Title.ReportDate.Status, OleDateTime::Null);
}

TEST(ProjectJson, UnknownFieldsAreIgnored)
{
    const ReportProject p = OneInspection();
    // The unknown fields sit at the top, inside the title and before the first "name" field. They
    // hold arrays, objects and null, and all of them are skipped.
    std::string json = Replace(ProjectToJson(p), "\"title\": {", "\"extra\": [1, {\"x\": null}], \"title\": {\"more\": true, ");
    json = Replace(json, "\"name\"", "\"nickname\": \"n\", \"name\"");
    ReportProject back;
    std::string error;
    ASSERT_TRUE(ProjectFromJson(json, back, error)) << error;
    EXPECT_EQ(back, p);
}

TEST(ProjectJson, FaultsNameTheField)
{
    // Each case breaks the good JSON in one place. The error must contain the message, including
    // the path of the field at fault.
    const std::string good = ProjectToJson(OneInspection());
    struct Case {
        std::string Json;
        const char* Message;
    } cases[] = {
        {Replace(good, "\"format_mark\": 1.0,", ""), "format_mark: missing field"},
        {Replace(good, "\"format_mark\": 1.0", "\"format_mark\": \"1\""), "format_mark: expected a number or null"},
        {Replace(good, "\"company\": \"\"", "\"company\": 3"), "title.company: expected a string"},
        {Replace(good, "\"has_date\": true", "\"has_date\": 1"), "title.has_date: expected true or false"},
        {Replace(good, "\"report_date\": {\"days\": 0.0, \"status\": 0}", "\"report_date\": {\"days\": 0.0}"),
         "title.report_date.status: missing field"},
        {Replace(good, "\"report_date\": {\"days\": 0.0", "\"report_date\": {\"days\": 1e999"),
         "title.report_date.days: number out of range of a double"},
        {Replace(good, "\"title\": {", "\"title\": [], \"x\": {"), "title: expected an object"},
        {Replace(good, "[1, 2, 3, 4, 5, 6]", "[1, 2, 3, 4, 5]"), "selections[0].strokes[0]: expected an array of 6"},
        {Replace(good, "[1, 2, 3, 4, 5, 6]", "[1, 2, 3, 4, 5, 2147483648]"), "selections[0].strokes[0][5]: number outside int32"},
        {Replace(good, "[1, 2, 3, 4, 5, 6]", "[1, 2, 3, 4, 5, -2147483649]"), "selections[0].strokes[0][5]: number outside int32"},
        {Replace(good, "[1, 2, 3, 4, 5, 6]", "[1, 2, 3, 4, 5, 99999999999999999999999]"), "selections[0].strokes[0][5]: number outside int32"},
        {Replace(good, "\"priority\": 0", "\"priority\": 1.5"), "records[0].priority: expected an integer"},
        {Replace(good, "\"priority\": 0", "\"priority\": 1e2"), "records[0].priority: expected an integer"},
        {Replace(good, "\"first_cursor\": -1", "\"first_cursor\": null"), "records[0].first_cursor: expected an integer"},
        {Replace(good, "\"second_cursor\": -1", "\"second_cursor\": -1, \"second_cursor\": 2"),
         "records[0].second_cursor: field given more than once"},
        {Replace(good, "\"records\": [", "\"records\": [7, "), "records[0]: expected an object"},
        {Replace(good, "\"selections\": [", "\"selections\": {\"a\": ["), "invalid JSON"},
        {"[]", "top level: expected an object"},
        {"", "invalid JSON at line 1, column 1"},
        {good + "x", "unexpected text after the JSON value"},
        {Replace(good, "\"company\": \"\"", "\"company\": \"\xC3\""), "invalid UTF-8"},
        {Replace(good, "\"company\": \"\"", "\"company\": \"\xED\xA0\x80\""), "invalid UTF-8"},
        {Replace(good, "\"company\": \"\"", "\"company\": \"\xC0\xAF\""), "invalid UTF-8"},
        {Replace(good, "\"company\": \"\"", "\"company\": \"\\x\""), "invalid escape"},
        {Replace(good, "\"company\": \"\"", "\"company\": \"\\u12\""), "invalid \\u escape"},
        {Replace(good, "\"company\": \"\"", "\"company\": \"\t\""), "control character in a string"},
        {std::string(100, '[') + std::string(100, ']'), "nested too deeply"},
        {"{\"a\": 01}", "invalid JSON"},
        {"{\"a\": -}", "invalid JSON"},
        {"{\"a\": tru}", "invalid JSON"},
    };
    // Integers must be whole and written without an exponent, so 1e2 fails though it is 100. They
    // must also fit int32, so 2147483648 and -2147483649, one past each end, fail. The UTF-8 cases
    // are a cut-off sequence, an encoded surrogate and an overlong form, and 100 nested arrays
    // exceed the depth allowed.
    for (const Case& c : cases) {
        ReportProject p;
        // A failed read must leave the target project untouched; this sentinel shows whether
        // anything was written.
        p.Title.Company = "untouched";
        std::string error;
        EXPECT_FALSE(ProjectFromJson(c.Json, p, error)) << c.Message;
        EXPECT_NE(error.find(c.Message), std::string::npos) << "wanted: " << c.Message << "\ngot: " << error;
        EXPECT_EQ(p.Title.Company, QStringLiteral("untouched")) << c.Message;
    }
}

TEST(ProjectJson, SyntaxErrorsGiveLineAndColumn)
{
    struct Case {
        const char* Json;
        const char* Error;
    } cases[] = {
        {"{\n  \"a\": 1,\n  \"b\" 2\n}", "invalid JSON at line 3, column 7: expected ':'"},
        {"{\"a\": 1 \"b\": 2}", "invalid JSON at line 1, column 9: expected ',' or '}'"},
        {"{\"a\": [1, 2}", "invalid JSON at line 1, column 12: expected ',' or ']'"},
        {"{\"a\": [1,]}", "invalid JSON at line 1, column 10: expected a value"},
        {"{\"a\": 1,}", "invalid JSON at line 1, column 9: expected a field name"},
        {"{\"a\": [", "invalid JSON at line 1, column 8: unexpected end of text"},
    };
    for (const Case& c : cases) {
        ReportProject p;
        std::string error;
        EXPECT_FALSE(ProjectFromJson(c.Json, p, error)) << c.Json;
        EXPECT_EQ(error, c.Error) << c.Json;
    }
}
