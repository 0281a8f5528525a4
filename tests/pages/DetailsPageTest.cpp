// The inspection details page driven as a user drives it: browsing, storing on leave, the edit
// colours, pen lines and the measurement panel.
#include "AppFixture.h"
#include "core/KsnWriter.h"

#include "ui/ColourEdit.h"
#include "app/KsnReportWriterView.h"
#include "app/MainFrame.h"
#include "pages/details/DetailsDlg.h"
#include "pages/imageselect/ImageSelectDlg.h"
#include "report/InspectionReport.h"
#include "snapshot/Ksn.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include <cstring>

#include <sys/inotify.h>
#include <unistd.h>

using namespace orvalen;
using orvalen::test::KsnWriter;

namespace {

// A string made of n copies of c.
QString Repeat(char c, int n) { return QString(n, QLatin1Char(c)); }

// n lines of `chars` characters, joined by line feeds.
QString Lines(int n, int chars)
{
    // Each line uses the next letter, so in the fault-action and comment cases the lines differ:
    // Lines(3, 2) gives "aa\nbb\ncc".
    QStringList lines;
    for (int i = 0; i < n; ++i)
        lines << Repeat(char('a' + i % 26), chars);
    return lines.join(QLatin1Char('\n'));
}

// Counts the openings of files in one folder, by whatever code opens them.
class FolderOpenCounter {
public:
    // The watch is placed on the folder itself. IN_OPEN then reports every opening of a file
    // inside it, including those made by the application under test. IN_NONBLOCK lets Take return
    // once the queue is empty instead of waiting.
    explicit FolderOpenCounter(const QString& folder)
        : Fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        // A failed watch is only reported, and Take then counts no openings.
        EXPECT_GE(inotify_add_watch(Fd, QFile::encodeName(folder).constData(), IN_OPEN), 0);
    }
    ~FolderOpenCounter() { close(Fd); }
    // Copying is removed so that two objects never close the same descriptor.
    FolderOpenCounter(const FolderOpenCounter&) = delete;
    FolderOpenCounter& operator=(const FolderOpenCounter&) = delete;

    // Openings since the last call.
    int Take()
    {
        int opened = 0;
        // The buffer is aligned for inotify_event because events are read in place through a cast.
        alignas(inotify_event) char buffer[4096];
        ssize_t length = 0;
        // Reads repeat until the non-blocking descriptor has nothing left, and then read returns
        // −1. One read can return several events.
        while ((length = read(Fd, buffer, sizeof buffer)) > 0) {
            for (char* p = buffer; p < buffer + length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(p);
                opened += (event->mask & IN_OPEN) ? 1 : 0;
                // An event is its fixed header followed by len bytes of name, so this step reaches
                // the start of the next event.
                p += sizeof(inotify_event) + event->len;
            }
        }
        return opened;
    }

private:
    int Fd;
};

} // namespace

