/*
 * Paints the two preview frames: a sunken panel that fills with the button colour while cleared,
 * otherwise each subclass's PaintPreview. The snapshot frame renders a file into a DIB along with
 * its marks and draws both, and the photo frame loads a picture scaled to its own size. A
 * successful Show or Load uncovers the frame.
 */
#include "pages/imageselect/PreviewFrames.h"

#include "platform/FsPath.h"
#include "platform/GdiCanvas.h"
#include "snapshot/Ksn.h"
#include "snapshot/RenderSnapshot.h"
#include "snapshot/draw/KsnOverlays.h"

#include <QFileInfo>
#include <QPainter>

namespace orvalen {

PreviewFrame::PreviewFrame(QWidget* parent)
    : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
}

void PreviewFrame::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    if (Cleared)
        painter.fillRect(contentsRect(), palette().color(QPalette::Button));
    else
        PaintPreview(painter, contentsRect());
}

void SnapshotPreviewFrame::Show(const QString& path)
{
    // The frame is uncovered even when the path is not a file or fails to render, so the last
    // rendered snapshot paints again.
    Cleared = false;
    if (!QFileInfo(path).isFile())
        return;
    DibImage dib;
    auto ksn = std::make_unique<cKSN>();
    // The picture and its marks are replaced together, and only on success, so the drawn marks
    // always belong to the drawn picture.
    if (RenderSnapshotToDib(FsPath(path), dib, *ksn) && dib.IsValid()) {
        Dib = std::move(dib);
        Marks = std::move(ksn);
    }
}

void SnapshotPreviewFrame::PaintPreview(QPainter& painter, const QRect& client)
{
    if (!Dib.IsValid())
        return;
    painter.save();
    painter.translate(client.topLeft());
    {
        // The braces end the GdiCanvas before painter.restore, while the translation still holds.
        GdiCanvas dc(painter);
        const GdiRect rect{0, 0, client.width(), client.height()};
        DrawDib(dc, rect, Dib);
        // The marks of the snapshot on show, from the same read as its picture.
        if (Marks) {
            DrawCentreCircle(*Marks, &dc, rect);
            DrawAllCursors(*Marks, &dc, rect);
        }
    }
    painter.restore();
}

bool PhotoPreviewFrame::Load(const QString& path)
{
    bool read = false;
    std::optional<Picture> picture =
        LoadPictureFile(path, contentsRect().size() * devicePixelRatioF(), PictureFit::Stretch, &read);
    if (!read)
        return false;
    // A file read but not decoded leaves Photo empty; the return is false, and Cleared keeps its
    // old value.
    Photo = std::move(picture);
    if (!Photo)
        return false;
    Cleared = false;
    return true;
}

void PhotoPreviewFrame::PaintPreview(QPainter& painter, const QRect& client)
{
    if (!Photo)
        return;
    GdiCanvas dc(painter);
    DrawStretched(*Photo, dc, client.x(), client.y(), client.width(), client.height());
}

} // namespace orvalen
