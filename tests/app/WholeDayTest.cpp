// A thermographer's day through the real window: pair the day's snapshots and photographs, fill in
// two inspections, annotate, set the title page, save, start anew, open the file again and find
// everything as it was, then make the PDF and find the typed texts in it.
#include "AppFixture.h"

#include "app/KsnReportWriterView.h"
#include "app/MainFrame.h"
#include "core/KsnWriter.h"
#include "pages/details/DetailsDlg.h"
#include "pages/imageselect/ImageSelectDlg.h"
#include "pages/title/TitleDlg.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>

using namespace orvalen;

// Before each test, writes three snapshots and three photographs that pair up by their number. It
// also offers helpers that find widgets by button text or object name and fail the test when the
// widget is absent.
class WholeDayTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // Both folders are made before anything is written into them, so the snapshot and photo
        // writes below have a place to go.
        QDir().mkpath(PathOf("camera"));
        QDir().mkpath(PathOf("photos"));
        for (int i = 1; i <= 3; ++i) {
            test::KsnWriter ksn;
            // Snapshot i gets a hot disc 3000 counts above a base that rises by one count per row.
            // The disc is every point with a squared distance under 100 from (40*i, 60). For i =
            // 2, the pixel (80, 60) reads 2400 + 3000 + 60 = 5460.
            ksn.SetDisplaySamples([i](int x, int y) {
                const int dx = x - 40 * i, dy = y - 60;
                return std::int16_t(2400 + (dx * dx + dy * dy < 100 ? 3000 : 0) + y);
            });
            // The first cursor sits on the centre of the hot disc and the second on the background
            // at (10, 10).
            ksn.AddCursorAtDisplay(40 * i, 60);
            ksn.AddCursorAtDisplay(10, 10);
            ASSERT_TRUE(ksn.WriteFile(PathOf(QString("camera/IR%1.KSN").arg(i)).toStdString()));
            QImage photo(320, 240, QImage::Format_RGB32);
            // The red channel changes with i (40, 80, 120), so each of the three photographs is a
            // different image.
            photo.fill(QColor(40 * i, 140, 90));
            ASSERT_TRUE(photo.save(PathOf(QString("photos/P%1.jpg").arg(i))));
        }
    }

    // Collects every push button under page whose text is exactly text, orders them left to right
    // by x position and returns the nth, or nullptr when there are fewer; with the two "Browse"
    // buttons, nth 0 is the leftmost. Click then fails the test on a null result.
    QPushButton* Button(QWidget* page, const QString& text, int nth = 0)
    {
        QList<QPushButton*> found;
        for (QPushButton* b : page->findChildren<QPushButton*>())
            if (b->text() == text)
                found << b;
        std::sort(found.begin(), found.end(), [](QPushButton* a, QPushButton* b) { return a->x() < b->x(); });
        return nth < found.size() ? found.at(nth) : nullptr;
    }

    // Fails on null before clicking, so a missing widget is reported instead of dereferenced.
    void Click(QWidget* widget)
    {
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton);
    }

    void Type(QWidget* page, const char* name, const QString& text)
    {
        // Found by object name as any widget type, so the same helper types into line edits and
        // plain text edits alike; keyboard focus is moved to it before the keys are sent.
        QWidget* edit = page->findChild<QWidget*>(name);
        ASSERT_NE(edit, nullptr) << name;
        edit->setFocus();
        QTest::keyClicks(edit, text);
    }

    CKsnReportWriterView* View() const { return Frame()->View(); }
};

