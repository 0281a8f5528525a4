#pragma once
// Checking the files a project names, without any window: every snapshot must open and render,
// every photograph must decode. The image selection page rebuilds its rows with these checks
// (and the thumbnails they make); `krptool report` runs the same checks before it draws.
//
// Each check builds the message the user is shown when it fails, from the numbered texts given
// by a lookup (the page passes the application's LoadLocalString, the command line the program's
// own table), e.g. "Failed to get bitmap from snapshot\nAborting Load.". The not-found message
// puts the path before or after "Could not find" depending on the language (see NotFoundMessage).
#include "TextIds.h"
#include "document/ReportProject.h"
#include "document/SelectionRecord.h"
#include "platform/RegularFile.h"
#include "platform/TextLookup.h"

#include <QImage>
#include <QString>

#include <vector>

namespace orvalen {

// The icon every failure of these checks is shown with (error).
constexpr int kFileCheckIcon = 16;

// Languages whose word order puts the path first: German (1), Spanish (3), Japanese (6) and
// Korean (7). Codes are the program's language codes (LanguageCode()).
bool PathComesFirst(int languageCode);
// "<CouldNotFind> <path>\n<AbortingLoad>", or "<path> <CouldNotFind>\n<AbortingLoad>" where
// PathComesFirst.
QString NotFoundMessage(const QString& path, const TextLookup& text, int languageCode);
// The same with why the file did not open on a line of its own, unless it simply does not exist.
QString NotFoundMessage(const QString& path, const FileReadInfo& read, const TextLookup& text, int languageCode);
// "<path>: <w> x <h> pixels, too large to decode (...)\n<AbortingLoad>".
QString PictureTooLargeMessage(const QString& path, const QSize& pixels, const TextLookup& text);
// "<reason>\n<AbortingLoad>": a reason text joined with "Aborting Load.".
QString AbortingLoadMessage(int reasonId, const TextLookup& text);

// The outcome of checking one file.
struct FileCheckResult {
    bool Ok = false;
    // The text to show when the check failed; empty when it succeeded, and for the one silent
    // failure (a snapshot that renders but gives no thumbnail; its marks come from the same read
    // of the file as its picture, so a file changed in between can no longer cause it).
    QString Message;
    int Icon = kFileCheckIcon;
    // The 106 x 80 thumbnail when Ok (null for an empty photograph path, which is Ok).
    QImage Thumbnail;
};

// A snapshot of a project row. Fails, in this order, on: an empty path (EmptySnapshotName); a file
// that does not open for reading (not found); a snapshot that cannot be rendered
// (SnapshotBitmapFailed); a render without an image (InvalidBitmap); the silent thumbnail
// failure. On success the thumbnail is the rendered snapshot with its centre circle and cursors.
FileCheckResult CheckSnapshotFile(const QString& path, const TextLookup& text, int languageCode);

// A photograph of a project row. An empty path is Ok (the row has no photograph) with no
// thumbnail. Fails on: a file that does not open for reading (not found); a name ending in
// lower-case "bmp" that is not a valid BMP (InvalidImageBitmap); any other name that does not
// decode (JpegFailed).
FileCheckResult CheckPhotoFile(const QString& path, const TextLookup& text, int languageCode);

// Why a check failed, without its text, so files can be checked on worker threads and the
// message made on the user-interface thread when the file's turn comes.
enum class FileCheckFailure {
    None,
    EmptySnapshotName,    // 228
    NotFound,             // the not-found message
    SnapshotBitmapFailed, // 231
    InvalidBitmap,        // 232
    SnapshotChanged,      // silent: rendered, but no thumbnail with its marks could be made
    InvalidImageBitmap,   // 234
    JpegFailed,           // 233
    PictureTooLarge,      // a JPEG no decode may take the memory for (RefusedSize)
};

// A checked file's thumbnail, or why it has none.
struct FileThumbnail {
    FileCheckFailure Failure = FileCheckFailure::None;
    QImage Thumbnail; // null for an empty photograph path
    FileReadInfo Read;  // NotFound: why the file did not open
    QSize RefusedSize;  // PictureTooLarge: the picture's pixels
    bool Ok() const { return Failure == FileCheckFailure::None; }
};

// CheckSnapshotFile and CheckPhotoFile without their messages; they touch no text table, so any
// thread may run them.
FileThumbnail CheckSnapshotThumbnail(const QString& path);
FileThumbnail CheckPhotoThumbnail(const QString& path);
// The outcome of such a check with the message the user is shown.
FileCheckResult ToFileCheckResult(FileThumbnail checked, const QString& path, const TextLookup& text, int languageCode);

// Thumbnails as the folder lists make them (no messages): a snapshot rendered with its marks, or a
// photograph (names ending in lower-case "bmp" read as a DibImage, everything else decoded by
// Picture, at reduced scale where the format allows). False when the file gives no thumbnail.
bool MakeSnapshotThumbnail(const QString& path, QImage& thumbnail);
bool MakePhotoThumbnail(const QString& path, QImage& thumbnail);

// Where a project check stopped.
struct ProjectFileCheckResult {
    bool Ok = true;
    int Index = -1;        // the selection whose file failed
    bool IsPhoto = false;  // its photograph (else its snapshot)
    QString Path;
    QString Message;       // as the page shows it (may be empty for the silent failure)
    int Icon = 0;
};

// Checks the files in the order a project load opens them: every snapshot first, then every
// photograph; returns the first failure, or Ok.
ProjectFileCheckResult CheckProjectFiles(const std::vector<SelectionRecord>& selections, const TextLookup& text,
                                         int languageCode);
inline ProjectFileCheckResult CheckProjectFiles(const ReportProject& project, const TextLookup& text,
                                                int languageCode)
{
    return CheckProjectFiles(project.Selections, text, languageCode);
}

} // namespace orvalen
