// "Generate Report" on the details page, driven through the real window: the checks before the
// save dialog, the dialog's request, the PDF from the pages' live data, the cursor choices it fills
// in, the progress dialog's Cancel, failures, and opening the result.
#include "AppFixture.h"
#include "PdfChecks.h"
#include "core/KsnWriter.h"

#include "app/KsnReportWriterDoc.h"
#include "app/KsnReportWriterView.h"
#include "app/MainFrame.h"
#include "pages/details/DetailsDlg.h"
#include "pages/imageselect/ImageSelectDlg.h"
#include "platform/AtomicFile.h"
#include "ui/DialogSeams.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <deque>

using namespace orvalen;

namespace {

QString PdfText(const QString& pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

class GenerateReportTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(StartApp());
    }

    DetailsDlg* Page() const { return GetPageAs<DetailsDlg>(2); }

    // n inspections on one snapshot with two cursors, none of them chosen yet.
    void LoadInspections(int n)
    {
        test::KsnWriter writer;
        writer.Emissivity = 100;
        writer.AddCursorAtDisplay(40, 60);
        writer.AddCursorAtDisplay(120, 60);
        const QString snapshot = PathOf(QStringLiteral("s.ksn"));
        ASSERT_TRUE(writer.WriteFile(QFile::encodeName(snapshot).toStdString()));
        std::vector<SelectionRecord> selections;
        std::vector<InspectionRecord> records;
        for (int i = 0; i < n; ++i) {
            selections.push_back(SelectionRecord{snapshot, QString(), {}});
            InspectionRecord record;
            record.Name = QStringLiteral("Panel %1").arg(i + 1);
            records.push_back(record);
        }
        ASSERT_TRUE(GetPageAs<ImageSelectDlg>(1)->LoadInspections(selections, records));
        Frame()->View()->SelectTab(2);
        TakeMessages();
    }

    void ClickGenerate()
    {
        QPushButton* button = Page()->findChild<QPushButton*>(QStringLiteral("generateReportButton"));
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Watches for the progress dialog while the report is written; presses its Cancel when asked.
    struct ProgressWatch {
        QTimer Timer;
        bool Seen = false;
        bool WindowModal = false;
    };
    void Watch(ProgressWatch& watch, bool cancel)
    {
        watch.Timer.setInterval(0);
        QObject::connect(&watch.Timer, &QTimer::timeout, [this, &watch, cancel]() {
            QProgressDialog* dialog = Frame()->findChild<QProgressDialog*>(QStringLiteral("reportProgress"));
            if (dialog == nullptr || !dialog->isVisible())
                return;
            watch.Seen = true;
            watch.WindowModal = dialog->windowModality() == Qt::WindowModal;
            if (cancel && !dialog->wasCanceled()) {
                if (QPushButton* button = dialog->findChild<QPushButton*>())
                    QTest::mouseClick(button, Qt::LeftButton);
            }
        });
        watch.Timer.start();
    }
};

TEST_F(GenerateReportTest, NoInspectionsIsRefusedBeforeAnyDialog)
{
    Frame()->View()->SelectTab(2);
    ClickGenerate();
    const std::vector<MessageRequest> messages = TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Text, QStringLiteral("No reports selected"));
    EXPECT_EQ(messages[0].Icon, IconWarning);
    EXPECT_TRUE(FileDialogRequests().empty());
}

TEST_F(GenerateReportTest, CancellingTheSaveDialogChangesNothing)
{
    LoadInspections(2);
    AnswerNextFileDialogs({QString()});
    ClickGenerate();
    ASSERT_EQ(FileDialogRequests().size(), 1u);
    const FileDialogRequest& request = FileDialogRequests()[0];
    EXPECT_TRUE(request.Save);
    EXPECT_EQ(request.Title, QStringLiteral("Save Report")); // the same dialog saves a Word document
    EXPECT_TRUE(request.Directory.isEmpty()); // no project file yet: the dialog's own choice
    EXPECT_EQ(request.FileName, QStringLiteral("report"));
    EXPECT_EQ(request.DefaultSuffix, QStringLiteral("pdf"));
    EXPECT_TRUE(request.ConfirmOverwrite);
    EXPECT_EQ(request.Filters, (QStringList{QStringLiteral("PDF Files (*.pdf)"),
                                            QStringLiteral("PDF Files with the survey's source files (*.pdf)"),
                                            QStringLiteral("Word Documents (*.docx)"), QStringLiteral("All Files (*)")}));
    EXPECT_EQ(request.FilterIndex, 0);
    EXPECT_TRUE(TakeMessages().empty());
    EXPECT_TRUE(OpenedInViewer.empty());
    EXPECT_EQ(Page()->Records().GetInspectionRecord(0)->FirstCursor, -1);
}

