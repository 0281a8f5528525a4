#include "pages/imageselect/FolderScanner.h"

#include "document/ProjectFileCheck.h"
#include "pages/imageselect/BusyProgress.h"
#include "pages/imageselect/ThumbnailPool.h"
#include "platform/FolderScan.h"
#include "ui/AppServices.h"
#include "ui/MessageSeam.h"
#include "TextIds.h"

namespace orvalen {

FolderScanner::FolderScanner(QWidget* parent)
    : Parent(parent)
{
}

std::optional<ScannedFolder> FolderScanner::Scan(FolderKind kind, const QString& folder, const QString& extensions) const
{
    const bool snapshots = kind == FolderKind::Snapshots;
    const FolderScanResult scan = ScanFolderFiles(folder, extensions);
    if (!scan.Error.isEmpty()) {
        ShowMessage(scan.Error, IconError, ButtonsOk);
        return std::nullopt;
    }
    if (scan.Names.isEmpty()) {
        ShowMessageId(snapshots ? ids::SnapshotsNotFound : ids::ImagesNotFound, IconWarning, ButtonsOk);
        return std::nullopt;
    }

    // Every thumbnail is made before the caller replaces its list, so a cancelled scan leaves the
    // list, its names and its images as they were. They are made on every core a few files ahead
    // and taken in scan order.
    ScannedFolder result;
    BusyProgress progress(Parent, LoadLocalString(snapshots ? ids::ReadingSnapshots : ids::ReadingImages),
                          int(scan.Names.size()));
    std::vector<ThumbnailJob> jobs;
    for (const QString& name : scan.Names)
        jobs.push_back({JoinPath(folder, name), snapshots ? ThumbnailKind::Snapshot : ThumbnailKind::Photo});
    ThumbnailPool pool(std::move(jobs));
    for (int i = 0; i < scan.Names.size(); ++i) {
        FileThumbnail made = pool.TakeNext();
        if (made.Ok()) {
            result.Names.append(scan.Names[i]);
            result.Thumbnails.push_back(std::move(made.Thumbnail));
        }
        if (!progress.Step(i + 1))
            return std::nullopt;
    }
    return result;
}

} // namespace orvalen
