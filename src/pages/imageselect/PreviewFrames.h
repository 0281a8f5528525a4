#pragma once
// The two preview frames below the inspection list: the snapshot, with its marks, and the
// photograph, each painted plain when cleared.
#include "platform/Picture.h"
#include "snapshot/DibImage.h"

#include <QFrame>

#include <memory>
#include <optional>

namespace orvalen {

class cKSN;

// A sunken frame whose contents are a preview; Clear paints it plain.
class PreviewFrame : public QFrame {
public:
    explicit PreviewFrame(QWidget* parent);
    void Clear() { Cleared = true; }
    bool IsCleared() const { return Cleared; }

protected:
    void paintEvent(QPaintEvent* event) override;
    virtual void PaintPreview(QPainter& painter, const QRect& client) = 0;
    bool Cleared = false;
};

class SnapshotPreviewFrame : public PreviewFrame {
public:
    using PreviewFrame::PreviewFrame;
    // Shows a snapshot; one that cannot be rendered leaves the previous one on show.
    void Show(const QString& path);
    const DibImage& Image() const { return Dib; }

protected:
    void PaintPreview(QPainter& painter, const QRect& client) override;

private:
    DibImage Dib;
    std::shared_ptr<const cKSN> Marks; // the snapshot Dib was rendered from (its marks are drawn)
};

class PhotoPreviewFrame : public PreviewFrame {
public:
    using PreviewFrame::PreviewFrame;
    // Loads a photograph at the frame's size; true when it is now on show. A file that cannot be
    // read keeps the old picture; one read but not decoded drops it.
    bool Load(const QString& path);
    // Releases the picture without repainting.
    void Drop() { Photo.reset(); }
    const std::optional<Picture>& Shown() const { return Photo; }

protected:
    void PaintPreview(QPainter& painter, const QRect& client) override;

private:
    std::optional<Picture> Photo;
};

} // namespace orvalen