// Only the application is started here. Each test loads its own inspections, so some tests also
// cover a page with none.
class DetailsPageTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(StartApp());
    }

    DetailsDlg* Page() const { return GetPageAs<DetailsDlg>(2); }
    ImageSelectDlg* Images() const { return GetPageAs<ImageSelectDlg>(1); }

    template <typename T>
    T* Ctl(const char* name) const
    {
        T* widget = Page()->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    // A snapshot with `cursors` cursors spread over the picture; warmer to the right.
    QString MakeSnapshot(const QString& name, int cursors = 3, std::int16_t reflected = 2000, std::uint8_t emissivity = 95)
    {
        // Samples depend only on the column, so cursors at different columns read different
        // temperatures. The defaults, 2000 and 95, show as 20.0 °C and 0.95.
        KsnWriter writer;
        writer.ReflectedTemperature = reflected;
        writer.Emissivity = emissivity;
        writer.SetDisplaySamples([](int x, int) { return static_cast<std::int16_t>(2000 + 10 * x); });
        for (int i = 0; i < cursors; ++i)
            writer.AddCursorAtDisplay(20 + 40 * i, 30 + 20 * i);
        const QString path = PathOf(name);
        EXPECT_TRUE(writer.WriteFile(QFile::encodeName(path).toStdString()));
        return path;
    }

    QString MakePhoto(const QString& name, QColor colour)
    {
        // A 320 × 240 photo of one solid colour, so any pixel of the photo half shows that colour.
        QImage image(320, 240, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = PathOf(name);
        EXPECT_TRUE(image.save(path, "BMP"));
        return path;
    }

    // Loads inspections into the image selection page and enters the details tab.
    void Load(const std::vector<SelectionRecord>& selections, const std::vector<InspectionRecord>& records)
    {
        // A fatal assertion here ends only this helper, and the test goes on. The record count
        // checked below is the details page's, which must match what the image selection page
        // loaded.
        ASSERT_TRUE(Images()->LoadInspections(selections, records));
        Frame()->View()->SelectTab(2);
        ASSERT_EQ(Page()->Records().GetInspectionRecordCount(), int(records.size()));
    }

    // n inspections named "A", "B", ... on one snapshot.
    void LoadNamed(int n)
    {
        const QString snapshot = MakeSnapshot("s.ksn");
        std::vector<SelectionRecord> selections;
        std::vector<InspectionRecord> records;
        for (int i = 0; i < n; ++i) {
            selections.push_back(SelectionRecord{snapshot, QString(), {}});
            InspectionRecord record;
            // Names run "A", "B", … from the record's index.
            record.Name = QString(QLatin1Char(char('A' + i)));
            records.push_back(record);
        }
        Load(selections, records);
    }

    void Click(const char* button) { QTest::mouseClick(Ctl<QAbstractButton>(button), Qt::LeftButton); }
    // Coordinates are relative to the page, not to the picture area.
    void ClickPage(int x, int y) { QTest::mouseClick(Page(), Qt::LeftButton, {}, QPoint(x, y)); }
    QString Label() { return Ctl<QLabel>("inspectionLabel")->text(); }
    QString Name() { return Ctl<QLineEdit>("nameEdit")->text(); }
    // Strokes belong to the selection record of the shown inspection. The inspection number starts
    // at 1, hence the − 1.
    const std::vector<PenStroke>& Strokes() { return Images()->GetSelectionRecord(Page()->GetCurrentInspection() - 1)->Strokes; }
    // Converting to RGB32 gives every pixel full alpha, so pixel() can be compared with qRgb
    // values.
    QImage PictureArea() { return Ctl<QWidget>("pictureArea")->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // Selects an entry of a list as the user does (keyboard), so the page hears of it.
    void Choose(const char* list, int index)
    {
        // The list needs focus to take the key clicks. Each Down or Up moves one entry and fires
        // the signals a user's choice fires, which setCurrentIndex alone does not.
        QComboBox* combo = Ctl<QComboBox>(list);
        combo->setFocus();
        while (combo->currentIndex() < index)
            QTest::keyClick(combo, Qt::Key_Down);
        while (combo->currentIndex() > index)
            QTest::keyClick(combo, Qt::Key_Up);
    }
};

// ---- browsing ----

TEST_F(DetailsPageTest, NextAndPreviousWrapAround)
{
    LoadNamed(5);
    EXPECT_EQ(Label(), "Inspection 1 of 5");
    EXPECT_EQ(Name(), "A");
    // Previous from inspection 1 wraps to the last one.
    Click("previousButton");
    EXPECT_EQ(Label(), "Inspection 5 of 5");
    EXPECT_EQ(Name(), "E");
    // Next from the last inspection wraps back to 1.
    Click("nextButton");
    EXPECT_EQ(Name(), "A");
    Click("nextButton");
    EXPECT_EQ(Label(), "Inspection 2 of 5");
    EXPECT_EQ(Name(), "B");
}

TEST_F(DetailsPageTest, WithOneInspectionBrowsingNeitherMovesNorStores)
{
    LoadNamed(1);
    // The typed name is not stored: with a single inspection, Next and Previous neither move nor
    // save, so the record keeps "A".
    Ctl<QLineEdit>("nameEdit")->setText("typed");
    Click("nextButton");
    Click("previousButton");
    EXPECT_EQ(Label(), "Inspection 1 of 1");
    EXPECT_EQ(Page()->Records().GetInspectionRecord(0)->Name, "A");
}

TEST_F(DetailsPageTest, EmptyProjectShowsInspectionZeroOfZero)
{
    Frame()->View()->SelectTab(2);
    EXPECT_EQ(Label(), "Inspection 0 of 0");
    // With nothing loaded, clicks on the picture start no line. The stroke start stays at (0, 0),
    // which the tests treat as "no line started".
    ClickPage(300, 150);
    ClickPage(320, 160);
    EXPECT_EQ(Page()->GetStrokeStart(), QPoint(0, 0));
    EXPECT_TRUE(TakeMessages().empty());
}

// ---- storing ----

TEST_F(DetailsPageTest, EditsReachTheRecordWhenMovingOnOrLeavingTheTab)
{
    LoadNamed(2);
    Ctl<QLineEdit>("nameEdit")->setText("Main switchboard");
    Ctl<QLineEdit>("operatorEdit")->setText("J. Smith");
    Ctl<QLineEdit>("locationEdit")->setText("Plant room");
    Ctl<QLineEdit>("equipmentEdit")->setText("Breaker 3");
    Ctl<QPlainTextEdit>("commentEdit")->setPlainText("hot joint\nphase L2");
    Ctl<QLineEdit>("measuredLoadEdit")->setText("80 A");
    Ctl<QLineEdit>("ratedLoadEdit")->setText("100 A");
    Ctl<QLineEdit>("loadPercentEdit")->setText("80");
    Ctl<QPlainTextEdit>("faultActionEdit")->setPlainText("tighten");
    // Priority is set by index, without the keyboard. The value is still read when the page
    // stores.
    Ctl<QComboBox>("priorityList")->setCurrentIndex(4);
    Ctl<QLineEdit>("repairedInitialsEdit")->setText("JS");
    Click("inspectedDateRadio");
    Ctl<QDateTimeEdit>("inspectedDatePicker")->setDate(QDate(2009, 3, 21));
    // Three cursors give a list of "none" plus cursors 1 to 3, so index 3 is the third cursor.
    Choose("secondCursorList", 3);

    // Moving to the next inspection stores everything shown into record 0.
    Click("nextButton");
    const InspectionRecord& r = *Page()->Records().GetInspectionRecord(0);
    EXPECT_EQ(r.Name, "Main switchboard");
    EXPECT_EQ(r.Operator, "J. Smith");
    EXPECT_EQ(r.Location, "Plant room");
    EXPECT_EQ(r.Equipment, "Breaker 3");
    // The line feed typed into the edit is stored as a carriage return and line feed.
    EXPECT_EQ(r.Comment, "hot joint\r\nphase L2");
    EXPECT_EQ(r.MeasuredLoad, "80 A");
    EXPECT_EQ(r.RatedLoad, "100 A");
    EXPECT_EQ(r.LoadPercent, "80");
    EXPECT_EQ(r.FaultAction, "tighten");
    EXPECT_EQ(r.Priority, 4);
    EXPECT_EQ(r.RepairedInitials, "JS");
    EXPECT_TRUE(r.InspectedHasDate);
    EXPECT_EQ(r.InspectedDate.Date(), QDate(2009, 3, 21));
    EXPECT_FALSE(r.RepairedHasDate);
    // The first cursor was never chosen, and with three cursors its default is 1.
    EXPECT_EQ(r.FirstCursor, 1);
    EXPECT_EQ(r.SecondCursor, 3);

    // Leaving the tab stores too.
    Ctl<QLineEdit>("nameEdit")->setText("second");
    // Leaving the tab stores the shown inspection, here record 1.
    Frame()->View()->SelectTab(0);
    EXPECT_EQ(Page()->Records().GetInspectionRecord(1)->Name, "second");
}

TEST_F(DetailsPageTest, UntouchedRecordsAreStoredBackUnchanged)
{
    // Texts longer than the edits allow, bare line feeds and a date with an odd time of day all
    // come from files; showing and storing them must not change a bit.
    const QString snapshot = MakeSnapshot("s.ksn");
    InspectionRecord record;
    record.Name = Repeat('n', 60);
    // Line feeds, CR LF and a bare carriage return are mixed, and 600 characters follow them, all
    // to be kept exactly.
    record.Comment = "first\nsecond\r\nthird\rfourth" + Repeat('c', 600);
    record.FaultAction = Repeat('f', 300);
    record.InspectedHasDate = true;
    // A fractional day count, which is a time of day the date picker cannot show.
    record.InspectedDate.Days = 39893.123456789123;
    record.RepairedDate.Days = 40000.5; // kept while "No Date"
    record.FirstCursor = 2;
    // A stored 0 means "none" for the second cursor.
    record.SecondCursor = 0;
    Load({{snapshot, {}, {}}, {snapshot, {}, {}}}, {record, InspectionRecord()});
    EXPECT_EQ(Name(), record.Name);
    // Two Nexts, with two inspections, leave record 0 (storing it) and come back to it.
    Click("nextButton");
    Click("nextButton");
    EXPECT_EQ(*Page()->Records().GetInspectionRecord(0), record);
}

TEST_F(DetailsPageTest, RemovingARowElsewhereNeverStoresTheShownTextsIntoAnotherRecord)
{
    // Showing B, then row A is removed on the image selection page: B's record moves to where
    // the page's number now points at C. Saving (which stores first) must not write B over C.
    LoadNamed(3);
    // Inspection 2 (B) is shown when row A goes away on the other tab.
    Click("nextButton");
    ASSERT_EQ(Name(), "B");
    Frame()->View()->SelectTab(1);
    auto* rows = Images()->findChild<QTreeView*>(QStringLiteral("inspectionList"));
    ASSERT_NE(rows, nullptr);
    // Row 0 of the inspection list is A, the row RemoveRow takes away.
    rows->setCurrentIndex(rows->model()->index(0, 0));
    Images()->RemoveRow();
    ASSERT_EQ(Page()->Records().GetInspectionRecordCount(), 2);

    // Storing now must not put B's shown texts into the record now at number 2, which is C.
    Page()->StoreCurrentInspection();
    EXPECT_EQ(Page()->Records().GetInspectionRecord(0)->Name, "B");
    EXPECT_EQ(Page()->Records().GetInspectionRecord(1)->Name, "C");

    // Entering the tab shows inspection 1 again, and storing works as before.
    Frame()->View()->SelectTab(2);
    // Entering the tab shows inspection 1, which is now B.
    EXPECT_EQ(Name(), "B");
    Ctl<QLineEdit>("nameEdit")->setText("B2");
    // Storing now goes to the record the page shows.
    Page()->StoreCurrentInspection();
    EXPECT_EQ(Page()->Records().GetInspectionRecord(0)->Name, "B2");
}

TEST_F(DetailsPageTest, NoDateKeepsTheOldDateAndTheDateRadioShowsThePickersValue)
{
    const QString snapshot = MakeSnapshot("s.ksn");
    InspectionRecord record;
    record.RepairedHasDate = true;
    record.RepairedDate = OleDateTime::FromDateTime(QDate(2008, 5, 1));
    Load({{snapshot, {}, {}}, {snapshot, {}, {}}}, {record, InspectionRecord()});
    auto* picker = Ctl<QDateTimeEdit>("repairedDatePicker");
    // A record with a date enables its picker and shows that date.
    EXPECT_TRUE(picker->isEnabled());
    EXPECT_EQ(picker->date(), QDate(2008, 5, 1));

    // "No Date" disables the picker. The date radio is unchecked, but the record's date is left in
    // place.
    Click("repairedNoDateRadio");
    EXPECT_FALSE(picker->isEnabled());
    EXPECT_FALSE(Ctl<QRadioButton>("repairedDateRadio")->isChecked());
    Click("nextButton");
    const InspectionRecord& stored = *Page()->Records().GetInspectionRecord(0);
    EXPECT_FALSE(stored.RepairedHasDate);
    // The stored flag says no date, while the date itself is kept unchanged.
    EXPECT_EQ(stored.RepairedDate, record.RepairedDate);

    // Inspection 2 has no date: its picker keeps what it showed; choosing the date takes that.
    Click("repairedDateRadio");
    EXPECT_TRUE(picker->isEnabled());
    Click("nextButton");
    const InspectionRecord& second = *Page()->Records().GetInspectionRecord(1);
    EXPECT_TRUE(second.RepairedHasDate);
    EXPECT_EQ(second.RepairedDate.Date(), QDate(2008, 5, 1));
}

TEST_F(DetailsPageTest, SnapshotThatCannotBeOpenedStillShowsAndKeepsTheRecord)
{
    const QString good = MakeSnapshot("good.ksn");
    const QString broken = MakeSnapshot("broken.ksn");
    InspectionRecord record;
    record.Name = "kept";
    record.Priority = 3;
    record.FirstCursor = 2;
    record.SecondCursor = 1;
    record.InspectedHasDate = true;
    record.InspectedDate = OleDateTime::FromDateTime(QDate(2010, 1, 2));
    // The record that matters is the second, on the snapshot broken below.
    Load({{good, {}, {}}, {broken, {}, {}}}, {InspectionRecord(), record});
    // The file is corrupted after loading, so the failure comes only when the page shows this
    // inspection.
    WriteFile("broken.ksn", "not a snapshot");
    // Discards any messages from loading, so only the next step's messages are counted.
    TakeMessages();

    Click("nextButton");
    const auto shown = TakeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Text, "Could not open KSN");
    EXPECT_EQ(shown[0].Icon, IconError);
    // The record's own fields are still shown even though its snapshot failed.
    EXPECT_EQ(Name(), "kept");
    EXPECT_EQ(Ctl<QComboBox>("priorityList")->currentIndex(), 3);
    // Not even the "none" entry is listed when the snapshot cannot be read.
    EXPECT_EQ(Ctl<QComboBox>("firstCursorList")->count(), 0);
    EXPECT_TRUE(Ctl<QLineEdit>("firstReadout")->text().isEmpty());
    EXPECT_TRUE(Ctl<QLineEdit>("reflectedReadout")->text().isEmpty());

    // Half the picture area shows nothing rather than the previous inspection's snapshot.
    const QImage area = PictureArea();
    // Pixel (50, 50) lies in the thermal half.
    EXPECT_EQ(area.pixel(50, 50), qRgb(255, 255, 255));

    Click("previousButton");
    // Previous stores the failed inspection. Every field, including cursor 2 that the empty list
    // could not show, comes back unchanged.
    EXPECT_EQ(*Page()->Records().GetInspectionRecord(1), record);
}

// ---- edit colours ----

TEST_F(DetailsPageTest, EditsTurnRedOrOrangeWhenTheirTextWillNotFitTheReport)
{
    LoadNamed(1);
    // Black fits the report and red does not. Orange appears only for the fault action, on texts
    // between the two.
    const ColorRef black = Rgb(0, 0, 0), red = Rgb(255, 0, 0), orange = Rgb(255, 90, 0);
    struct Case {
        const char* Edit;
        QString Text;
        ColorRef Colour;
    };
    // Most cases come in pairs either side of one edit's limit, such as operator 17 characters
    // black and 18 red, or name 36 black and 37 red. Equipment fits two lines of 11 but not 12
    // characters, nor three lines. The fault action turns orange at a fifth line of 18 or a single
    // line of 19, and red at 25 characters or six lines.
    const Case cases[] = {
        {"operatorEdit", Repeat('o', 17), black},
        {"operatorEdit", Repeat('o', 18), red},
        {"operatorEdit", Repeat('o', 9) + " " + Repeat('p', 9), red}, // 19 characters in all
        {"locationEdit", Repeat('l', 17), black},
        {"locationEdit", Repeat('l', 18), red},
        {"nameEdit", Repeat('n', 36), black},
        {"nameEdit", Repeat('n', 37), red},
        {"equipmentEdit", Repeat('e', 11) + "\n" + Repeat('f', 11), black},
        {"equipmentEdit", Repeat('e', 12), red},
        {"equipmentEdit", "a\nb\nc", red},
        {"faultActionEdit", Lines(4, 18), black},
        {"faultActionEdit", Lines(5, 18), orange},
        {"faultActionEdit", Repeat('w', 19), orange},
        {"faultActionEdit", Repeat('w', 25), red},
        {"faultActionEdit", Lines(6, 5), red},
        {"commentEdit", Lines(5, 51), black},
        {"commentEdit", Lines(6, 10), red},
        {"commentEdit", Repeat('w', 52), red},
    };
    for (const Case& c : cases) {
        QWidget* widget = Ctl<QWidget>(c.Edit);
        // Single-line edits are cColourEdit and multi-line edits are cColourTextEdit. Each case is
        // handled by whichever one the named widget is.
        if (auto* line = qobject_cast<cColourEdit*>(widget)) {
            line->setText(c.Text);
            // Checks that the text arrived whole, so the colour judged belongs to the full text
            // rather than a cut one.
            ASSERT_EQ(line->text(), c.Text);
            EXPECT_EQ(line->TextColour(), c.Colour) << c.Edit << " " << c.Text.toStdString();
        } else {
            auto* text = qobject_cast<cColourTextEdit*>(widget);
            ASSERT_NE(text, nullptr);
            text->setPlainText(c.Text);
            EXPECT_EQ(text->TextColour(), c.Colour) << c.Edit << " " << c.Text.toStdString();
        }
    }
}

TEST_F(DetailsPageTest, ShowingARecordColoursItsTexts)
{
    const QString snapshot = MakeSnapshot("s.ksn");
    InspectionRecord record;
    record.Operator = Repeat('o', 18);
    record.FaultAction = Lines(5, 18);
    Load({{snapshot, {}, {}}, {snapshot, {}, {}}}, {record, InspectionRecord()});
    // A record's colours are worked out when it is shown, not only on typing: 18 operator
    // characters give red, and five fault lines give orange.
    EXPECT_EQ(Ctl<cColourEdit>("operatorEdit")->TextColour(), Rgb(255, 0, 0));
    EXPECT_EQ(Ctl<cColourTextEdit>("faultActionEdit")->TextColour(), Rgb(255, 90, 0));
    Click("nextButton");
    // The default record's empty texts turn both back to black.
    EXPECT_EQ(Ctl<cColourEdit>("operatorEdit")->TextColour(), Rgb(0, 0, 0));
    EXPECT_EQ(Ctl<cColourTextEdit>("faultActionEdit")->TextColour(), Rgb(0, 0, 0));
}

TEST_F(DetailsPageTest, LimitsStopTypingButNeverCutATextFromAFile)
{
    const QString snapshot = MakeSnapshot("s.ksn");
    InspectionRecord record;
    record.Operator = Repeat('o', 45);
    Load({{snapshot, {}, {}}}, {record});

    auto* name = Ctl<QLineEdit>("nameEdit");
    name->setFocus();
    // Typing stops at 38 characters, two more than the name's report limit of 36.
    QTest::keyClicks(name, Repeat('x', 40));
    EXPECT_EQ(name->text().size(), 38);

    auto* op = Ctl<QLineEdit>("operatorEdit");
    // The 45 characters from the file stay whole, above the typing limit.
    EXPECT_EQ(op->text().size(), 45);
    op->setFocus();
    // Moves the cursor to the end without selecting, so the next key adds rather than replaces.
    op->end(false);
    QTest::keyClick(op, Qt::Key_Y);
    // Over the limit, typing adds nothing, while Backspace still removes.
    EXPECT_EQ(op->text().size(), 45);
    QTest::keyClick(op, Qt::Key_Backspace);
    EXPECT_EQ(op->text().size(), 44);

    // Multi-line: a line break counts two characters, as the text is stored.
    auto* fault = Ctl<QPlainTextEdit>("faultActionEdit");
    fault->setFocus();
    // 247 characters plus a line break counted as two make 249, and "g" makes 250. "h" would be
    // 251 and is refused, so 250 is the limit.
    QTest::keyClicks(fault, Repeat('f', 247));
    QTest::keyClick(fault, Qt::Key_Return);
    QTest::keyClick(fault, Qt::Key_G);
    EXPECT_EQ(fault->toPlainText(), Repeat('f', 247) + "\ng");
    QTest::keyClick(fault, Qt::Key_H);
    EXPECT_EQ(fault->toPlainText(), Repeat('f', 247) + "\ng");
}

// ---- pen lines ----

TEST_F(DetailsPageTest, TwoClicksMakeOneLineInThePensSizeAndColour)
{
    LoadNamed(2);
    // The dialog is offered the pen's colour, black at first, and the handler answers red.
    SetColourDialogHandler([](std::uint32_t initial) -> std::optional<std::uint32_t> {
        EXPECT_EQ(initial, Rgb(0, 0, 0));
        return Rgb(255, 0, 0);
    });
    // The picture's origin is page point (108, 70). So page (109, 71) is picture (1, 1), and the
    // page point (400, 200) clicked next becomes (292, 130).
    ClickPage(109, 71); // counts at size 2 and starts the line at (1, 1)
    EXPECT_EQ(Page()->GetStrokeStart(), QPoint(1, 1));
    Click("changePenColourButton");
    // The swatch shows the new pen colour, and the stroke records it.
    EXPECT_EQ(Ctl<cColourEdit>("penColourSwatch")->BackgroundColour(), Rgb(255, 0, 0));
    ClickPage(400, 200);
    ASSERT_EQ(Strokes().size(), 1u);
    EXPECT_EQ(Strokes()[0], (PenStroke{1, 1, 292, 130, 2, static_cast<std::int32_t>(Rgb(255, 0, 0))}));
    // Finishing a line resets the start to (0, 0), so the next click starts a new line.
    EXPECT_EQ(Page()->GetStrokeStart(), QPoint(0, 0));

    // A third click starts a line; Undo removes the last line but not the pending start.
    ClickPage(200, 100);
    // The click before this started a line at page (200, 100), which is picture (92, 30).
    Click("undoButton");
    EXPECT_TRUE(Strokes().empty());
    EXPECT_EQ(Page()->GetStrokeStart(), QPoint(92, 30));
    ClickPage(300, 100);
    ASSERT_EQ(Strokes().size(), 1u);
    // The kept start becomes the new line's first point.
    EXPECT_EQ(Strokes()[0].X1, 92);

    // Moving to another inspection forgets a started line.
    ClickPage(200, 100);
    // The third click started a line, and moving away drops that start.
    Click("nextButton");
    EXPECT_EQ(Page()->GetStrokeStart(), QPoint(0, 0));
    ClickPage(150, 120);
    // Page (150, 120) is picture (42, 50). This inspection's strokes stay empty because no second
    // click was made.
    EXPECT_EQ(Page()->GetStrokeStart(), QPoint(42, 50));
    EXPECT_TRUE(Strokes().empty());

    Click("previousButton");
    // Coming back also drops the start just made, so these two clicks form a whole second line on
    // inspection 1.
    ClickPage(150, 120);
    ClickPage(160, 130);
    EXPECT_EQ(Strokes().size(), 2u);
    // Clear removes every line of the shown inspection.
    Click("clearButton");
    EXPECT_TRUE(Strokes().empty());
    EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(DetailsPageTest, WiderPensKeepAWiderMarginInsideThePicture)
{
    LoadNamed(1);
    auto* size = Ctl<QLineEdit>("penSizeEdit");
    struct Case {
        QString Size;
        int X, Y;
        bool Counts;
    };
    // Each pair sits either side of an edge, with the picture's origin at page (108, 70). The
    // first counting x is 109 at size 2, 110 at size 3 and 111 at size 7, and the last is 629, 627
    // and 625. At size 7, y runs from 73 to 265.
    const Case cases[] = {
        {"2", 108, 70, false}, {"2", 109, 71, true},   {"2", 629, 269, true},  {"2", 630, 100, false},
        {"7", 110, 100, false}, {"7", 111, 100, true}, {"7", 625, 100, true},  {"7", 626, 100, false},
        {"7", 300, 72, false},  {"7", 300, 73, true},  {"7", 300, 265, true},  {"7", 300, 266, false},
        {"3", 109, 100, false}, {"3", 110, 100, true}, {"3", 627, 100, true},  {"3", 628, 100, false},
    };
    for (const Case& c : cases) {
        // Each case starts with no line pending, so a start other than (0, 0) shows that the click
        // counted.
        Page()->ResetStrokeStart();
        size->setText(c.Size);
        ClickPage(c.X, c.Y);
        EXPECT_EQ(Page()->GetStrokeStart() != QPoint(0, 0), c.Counts)
            << "size " << c.Size.toStdString() << " at " << c.X << "," << c.Y;
    }
}

TEST_F(DetailsPageTest, PenSizeComesFromItsEditAndUpDown)
{
    LoadNamed(1);
    auto* size = Ctl<QLineEdit>("penSizeEdit");
    // The pen size starts at 2.
    EXPECT_EQ(size->text(), "2");
    Click("penSizeUp");
    EXPECT_EQ(size->text(), "3");
    size->setText("9");
    // 9 is the highest size the Up button reaches, and 1 the lowest for Down.
    Click("penSizeUp");
    EXPECT_EQ(size->text(), "9");
    size->setText("1");
    Click("penSizeDown");
    EXPECT_EQ(size->text(), "1");
    size->setFocus();
    // The Up key in the edit steps the size like the button does.
    QTest::keyClick(size, Qt::Key_Up);
    EXPECT_EQ(size->text(), "2");

    // An empty size: the message, and the click is handled with the size before.
    ClickPage(200, 100);
    // The first click started a line at size 2. The second click is made with the edit empty.
    size->clear();
    ClickPage(300, 150);
    const auto shown = TakeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Text, "Please enter an integer.");
    EXPECT_EQ(shown[0].Icon, IconWarning);
    // The empty size still completes the line, with width 2, the size before.
    ASSERT_EQ(Strokes().size(), 1u);
    EXPECT_EQ(Strokes()[0].Width, 2);

    // A typed 0 is a size too (a one-pixel line).
    QTest::keyClicks(size, "0");
    // The edit still has focus, so the typed "0" goes into it. 0 is below Down's minimum of 1, yet
    // typing it is allowed.
    ClickPage(200, 100);
    ClickPage(300, 150);
    ASSERT_EQ(Strokes().size(), 2u);
    EXPECT_EQ(Strokes()[1].Width, 0);
}

TEST_F(DetailsPageTest, PictureAreaShowsSnapshotCursorsPhotoAndLines)
{
    const QString snapshot = MakeSnapshot("s.ksn", 2);
    const QString photo = MakePhoto("p.bmp", QColor(0, 0, 255));
    // Stroke coordinates are in picture-area pixels: the thermal half lies on the left and the
    // photo on the right.
    std::vector<PenStroke> strokes = {
        {300, 50, 400, 50, 5, static_cast<std::int32_t>(Rgb(255, 0, 255))},
        {300, 150, 400, 150, 0, static_cast<std::int32_t>(Rgb(255, 255, 0))},
        {10, 10, 20, 10, -1, static_cast<std::int32_t>(Rgb(255, 0, 0))}, // a width below 1 draws as 1
        {300, 180, 400, 180, 3, static_cast<std::int32_t>(Rgb(0, 255, 255))},
    };
    Load({{snapshot, photo, strokes}}, {InspectionRecord()});

    QImage area = PictureArea();
    // 526 × 204 pixels, both halves together.
    ASSERT_EQ(area.size(), QSize(526, 204));
    EXPECT_EQ(area.pixel(350, 50), qRgb(255, 0, 255));
    // The 5-wide line at y 50 also covers y 52.
    EXPECT_EQ(area.pixel(350, 52), qRgb(255, 0, 255));
    EXPECT_EQ(area.pixel(350, 150), qRgb(255, 255, 0));
    // A width of 0 draws a single pixel row, so y 151 shows the blue photo.
    EXPECT_EQ(area.pixel(350, 151), qRgb(0, 0, 255));
    EXPECT_EQ(area.pixel(350, 180), qRgb(0, 255, 255));
    EXPECT_EQ(area.pixel(15, 10), qRgb(255, 0, 0));
    EXPECT_EQ(area.pixel(500, 100), qRgb(0, 0, 255));
    EXPECT_NE(area.pixel(100, 100), qRgb(255, 255, 255)); // the snapshot

    // The two chosen cursors are marked in their bright colours; "none" removes a mark.
    const auto hasColourNear = [](const QImage& image, QPoint centre, ColorRef colour) {
        // Searches a 7 × 7 square around the centre for the exact colour, allowing for integer
        // rounding of the cursor's position.
        const QRgb wanted = qRgb(RedOf(colour), GreenOf(colour), BlueOf(colour));
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx)
                if (image.pixel(centre + QPoint(dx, dy)) == wanted)
                    return true;
        return false;
    };
    // Only the bright colour is checked, so the dark one is overwritten without being read.
    std::uint32_t bright0 = 0, bright1 = 0, dark = 0;
    cKSN::GetCursorColours(0, bright0, dark);
    cKSN::GetCursorColours(1, bright1, dark);
    // Cursor cells are scaled from 160 × 120 to 261 × 204 pixels, with integer division. Cell (20,
    // 30) gives (32, 51), and cell (60, 50) gives (97, 85).
    const QPoint cursor0(20 * 261 / 160, 30 * 204 / 120), cursor1(60 * 261 / 160, 50 * 204 / 120);
    EXPECT_TRUE(hasColourNear(area, cursor0, bright0));
    EXPECT_TRUE(hasColourNear(area, cursor1, bright1));
    // Entry 0 is "none", which removes the second cursor's mark.
    Choose("secondCursorList", 0);
    area = PictureArea();
    EXPECT_TRUE(hasColourNear(area, cursor0, bright0));
    EXPECT_FALSE(hasColourNear(area, cursor1, bright1));
}

