/*
 * Checks the files a project's rows name, makes their thumbnails and turns each outcome into the
 * message the user sees. Each check runs in two halves. CheckSnapshotThumbnail and
 * CheckPhotoThumbnail first probe the file with OpensForReading, then SnapshotThumbnail or
 * PhotoThumbnail render or decode it, returning a FileCheckFailure with the thumbnail and touching
 * no text. ToFileCheckResult later maps that failure to a message built from the caller's
 * TextLookup. CheckSnapshotFile and CheckPhotoFile chain both halves, and CheckProjectFiles runs
 * them over every selection, stopping at the first failure.
 */
#include "document/ProjectFileCheck.h"

#include "document/FileReasons.h"
#include "platform/FormatText.h"
#include "platform/FsPath.h"
#include "platform/GdiCanvas.h"
#include "platform/Picture.h"
#include "snapshot/DibImage.h"
#include "snapshot/Ksn.h"
#include "snapshot/RenderSnapshot.h"
#include "snapshot/draw/KsnOverlays.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>

#include <cerrno>
#include <filesystem>

namespace orvalen {

namespace {

// The file exists as a regular file and opens for reading (closed again at once), and if not, why.
// Only regular files count, so a FIFO or device named like a snapshot never blocks the program.
FileReadInfo OpensForReading(const QString& path)
{
    return ProbeRegularFile(FsPath(path));
}

// With no lookup set, every text comes back empty, so the messages still get their spaces,
// newlines and path, just without words.
QString Lookup(const TextLookup& text, int id) { return text ? text(id) : QString(); }

// A bitmap's thumbnail, averaged straight from its pixel rows.
QImage DibThumbnail(const DibImage& dib)
{
    // An invalid bitmap gives a null image, which every caller here treats as a failure.
    if (!dib.IsValid())
        return QImage();
    return MakeThumbnailFromDib(dib.Width(), dib.Height(), dib.Bits().data(), dib.Bits().size());
}

// The thumbnail of a rendered snapshot with its centre circle and cursors. The marks come from
// the snapshot the picture was rendered from (the same read of the file), so they always belong
// to that picture and the file is not read again; false when there is no valid snapshot.
bool ThumbnailWithMarks(const cKSN& ksn, const DibImage& dib, QImage& thumbnail)
{
    // An invalid snapshot gives false even when the bitmap is fine, so no thumbnail without marks
    // is ever returned.
    if (!ksn.IsValid())
        return false;
    QImage image = DibThumbnail(dib);
    if (image.isNull())
        return false;
    {
        QPainter painter(&image);
        GdiCanvas dc(painter);
        const GdiRect rect{0, 0, kThumbnailWidth, kThumbnailHeight};
        DrawCentreCircle(ksn, &dc, rect);
        DrawAllCursors(ksn, &dc, rect);
    }
    thumbnail = std::move(image);
    return true;
}

// Only the exact lower-case ending counts, and no dot is needed: "a.bmp" and "abmp" match, but
// "a.BMP" does not and goes to Picture.
bool EndsInLowerBmp(const QString& path) { return path.endsWith(QLatin1String("bmp"), Qt::CaseSensitive); }

// A snapshot rendered with its marks, once the file is known to open.
FileCheckFailure SnapshotThumbnail(const QString& path, QImage& thumbnail)
{
    DibImage dib;
    cKSN ksn;
    // A render that fails outright is reported apart from one that succeeds but leaves dib
    // invalid.
    if (!RenderSnapshotToDib(FsPath(path), dib, ksn))
        return FileCheckFailure::SnapshotBitmapFailed;
    if (!dib.IsValid())
        return FileCheckFailure::InvalidBitmap;
    // Reached only with a valid dib, so DibThumbnail cannot come back null here, and a false can
    // only mean the rendered snapshot was not valid.
    if (!ThumbnailWithMarks(ksn, dib, thumbnail))
        return FileCheckFailure::SnapshotChanged;
    return FileCheckFailure::None;
}

// A photograph's thumbnail, once the file is known to open: a name ending in lower-case "bmp" is
// read as a DibImage, anything else decoded by Picture.
FileCheckFailure PhotoThumbnail(const QString& path, QImage& thumbnail, QSize* refusedSize = nullptr)
{
    if (!EndsInLowerBmp(path)) {
        QSize refused;
        // On a refused decode Picture fills refused with the picture's size. An empty size means
        // the file simply did not decode, which is reported as JpegFailed.
        if (LoadPictureThumbnail(path, thumbnail, &refused))
            return FileCheckFailure::None;
        if (refused.isEmpty())
            return FileCheckFailure::JpegFailed;
        // refusedSize is optional: MakePhotoThumbnail passes none and only needs the failure.
        if (refusedSize)
            *refusedSize = refused;
        return FileCheckFailure::PictureTooLarge;
    }
    DibImage dib;
    // A BMP that fails to load and one that loads but gives no thumbnail share InvalidImageBitmap.
    if (!dib.LoadBmpFile(FsPath(path)))
        return FileCheckFailure::InvalidImageBitmap;
    QImage image = DibThumbnail(dib);
    if (image.isNull())
        return FileCheckFailure::InvalidImageBitmap;
    thumbnail = std::move(image);
    return FileCheckFailure::None;
}

FileThumbnail Checked(FileCheckFailure failure, QImage thumbnail = QImage())
{
    FileThumbnail result;
    result.Failure = failure;
    // The thumbnail is kept only on success, so a failed check never carries a partial image.
    if (failure == FileCheckFailure::None)
        result.Thumbnail = std::move(thumbnail);
    return result;
}

} // namespace

bool PathComesFirst(int languageCode)
{
    return languageCode == 1 || languageCode == 3 || languageCode == 6 || languageCode == 7;
}

QString NotFoundMessage(const QString& path, const TextLookup& text, int languageCode)
{
    const QString couldNotFind = Lookup(text, ids::CouldNotFind);
    const QString aborting = Lookup(text, ids::AbortingLoad);
    if (PathComesFirst(languageCode))
        return path + QLatin1Char(' ') + couldNotFind + QLatin1Char('\n') + aborting;
    return couldNotFind + QLatin1Char(' ') + path + QLatin1Char('\n') + aborting;
}

QString NotFoundMessage(const QString& path, const FileReadInfo& read, const TextLookup& text, int languageCode)
{
    QString message = NotFoundMessage(path, text, languageCode);
    // A file that is merely missing (open failed with ENOENT) keeps the plain two-line message.
    // Any other status or system error gets its reason added.
    if (read.Ok() || (read.Status == FileReadStatus::OpenFailed && read.SystemError == ENOENT))
        return message;
    // The reason goes just before the first newline, between the not-found line and the abort
    // line: "Could not find p\n<reason>\nAborting Load.".
    const qsizetype end = message.indexOf(QLatin1Char('\n'));
    return message.insert(end, QLatin1Char('\n') + LocalReadReason(read, text));
}

QString PictureTooLargeMessage(const QString& path, const QSize& pixels, const TextLookup& text)
{
    // The arguments go in as path, width, height and then the decode limit in MiB, the order the
    // PictureTooLarge text's placeholders expect.
    return FormatText(Lookup(text, ids::PictureTooLarge),
                      {path, pixels.width(), pixels.height(), kPictureDecodeLimitMiB})
        + QLatin1Char('\n') + Lookup(text, ids::AbortingLoad);
}

QString AbortingLoadMessage(int reasonId, const TextLookup& text)
{
    return Lookup(text, reasonId) + QLatin1Char('\n') + Lookup(text, ids::AbortingLoad);
}

FileThumbnail CheckSnapshotThumbnail(const QString& path)
{
    // An empty snapshot name is a failure, unlike an empty photograph path, because every row must
    // have a snapshot.
    if (path.isEmpty())
        return Checked(FileCheckFailure::EmptySnapshotName);
    const FileReadInfo read = OpensForReading(path);
    if (!read.Ok()) {
        // NotFound keeps the probe's FileReadInfo so that ToFileCheckResult can say why the file
        // did not open.
        FileThumbnail result = Checked(FileCheckFailure::NotFound);
        result.Read = read;
        return result;
    }
    QImage thumbnail;
    const FileCheckFailure failure = SnapshotThumbnail(path, thumbnail);
    return Checked(failure, std::move(thumbnail));
}

FileThumbnail CheckPhotoThumbnail(const QString& path)
{
    // An empty photograph path is Ok and has a null thumbnail.
    if (path.isEmpty())
        return Checked(FileCheckFailure::None); // the row has no photograph
    const FileReadInfo read = OpensForReading(path);
    if (!read.Ok()) {
        FileThumbnail result = Checked(FileCheckFailure::NotFound);
        result.Read = read;
        return result;
    }
    QImage thumbnail;
    QSize refused;
    const FileCheckFailure failure = PhotoThumbnail(path, thumbnail, &refused);
    FileThumbnail result = Checked(failure, std::move(thumbnail));
    // The size is copied on every path, but it stays empty unless the failure is PictureTooLarge.
    result.RefusedSize = refused;
    return result;
}

FileCheckResult ToFileCheckResult(FileThumbnail checked, const QString& path, const TextLookup& text, int languageCode)
{
    FileCheckResult result;
    // Ok depends on the failure alone. SnapshotChanged therefore gives Ok false with an empty
    // Message, and Icon keeps kFileCheckIcon on every path.
    result.Ok = checked.Ok();
    result.Thumbnail = std::move(checked.Thumbnail);
    switch (checked.Failure) {
    case FileCheckFailure::None:
    case FileCheckFailure::SnapshotChanged: break; // no message
    case FileCheckFailure::EmptySnapshotName: result.Message = AbortingLoadMessage(ids::EmptySnapshotName, text); break;
    case FileCheckFailure::NotFound: result.Message = NotFoundMessage(path, checked.Read, text, languageCode); break;
    case FileCheckFailure::PictureTooLarge:
        result.Message = PictureTooLargeMessage(path, checked.RefusedSize, text);
        break;
    case FileCheckFailure::SnapshotBitmapFailed:
        result.Message = AbortingLoadMessage(ids::SnapshotBitmapFailed, text);
        break;
    case FileCheckFailure::InvalidBitmap: result.Message = AbortingLoadMessage(ids::InvalidBitmap, text); break;
    case FileCheckFailure::InvalidImageBitmap:
        result.Message = AbortingLoadMessage(ids::InvalidImageBitmap, text);
        break;
    case FileCheckFailure::JpegFailed: result.Message = AbortingLoadMessage(ids::JpegFailed, text); break;
    }
    return result;
}

FileCheckResult CheckSnapshotFile(const QString& path, const TextLookup& text, int languageCode)
{
    return ToFileCheckResult(CheckSnapshotThumbnail(path), path, text, languageCode);
}

FileCheckResult CheckPhotoFile(const QString& path, const TextLookup& text, int languageCode)
{
    return ToFileCheckResult(CheckPhotoThumbnail(path), path, text, languageCode);
}

// There is no open probe here: a file that does not open is not told apart from any other failure,
// and only true or false comes back.
bool MakeSnapshotThumbnail(const QString& path, QImage& thumbnail)
{
    return SnapshotThumbnail(path, thumbnail) == FileCheckFailure::None;
}

bool MakePhotoThumbnail(const QString& path, QImage& thumbnail)
{
    return PhotoThumbnail(path, thumbnail) == FileCheckFailure::None;
}

ProjectFileCheckResult CheckProjectFiles(const std::vector<SelectionRecord>& selections, const TextLookup& text,
                                         int languageCode)
{
    ProjectFileCheckResult result;
    // Records where the check stopped and copies the check's message and icon. A result that never
    // fails keeps Ok true, Index -1 and Icon 0.
    auto fail = [&](int index, bool isPhoto, const QString& path, const FileCheckResult& check) {
        result.Ok = false;
        result.Index = index;
        result.IsPhoto = isPhoto;
        result.Path = path;
        result.Message = check.Message;
        result.Icon = check.Icon;
    };
    // Every snapshot is checked before any photograph, so a bad snapshot in the last row is
    // reported ahead of a bad photograph in row 0.
    for (int i = 0; i < int(selections.size()); ++i) {
        const FileCheckResult check = CheckSnapshotFile(selections[i].SnapshotPath, text, languageCode);
        if (!check.Ok) {
            fail(i, false, selections[i].SnapshotPath, check);
            return result;
        }
    }
    // Reached only when every snapshot passed. Rows with an empty photograph path pass here
    // without a thumbnail.
    for (int i = 0; i < int(selections.size()); ++i) {
        const FileCheckResult check = CheckPhotoFile(selections[i].PhotoPath, text, languageCode);
        if (!check.Ok) {
            fail(i, true, selections[i].PhotoPath, check);
            return result;
        }
    }
    return result;
}

} // namespace orvalen