TEST_F(GenerateReportTest, WritesThePagesLiveDataAndOpensThePdf)
{
    LoadInspections(2);
    // Edits not yet stored, the title page's fields and the unit chosen on the page all count.
    QLineEdit* name = Page()->findChild<QLineEdit*>(QStringLiteral("nameEdit"));
    ASSERT_NE(name, nullptr);
    name->setText(QStringLiteral("Main board"));
    QWidget* titlePage = GetPage(0);
    QLineEdit* company = titlePage->findChild<QLineEdit*>(QStringLiteral("companyEdit"));
    ASSERT_NE(company, nullptr);
    company->setText(QStringLiteral("Riverside Park"));
    QComboBox* unit = Page()->findChild<QComboBox*>(QStringLiteral("unitList"));
    ASSERT_NE(unit, nullptr);
    unit->setFocus(); // chosen as the user does, so the page hears of it
    QTest::keyClick(unit, Qt::Key_Down);
    ASSERT_EQ(Page()->TemperatureUnit(), 1);

    // Typed without a suffix: ".pdf" is added.
    AnswerNextFileDialogs({PathOf(QStringLiteral("site"))});
    ProgressWatch watch;
    Watch(watch, false);
    ClickGenerate();
    watch.Timer.stop();

    const QString pdf = PathOf(QStringLiteral("site.pdf"));
    ASSERT_TRUE(QFileInfo::exists(pdf));
    ExpectQpdfClean(pdf);
    EXPECT_TRUE(TakeMessages().empty());
    EXPECT_EQ(OpenedInViewer, (std::vector<QString>{pdf}));
    EXPECT_FALSE(watch.Seen); // two inspections: no progress dialog

    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Inspection 1 - Main board")));
    EXPECT_TRUE(text.contains(QStringLiteral("Inspection 2 - Panel 2")));
    EXPECT_TRUE(text.contains(QStringLiteral("Riverside Park")));
    EXPECT_TRUE(text.contains(QStringLiteral("77.0 \u00B0F")));
    EXPECT_TRUE(text.contains(QStringLiteral("Page 5 of 5")));

    // The defaults the report used are now the records' choices (a later save keeps them).
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(Page()->Records().GetInspectionRecord(i)->FirstCursor, 1) << i;
        EXPECT_EQ(Page()->Records().GetInspectionRecord(i)->SecondCursor, 2) << i;
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(GenerateReportTest, FileTypesGiveAWordDocumentOrAPdfCarryingTheSurveysFilesAndAreRemembered)
{
    LoadInspections(2);
    // Each dialog is answered with a file type and a typed name; the dialog adds that type's suffix.
    std::deque<std::pair<int, QString>> answers{
        {2, PathOf(QStringLiteral("site"))}, {1, PathOf(QStringLiteral("site"))}, {0, PathOf(QStringLiteral("plain"))},
        {1, PathOf(QStringLiteral("later"))}};
    std::vector<FileDialogRequest> requests;
    const FileDialogHandler previous = SetFileDialogHandler([&](const FileDialogRequest& request) {
        requests.push_back(request);
        const auto [type, name] = answers.front();
        answers.pop_front();
        return std::optional<FileDialogResult>(FileDialogResult{name + QLatin1Char('.') + request.FilterSuffixes.value(type), type});
    });
    const auto attached = [](const QString& pdf) {
        QProcess detach;
        detach.start(QStringLiteral("pdfdetach"), {QStringLiteral("-list"), pdf});
        detach.waitForFinished(60000);
        return QString::fromUtf8(detach.readAllStandardOutput());
    };

    ClickGenerate();
    const QString docx = PathOf(QStringLiteral("site.docx"));
    QFile word(docx);
    ASSERT_TRUE(word.open(QIODevice::ReadOnly));
    EXPECT_TRUE(word.read(4) == QByteArray("PK\x03\x04", 4));

    ClickGenerate();
    const QString pdf = PathOf(QStringLiteral("site.pdf"));
    // The project as reported, named after the report, and its one snapshot.
    EXPECT_TRUE(attached(pdf).startsWith(QStringLiteral("2 embedded files\n1: s.ksn\n2: site.KRP\n"))) << attached(pdf).toStdString();
    EXPECT_TRUE(PdfText(pdf).contains(QStringLiteral("Inspection 2 - Panel 2")));
    ExpectQpdfClean(pdf);

    ClickGenerate(); // offered with the survey's files, as chosen last; a plain PDF chosen
    const QString plain = PathOf(QStringLiteral("plain.pdf"));
    EXPECT_TRUE(attached(plain).startsWith(QStringLiteral("0 embedded files"))) << attached(plain).toStdString();
    EXPECT_TRUE(TakeMessages().empty());

    // A snapshot gone since it was loaded: the report is still written, without it, and says so.
    const QString snapshot = PathOf(QStringLiteral("s.ksn"));
    ASSERT_TRUE(QFile::remove(snapshot));
    ClickGenerate();
    const QString later = PathOf(QStringLiteral("later.pdf"));
    EXPECT_TRUE(attached(later).startsWith(QStringLiteral("1 embedded files\n1: later.KRP\n"))) << attached(later).toStdString();
    ExpectQpdfClean(later);
    const std::vector<MessageRequest> messages = TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Text,
              QStringLiteral("This snapshot could not be read and is not attached to the report:\n") + snapshot);
    SetFileDialogHandler(previous);

    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0].FilterIndex, 0);
    EXPECT_EQ(requests[1].FilterIndex, 0); // a Word document leaves the PDF choice as it was
    EXPECT_EQ(requests[2].FilterIndex, 1);
    EXPECT_EQ(requests[3].FilterIndex, 0);
    EXPECT_EQ(OpenedInViewer, (std::vector<QString>{docx, pdf, plain, later}));
}

