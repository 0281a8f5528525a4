// The project file codec: the byte layout, the string length forms, narrow strings, refused and
// cut-short files, and round trips of random projects.
#include "document/KrpCodec.h"

#include "RandomProject.h"

#include <gtest/gtest.h>

#include <QtEndian>

#include <cmath>
#include <limits>

using namespace orvalen;

namespace {

// Turns the hex spelling of expected bytes into the bytes themselves.
QByteArray Hex(const char* hex) { return QByteArray::fromHex(hex); }

// Writes any integer or floating value as its little-endian bytes, so 1.0f gives 00 00 80 3F as in
// kExample.
template <typename T>
QByteArray Le(T v)
{
    char buf[sizeof(T)];
    qToLittleEndian(v, buf);
    return QByteArray(buf, sizeof(T));
}

// A short text in the wide form (byte length), written out independently of the codec.
QByteArray Wide(const QString& s)
{
    // FF FE FF marks a wide string. The single count byte after it holds the number of UTF-16
    // characters, which fits only lengths up to 254; 255 and above take the longer forms tested
    // below.
    QByteArray b = Hex("FFFEFF");
    b.append(char(s.size()));
    for (QChar c : s)
        b += Le<quint16>(c.unicode());
    return b;
}

// A date is a 32-bit status followed by a little-endian double of days.
QByteArray Date(std::int32_t status, double days) { return Le<qint32>(status) + Le(days); }

// No logo, company "A", no author, dated 21 March 2009, no comments, no inspections.
const QByteArray kExample = Hex("0000803F" "FFFEFF00" "FFFEFF014100" "FFFEFF00" "01"
                                "00000000" "00000000A07AE340" "FFFEFF00" "00000000" "00000000");

// This is the project kExample encodes, used to compare in both directions.
ReportProject ExampleProject()
{
    ReportProject p;
    p.Title.Company = QStringLiteral("A");
    p.Title.HasDate = true;
    p.Title.ReportDate = OleDateTime::FromDateTime(QDate(2009, 3, 21));
    return p;
}

} // namespace

TEST(KrpCodec, WritesAndReadsTheSmallExample)
{
    // The 43 bytes are a 4-byte mark, four title strings of 4 + 6 + 4 + 4, a 1-byte date flag, a
    // 12-byte date and two 4-byte counts of zero.
    ASSERT_EQ(kExample.size(), 43);
    EXPECT_EQ(WriteKrpProject(ExampleProject()).toHex(' '), kExample.toHex(' '));

    const KrpReadResult r = ReadKrpProject(kExample);
    ASSERT_TRUE(r.Ok());
    EXPECT_TRUE(r.ErrorStringIds().empty());
    EXPECT_EQ(r.FormatMark, 1.0f);
    // The six title fields are logo, company, author, date flag, date and comments.
    EXPECT_EQ(r.TitleFieldsRead, 6);
    EXPECT_EQ(r.Project, ExampleProject());
}

TEST(KrpCodec, TitleStringsCostTwoBytesPerCharacterAndTwoMoreFrom255)
{
    // An empty project is 41 bytes: each of the four empty strings costs 4, plus 4 for the mark, 1
    // for the flag, 12 for the date and 8 for the counts.
    EXPECT_EQ(WriteKrpProject(ReportProject{}).size(), 41);
    struct Case {
        int Length;
        int Size;
    } cases[] = {{1, 43}, {254, 41 + 508}, {255, 41 + 510 + 2}, {300, 41 + 600 + 2}};
    for (const Case& c : cases) {
        ReportProject p;
        p.Title.GeneralComments = QString(c.Length, QLatin1Char('x'));
        EXPECT_EQ(WriteKrpProject(p).size(), c.Size) << c.Length;
    }
}

