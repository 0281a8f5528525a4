// Reading KSN files: validity rules, code tables, field replacements, bounds of the blocks, and
// the date and time texts.
#include "TempDirTest.h"
#include "core/KsnWriter.h"
#include "snapshot/Ksn.h"

#include <gtest/gtest.h>

#include <cstring>

using orvalen::cKSN;
using orvalen::test::KsnWriter;

namespace {

// Wraps the writer's bytes in a QByteArray so the temp-dir helper WriteFile can put them on disk;
// the size is cast to qsizetype, which Qt uses for lengths.
QByteArray ToBytes(const std::vector<std::uint8_t>& b)
{
    return QByteArray(reinterpret_cast<const char*>(b.data()), static_cast<qsizetype>(b.size()));
}

// Feeds the bytes straight to LoadFromMemory, with no file involved, and passes on its result,
// which these tests treat as the validity verdict.
bool LoadBytes(cKSN& ksn, const std::vector<std::uint8_t>& bytes)
{
    return ksn.LoadFromMemory(bytes.data(), bytes.size());
}

// One rule case: Change edits a default writer before its bytes are built, Valid is the expected
// verdict, and Name becomes the test's suffix through the lambda at the end of the instantiation.
struct ValidityCase {
    const char* Name;
    std::function<void(KsnWriter&)> Change;
    bool Valid;
};

class KsnValidity : public ::testing::TestWithParam<ValidityCase> {};

// The load result and IsValid must both match Valid, so LoadFromMemory reports validity and not
// just whether bytes were taken; Open below behaves differently.
TEST_P(KsnValidity, FollowsTheRules)
{
    KsnWriter w;
    GetParam().Change(w);
    cKSN ksn;
    EXPECT_EQ(LoadBytes(ksn, w.Bytes()), GetParam().Valid);
    EXPECT_EQ(ksn.IsValid(), GetParam().Valid);
}

// A default file is 564 header bytes plus 38400 sample bytes, 38964 in all. Worked cases:
// SampleLength 38401 ends the block at 38965, one past the end; offset -2 with length 38966 ends
// exactly at 38964 yet is still refused; 600 + 38364 = 38964 is accepted. Versions 0.0 and 0.1 are
// refused. The extra block is checked only when Kind is not 0, and a zero-length extra block
// passes even at offset -1.
INSTANTIATE_TEST_SUITE_P(
    Rules, KsnValidity,
    ::testing::Values(
        ValidityCase{"Default", [](KsnWriter&) {}, true},
        ValidityCase{"BadMagic", [](KsnWriter& w) { w.Magic[2] = 'X'; }, false},
        ValidityCase{"Version00", [](KsnWriter& w) { w.VersionMajor = 0, w.VersionMinor = 0; }, false},
        ValidityCase{"Version01", [](KsnWriter& w) { w.VersionMajor = 0, w.VersionMinor = 1; }, false},
        ValidityCase{"Version02", [](KsnWriter& w) { w.VersionMajor = 0, w.VersionMinor = 2; }, true},
        ValidityCase{"Version10", [](KsnWriter& w) { w.VersionMajor = 1, w.VersionMinor = 0; }, true},
        ValidityCase{"OneByteLonger", [](KsnWriter& w) { w.Trailing = {0}; }, false},
        ValidityCase{"OneByteShorter", [](KsnWriter& w) { w.SampleLength = 38401; }, false},
        ValidityCase{"NoSamplesOffsetAtEnd",
                     [](KsnWriter& w) { w.SampleCount = 0, w.SampleLength = 0, w.SampleOffset = 564; }, true},
        // Blocks outside the bytes read, or at negative offsets, make the file invalid.
        ValidityCase{"NegativeSampleOffset",
                     [](KsnWriter& w) { w.SampleOffset = -2, w.SampleLength = 38402 + 564; }, false},
        ValidityCase{"BlockMayStartLater", [](KsnWriter& w) { w.SampleOffset = 600, w.SampleLength = 38364; }, true},
        ValidityCase{"ExtraBlockOutside", [](KsnWriter& w) { w.Kind = 1, w.ExtraOffset = 38950; }, false},
        ValidityCase{"ExtraBlockNegative", [](KsnWriter& w) { w.Kind = 2, w.ExtraOffset = -1; }, false},
        ValidityCase{"ExtraBlockIgnoredForKind0", [](KsnWriter& w) { w.Kind = 0, w.ExtraOffset = -1,
                                                                     w.ExtraLength = 5; }, true},
        ValidityCase{"ExtraBlockLengthZero", [](KsnWriter& w) { w.Kind = 1, w.ExtraOffset = -1,
                                                                w.ExtraLength = 0; }, true}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(KsnReader, ShortHeaderFileIsInvalidEvenWhenItsLengthMatches)
{
    // Length check alone would pass (0 + 100 == 100); the fixed header is not all there.
    std::vector<std::uint8_t> bytes(100, 0);
    // Only the leading bytes of a real snapshot are filled in; everything else stays zero.
    std::memcpy(bytes.data(), "KSN\x00\x03", 5);
    // Writes the low byte of a big-endian four-byte field at 0x46, so the length reads as 100 and
    // 0 + 100 matches the 100-byte file.
    bytes[0x46 + 3] = 100; // SampleLength 100 at offset 0
    cKSN ksn;
    EXPECT_FALSE(LoadBytes(ksn, bytes));
}

// Version 0.2 uses Kelvin 0, Celsius 1 and Fahrenheit 2; 0.3, 1.0 and 2.1 use Celsius 0,
// Fahrenheit 1 and Kelvin 2. The 2.1 row shows that a major version above 1 still loads.
TEST(KsnReader, CodeTablesFollowTheVersion)
{
    struct Row {
        std::uint8_t Major, Minor;
        int Celsius, Fahrenheit, Kelvin;
    };
    for (const Row& r : {Row{0, 2, 1, 2, 0}, Row{0, 3, 0, 1, 2}, Row{1, 0, 0, 1, 2}, Row{2, 1, 0, 1, 2}}) {
        KsnWriter w;
        w.VersionMajor = r.Major;
        w.VersionMinor = r.Minor;
        cKSN ksn;
        ASSERT_TRUE(LoadBytes(ksn, w.Bytes()));
        // On failure the version is printed as major.minor, so the failing row can be seen.
        EXPECT_EQ(ksn.CelsiusCode, r.Celsius) << int(r.Major) << "." << int(r.Minor);
        EXPECT_EQ(ksn.FahrenheitCode, r.Fahrenheit);
        EXPECT_EQ(ksn.KelvinCode, r.Kelvin);
    }
}

// An impossible day, month or year becomes 1, 1 or 2000, for example 0/13/1999 becomes 1 January
// 2000. The second date is treated the same way: day 32 becomes 1 and year 3000 becomes 2000. The
// hour is not checked on load.
TEST(KsnReader, CopiesTheFieldsBigEndianAndReplacesImpossibleDates)
{
    KsnWriter w;
    w.Kind = 3;
    w.Hour = 25; // kept as stored
    w.Day = 0;
    w.Month = 13;
    w.Year = 1999;
    w.SecondDay = 32;
    w.SecondYear = 3000;
    w.ReflectedTemperature = -1234;
    w.PaletteCode = 3;
    w.DisplayLow = -300;
    w.DisplayHigh = 4567;
    w.UnitCode = 2;
    w.Emissivity = 87;
    w.Cursors = {{1, 2}, {0x1234, 0xABCD}};
    cKSN ksn;
    ASSERT_TRUE(LoadBytes(ksn, w.Bytes()));
    EXPECT_EQ(ksn.CaptureHour, 25);
    EXPECT_EQ(ksn.CaptureDay, 1);
    EXPECT_EQ(ksn.CaptureMonth, 1);
    EXPECT_EQ(ksn.CaptureYear, 2000);
    EXPECT_EQ(ksn.SecondDay, 1);
    EXPECT_EQ(ksn.SecondYear, 2000);
    EXPECT_EQ(ksn.Kind, 3);
    // RawScale is derived from Kind, not read from the file; Kind 3 gives 10.
    EXPECT_FLOAT_EQ(ksn.RawScale, 10.0f);
    EXPECT_EQ(ksn.ReflectedTemperature, -1234);
    EXPECT_EQ(ksn.PaletteCode, 3);
    EXPECT_EQ(ksn.DisplayLow, -300);
    EXPECT_EQ(ksn.DisplayHigh, 4567);
    EXPECT_EQ(ksn.UnitCode, 2);
    EXPECT_EQ(ksn.Emissivity, 87);
    EXPECT_EQ(ksn.SampleOffset, 564);
    // Offset and length are read big-endian; with the writer's defaults they are 564 and 38400.
    EXPECT_EQ(ksn.SampleLength, 38400);
    ASSERT_EQ(ksn.CursorCount, 2);
    EXPECT_EQ(ksn.CursorX[1], 0x1234);
    EXPECT_EQ(ksn.CursorY[1], 0xABCD);
    EXPECT_EQ(ksn.CursorX[2], 0); // entries beyond the count are not read
}

TEST(KsnReader, RawScaleFollowsKind)
{
    // Kinds 0 to 2 scale raw values by 100; 3, 255 and, on this evidence, other kinds scale by 10.
    for (auto [kind, scale] : {std::pair{0, 100.0f}, {1, 100.0f}, {2, 100.0f}, {3, 10.0f}, {255, 10.0f}}) {
        KsnWriter w;
        w.Kind = static_cast<std::uint8_t>(kind);
        cKSN ksn;
        ASSERT_TRUE(LoadBytes(ksn, w.Bytes())) << kind;
        EXPECT_FLOAT_EQ(ksn.RawScale, scale) << kind;
    }
}

// Ten cursors are stored but the count says 200, so reading stops at ten: index 9 holds x = 9 + 1
// = 10.
TEST(KsnReader, CursorCountAboveTenIsClampedAndZeroReadsNone)
{
    KsnWriter w;
    for (int i = 0; i < 10; ++i)
        w.Cursors.push_back({static_cast<std::uint16_t>(i + 1), static_cast<std::uint16_t>(i + 2)});
    w.CursorCount = 200;
    cKSN ksn;
    ASSERT_TRUE(LoadBytes(ksn, w.Bytes()));
    EXPECT_EQ(ksn.CursorCount, 10);
    EXPECT_EQ(ksn.CursorX[9], 10);

    // The same cKSN is loaded again, so a reload must clear the ten cursors read before:
    // CursorX[0] was 1 and must now be 0.
    w.CursorCount = 0;
    ASSERT_TRUE(LoadBytes(ksn, w.Bytes()));
    EXPECT_EQ(ksn.CursorCount, 0);
    EXPECT_EQ(ksn.CursorX[0], 0);
}

// The loaded file uses the version 0.2 code table (Celsius 1), and DecodeImage gives it an image.
// This makes every value checked after Reset differ from the loaded one.
TEST(KsnReader, ResetRestoresTheEmptyState)
{
    KsnWriter w;
    w.VersionMinor = 2;
    w.PaletteCode = 0;
    w.Cursors = {{5, 5}};
    cKSN ksn;
    ASSERT_TRUE(LoadBytes(ksn, w.Bytes()));
    ASSERT_TRUE(ksn.DecodeImage(160, 120));
    ksn.Reset();
    EXPECT_FALSE(ksn.IsValid());
    EXPECT_FALSE(ksn.HasImage());
    // Reset sets the defaults of the newer code table and a Kind of 0xFF, which in turn gives the
    // RawScale of 10 seen below.
    EXPECT_EQ(ksn.VersionMinor, 4);
    EXPECT_EQ(ksn.Kind, 0xFF);
    EXPECT_EQ(ksn.PaletteCode, 1);
    EXPECT_EQ(ksn.CelsiusCode, 0);
    EXPECT_EQ(ksn.KelvinCode, 2);
    EXPECT_EQ(ksn.UnitCode, ksn.CelsiusCode);
    EXPECT_EQ(ksn.Emissivity, 100);
    EXPECT_EQ(ksn.CursorCount, 0);
    EXPECT_EQ(ksn.CursorX[0], 0);
    EXPECT_FLOAT_EQ(ksn.RawScale, 10.0f);
    EXPECT_EQ(ksn.CaptureYear, 2000);
}

class KsnFiles : public TempDirTest {};

// Open returns whether the bytes could be read; IsValid says whether they form a snapshot. A
// missing path, a folder, or a path under a regular file cannot be read. A bad magic or an empty
// file is read but is not valid. The constructor that takes a path opens it in the same way.
TEST_F(KsnFiles, OpenReportsWhetherTheFileCouldBeRead)
{
    KsnWriter w;
    const std::string good = PathOf("good.ksn").toStdString();
    ASSERT_TRUE(w.WriteFile(good));
    cKSN ksn(good);
    EXPECT_TRUE(ksn.IsValid());

    w.Magic[0] = 'X';
    const std::string bad = PathOf("bad.ksn").toStdString();
    ASSERT_TRUE(w.WriteFile(bad));
    EXPECT_TRUE(ksn.Open(bad)); // read fine, not a snapshot
    EXPECT_FALSE(ksn.IsValid());

    EXPECT_FALSE(ksn.Open(PathOf("missing.ksn").toStdString()));
    EXPECT_FALSE(ksn.Open(Dir.path().toStdString())); // a folder
    const std::string underFile = good + "/child.ksn"; // parent is a regular file
    EXPECT_FALSE(ksn.Open(underFile));
    EXPECT_FALSE(ksn.IsValid());

    const std::string empty = WriteFile("empty.ksn", QByteArray()).toStdString();
    EXPECT_TRUE(ksn.Open(empty));
    EXPECT_FALSE(ksn.IsValid());
}

TEST_F(KsnFiles, OnlyTheFirst50000BytesAreRead)
{
    // A sample block ending exactly at byte 50000 is read; one ending a byte later lies beyond
    // what is read, so that file is invalid although its length matches.
    KsnWriter w;
    // 50000 - 38964 = 11036 zero bytes bring the file to exactly 50000 bytes, and 564 + 49436 ends
    // the samples at byte 50000.
    w.Trailing.assign(50000 - 38964, 0);
    w.SampleLength = 50000 - 564;
    cKSN ksn;
    ASSERT_TRUE(ksn.Open(WriteFile("edge.ksn", ToBytes(w.Bytes())).toStdString()));
    EXPECT_TRUE(ksn.IsValid());

    // Now the file is 50001 bytes and the block ends at 50001. Open still succeeds, since reading
    // is not what fails.
    w.Trailing.push_back(0);
    w.SampleLength = 50001 - 564;
    ASSERT_TRUE(ksn.Open(WriteFile("over.ksn", ToBytes(w.Bytes())).toStdString()));
    EXPECT_FALSE(ksn.IsValid());
}

// Each suffix follows the day: 1, 21 and 31 take st, 2 and 22 take nd, 3 and 23 take rd, and 11 to
// 13 take th. Days past the month's end roll over: 31 April gives 1 May, 30 February 2009 gives 2
// March. 29 February 2008 is kept because 2008 is a leap year.
TEST(KsnTexts, DateText)
{
    struct Row {
        int Day, Month, Year;
        const char* Text;
    };
    const Row rows[] = {
        {31, 4, 2009, "1st May 2009"},  {22, 3, 2009, "22nd March 2009"}, {11, 3, 2009, "11th March 2009"},
        {21, 3, 2009, "21st March 2009"}, {3, 12, 2010, "3rd December 2010"}, {23, 1, 2011, "23rd January 2011"},
        {12, 6, 2012, "12th June 2012"}, {13, 7, 2013, "13th July 2013"}, {31, 12, 2999, "31st December 2999"},
        {30, 2, 2009, "2nd March 2009"}, {29, 2, 2008, "29th February 2008"}, {31, 1, 2000, "31st January 2000"},
    };
    for (const Row& r : rows) {
        KsnWriter w;
        w.Day = static_cast<std::uint8_t>(r.Day);
        w.Month = static_cast<std::uint8_t>(r.Month);
        w.Year = static_cast<std::uint16_t>(r.Year);
        cKSN ksn;
        ASSERT_TRUE(LoadBytes(ksn, w.Bytes()));
        EXPECT_EQ(ksn.GetDateText(), r.Text);
    }
}

// The time is on a 12-hour clock with '.' between hour and minutes. Hour 0 prints as 12 AM and 12
// as 12 PM, the hour has no leading zero, and seconds are never shown. Hour 24 or more, or minute
// or second 60, gives an empty text.
TEST(KsnTexts, TimeText)
{
    struct Row {
        int Hour, Minute, Second;
        const char* Text;
    };
    const Row rows[] = {
        {0, 0, 0, "12.00 AM"}, {12, 7, 0, "12.07 PM"}, {9, 30, 0, "9.30 AM"}, {15, 5, 9, "3.05 PM"},
        {0, 30, 0, "12.30 AM"}, {23, 59, 59, "11.59 PM"}, {10, 0, 0, "10.00 AM"},
        // Times that cannot be formed give an empty text instead of ending the program.
        {25, 0, 0, ""}, {24, 0, 0, ""}, {10, 60, 0, ""}, {10, 0, 60, ""},
    };
    for (const Row& r : rows) {
        KsnWriter w;
        w.Hour = static_cast<std::uint8_t>(r.Hour);
        w.Minute = static_cast<std::uint8_t>(r.Minute);
        w.Second = static_cast<std::uint8_t>(r.Second);
        cKSN ksn;
        ASSERT_TRUE(LoadBytes(ksn, w.Bytes()));
        EXPECT_EQ(ksn.GetTimeText(), r.Text) << r.Hour << ":" << r.Minute << ":" << r.Second;
    }
}

} // namespace