TEST_F(GenerateReportTest, StartsInTheProjectsFolderAndSaysWhereThePdfIsWhenNoViewerOpens)
{
    LoadInspections(1);
    ASSERT_TRUE(QDir().mkpath(PathOf(QStringLiteral("site"))));
    AnswerNextFileDialogs({PathOf(QStringLiteral("site/plant.KRP"))});
    ASSERT_TRUE(Frame()->Document()->SaveProjectAs());
    SetOpenFileHandler([this](const QString& path) {
        OpenedInViewer.push_back(path);
        return false; // no viewer for PDF files on this desktop
    });

    const QString pdf = PathOf(QStringLiteral("site/report.pdf"));
    AnswerNextFileDialogs({pdf});
    ClickGenerate();
    EXPECT_EQ(FileDialogRequests().back().Directory, PathOf(QStringLiteral("site")));
    ASSERT_TRUE(QFileInfo::exists(pdf));
    EXPECT_EQ(OpenedInViewer, (std::vector<QString>{pdf}));
    const std::vector<MessageRequest> messages = TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Text, "The report was saved as:\n" + pdf + "\n\nNo PDF viewer could be opened to show it.");
    EXPECT_EQ(messages[0].Icon, IconInformation);
}

TEST_F(GenerateReportTest, PageAndReportAgreeOnMissingCursorsAndUnreadableTemperatures)
{
    // Two cursors, and a correction with no real solution (1 % emissivity, surroundings at 100
    // degrees, object at 0): every cursor reading is not a number.
    test::KsnWriter writer;
    writer.Emissivity = 1;
    writer.ReflectedTemperature = 10000;
    writer.SetStreamSamples([](int) { return std::int16_t{0}; });
    writer.AddCursorAtDisplay(40, 60);
    writer.AddCursorAtDisplay(120, 60);
    const QString snapshot = PathOf(QStringLiteral("s.ksn"));
    ASSERT_TRUE(writer.WriteFile(QFile::encodeName(snapshot).toStdString()));
    // Both inspections name cursor 9, which this snapshot (shot again since) does not have.
    InspectionRecord record;
    record.FirstCursor = 9;
    record.SecondCursor = 9;
    const SelectionRecord selection{snapshot, QString(), {}};
    ASSERT_TRUE(GetPageAs<ImageSelectDlg>(1)->LoadInspections({selection, selection}, {record, record}));
    Frame()->View()->SelectTab(2);
    TakeMessages();

    const auto text = [this](const char* name) {
        QLineEdit* edit = Page()->findChild<QLineEdit*>(QString::fromLatin1(name));
        return edit ? edit->text() : QStringLiteral("(missing)");
    };
    EXPECT_EQ(Page()->findChild<QComboBox*>(QStringLiteral("firstCursorList"))->currentText(), QStringLiteral("Cursor 1"));
    EXPECT_EQ(Page()->findChild<QComboBox*>(QStringLiteral("secondCursorList"))->currentText(), QStringLiteral("Cursor 2"));
    EXPECT_EQ(text("firstReadout"), QStringLiteral("--- \u00B0C"));
    EXPECT_EQ(text("secondReadout"), QStringLiteral("--- \u00B0C"));
    EXPECT_EQ(text("differenceReadout"), QStringLiteral("--- \u00B0C"));
    EXPECT_EQ(text("reflectedReadout"), QStringLiteral("100.0 \u00B0C"));

    AnswerNextFileDialogs({PathOf(QStringLiteral("r.pdf"))});
    ClickGenerate();
    const QString pdf = PdfText(PathOf(QStringLiteral("r.pdf")));
    ASSERT_FALSE(pdf.isEmpty());
    // The second inspection was never shown, so only the report's own rule placed its cursors.
    EXPECT_FALSE(pdf.contains(QStringLiteral("Cursor 9")));
    EXPECT_EQ(pdf.count(QStringLiteral("Cursor 1")), 2);
    EXPECT_EQ(pdf.count(QStringLiteral("Cursor 2")), 2);
    EXPECT_EQ(pdf.count(QStringLiteral("--- \u00B0C")), 6);
    EXPECT_FALSE(pdf.contains(QStringLiteral("nan")));
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(Page()->Records().GetInspectionRecord(i)->FirstCursor, 1) << i;
        EXPECT_EQ(Page()->Records().GetInspectionRecord(i)->SecondCursor, 2) << i;
    }
}