TEST(KrpCodec, StringLengthFormsAtEveryBoundary)
{
    // Lengths up to 254 take one byte, and 0xFF escapes to a 16-bit word for 255 to 0xFFFD. A word
    // of 0xFFFF escapes again to a 32-bit length, so 0xFFFE is written FF FF FF FF and then FE FF
    // 00 00.
    struct Case {
        int Length;
        const char* Prefix; // the bytes before the characters
    } cases[] = {
        {0, "FFFEFF00"},
        {3, "FFFEFF03"},
        {254, "FFFEFFFE"},
        {255, "FFFEFFFFFF00"},
        {0xFFFD, "FFFEFFFFFDFF"},
        {0xFFFE, "FFFEFFFFFFFFFEFF0000"},
        {0x10000, "FFFEFFFFFFFF00000100"},
    };
    for (const Case& c : cases) {
        ReportProject p;
        // The euro sign is used because it cannot be narrow and shows each character as the bytes
        // ac 20.
        p.Title.LogoPath = QString(c.Length, QChar(0x20AC));
        const QByteArray bytes = WriteKrpProject(p);
        const QByteArray prefix = Hex(c.Prefix);
        // The logo is the first string, so its prefix starts right after the 4-byte format mark.
        EXPECT_EQ(bytes.mid(4, prefix.size()).toHex(), prefix.toHex()) << c.Length;
        if (c.Length > 0) {
            EXPECT_EQ(bytes.mid(4 + prefix.size(), 2).toHex(), QByteArray("ac20")) << c.Length;
        }
        // This prefix replaces the empty logo's 4-byte prefix, plus 2 bytes per character; for
        // 0x10000 that is 37 + 10 + 131072 bytes.
        EXPECT_EQ(bytes.size(), 41 - 4 + prefix.size() + 2 * c.Length) << c.Length;
        const KrpReadResult r = ReadKrpProject(bytes);
        ASSERT_TRUE(r.Ok()) << c.Length;
        EXPECT_EQ(r.Project.Title.LogoPath, p.Title.LogoPath) << c.Length;
    }
}

TEST(KrpCodec, SelectionAndInspectionBlocksFollowTheFileOrder)
{
    ReportProject p;
    // HasDate false writes the flag byte 00, but the date is still written, here as status 0 and
    // 0.0 days.
    p.Title.HasDate = false;
    SelectionRecord s;
    s.SnapshotPath = QStringLiteral("s");
    s.PhotoPath = QStringLiteral("p");
    s.Strokes = {{1, 2, 3, 4, 5, 0x0000FF}, {-1, -2, -3, -4, -5, -6}};
    p.Selections.push_back(s);
    InspectionRecord r;
    r.Name = QStringLiteral("n");
    r.Operator = QStringLiteral("o");
    r.Location = QStringLiteral("l");
    r.Equipment = QStringLiteral("e");
    r.Comment = QStringLiteral("c\r\nd");
    r.MeasuredLoad = QStringLiteral("m");
    r.RatedLoad = QStringLiteral("r");
    r.LoadPercent = QStringLiteral("%");
    r.Priority = 4;
    r.FaultAction = QStringLiteral("f");
    r.InspectedDate = {1.5, 0};
    r.RepairedDate = {2.5, 1};
    r.ReinspectedDate = {3.5, 2};
    r.InspectedHasDate = true;
    r.RepairedHasDate = false;
    r.ReinspectedHasDate = true;
    r.InspectedInitials = QStringLiteral("i1");
    r.RepairedInitials = QStringLiteral("i2");
    r.ReinspectedInitials = QStringLiteral("i3");
    r.FirstCursor = 2;
    r.SecondCursor = -1;
    p.Records.push_back(r);

    // The title comes first. Then come the selection count, each selection's two paths, its stroke
    // count and six 32-bit values per stroke; 0x0000FF is written as the integer 255.
    QByteArray expected = Le(1.0f) + Wide({}) + Wide({}) + Wide({}) + Hex("00") + Date(0, 0.0) + Wide({});
    expected += Le<qint32>(1) + Wide("s") + Wide("p") + Le<qint32>(2);
    for (qint32 v : {1, 2, 3, 4, 5, 0xFF, -1, -2, -3, -4, -5, -6})
        expected += Le(v);
    expected += Le<qint32>(1);
    for (const char* t : {"n", "o", "l", "e", "c\r\nd", "m", "r", "%"})
        expected += Wide(QString::fromLatin1(t));
    // The three dates come first with their status words, then the three HasDate flags together as
    // 01 00 01, then the three initials and the two cursors.
    expected += Le<qint32>(4) + Wide("f") + Date(0, 1.5) + Date(1, 2.5) + Date(2, 3.5) + Hex("010001");
    expected += Wide("i1") + Wide("i2") + Wide("i3") + Le<qint32>(2) + Le<qint32>(-1);

    EXPECT_EQ(WriteKrpProject(p).toHex(' '), expected.toHex(' '));
    const KrpReadResult back = ReadKrpProject(expected);
    ASSERT_TRUE(back.Ok());
    EXPECT_EQ(back.Project, p);
}