TEST_F(DetailsPageTest, PaintingDrawsWhatWasReadWhenShownAndOpensNoFile)
{
    const QString snapshot = MakeSnapshot("s.ksn", 2);
    const QString photo = MakePhoto("p.bmp", QColor(0, 0, 255));
    Load({{snapshot, photo, {{300, 50, 400, 50, 3, static_cast<std::int32_t>(Rgb(255, 0, 255))}}}}, {InspectionRecord()});
    const QImage first = PictureArea();

    // The photo is in the same folder as the snapshot, so openings of either file are counted.
    FolderOpenCounter opens(QFileInfo(snapshot).absolutePath());
    for (int i = 0; i < 100; ++i)
        PictureArea();
    // One hundred repaints draw from what was read when the inspection was shown, without
    // reopening either file.
    EXPECT_EQ(opens.Take(), 0);
    EXPECT_EQ(PictureArea(), first);

    // Showing the inspection again reads its snapshot and photograph, so the count sees openings.
    Page()->ShowCurrentInspection();
    // Showing again reads the snapshot and the photo, at least one opening each.
    EXPECT_GE(opens.Take(), 2);
}

TEST_F(DetailsPageTest, MissingPhotoLeavesItsHalfWhite)
{
    const QString snapshot = MakeSnapshot("s.ksn");
    const QString photo = MakePhoto("p.bmp", QColor(0, 0, 255));
    Load({{snapshot, photo, {}}, {snapshot, photo, {}}}, {InspectionRecord(), InspectionRecord()});
    // Pixel (400, 100) lies in the photo half.
    EXPECT_EQ(PictureArea().pixel(400, 100), qRgb(0, 0, 255));
    QFile::remove(photo);
    Click("nextButton");
    // The second inspection names the same photo. Now that it is deleted, its half is white
    // instead of the first inspection's blue.
    EXPECT_EQ(PictureArea().pixel(400, 100), qRgb(255, 255, 255));
}

