#pragma once
// Scanning a folder for one of the image selection page's folder lists: the files it lists and
// their 106 x 80 thumbnails. A scan that finds nothing, or meets a listing error, says so in a
// message; a long scan shows a progress dialog with Cancel.
#include "pages/models/InspectionRows.h"

#include <QImage>
#include <QStringList>

#include <optional>
#include <vector>

class QWidget;

namespace orvalen {

struct ScannedFolder {
    // The files that gave a thumbnail, in scan order (grouped by extension in list order); a file
    // that gives none is dropped, so item k of the list always belongs to name k.
    QStringList Names;
    std::vector<QImage> Thumbnails;
};

class FolderScanner {
public:
    // The progress dialog is modal to parent's window.
    explicit FolderScanner(QWidget* parent);

    // The files of folder whose names end in one of the extensions ("ksn", "jpg,bmp", ...).
    // Nothing after a message (no matching readable file, a listing error) or a cancel.
    std::optional<ScannedFolder> Scan(FolderKind kind, const QString& folder, const QString& extensions) const;

private:
    QWidget* Parent;
};

} // namespace orvalen