TEST(KrpCodec, ReadsNarrowStringsThroughWindows1252)
{
    // Company in the narrow form with a byte length, author with a word length.
    QByteArray bytes = Le(1.0f) + Wide({}) + Hex("06") + QByteArray("\x80\x81\x9F\xA0\xE9z", 6)
        + Hex("FF0300") + "abc" + Hex("00") + Date(0, 0.0) + Wide({}) + Le<qint32>(0) + Le<qint32>(0);
    // A byte 06 with no FF FE FF mark is a narrow length of 6. FF 03 00 is the escape and a 16-bit
    // length of 3 for the narrow "abc".
    const KrpReadResult r = ReadKrpProject(bytes);
    ASSERT_TRUE(r.Ok());
    // 0x81 has no Windows-1252 character, yet it still decodes, to U+0081, keeping one character
    // per byte.
    EXPECT_EQ(r.Project.Title.Company, QString::fromUtf16(u"\u20AC\u0081\u0178\u00A0\u00E9z"));
    EXPECT_EQ(r.Project.Title.Author, QStringLiteral("abc"));

    // Every byte maps to one character, control and undefined bytes included.
    QByteArray all(256, '\0');
    for (int i = 0; i < 256; ++i)
        all[i] = char(i);
    const QString decoded = DecodeWindows1252(all.constData(), 256);
    ASSERT_EQ(decoded.size(), 256);
    EXPECT_EQ(decoded.at(0x41), QLatin1Char('A'));
    EXPECT_EQ(decoded.at(0x8A).unicode(), 0x0160);
    EXPECT_EQ(decoded.at(0x99).unicode(), 0x2122);
    EXPECT_EQ(decoded.at(0xFF).unicode(), 0x00FF);
}

TEST(KrpCodec, ReadsTheLongLengthFormsAndRefusesLengthsBeyond31Bits)
{
    const QByteArray tail = Wide({}) + Wide({}) + Hex("00") + Date(0, 0.0) + Wide({}) + Le<qint32>(0) + Le<qint32>(0);
    // Wide, 64-bit length 2.
    QByteArray qword = Le(1.0f) + Hex("FFFEFFFFFFFFFFFFFFFF") + Le<quint64>(2) + Hex("41004200") + tail;
    // After FF FE FF, the FF FF escape past the word and the FF FF FF FF escape past the dword
    // lead to a 64-bit length, here 2 characters, "AB".
    KrpReadResult r = ReadKrpProject(qword);
    ASSERT_TRUE(r.Ok());
    EXPECT_EQ(r.Project.Title.LogoPath, QStringLiteral("AB"));

    // Narrow, 32-bit length.
    QByteArray dword = Le(1.0f) + Hex("FFFFFF") + Le<quint32>(3) + "xyz" + tail;
    // Without the wide mark, FF FF FF escapes past both the byte and the word to a 32-bit length
    // of 3 narrow bytes.
    r = ReadKrpProject(dword);
    ASSERT_TRUE(r.Ok());
    EXPECT_EQ(r.Project.Title.LogoPath, QStringLiteral("xyz"));

    // Lengths that no file of this size can hold, or that exceed 0x7FFFFFFF: refused without
    // allocating for them.
    const char* refused[] = {
        "FFFEFFFFFFFFFFFFFFFF0000008000000000", // qword 0x80000000
        "FFFEFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF", // qword all ones
        "FFFEFFFFFFFFFFFFFF7F",                 // dword 0x7FFFFFFF wide, no characters follow
        "FFFFFFFEFFFFFF",                       // dword 0xFFFFFFFE narrow
        "FFFEFFFF0010",                         // word 4096 wide
        "FFFEFFFE",                             // byte 254 wide
    };
    for (const char* prefix : refused) {
        // Each prefix is followed by only one wide "A" and the short tail. This refuses lengths
        // too large for the remaining bytes as well as those above 0x7FFFFFFF.
        const QByteArray bytes = Le(1.0f) + Hex(prefix) + Hex("4100") + tail;
        const KrpReadResult bad = ReadKrpProject(bytes);
        EXPECT_EQ(bad.Error, KrpReadError::Archive) << prefix;
        // The logo is the first title field, so a refused logo length leaves zero fields read.
        EXPECT_EQ(bad.TitleFieldsRead, 0) << prefix;
    }
}