// ---- measurement panel ----

TEST_F(DetailsPageTest, DefaultCursorChoicesFollowTheCursorCount)
{
    // Stored choices use −1 for not chosen and 0 for none. The expected values are list indices,
    // where entry n is cursor n.
    struct Case {
        int Cursors;
        int StoredFirst, StoredSecond;
        int First, Second;
    };
    // Not chosen gives 1 and 2 with at least two cursors, 1 and none with one cursor, and none
    // twice with no cursors. Stored valid choices are kept as they are.
    const Case cases[] = {
        {0, -1, -1, 0, 0}, {1, -1, -1, 1, 0}, {3, -1, -1, 1, 2}, {3, -1, 3, 1, 3},
        {3, 3, 0, 3, 0},   {3, 0, 2, 0, 2},
        // A choice of a cursor the snapshot lacks counts as not chosen yet and gets its default;
        // the other choice is kept.
        {3, 9, 9, 1, 2},   {3, 4, 3, 1, 3},   {1, 2, 0, 1, 0},   {0, 1, 1, 0, 0},   {3, 1, 9, 1, 2},
    };
    for (const Case& c : cases) {
        InspectionRecord record;
        record.FirstCursor = c.StoredFirst;
        record.SecondCursor = c.StoredSecond;
        Load({{MakeSnapshot("c.ksn", c.Cursors), {}, {}}}, {record});
        // The list holds "none" plus one entry per cursor.
        EXPECT_EQ(Ctl<QComboBox>("firstCursorList")->count(), c.Cursors + 1);
        EXPECT_EQ(Ctl<QComboBox>("firstCursorList")->currentIndex(), c.First) << c.Cursors << " " << c.StoredFirst;
        EXPECT_EQ(Ctl<QComboBox>("secondCursorList")->currentIndex(), c.Second) << c.Cursors << " " << c.StoredFirst;
        // The choice reaches the record only when the page stores it.
        EXPECT_EQ(Page()->Records().GetInspectionRecord(0)->FirstCursor, c.StoredFirst);
        // Leaving the tab lets the next Load enter it again. Each case rewrites c.ksn.
        Frame()->View()->SelectTab(0);
    }
    // After the loop the page shows the last case, which has three cursors.
    EXPECT_EQ(Ctl<QComboBox>("firstCursorList")->itemText(3), "Cursor 3");
    EXPECT_EQ(Ctl<QComboBox>("firstCursorList")->itemText(0), "none");
}