TEST_F(GenerateReportTest, AFailedWriteShowsTheErrorAndOpensNothing)
{
    LoadInspections(1);
    const QString file = WriteFile(QStringLiteral("plain.txt"), QByteArray("x"));
    AnswerNextFileDialogs({file + QStringLiteral("/report.pdf")});
    ClickGenerate();
    const std::vector<MessageRequest> messages = TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    // The numbered text, then the system's reason.
    const QStringList lines = messages[0].Text.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 2) << messages[0].Text.toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("Error saving PDF file"));
    EXPECT_FALSE(lines[1].isEmpty());
    EXPECT_EQ(messages[0].Icon, IconWarning);
    EXPECT_TRUE(OpenedInViewer.empty());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // The disk fills up half way through: the previous report stays as it was.
    const QString pdf = WriteFile(QStringLiteral("old.pdf"), QByteArray("previous report"));
    AnswerNextFileDialogs({pdf});
    SetAtomicWriteFault(AtomicWriteFault{AtomicWriteFault::Stage::Write, ENOSPC, 4096});
    ClickGenerate();
    SetAtomicWriteFault(std::nullopt);
    const std::vector<MessageRequest> full = TakeMessages();
    ASSERT_EQ(full.size(), 1u);
    EXPECT_EQ(full[0].Text, QStringLiteral("Error saving PDF file\nNo space left on device"));
    QFile old(pdf);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("previous report"));
    EXPECT_TRUE(OpenedInViewer.empty());
}

TEST_F(GenerateReportTest, ProgressDialogCancelLeavesNoFileAndKeepsTheOldOne)
{
    LoadInspections(8);
    const QString pdf = WriteFile(QStringLiteral("old.pdf"), QByteArray("previous report"));
    AnswerNextFileDialogs({pdf});
    ProgressWatch watch;
    Watch(watch, true);
    ClickGenerate();
    watch.Timer.stop();

    EXPECT_TRUE(watch.Seen);
    EXPECT_TRUE(watch.WindowModal);
    QFile old(pdf);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("previous report"));
    EXPECT_TRUE(TakeMessages().empty());
    EXPECT_TRUE(OpenedInViewer.empty());
    EXPECT_EQ(Frame()->findChild<QProgressDialog*>(QStringLiteral("reportProgress")), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // Without Cancel the same report completes.
    AnswerNextFileDialogs({pdf});
    ProgressWatch again;
    Watch(again, false);
    ClickGenerate();
    again.Timer.stop();
    EXPECT_TRUE(again.Seen);
    EXPECT_EQ(OpenedInViewer, (std::vector<QString>{pdf}));
    EXPECT_TRUE(PdfText(pdf).contains(QStringLiteral("Page 11 of 11")));
}
