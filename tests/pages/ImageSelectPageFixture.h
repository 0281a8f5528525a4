#pragma once
// A running application showing the image selection page, with helpers that make snapshot and
// photograph folders and drive the page's controls the way a user does.
#include "AppFixture.h"
#include "core/KsnWriter.h"

#include "app/KsnReportWriterView.h"
#include "app/MainFrame.h"
#include "pages/details/DetailsDlg.h"
#include "pages/imageselect/ImageSelectDlg.h"
#include "pages/imageselect/PreviewFrames.h"
#include "snapshot/RenderSnapshot.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include <ostream>

// Readable QStrings in failure messages.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

class ImageSelectPageTest : public AppFixture {
protected:
    using Dlg = orvalen::ImageSelectDlg;

    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(StartApp(EnglishUk));
        Frame()->View()->SelectTab(1);
        Page = orvalen::GetPageAs<orvalen::ImageSelectDlg>(1);
        Details = orvalen::GetPageAs<orvalen::DetailsDlg>(2);
        ASSERT_NE(Page, nullptr);
        ASSERT_NE(Details, nullptr);
        ASSERT_TRUE(Page->isVisible());
    }

    template <typename W>
    W* Control(const char* name) const
    {
        W* w = Page->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << "control " << name;
        return w;
    }
    QListView* SnapshotList() const { return Control<QListView>("snapshotList"); }
    QListView* PhotoList() const { return Control<QListView>("photoList"); }
    QTreeView* InspectionList() const { return Control<QTreeView>("inspectionList"); }
    orvalen::SnapshotPreviewFrame* SnapshotPreview() const { return Control<orvalen::SnapshotPreviewFrame>("snapshotPreview"); }
    orvalen::PhotoPreviewFrame* PhotoPreview() const { return Control<orvalen::PhotoPreviewFrame>("photoPreview"); }
    // Items of a view, and the item it shows as current (-1 none).
    static int Count(const QAbstractItemView* view) { return view->model()->rowCount(); }
    static int CurrentRow(const QAbstractItemView* view) { return view->currentIndex().row(); }
    QString CounterText() const { return Control<QLabel>("inspectionCounter")->text(); }

    void Press(const char* button) { QTest::mouseClick(Control<QPushButton>(button), Qt::LeftButton); }

    static QPoint ItemCentre(QAbstractItemView* list, int item) { return list->visualRect(list->model()->index(item, 0)).center(); }
    void ClickItem(QAbstractItemView* list, int item)
    {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, ItemCentre(list, item));
    }
    // A double-click is a click followed by the second press, as the window system delivers it.
    void DoubleClickItem(QAbstractItemView* list, int item)
    {
        ClickItem(list, item);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, ItemCentre(list, item));
    }
    void ClickRow(int row)
    {
        ClickItem(InspectionList(), row);
    }
    // The row shown selected in the inspection list; -1 none.
    int SelectedRow() const
    {
        const QModelIndexList selected = InspectionList()->selectionModel()->selectedRows();
        return selected.isEmpty() ? -1 : selected.first().row();
    }

    // Snapshot k renders in its own colour: uniform samples over a fixed stored display range.
    QString WriteSnapshot(const QString& relative, int k, int cursors = 1)
    {
        orvalen::test::KsnWriter writer;
        writer.DisplayLow = 2000;
        writer.DisplayHigh = 4000;
        const std::int16_t value = static_cast<std::int16_t>(2100 + 350 * (k % 6));
        writer.SetStreamSamples([value](int) { return value; });
        for (int c = 0; c < cursors; ++c)
            writer.AddCursorAtDisplay(20 + 30 * c, 20 + 15 * c);
        const QString path = PathOf(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        EXPECT_TRUE(writer.WriteFile(QFile::encodeName(path).toStdString()));
        return path;
    }
    // Makes folder/<names> snapshots, snapshot k from name k.
    QString MakeSnapshotFolder(const QString& folder, const QStringList& names)
    {
        for (int k = 0; k < names.size(); ++k)
            WriteSnapshot(folder + "/" + names[k], k);
        return PathOf(folder);
    }

    static QColor PhotoColour(int k)
    {
        static const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan, Qt::magenta};
        return colours[k % 6];
    }
    QString WritePhoto(const QString& relative, QColor colour, const char* format = nullptr)
    {
        QImage image(96, 72, QImage::Format_RGB32);
        image.fill(colour);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        const QString suffix = QFileInfo(relative).suffix().toLower();
        EXPECT_TRUE(image.save(&buffer, format ? format : (suffix == "bmp" ? "BMP" : "JPEG"), 95));
        return WriteFile(relative, bytes);
    }
    QString MakePhotoFolder(const QString& folder, const QStringList& names)
    {
        for (int k = 0; k < names.size(); ++k)
            WritePhoto(folder + "/" + names[k], PhotoColour(k));
        return PathOf(folder);
    }

    // Types a folder into an edit and presses the matching Refresh.
    void RefreshSnapshotsIn(const QString& folder)
    {
        Control<QLineEdit>("snapshotFolderEdit")->setText(folder);
        Press("refreshSnapshotsButton");
    }
    void RefreshPhotosIn(const QString& folder)
    {
        Control<QLineEdit>("photoFolderEdit")->setText(folder);
        Press("refreshPhotosButton");
    }
    // The next file dialog answers with this file and file type (0-based filter index).
    void AnswerFileDialog(const QString& path, int filterIndex)
    {
        orvalen::SetFileDialogHandler([this, path, filterIndex](const orvalen::FileDialogRequest& request) {
            FileRequests.push_back(request);
            return std::optional<orvalen::FileDialogResult>(orvalen::FileDialogResult{path, filterIndex});
        });
    }

    // Centre colour of a preview frame as painted.
    QColor FrameColourAt(const char* frame, QPoint at = {-1, -1}) const
    {
        const QImage shot = Control<QFrame>(frame)->grab().toImage();
        const QPoint p = at.x() < 0 ? QPoint(shot.width() / 2, shot.height() / 2) : at;
        return shot.pixelColor(p);
    }
    QColor ButtonFace() const { return Page->palette().color(QPalette::Button); }

    static bool Near(QColor a, QColor b, int tolerance = 16)
    {
        return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
            && std::abs(a.blue() - b.blue()) <= tolerance;
    }

    // The bitmap a snapshot file renders to, to compare with the preview.
    static std::vector<std::uint8_t> RenderedBits(const QString& path)
    {
        orvalen::DibImage dib;
        orvalen::RenderSnapshotToDib(QFile::encodeName(path).toStdString(), dib);
        return dib.Bits();
    }

    std::vector<QString> RowSnapshots() const
    {
        std::vector<QString> paths;
        for (int r = 0; r < Page->GetInspectionCount(); ++r)
            paths.push_back(Page->GetSelectionRecord(r)->SnapshotPath);
        return paths;
    }
    std::vector<QString> RowPhotos() const
    {
        std::vector<QString> paths;
        for (int r = 0; r < Page->GetInspectionCount(); ++r)
            paths.push_back(Page->GetSelectionRecord(r)->PhotoPath);
        return paths;
    }

    orvalen::ImageSelectDlg* Page = nullptr;
    orvalen::DetailsDlg* Details = nullptr;
};
