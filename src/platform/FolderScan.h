#pragma once
// Listing the snapshot or photograph files of a folder (no widgets, no messages).
#include <QString>
#include <QStringList>

#include <functional>

namespace orvalen {

// Extensions without dots, separated by any of ",", ";" or "#"; empty pieces are skipped.
QStringList SplitExtensionList(const QString& extensions);

// One listing of a folder: the names of its entries that are regular files (symbolic links
// followed) and do not start with "." (hidden). Opened = false when the folder could not be listed
// at all (missing, not a folder, no access); Error holds the system's text of an error met while
// the listing was under way (the names found so far are then incomplete).
struct FolderListing {
    bool Opened = false;
    QString Error;
    QStringList Files;
};
using FolderLister = std::function<FolderListing(const QString& folder)>;

// The real listing, over std::filesystem.
FolderListing ListFolderFiles(const QString& folder);
// Replaces the listing (tests, to provoke a listing error); an empty function restores the real
// one. Returns the previous one.
FolderLister SetFolderListerForTests(FolderLister lister);

struct FolderScanResult {
    QString Error;     // the system's text when the listing failed while under way
    QStringList Names; // grouped by extension in list order; within one, by name ignoring case
};

// The files of folder whose names end in "." + one of the extensions (ignoring case) and that
// open for reading. A name matched by two extensions of the list appears twice.
FolderScanResult ScanFolderFiles(const QString& folder, const QString& extensions);

// folder + "/" + name, whatever the folder ends with (as the program always built its paths).
inline QString JoinPath(const QString& folder, const QString& name) { return folder + QLatin1Char('/') + name; }

} // namespace orvalen
