#pragma once
// What the KRP fuzz target checks for one input, and the seed inputs it starts from. Shared by the
// libFuzzer target and the test that replays the seeds, so both exercise the same code.
#include "document/ExtensionBlock.h"
#include "document/ExtrasJson.h"
#include "document/KrpCodec.h"
#include "document/ProjectJson.h"

#include <QByteArray>
#include <QtEndian>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace orvalen::fuzz {

// Dates whose days are not finite come back from JSON as one quiet NaN; everything else is exact.
inline ReportProject WithJsonDates(ReportProject p)
{
    auto fix = [](OleDateTime& d) {
        if (!std::isfinite(d.Days))
            d.Days = std::numeric_limits<double>::quiet_NaN();
    };
    fix(p.Title.ReportDate);
    for (InspectionRecord& r : p.Records) {
        fix(r.InspectedDate);
        fix(r.RepairedDate);
        fix(r.ReinspectedDate);
    }
    return p;
}

// Checks that an accepted project survives write -> read and dump -> pack -> read unchanged.
// Returns an empty string when it does, else what went wrong.
inline std::string CheckProjectRoundTrips(const ReportProject& project, double formatMark)
{
    const QByteArray written = WriteKrpProject(project);
    const KrpReadResult again = ReadKrpProject(written);
    if (!again.Ok() || again.TitleFieldsRead != 6)
        return "written project does not read back";
    if (again.Project != project)
        return "written project reads back different";
    if (again.FormatMark != KrpFormatMark)
        return "written format mark is not 1.0";

    const std::string json = ProjectToJson(project, formatMark);
    ReportProject packed;
    std::string error;
    if (!ProjectFromJson(json, packed, error))
        return "dump output does not pack: " + error;
    if (packed != WithJsonDates(project))
        return "dump -> pack changed the project";
    if (WriteKrpProject(packed) != WriteKrpProject(WithJsonDates(project)))
        return "dump -> pack changed the bytes";
    return {};
}

inline std::string CheckKrpInput(const std::uint8_t* data, std::size_t size)
{
    const char* bytes = reinterpret_cast<const char*>(data);

    // The input as a project file.
    const KrpReadResult read = ReadKrpProject(bytes, size);
    if (read.TitleFieldsRead < 0 || read.TitleFieldsRead > 6)
        return "title field count out of range";
    if (read.Ok()) {
        if (read.TitleFieldsRead != 6 || read.Project.Selections.size() != read.Project.Records.size())
            return "accepted file is incomplete";
        if (std::string fault = CheckProjectRoundTrips(read.Project, double(read.FormatMark)); !fault.empty())
            return fault;
        // A block that could not be read leaves nothing of itself behind.
        if (read.ExtrasDamaged() && HasExtras(read.Project))
            return "damaged extension block left extras behind";
    } else if (!read.Project.Selections.empty() || !read.Project.Records.empty()) {
        return "refused file left records behind";
    }

    // The input as the JSON form that pack reads.
    ReportProject fromJson;
    std::string error;
    if (ProjectFromJson(std::string_view(bytes, size), fromJson, error)) {
        if (fromJson.Selections.size() == fromJson.Records.size()) {
            if (std::string fault = CheckProjectRoundTrips(fromJson, 1.0); !fault.empty())
                return fault;
        }
    } else if (error.empty()) {
        return "JSON refused without a message";
    }
    return {};
}

// ---------------------------------------------------------------------------------------------
// Seeds, made by code.

namespace seeds {

inline void Raw(QByteArray& b, std::initializer_list<int> bytes)
{
    for (int v : bytes)
        b.append(char(v));
}

template <typename T>
void Le(QByteArray& b, T v)
{
    char buf[sizeof(T)];
    qToLittleEndian(v, buf);
    b.append(buf, sizeof(T));
}

inline QString Repeat(QChar c, int n) { return QString(n, c); }

inline ReportProject RichProject()
{
    ReportProject p;
    p.Title.LogoPath = QStringLiteral("/home/user/logo.jpg");
    p.Title.Company = QStringLiteral("Thermo \u00C6sir \U0001F525");
    p.Title.Author = Repeat(QLatin1Char('a'), 255);
    p.Title.HasDate = false;
    p.Title.ReportDate = {39893.5, OleDateTime::Valid};
    p.Title.GeneralComments = QStringLiteral("line 1\r\nline 2\r\n");
    for (int i = 0; i < 3; ++i) {
        SelectionRecord s;
        s.SnapshotPath = QStringLiteral("/data/IR_%1.ksn").arg(i);
        s.PhotoPath = i == 1 ? QString() : QStringLiteral("/data/DC_%1.jpg").arg(i);
        for (int k = 0; k < i * 2; ++k)
            s.Strokes.push_back({k, -k, 2147483647, -2147483647 - 1, 3, 0x00FF00FF});
        p.Selections.push_back(s);

        InspectionRecord r;
        r.Name = QStringLiteral("Panel %1").arg(i);
        r.Comment = i == 2 ? Repeat(QChar(0xD800), 1) + QStringLiteral("lone") : QStringLiteral("ok\r\n");
        r.Equipment = Repeat(QLatin1Char('e'), i == 0 ? 254 : 0xFFFE);
        r.Priority = i + 3;
        r.InspectedDate = {-1.25, OleDateTime::Valid};
        r.RepairedDate = {0.0, OleDateTime::Invalid};
        r.ReinspectedDate = {-0.0, OleDateTime::Null};
        r.InspectedHasDate = true;
        r.FirstCursor = i - 1;
        r.SecondCursor = 10;
        p.Records.push_back(r);
    }
    return p;
}

} // namespace seeds

