// krptool render [--overlays] [--size WxH] [tools] FILE.ksn OUT.(bmp|png): writes a snapshot's picture.
// Without options the file holds the 160 x 120 bitmap exactly as the program renders it; with
// --overlays the picture is stretched (smoothly, as thumbnails are) to the size asked for and
// the centre circle and every cursor are drawn on it; tool options (--spot, --box, --hot, --cold, as
// krptool measure takes them) draw those tools. With --inspection PROJECT.krp N instead of FILE.ksn:
// inspection N's picture as its report page shows it (its palette, the project's shared scale, its
// chosen cursors and its tools).
#include "cli/Commands.h"

#include "TextIds.h"
#include "analysis/InspectionPicture.h"
#include "analysis/ToolMarks.h"
#include "cli/CliFiles.h"
#include "cli/ToolOptions.h"
#include "snapshot/Readouts.h"
#include "platform/FsPath.h"
#include "platform/GdiCanvas.h"
#include "platform/ResourceModule.h"
#include "snapshot/Ksn.h"
#include "snapshot/RenderSnapshot.h"
#include "snapshot/draw/KsnOverlays.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

namespace orvalen::cli {

namespace {

void Usage(std::ostream& err)
{
    err << "usage: krptool render [--overlays] [--size WxH] [--spot X,Y]... [--box X,Y,W,H]... [--hot] [--cold]\n"
           "                      FILE.ksn OUT.(bmp|png)\n"
           "       krptool render [--size WxH] --inspection PROJECT.krp N OUT.(bmp|png)\n";
}

// Compares on a lowercased copy, so OUT.PNG counts as .png; the suffix must be passed in
// lowercase.
bool EndsWith(std::string s, const std::string& suffix)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// "WxH" with both from 1 to 4096.
std::optional<std::pair<int, int>> ParseSize(const std::string& text)
{
    // Allows up to four digits on each side of the first x or X, so stoi cannot overflow.
    // '640x480' gives 640 by 480, while '0x10' fails the range test and '12x34x5' fails the digit
    // test on '34x5'.
    const std::size_t x = text.find_first_of("xX");
    if (x == std::string::npos || x == 0 || x + 1 >= text.size() || x > 4 || text.size() - x - 1 > 4)
        return std::nullopt;
    auto number = [](const std::string& digits) -> int {
        if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); }))
            return -1;
        return std::stoi(digits);
    };
    const int w = number(text.substr(0, x));
    const int h = number(text.substr(x + 1));
    if (w < 1 || w > 4096 || h < 1 || h > 4096)
        return std::nullopt;
    return std::make_pair(w, h);
}

// Returns the raw text of a resource id; it is passed to ReadCliInspection as its text lookup and
// converted to std::string for error messages.
QString Text(int id)
{
    return ResourceModule::Own().LoadString(id);
}

} // namespace

