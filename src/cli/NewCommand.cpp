// krptool new --snapshots DIR [--photos DIR] [--pair order|time] [--max-gap SECONDS] [--force] OUT.krp:
// a project made from a folder of snapshots and a folder of photographs, listed as the image
// selection page lists them, paired in list order or by capture time.
#include "cli/Commands.h"

#include "TextIds.h"
#include "cli/CliLanguage.h"
#include "cli/SurveyPairing.h"
#include "document/KrpCodec.h"
#include "document/ProjectFileCheck.h"
#include "document/TitleSettings.h"
#include "platform/FsPath.h"
#include "platform/AtomicFile.h"
#include "platform/FolderScan.h"
#include "platform/ResourceModule.h"
#include "platform/SettingsStore.h"
#include "snapshot/Ksn.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

namespace orvalen::cli {

namespace {

constexpr std::int64_t kDefaultMaxGap = 120;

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
        if (snapshots ? MakeSnapshotThumbnail(path, thumbnail) : MakePhotoThumbnail(path, thumbnail))
            names.append(name);
    }
    if (names.isEmpty()) {
        const int notFound = snapshots ? ids::SnapshotsNotFound : ids::ImagesNotFound;
        err << dir << ": " << LocalText(ResourceModule::Own().LoadString(notFound)) << "\n";
        return false;
    }
    return true;
}

std::int64_t SnapshotCaptureTime(const QString& path)
{
    const cKSN ksn(FsPath(path));
    return NaiveSeconds(ksn.CaptureYear, ksn.CaptureMonth, ksn.CaptureDay, ksn.CaptureHour, ksn.CaptureMinute,
                        ksn.CaptureSecond);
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
    if (!snapshotDir || !outPath || (maxGap && !byTime)) {
        Usage(err);
        return ExitUsage;
    }

    const QString target = QString::fromLocal8Bit(outPath->c_str());
    const QFileInfo targetInfo(target);
    if (!force && (targetInfo.exists() || targetInfo.isSymLink())) {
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
            snapshotTimes.push_back(SnapshotCaptureTime(JoinPath(snapshotFolder, name)));
        for (const QString& name : photos)
            photoTimes.push_back(PhotoCaptureTime(FsPath(JoinPath(photoFolder, name)).string()));
        pairs = PairByTime(snapshotTimes, photoTimes, maxGap.value_or(kDefaultMaxGap));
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
        lines += LocalText(snapshots[i]) + '\t' + (photo >= 0 ? LocalText(photos[photo]) : std::string("-")) + '\t';
        lines += byTime && photo >= 0 ? std::to_string(*photoTimes[std::size_t(photo)] - snapshotTimes[std::size_t(i)])
                                      : std::string("-");
        lines += '\n';
    }

    QString error;
    if (!WriteFileAtomically(target, WriteKrpProject(project), &error)) {
        err << "krptool new: cannot write " << *outPath << ": " << LocalText(error) << "\n";
        return ExitBadInput;
    }
    out << lines;
    return ExitOk;
}

} // namespace orvalen::cli