inline std::vector<QByteArray> MakeKrpSeeds()
{
    using namespace seeds;
    std::vector<QByteArray> out;

    // The smallest real project: company "A", dated 21 March 2009, no inspections.
    QByteArray example;
    Raw(example, {0x00, 0x00, 0x80, 0x3F, 0xFF, 0xFE, 0xFF, 0x00, 0xFF, 0xFE, 0xFF, 0x01, 0x41, 0x00,
                  0xFF, 0xFE, 0xFF, 0x00, 0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0xA0, 0x7A, 0xE3, 0x40,
                  0xFF, 0xFE, 0xFF, 0x00, 0, 0, 0, 0, 0, 0, 0, 0});
    out.push_back(example);
    out.push_back(example.left(20)); // cut short

    out.push_back(WriteKrpProject(ReportProject{}));
    const ReportProject rich = RichProject();
    out.push_back(WriteKrpProject(rich));
    out.push_back(QByteArray::fromStdString(ProjectToJson(rich)));
    out.push_back(QByteArray::fromStdString(ProjectToJson(ReportProject{})));

    // Narrow strings and the longer length forms, written by hand.
    QByteArray narrow;
    Le(narrow, 2.5f);
    Raw(narrow, {3, 'a', 0x80, 0xE9});                       // narrow, byte length
    Raw(narrow, {0xFF, 0x02, 0x00, 'h', 'i'});                 // narrow, word length
    Raw(narrow, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF});         // wide, dword length
    Le<std::uint32_t>(narrow, 1);
    Raw(narrow, {0x41, 0x00});
    Raw(narrow, {7});                                          // has-date byte other than 0/1
    Le<std::int32_t>(narrow, 1);
    Le(narrow, 1e300);
    Raw(narrow, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}); // wide, qword length
    Le<std::uint64_t>(narrow, 0);
    Le<std::int32_t>(narrow, -5);                              // negative counts: empty lists
    Le<std::int32_t>(narrow, std::numeric_limits<std::int32_t>::min());
    out.push_back(narrow);

    // The extension block: every extra, members of a newer program, and damaged blocks.
    ReportProject extras = RichProject();
    extras.Extras.Scale = {SharedScale::Mode::Fixed, -20.5, 120.0};
    extras.Extras.ShowColourScale = true;
    extras.Records[0].Extras.Emissivity = 0.8;
    extras.Records[0].Extras.ReflectedTemperature = 21.5;
    extras.Records[0].Extras.Palette = PaletteKind::Rainbow;
    extras.Records[0].Extras.Reference = {MeasurementReference::Source::Tool, 2};
    extras.Records[0].Extras.Tools = {{ToolKind::Spot, QStringLiteral("Sp1"), 3, 4, 0, 0, {}},
                                      {ToolKind::Box, QStringLiteral("Bx1"), -5, 100, 200, 30, {}},
                                      {ToolKind::Hot, QStringLiteral("Hs1"), 0, 0, 0, 0, {}}};
    extras.Records[2].Extras.Reference = {MeasurementReference::Source::Cursor, 1};
    const QByteArray withBlock = WriteKrpProject(extras);
    out.push_back(withBlock);
    out.push_back(QByteArray::fromStdString(ProjectToJson(extras)));
    QByteArray newer = WriteKrpProject(RichProject());
    const QByteArray newerJson =
        R"({"project":{"severity":{"rule":"delta","steps":[1,3,10]}},"inspections":[{"ambient":-0.0},{},{"tools":[{"kind":"cold","name":"Cs1","colour":"#ff0000"}]}],"version":2})";
    newer.append(kExtensionMagic, 8);
    Le<std::uint32_t>(newer, std::uint32_t(newerJson.size()));
    newer.append(newerJson);
    out.push_back(newer);
    out.push_back(withBlock.left(withBlock.size() - 3));                      // length runs past the end
    QByteArray wrongType = withBlock;
    wrongType.replace("\"colour_scale\":true", "\"colour_scale\":1   ");
    out.push_back(wrongType);

    // Two selections and one record: refused.
    ReportProject mismatch;
    mismatch.Selections.resize(2);
    mismatch.Records.resize(1);
    out.push_back(WriteKrpProject(mismatch));

    // Huge counts and lengths in a short file.
    QByteArray huge = WriteKrpProject(ReportProject{}).left(37);
    Le<std::int32_t>(huge, std::numeric_limits<std::int32_t>::max());
    Raw(huge, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF});
    Le<std::uint32_t>(huge, 0x7FFFFFFF);
    out.push_back(huge);
    return out;
}

} // namespace orvalen::fuzz