// Collects options and two positional words, then resolves the snapshot, either directly or
// through an inspection. It checks the output name against every input and renders the bitmap. It
// then either writes the bitmap untouched or paints it on a new image with the requested size and
// marks, and encodes PNG or BMP according to the output name's ending.
int RunRender(const Args& args, std::ostream& out, std::ostream& err)
{
    bool overlays = false;
    std::optional<std::pair<int, int>> size;
    std::vector<std::string> files;
    std::vector<MeasurementTool> tools;
    std::optional<std::string> projectPath;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::string problem;
        if (a == "--overlays") {
            overlays = true;
        } else if (a == "--size") {
            // --size at the end of the arguments, or with a malformed value, is wrong usage; size
            // is set inside the test itself.
            if (i + 1 >= args.size() || !(size = ParseSize(args[++i]))) {
                err << "krptool render: --size takes WxH, each from 1 to 4096\n";
                return ExitUsage;
            }
        } else if (const ToolArgument t = TakeToolArgument(args, i, tools, problem); t != ToolArgument::None) {
            if (t == ToolArgument::Wrong) {
                err << "krptool render: " << problem << "\n";
                return ExitUsage;
            }
        } else if (a == "--inspection" && i + 1 < args.size() && !projectPath) {
            projectPath = args[++i];
        } else if (a.size() > 1 && a[0] == '-') {
            Usage(err);
            return ExitUsage;
        } else {
            files.push_back(a);
        }
    }
    // With --inspection: the inspection's number, then OUT.
    if (files.size() != 2 || (projectPath && (overlays || !tools.empty()))) {
        Usage(err);
        return ExitUsage;
    }
    const std::string& output = files[1];
    // The ending, in any case, picks the encoding; no other format is written.
    const bool png = EndsWith(output, ".png");
    if (!png && !EndsWith(output, ".bmp")) {
        err << "krptool render: the output name must end in .bmp or .png\n";
        return ExitUsage;
    }

    std::string input = files[0];
    QStringList inputs = {CliPath(input)};
    // Without a project the record stays default-constructed, and its extras are what the
    // temperature field below is built from.
    InspectionRecord record;
    std::optional<TemperatureRange> shared;
    if (projectPath) {
        ReportProject project;
        std::size_t index = 0;
        if (const int code = ReadCliInspection(*projectPath, files[0], "render", Text, project, index, err); code != ExitOk)
            return code;
        input = project.Selections[index].SnapshotPath.toLocal8Bit().toStdString();
        inputs = ProjectInputs(*projectPath, project);
        record = project.Records[index];
        // The check above leaves tools empty here, so the inspection's own tools are the only ones
        // drawn.
        tools = record.Extras.Tools;
        shared = ProjectSharedRange(project);
    }

    CliOutput target;
    // The output is checked against the snapshot and, for an inspection, the project's inputs
    // before anything is decoded.
    if (!CheckCliOutput(output, "render", inputs, target, err))
        return ExitBadInput;
    cKSN ksn;
    if (!OpenCliSnapshot(input, ksn, err))
        return ExitBadInput;
    DibImage dib;
    InspectionPicture picture;
    // A failed decode or render leaves dib invalid, which is reported just below.
    if (projectPath) {
        if (ksn.DecodeImage(cKSN::kWidth, cKSN::kHeight) && RenderInspectionPicture(ksn, record.Extras, shared, picture))
            dib = std::move(picture.Picture);
    } else {
        RenderSnapshotToDib(FsPath(CliPath(input)), dib);
    }
    if (!dib.IsValid()) {
        err << Text(ids::SnapshotBitmapFailed).toStdString() << "\n";
        return ExitBadInput;
    }

    QByteArray bytes;
    // The plain case writes the rendered 160 x 120 bitmap without a painter, so its pixels are
    // exactly the program's.
    if (!overlays && !size && tools.empty() && !projectPath) {
        if (png) {
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            DibToQImage(dib).save(&buffer, "PNG");
        } else {
            const std::vector<std::uint8_t> bmp = dib.ToBmpBytes();
            bytes = QByteArray(reinterpret_cast<const char*>(bmp.data()), static_cast<qsizetype>(bmp.size()));
        }
    } else {
        // Without --size the canvas keeps the snapshot's native size, so --overlays alone draws at
        // 160 x 120.
        const int w = size ? size->first : cKSN::kWidth;
        const int h = size ? size->second : cKSN::kHeight;
        QImage picture(w, h, QImage::Format_RGB888);
        picture.fill(Qt::black);
        {
            QPainter painter(&picture);
            GdiCanvas dc(painter);
            dc.SetStretchMode(StretchMode::Halftone);
            const GdiRect rect{0, 0, w, h};
            DrawDib(dc, rect, dib);
            // On the plain path the bitmap came from the file path and this cKSN has not been
            // decoded yet; the marks and the field below use it after decoding, as grid and
            // measure build their fields.
            ksn.DecodeImage(cKSN::kWidth, cKSN::kHeight);
            if (overlays) {
                DrawCentreCircle(ksn, &dc, rect);
                DrawAllCursors(ksn, &dc, rect);
            }
            if (projectPath) {
                // As the inspection's report page marks it.
                DrawCentreCircle(ksn, &dc, rect);
                DrawCursorPair(ksn, &dc, rect, ShownCursorChoice(record.FirstCursor, ksn.CursorCount, true) - 1,
                               ShownCursorChoice(record.SecondCursor, ksn.CursorCount, false) - 1);
            }
            // Tools are measured on the same kind of field that measure builds, so their marks
            // agree with measure's readings for the same corrections.
            const TemperatureField field(ksn, EffectiveParameters(ksn, record.Extras));
            std::vector<ToolReading> readings;
            for (const MeasurementTool& tool : tools)
                readings.push_back(MeasureTool(field, tool));
            // Tool marks are drawn last, over the cursors and the centre circle.
            DrawToolMarks(&dc, rect, readings);
        }
        if (png) {
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            picture.save(&buffer, "PNG");
        } else {
            // Our own 24-bit writer, so both paths produce the same kind of file.
            const QImage rows = picture.convertToFormat(QImage::Format_BGR888).mirrored(false, true);
            // QImage pads each scan line to a multiple of four bytes, so rows are copied one by
            // one into the unpadded buffer. At width 161 a packed row is 483 bytes, while the
            // image line is 484.
            std::vector<std::uint8_t> packed(static_cast<std::size_t>(w) * h * 3);
            for (int y = 0; y < h; ++y)
                std::copy_n(rows.constScanLine(y), w * 3, packed.begin() + static_cast<std::ptrdiff_t>(y) * w * 3);
            DibImage stretched;
            stretched.CreateFromRgb(w, h, packed.data());
            const std::vector<std::uint8_t> bmp = stretched.ToBmpBytes();
            bytes = QByteArray(reinterpret_cast<const char*>(bmp.data()), static_cast<qsizetype>(bmp.size()));
        }
    }

    // A failed PNG save leaves the buffer empty, which is caught here rather than writing an empty
    // file.
    if (bytes.isEmpty()) {
        err << "krptool render: cannot write " << output << ": the picture could not be encoded\n";
        return ExitBadInput;
    }
    return WriteCliOutput(target, "render", bytes, out, err) ? ExitOk : ExitBadInput;
}

} // namespace orvalen::cli