TEST_F(DetailsPageTest, PageAndReportReadTheSameCursorsForEveryStoredChoice)
{
    // Every pair of stored choices (not chosen, none, each cursor, one beyond) on snapshots of
    // 0 to 3 cursors, as one project browsed on the page and handed to the report.
    ReportProject project;
    // For n cursors, each choice runs over −1 to n + 1, so (n + 3)² records: 9 + 16 + 25 + 36 = 86
    // in all.
    for (int cursors = 0; cursors <= 3; ++cursors) {
        const QString snapshot = MakeSnapshot(QStringLiteral("c%1.ksn").arg(cursors), cursors);
        for (int first = -1; first <= cursors + 1; ++first) {
            for (int second = -1; second <= cursors + 1; ++second) {
                InspectionRecord record;
                record.FirstCursor = first;
                record.SecondCursor = second;
                project.Selections.push_back(SelectionRecord{snapshot, QString(), {}});
                project.Records.push_back(record);
            }
        }
    }
    Load(project.Selections, project.Records);
    ReportProject printed = project;
    // The report's defaulting rule is applied to a copy. The page's lists must then show the same
    // indices for every record.
    DefaultCursorChoices(printed);

    for (std::size_t i = 0; i < project.Records.size(); ++i) {
        // Next moves one inspection at a time, and the last Next wraps to 1.
        ASSERT_EQ(Page()->GetCurrentInspection(), int(i) + 1);
        const InspectionRecord& stored = project.Records[i];
        const QString combination = QStringLiteral("%1 / %2 on %3")
                                        .arg(stored.FirstCursor)
                                        .arg(stored.SecondCursor)
                                        .arg(project.Selections[i].SnapshotPath.section('/', -1));
        EXPECT_EQ(Ctl<QComboBox>("firstCursorList")->currentIndex(), printed.Records[i].FirstCursor) << combination.toStdString();
        EXPECT_EQ(Ctl<QComboBox>("secondCursorList")->currentIndex(), printed.Records[i].SecondCursor) << combination.toStdString();
        Click("nextButton");
    }
}

