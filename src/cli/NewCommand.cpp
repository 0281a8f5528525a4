// krptool new --snapshots DIR [--photos DIR] [--pair order|time] [--max-gap SECONDS] [--force] OUT.krp:
// a project made from a folder of snapshots and a folder of photographs, listed as the image
// selection page lists them, paired in list order or by capture time.
#include "cli/Commands.h"

#include "TextIds.h"
#include "cli/CliFiles.h"
#include "cli/CliLanguage.h"
#include "snapshot/SurveyPairing.h"
#include "document/KrpCodec.h"
#include "document/ProjectFileCheck.h"
#include "document/TitleSettings.h"
#include "platform/FsPath.h"
#include "platform/FolderScan.h"
#include "platform/FormatText.h"
#include "platform/Picture.h"
#include "platform/ResourceModule.h"
#include "platform/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

namespace orvalen::cli {

namespace {


void Usage(std::ostream& err)
{
    err << "usage: krptool new --snapshots DIR [--photos DIR] [--pair order|time] [--max-gap SECONDS] [--force] "
           "OUT.krp\n";
}

std::optional<std::int64_t> ParseSeconds(const std::string& text)
{
    if (text.empty() || text.size() > 12 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoll(text);
}

// The files of a folder that the image selection page lists after Browse: the folder scan in its
// order, less the files that give no thumbnail. Folder becomes absolute, so the project names the
// files wherever it is opened from.
bool ListLikeThePage(const std::string& dir, bool snapshots, QString& folder, QStringList& names, std::ostream& err)
{
    folder = QDir(QString::fromLocal8Bit(dir.c_str())).absolutePath();
    const FolderScanResult scan = ScanFolderFiles(folder, snapshots ? QStringLiteral("ksn") : QStringLiteral("jpg,bmp"));
    if (!scan.Error.isEmpty()) {
        err << "krptool new: " << dir << ": " << LocalText(scan.Error) << "\n";
        return false;
    }
    for (const QString& name : scan.Names) {
        QImage thumbnail;
        const QString path = JoinPath(folder, name);
        if (snapshots) {
            if (MakeSnapshotThumbnail(path, thumbnail))
                names.append(name);
            continue;
        }
        const FileThumbnail photo = CheckPhotoThumbnail(path);
        if (photo.Ok())
            names.append(name);
        else if (photo.Failure == FileCheckFailure::PictureTooLarge) // left out, as the page does, but said
            err << "krptool new: "
                << LocalText(FormatText(ResourceModule::Own().LoadString(ids::PictureTooLarge),
                                        {path, photo.RefusedSize.width(), photo.RefusedSize.height(),
                                         kPictureDecodeLimitMiB}))
                << "\n";
    }
    if (names.isEmpty()) {
        const int notFound = snapshots ? ids::SnapshotsNotFound : ids::ImagesNotFound;
        err << dir << ": " << LocalText(ResourceModule::Own().LoadString(notFound)) << "\n";
        return false;
    }
    return true;
}

// A name in the tab-separated lines: the tab, line feed and backslash it may hold are escaped, so
// every line stays three fields. Carriage returns too, for readers that split at them.
std::string Escaped(const std::string& name)
{
    std::string out;
    out.reserve(name.size());
    for (const char c : name) {
        switch (c) {
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\\': out += "\\\\"; break;
        default: out += c;
        }
    }
    return out;
}


} // namespace

int RunNew(const Args& args, std::ostream& out, std::ostream& err)
{
    std::optional<std::string> snapshotDir, photoDir, outPath;
    bool byTime = false, pairGiven = false, force = false;
    std::optional<std::int64_t> maxGap;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--snapshots" && hasValue && !snapshotDir) {
            snapshotDir = args[++i];
        } else if (a == "--photos" && hasValue && !photoDir) {
            photoDir = args[++i];
        } else if (a == "--pair" && hasValue && !pairGiven && (args[i + 1] == "order" || args[i + 1] == "time")) {
            pairGiven = true;
            byTime = args[++i] == "time";
        } else if (a == "--max-gap" && hasValue && !maxGap && ParseSeconds(args[i + 1])) {
            maxGap = ParseSeconds(args[++i]);
        } else if (a == "--force") {
            force = true;
        } else if ((a.size() > 1 && a[0] == '-') || outPath) {
            Usage(err);
            return ExitUsage;
        } else {
            outPath = a;
        }
    }
    // A project is no text: it goes to a file (or a device named as one), never to "-".
    if (!snapshotDir || !outPath || (maxGap && !byTime) || IsStdoutName(*outPath)) {
        Usage(err);
        return ExitUsage;
    }

    // Written into as it is, a device or FIFO replaces nothing; a file does.
    const QFileInfo targetInfo(CliPath(*outPath));
    if (!force && (targetInfo.exists() || targetInfo.isSymLink())
        && ExamineOutput(CliPath(*outPath)).Kind != OutputKind::InPlace) {
        err << "krptool new: " << *outPath << " exists; give --force to replace it\n";
        return ExitBadInput;
    }

    QString snapshotFolder, photoFolder;
    QStringList snapshots, photos;
    if (!ListLikeThePage(*snapshotDir, true, snapshotFolder, snapshots, err))
        return ExitBadInput;
    if (photoDir && !ListLikeThePage(*photoDir, false, photoFolder, photos, err))
        return ExitBadInput;

    std::vector<int> pairs;
    std::vector<std::int64_t> snapshotTimes;
    std::vector<std::optional<std::int64_t>> photoTimes;
    if (byTime) {
        for (const QString& name : snapshots)
            snapshotTimes.push_back(SnapshotCaptureTime(FsPath(JoinPath(snapshotFolder, name))));
        for (const QString& name : photos)
            photoTimes.push_back(PhotoCaptureTime(FsPath(JoinPath(photoFolder, name)).string()));
        pairs = PairByTime(snapshotTimes, photoTimes, maxGap.value_or(kDefaultPairMaxGap));
    } else {
        pairs = PairInOrder(int(snapshots.size()), int(photos.size()));
    }

    // What "Add All >>" and the pairing leave on the page, under the title File > New leaves.
    ReportProject project;
    project.Title = NewTitlePage(SettingsStore(SettingsStore::DefaultFilePath()));
    std::string lines;
    for (int i = 0; i < snapshots.size(); ++i) {
        const int photo = pairs[std::size_t(i)];
        project.Selections.push_back(
            {JoinPath(snapshotFolder, snapshots[i]), photo >= 0 ? JoinPath(photoFolder, photos[photo]) : QString(), {}});
        project.Records.emplace_back();
        lines += Escaped(LocalText(snapshots[i])) + '\t' + (photo >= 0 ? Escaped(LocalText(photos[photo])) : std::string("-"))
            + '\t';
        lines += byTime && photo >= 0 ? std::to_string(*photoTimes[std::size_t(photo)] - snapshotTimes[std::size_t(i)])
                                      : std::string("-");
        lines += '\n';
    }

    // The output is none of the files it lists (--force on a snapshot's own name).
    QStringList inputs;
    for (const SelectionRecord& selection : project.Selections)
        inputs << selection.SnapshotPath << selection.PhotoPath;
    for (const QString& name : photos)
        inputs << JoinPath(photoFolder, name);
    CliOutput output;
    if (!CheckCliOutput(outPath, "new", inputs, output, err)
        || !WriteCliOutput(output, "new", WriteKrpProject(project), out, err))
        return ExitBadInput;
    out << lines;
    return ExitOk;
}

} // namespace orvalen::cli
