#include "document/ProjectFileCheck.h"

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

#include <filesystem>

namespace orvalen {

namespace {

// The file exists as a regular file and opens for reading (closed again at once). Only regular
// files count, so a FIFO or device named like a snapshot never blocks the program.
bool OpensForReading(const QString& path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    QFile file(path);
    return file.open(QIODevice::ReadOnly);
}

QString Lookup(const TextLookup& text, int id) { return text ? text(id) : QString(); }

FileCheckResult Failure(QString message)
{
    FileCheckResult result;
    result.Message = std::move(message);
    return result;
}

// A bitmap's thumbnail, averaged straight from its pixel rows.
QImage DibThumbnail(const DibImage& dib)
{
    if (!dib.IsValid())
        return QImage();
    return MakeThumbnailFromDib(dib.Width(), dib.Height(), dib.Bits().data(), dib.Bits().size());
}

// The thumbnail of a rendered snapshot with its centre circle and cursors; false when the
// snapshot is not valid when opened again for its marks.
bool ThumbnailWithMarks(const QString& path, const DibImage& dib, QImage& thumbnail)
{
    QImage image = DibThumbnail(dib);
    if (image.isNull())
        return false;
    // The marks come from the header alone (centre and cursor positions), so the samples are
    // not decoded a second time.
    cKSN ksn(FsPath(path));
    if (!ksn.IsValid())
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

bool EndsInLowerBmp(const QString& path) { return path.endsWith(QLatin1String("bmp"), Qt::CaseSensitive); }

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

QString AbortingLoadMessage(int reasonId, const TextLookup& text)
{
    return Lookup(text, reasonId) + QLatin1Char('\n') + Lookup(text, ids::AbortingLoad);
}

FileCheckResult CheckSnapshotFile(const QString& path, const TextLookup& text, int languageCode)
{
    if (path.isEmpty())
        return Failure(AbortingLoadMessage(ids::EmptySnapshotName, text));
    if (!OpensForReading(path))
        return Failure(NotFoundMessage(path, text, languageCode));
    DibImage dib;
    if (!RenderSnapshotToDib(FsPath(path), dib))
        return Failure(AbortingLoadMessage(ids::SnapshotBitmapFailed, text));
    if (!dib.IsValid())
        return Failure(AbortingLoadMessage(ids::InvalidBitmap, text));
    FileCheckResult result;
    if (!ThumbnailWithMarks(path, dib, result.Thumbnail))
        return result; // silent: Ok stays false, no message
    result.Ok = true;
    return result;
}

FileCheckResult CheckPhotoFile(const QString& path, const TextLookup& text, int languageCode)
{
    FileCheckResult result;
    if (path.isEmpty()) {
        result.Ok = true;
        return result;
    }
    if (!OpensForReading(path))
        return Failure(NotFoundMessage(path, text, languageCode));
    if (EndsInLowerBmp(path)) {
        DibImage dib;
        if (!dib.LoadBmpFile(FsPath(path)))
            return Failure(AbortingLoadMessage(ids::InvalidImageBitmap, text));
        result.Thumbnail = DibThumbnail(dib);
    } else if (!LoadPictureThumbnail(path, result.Thumbnail)) {
        return Failure(AbortingLoadMessage(ids::JpegFailed, text));
    }
    result.Ok = true;
    return result;
}

bool MakeSnapshotThumbnail(const QString& path, QImage& thumbnail)
{
    DibImage dib;
    if (!RenderSnapshotToDib(FsPath(path), dib) || !dib.IsValid())
        return false;
    return ThumbnailWithMarks(path, dib, thumbnail);
}

bool MakePhotoThumbnail(const QString& path, QImage& thumbnail)
{
    if (EndsInLowerBmp(path)) {
        DibImage dib;
        if (!dib.LoadBmpFile(FsPath(path)))
            return false;
        QImage image = DibThumbnail(dib);
        if (image.isNull())
            return false;
        thumbnail = std::move(image);
        return true;
    }
    return LoadPictureThumbnail(path, thumbnail);
}

ProjectFileCheckResult CheckProjectFiles(const std::vector<SelectionRecord>& selections, const TextLookup& text,
                                         int languageCode)
{
    ProjectFileCheckResult result;
    auto fail = [&](int index, bool isPhoto, const QString& path, const FileCheckResult& check) {
        result.Ok = false;
        result.Index = index;
        result.IsPhoto = isPhoto;
        result.Path = path;
        result.Message = check.Message;
        result.Icon = check.Icon;
    };
    for (int i = 0; i < int(selections.size()); ++i) {
        const FileCheckResult check = CheckSnapshotFile(selections[i].SnapshotPath, text, languageCode);
        if (!check.Ok) {
            fail(i, false, selections[i].SnapshotPath, check);
            return result;
        }
    }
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