TEST_F(DetailsPageTest, ReadoutsInTheThreeUnits)
{
    const QString path = MakeSnapshot("s.ksn", 3, 2000, 95);
    Load({{path, {}, {}}}, {InspectionRecord()});

    // The test opens its own copy of the snapshot to compute the expected readouts.
    cKSN snapshot(QFile::encodeName(path).toStdString());
    ASSERT_TRUE(snapshot.IsValid());
    snapshot.DecodeImage(160, 120);
    struct Case {
        int Unit;
        const char* Text;
        std::uint8_t Code;
        const char* Reflected;
    };
    // Celsius comes last, leaving the page in its first unit. The reflected 20 °C shows as 68.0 °F
    // and 293.1 K.
    const Case cases[] = {
        {1, "\u00B0F", snapshot.FahrenheitCode, "68.0 \u00B0F"},
        {2, "K", snapshot.KelvinCode, "293.1 K"},
        {0, "\u00B0C", snapshot.CelsiusCode, "20.0 \u00B0C"},
    };
    for (const Case& c : cases) {
        Choose("unitList", c.Unit);
        EXPECT_EQ(Page()->TemperatureUnit(), c.Unit);
        // Setting the copy's unit code makes its cursor temperatures come out in the unit under
        // test.
        snapshot.UnitCode = c.Code;
        const QString unit = QString::fromUtf8(c.Text);
        EXPECT_EQ(Ctl<QLineEdit>("firstReadout")->text(),
                  QString::asprintf("%.1f ", double(snapshot.GetCursorTemperature(0))) + unit);
        EXPECT_EQ(Ctl<QLineEdit>("secondReadout")->text(),
                  QString::asprintf("%.1f ", double(snapshot.GetCursorTemperature(1))) + unit);
        EXPECT_EQ(Ctl<QLineEdit>("differenceReadout")->text(),
                  QString::asprintf("%.1f ", double(DetailsDlg::ShownDifference(snapshot.GetCursorDifference(0, 1)))) + unit);
        EXPECT_EQ(Ctl<QLineEdit>("reflectedReadout")->text(), QString::fromUtf8(c.Reflected));
        EXPECT_EQ(Ctl<QLineEdit>("emissivityReadout")->text(), "0.95");
    }
    // The two cursors read differently, so a swapped cursor would show.
    EXPECT_NE(Ctl<QLineEdit>("firstReadout")->text(), Ctl<QLineEdit>("secondReadout")->text());

    std::uint32_t bright = 0, dark = 0;
    cKSN::GetCursorColours(0, bright, dark);
    // A readout's background is its cursor's bright colour.
    EXPECT_EQ(Ctl<cColourEdit>("firstReadout")->BackgroundColour(), bright);
    // List entry 3 is cursor index 2, because entry 0 is "none".
    Choose("secondCursorList", 3);
    cKSN::GetCursorColours(2, bright, dark);
    EXPECT_EQ(Ctl<cColourEdit>("secondReadout")->BackgroundColour(), bright);

    // "none" in the first list empties its readout and the difference.
    Choose("firstCursorList", 0);
    // With no first cursor there is no difference to show. Its readout empties and falls back to
    // the neutral colour, while the second readout stays.
    EXPECT_TRUE(Ctl<QLineEdit>("firstReadout")->text().isEmpty());
    EXPECT_TRUE(Ctl<QLineEdit>("differenceReadout")->text().isEmpty());
    EXPECT_EQ(Ctl<cColourEdit>("firstReadout")->BackgroundColour(), DetailsDlg::NeutralColour());
    EXPECT_FALSE(Ctl<QLineEdit>("secondReadout")->text().isEmpty());
    EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(DetailsPageTest, ReflectedTemperatureAndEmissivityEdges)
{
    struct Case {
        std::int16_t Reflected;
        std::uint8_t Emissivity;
        const char* ReflectedText;
        const char* EmissivityText;
    };
    // −1000 and 100 read as −10.0 °C and 1.00, the same scale by 100 as 2000 and 95. With no
    // cursors, both cursor readouts stay empty or neutral.
    for (const Case& c : {Case{-1000, 100, "-10.0 \u00B0C", "1.00"}, Case{2000, 95, "20.0 \u00B0C", "0.95"}}) {
        Load({{MakeSnapshot("r.ksn", 0, c.Reflected, c.Emissivity), {}, {}}}, {InspectionRecord()});
        EXPECT_EQ(Ctl<QLineEdit>("reflectedReadout")->text(), QString::fromUtf8(c.ReflectedText));
        EXPECT_EQ(Ctl<QLineEdit>("emissivityReadout")->text(), c.EmissivityText);
        EXPECT_TRUE(Ctl<QLineEdit>("firstReadout")->text().isEmpty());
        EXPECT_EQ(Ctl<cColourEdit>("secondReadout")->BackgroundColour(), DetailsDlg::NeutralColour());
        // Leaving the tab lets the next Load enter it again.
        Frame()->View()->SelectTab(0);
    }
}

TEST(DetailsDifferenceTest, ADifferenceThatRoundsToZeroHasNoMinusSign)
{
    struct Case {
        float D;
        const char* Shown;
    };
    // printf alone prints −0.04 as "-0.0". ShownDifference must turn that into "0.0" while keeping
    // the minus sign on −0.1.
    for (const Case& c : {Case{-0.04f, "0.0"}, Case{-0.1f, "-0.1"}, Case{0.04f, "0.0"}, Case{-2.5f, "-2.5"}, Case{1.0f, "1.0"}})
        EXPECT_EQ(QString::asprintf("%.1f", double(DetailsDlg::ShownDifference(c.D))), c.Shown) << c.D;
}

TEST_F(DetailsPageTest, UnitChangeWithoutASnapshotShowsTheMessageAndKeepsReadouts)
{
    const QString path = MakeSnapshot("s.ksn");
    Load({{path, {}, {}}}, {InspectionRecord()});
    const QString before = Ctl<QLineEdit>("firstReadout")->text();
    // With the snapshot deleted, the unit change cannot reread it.
    QFile::remove(path);
    Choose("unitList", 1);
    const auto shown = TakeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Text, "Could not open KSN");
    EXPECT_EQ(Page()->TemperatureUnit(), 1);
    // The unit still changes, but the readouts keep their Celsius text instead of being emptied.
    EXPECT_EQ(Ctl<QLineEdit>("firstReadout")->text(), before);
}