TEST(KrpCodec, CutShortFilesAreArchiveErrorsAndKeepTheTitleFieldsReadSoFar)
{
    // Offsets in the example at which each title field is complete.
    const int fieldEnds[] = {8, 14, 18, 19, 31, 35};
    const TitlePageData full = ExampleProject().Title;
    // Every proper prefix of kExample, from 0 to 42 bytes, must be an Archive error.
    for (int length = 0; length < kExample.size(); ++length) {
        const KrpReadResult r = ReadKrpProject(kExample.left(length));
        ASSERT_EQ(r.Error, KrpReadError::Archive) << length;
        EXPECT_EQ(r.ErrorStringIds(), std::vector<int>{ids::ErrorReadingKrp}) << length;
        // The 4-byte mark counts as read as soon as 4 bytes are present.
        EXPECT_EQ(r.FormatMarkRead, length >= 4) << length;
        int expected = 0;
        for (int end : fieldEnds)
            expected += length >= end ? 1 : 0;
        EXPECT_EQ(r.TitleFieldsRead, expected) << length;
        // The expected title keeps only the fields completed before the cut. Logo, author and
        // comments are empty in the example, so only company, flag and date differ from defaults;
        // a cut at 31 bytes gives 5 fields with all three set.
        TitlePageData title;
        if (expected >= 2)
            title.Company = full.Company;
        if (expected >= 4)
            title.HasDate = full.HasDate;
        if (expected >= 5)
            title.ReportDate = full.ReportDate;
        EXPECT_EQ(r.Project.Title, title) << length;
    }

    // A project with inspections cut anywhere: never accepted, never a record left behind.
    const QByteArray rich = WriteKrpProject(orvalen::testing::RandomProjectMaker(7).Project(3));
    // The step grows by one for every 500 bytes, so long files are sampled rather than cut at
    // every byte.
    for (int length = 0; length < rich.size(); length += 1 + length / 500) {
        const KrpReadResult r = ReadKrpProject(rich.left(length));
        ASSERT_EQ(r.Error, KrpReadError::Archive) << length;
        // No selection or record survives a cut, not even those read completely before it.
        EXPECT_TRUE(r.Project.Selections.empty() && r.Project.Records.empty()) << length;
    }
    EXPECT_TRUE(ReadKrpProject(rich).Ok());
    EXPECT_EQ(ReadKrpProject(nullptr, 0).Error, KrpReadError::Archive);
}

