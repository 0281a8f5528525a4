#include "pages/imageselect/FolderScanner.h"

#include "document/ProjectFileCheck.h"
#include "pages/imageselect/BusyProgress.h"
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
    // list, its names and its images as they were.
    ScannedFolder result;
    BusyProgress progress(Parent, LoadLocalString(snapshots ? ids::ReadingSnapshots : ids::ReadingImages),
                          int(scan.Names.size()));
    for (int i = 0; i < scan.Names.size(); ++i) {
        QImage thumbnail;
        const QString path = JoinPath(folder, scan.Names[i]);
        if (snapshots ? MakeSnapshotThumbnail(path, thumbnail) : MakePhotoThumbnail(path, thumbnail)) {
            result.Names.append(scan.Names[i]);
            result.Thumbnails.push_back(std::move(thumbnail));
        }
        if (!progress.Step(i + 1))
            return std::nullopt;
    }
    return result;
}

} // namespace orvalen