TEST_F(DetailsPageTest, TheUnitIsRememberedAcrossRuns)
{
    Frame()->View()->SelectTab(2);
    Choose("unitList", 2);
    // A full stop and restart must bring back the unit chosen, index 2, which is K.
    StopApp();
    ASSERT_TRUE(StartApp());
    EXPECT_EQ(Page()->TemperatureUnit(), 2);
    EXPECT_EQ(Ctl<QComboBox>("unitList")->currentText(), "K");
    // No snapshot was ever loaded, so starting again raises no message.
    EXPECT_TRUE(TakeMessages().empty());
}

// ---- File New ----

TEST_F(DetailsPageTest, ClearingThePageDropsRecordsAndPendingLine)
{
    // A dated inspection and a pending line start give the clearing something to reset.
    LoadNamed(2);
    Click("inspectedDateRadio");
    ClickPage(200, 100);
    // As File New does: the records go with the rows, then the page empties.
    Images()->ClearAll();
    // The page is cleared after the records are gone, as File New does.
    Page()->ClearDetailsPage();
    EXPECT_EQ(Page()->Records().GetInspectionRecordCount(), 0);
    EXPECT_EQ(Page()->GetCurrentInspection(), 0);
    EXPECT_EQ(Page()->GetStrokeStart(), QPoint(0, 0));
    EXPECT_TRUE(Name().isEmpty());
    EXPECT_TRUE(Ctl<QRadioButton>("inspectedNoDateRadio")->isChecked());
    EXPECT_FALSE(Ctl<QDateTimeEdit>("inspectedDatePicker")->isEnabled());
    // After clearing, the date picker is disabled and shows today, and the pen size is back at 2.
    EXPECT_EQ(Ctl<QDateTimeEdit>("inspectedDatePicker")->date(), QDate::currentDate());
    EXPECT_EQ(Page()->GetPenSize(), 2);
}