TEST_F(WholeDayTest, PairAnnotateSaveReopenAndReport)
{
    ASSERT_TRUE(StartApp());
    // A fixed window size keeps the layout, and with it the picture-area points clicked below, the
    // same on every run.
    Frame()->resize(1200, 900);
    Frame()->show();

    // Image Select: browse to both folders and pair everything.
    View()->SelectTab(1);
    auto* select = GetPageAs<ImageSelectDlg>(1);
    // The two queued answers are used in order by the two Browse clicks: the camera file first,
    // then the photo. The two Add All buttons then pair all three, so the third pair (index 2)
    // holds P3.jpg.
    AnswerNextFileDialogs({PathOf("camera/IR1.KSN"), PathOf("photos/P1.jpg")});
    Click(Button(select, "Browse", 0));
    Click(Button(select, "Browse", 1));
    Click(Button(select, "Add All >>"));
    Click(Button(select, "<< Add All"));
    ASSERT_EQ(select->GetInspectionCount(), 3);
    EXPECT_EQ(select->GetSelectionRecord(2)->PhotoPath, PathOf("photos/P3.jpg"));
    // Browsing and pairing must raise no message box.
    EXPECT_TRUE(TakeMessages().empty());

    // Inspection Data: two inspections filled in, a line drawn on the first.
    View()->SelectTab(2);
    auto* details = GetPageAs<DetailsDlg>(2);
    // This page counts inspections from 1, while the records are indexed from 0: what is done on
    // inspection 1 is read back from GetSelectionRecord(0).
    EXPECT_EQ(details->GetCurrentInspection(), 1);
    Type(details, "nameEdit", "Main incomer L2");
    Type(details, "operatorEdit", "J. Okafor");
    Type(details, "faultActionEdit", "Retorque the lug");
    QWidget* picture = details->findChild<QWidget*>("pictureArea");
    ASSERT_NE(picture, nullptr);
    // Two clicks in the picture area make one stroke on the current inspection, as the stroke
    // count below confirms.
    QTest::mouseClick(picture, Qt::LeftButton, Qt::NoModifier, QPoint(60, 50));
    QTest::mouseClick(picture, Qt::LeftButton, Qt::NoModifier, QPoint(200, 150));
    Click(details->findChild<QPushButton*>("nextButton"));
    EXPECT_EQ(details->GetCurrentInspection(), 2);
    // After Next, this name belongs to the second inspection; after reopening it is read back as
    // record 1.
    Type(details, "nameEdit", "Bus coupler");
    EXPECT_EQ(select->GetSelectionRecord(0)->Strokes.size(), 1u);

    // Title Page.
    View()->SelectTab(0);
    auto* title = GetPageAs<TitleDlg>(0);
    Type(title, "companyEdit", "Harbour Cold Stores");

    // Save (a new project goes to Save As), then New.
    const QString project = PathOf("harbour.KRP");
    AnswerNextFileDialogs({project});
    // The Ctrl+S shortcut needs the frame to be the active window. The key goes to whichever
    // widget has focus, or to the frame when none does.
    QApplication::setActiveWindow(Frame());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : Frame(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(QFile::exists(project));
    // Once saved, the window title carries the file name instead of Untitled.
    EXPECT_EQ(Frame()->windowTitle(), "Orvalen Report Writer - harbour.KRP");
    // New asks first; just saved, the answer is No.
    AnswerNextMessages({ResultNo});
    Frame()->Command(2003)->trigger();
    EXPECT_EQ(TakeMessages().size(), 1u);
    EXPECT_EQ(select->GetInspectionCount(), 0);
    EXPECT_EQ(Frame()->windowTitle(), "Orvalen Report Writer - Untitled");

    // Open it again: everything as it was.
    AnswerNextFileDialogs({project});
    Frame()->Command(2000)->trigger();
    EXPECT_TRUE(TakeMessages().empty());
    // Reopening must bring back all three pairs, the company, the typed fields and the one stroke.
    // That stroke belongs to the first pair only.
    ASSERT_EQ(select->GetInspectionCount(), 3);
    EXPECT_EQ(title->GetTitleData().Company, "Harbour Cold Stores");
    ASSERT_EQ(details->Records().GetInspectionRecordCount(), 3);
    EXPECT_EQ(details->Records().GetInspectionRecord(0)->Name, "Main incomer L2");
    EXPECT_EQ(details->Records().GetInspectionRecord(0)->Operator, "J. Okafor");
    EXPECT_EQ(details->Records().GetInspectionRecord(1)->Name, "Bus coupler");
    ASSERT_EQ(select->GetSelectionRecord(0)->Strokes.size(), 1u);
    EXPECT_EQ(select->GetSelectionRecord(1)->Strokes.size(), 0u);

    // The report, with the typed texts in it.
    View()->SelectTab(2);
    const QString pdf = PathOf("harbour report.pdf");
    // The dialog is answered without an extension, and the report is expected at that path with
    // ".pdf" added. It must also be handed once to the viewer.
    AnswerNextFileDialogs({PathOf("harbour report")});
    Click(details->findChild<QPushButton*>("generateReportButton"));
    // On failure, the number of messages raised is printed to show whether the report was refused
    // with a message.
    ASSERT_TRUE(QFile::exists(pdf)) << TakeMessages().size();
    EXPECT_EQ(OpenedInViewer, std::vector<QString>{pdf});
    QProcess text;
    // Extracts the PDF's text to standard output ("-") with layout kept; this needs the pdftotext
    // program on the path, and up to 60 seconds are allowed.
    text.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(text.waitForFinished(60000));
    const QString content = QString::fromUtf8(text.readAllStandardOutput());
    for (const char* typed : {"Harbour Cold Stores", "Main incomer L2", "J. Okafor", "Bus coupler", "Retorque the lug"})
        EXPECT_TRUE(content.contains(typed)) << typed;
    // Besides the typed texts, the report's own heading must appear.
    EXPECT_TRUE(content.contains("Thermography Inspection Report"));
}