TEST(KrpCodec, AnyFormatMarkIsAccepted)
{
    for (float mark : {0.0f, -1.0f, 2.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        QByteArray bytes = kExample;
        bytes.replace(0, 4, Le(mark));
        const KrpReadResult r = ReadKrpProject(bytes);
        ASSERT_TRUE(r.Ok()) << mark;
        EXPECT_EQ(r.Project, ExampleProject());
        // The mark is compared as bytes because NaN never equals itself.
        EXPECT_EQ(Le(r.FormatMark), Le(mark));
    }
}

TEST(KrpCodec, CountMismatchIsRefusedAfterTheTitleWasRead)
{
    ReportProject p = ExampleProject();
    p.Selections.resize(2);
    p.Records.resize(1);
    const KrpReadResult r = ReadKrpProject(WriteKrpProject(p));
    // Two selections against one record is a mismatch. It drops both lists, while all six title
    // fields stay read.
    EXPECT_EQ(r.Error, KrpReadError::CountMismatch);
    EXPECT_EQ(r.ErrorStringIds(), (std::vector<int>{ids::KrpFileError, ids::SelectionCountMismatch}));
    EXPECT_EQ(r.TitleFieldsRead, 6);
    EXPECT_EQ(r.Project.Title, p.Title);
    EXPECT_TRUE(r.Project.Selections.empty());
    EXPECT_TRUE(r.Project.Records.empty());
}

TEST(KrpCodec, CountsAtOrBelowZeroAreEmptyAndCountsNoProjectHasAreRefused)
{
    // The first 35 bytes are the title up to its comments, just before the two counts.
    const QByteArray title = kExample.left(35);
    // Zero and negative counts, down to the lowest 32-bit value, read as empty lists.
    for (qint32 count : {0, -1, std::numeric_limits<qint32>::min()}) {
        const KrpReadResult r = ReadKrpProject(title + Le(count) + Le(count));
        ASSERT_TRUE(r.Ok()) << count;
        EXPECT_TRUE(r.Project.Selections.empty() && r.Project.Records.empty());
    }
    // Counts beyond any project are refused from the count alone, with their own message.
    const qint32 huge = std::numeric_limits<qint32>::max();
    // These are a huge selection count, KrpMaxCount + 1 selections, zero selections with
    // KrpMaxCount + 1 records, and one selection whose stroke count is KrpMaxCount + 1. Each is
    // TooMany even where bytes follow for part of it.
    const QByteArray tooMany[] = {
        title + Le(huge) + Wide("a") + Wide("b") + Le<qint32>(0),
        title + Le(KrpMaxCount + 1),
        title + Le<qint32>(0) + Le(KrpMaxCount + 1) + QByteArray(62, '\0'),
        title + Le<qint32>(1) + Wide("a") + Wide("b") + Le(KrpMaxCount + 1) + QByteArray(240, '\0') + Le<qint32>(1),
    };
    for (const QByteArray& bytes : tooMany) {
        const KrpReadResult r = ReadKrpProject(bytes);
        EXPECT_EQ(r.Error, KrpReadError::TooMany);
        EXPECT_EQ(r.ErrorStringIds(), (std::vector<int>{ids::ErrorReadingKrp, ids::KrpCountTooLarge}));
        EXPECT_EQ(r.TitleFieldsRead, 6);
    }
    // A count within bounds that the bytes cannot back ends at the first block that does not fit.
    EXPECT_EQ(ReadKrpProject(title + Le(KrpMaxCount) + Wide("a") + Wide("b") + Le<qint32>(0)).Error,
              KrpReadError::Archive);
    // A stroke count of exactly KrpMaxCount is allowed, but only 240 bytes back it, so the read
    // ends as Archive.
    EXPECT_EQ(ReadKrpProject(title + Le<qint32>(1) + Wide("a") + Wide("b") + Le(KrpMaxCount) + QByteArray(240, '\0')
                             + Le<qint32>(1)).Error,
              KrpReadError::Archive);
}

TEST(KrpCodec, TheLargestCountsAProjectMayHaveAreRead)
{
    ReportProject p;
    p.Selections.resize(std::size_t(KrpMaxCount));
    p.Records.resize(std::size_t(KrpMaxCount));
    // The strokes of a single selection also reach KrpMaxCount.
    p.Selections[7].Strokes.resize(std::size_t(KrpMaxCount));
    const KrpReadResult r = ReadKrpProject(WriteKrpProject(p));
    ASSERT_TRUE(r.Ok());
    EXPECT_EQ(r.Project.Selections.size(), std::size_t(KrpMaxCount));
    EXPECT_EQ(r.Project.Selections[7].Strokes.size(), std::size_t(KrpMaxCount));
    EXPECT_EQ(r.Project.Records.size(), std::size_t(KrpMaxCount));
}

TEST(KrpCodec, FlagsAreTrueForAnyNonZeroByte)
{
    QByteArray bytes = kExample;
    // Offset 18 is the date flag, right after the author string, which ends at byte 18.
    bytes[18] = char(0x80);
    EXPECT_TRUE(ReadKrpProject(bytes).Project.Title.HasDate);
    bytes[18] = 0;
    EXPECT_FALSE(ReadKrpProject(bytes).Project.Title.HasDate);
}

TEST(KrpCodec, RandomProjectsRoundTripExactly)
{
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        // For each seed, the project must read back equal and write back to the very same bytes,
        // with Project given values cycling from 0 to 4.
        orvalen::testing::RandomProjectMaker maker(seed, /*finiteDates=*/false);
        const ReportProject p = maker.Project(int(seed % 5));
        const QByteArray bytes = WriteKrpProject(p);
        const KrpReadResult r = ReadKrpProject(bytes);
        ASSERT_TRUE(r.Ok()) << seed;
        ASSERT_EQ(r.Project, p) << seed;
        EXPECT_EQ(WriteKrpProject(r.Project), bytes) << seed;
    }
}
