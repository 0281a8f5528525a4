// The title page: its settings across runs (and their write failures), the logo, the date and
// the general comments.
#include "AppFixture.h"

#include "ui/ColourEdit.h"
#include "pages/title/TitleDlg.h"
#include "platform/GdiCanvas.h"
#include "platform/SettingsStore.h"

#include <QDateTimeEdit>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace orvalen;

namespace {

// Builds n lines, each of chars copies of one letter cycling from a to z, joined by LF with no
// trailing newline. Example: Lines(2, 3) is "aaa\nbbb".
QString Lines(int n, int chars)
{
    QStringList lines;
    for (int i = 0; i < n; ++i)
        lines << QString(chars, QLatin1Char(char('a' + i % 26)));
    return lines.join(QLatin1Char('\n'));
}

} // namespace

class TitlePageTest : public AppFixture {
protected:
    // The title page is page 0.
    TitleDlg* Page() const { return GetPageAs<TitleDlg>(0); }

    template <typename T>
    T* Ctl(const char* name) const
    {
        T* widget = Page()->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    // Each call opens a new store on SettingsPath, so reads see what the app has written to disk.
    SettingsStore Settings() const { return SettingsStore(SettingsPath()); }
    // Values are read from the root group, named by an empty QString; a missing value gives an
    // empty optional.
    std::optional<QString> Stored(const char* name) const { return Settings().ReadString(QString(), name); }
    void Store(const char* name, const QString& value)
    {
        // The ASSERT ends only this helper, not the calling test, when the write fails.
        ASSERT_EQ(Settings().WriteString(QString(), name, value), SettingsWriteResult::Ok);
    }

    QString MakeLogo(const QString& name, QSize size, QColor colour)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = PathOf(name);
        EXPECT_TRUE(image.save(path, "BMP"));
        return path;
    }

    void Click(const char* button) { QTest::mouseClick(Ctl<QAbstractButton>(button), Qt::LeftButton); }
    // Takes every queued message and requires each to carry the warning icon.
    std::vector<QString> MessageTexts()
    {
        std::vector<QString> texts;
        for (const MessageRequest& m : TakeMessages()) {
            EXPECT_EQ(m.Icon, IconWarning) << m.Text.toStdString();
            texts.push_back(m.Text);
        }
        return texts;
    }
};

// ---- settings across runs ----

TEST_F(TitlePageTest, FirstRunStartsEmptyWithTodaysDate)
{
    // Nothing is stored before the start, so the page shows empty fields, today's date and no
    // logo.
    ASSERT_TRUE(StartApp());
    const TitlePageData data = Page()->GetTitleData();
    EXPECT_TRUE(data.LogoPath.isEmpty());
    EXPECT_TRUE(data.Company.isEmpty());
    EXPECT_TRUE(data.Author.isEmpty());
    EXPECT_TRUE(data.HasDate);
    EXPECT_EQ(data.ReportDate.Date(), QDate::currentDate());
    EXPECT_TRUE(data.GeneralComments.isEmpty());
    EXPECT_FALSE(Page()->GetLogo());
    EXPECT_TRUE(Ctl<QRadioButton>("dateRadio")->isChecked());
    EXPECT_TRUE(Ctl<QDateTimeEdit>("datePicker")->isEnabled());
    EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(TitlePageTest, LastRunsCompanyAuthorAndLogoFillThePage)
{
    // The settings are written before StartApp, so the page has to read them when it starts.
    const QString logo = MakeLogo("logo.bmp", QSize(100, 50), Qt::red);
    Store("LogoPath", logo);
    Store("Company", "Thermo Checks Ltd");
    Store("Author", "A. Jones");
    ASSERT_TRUE(StartApp());
    const TitlePageData data = Page()->GetTitleData();
    EXPECT_EQ(data.LogoPath, logo);
    EXPECT_EQ(data.Company, "Thermo Checks Ltd");
    EXPECT_EQ(data.Author, "A. Jones");
    ASSERT_TRUE(Page()->GetLogo());
    EXPECT_EQ(Page()->GetLogo()->Bitmap().size(), QSize(100, 50));
    EXPECT_EQ(Ctl<QLineEdit>("logoPathEdit")->text(), logo);
    EXPECT_EQ(Ctl<QLineEdit>("companyEdit")->text(), "Thermo Checks Ltd");
}

TEST_F(TitlePageTest, CompanyAndAuthorAreWrittenAtTheEndOfTheRunOnly)
{
    ASSERT_TRUE(StartApp());
    auto* company = Ctl<QLineEdit>("companyEdit");
    // Focus is given first so the typed keys reach the company edit.
    company->setFocus();
    QTest::keyClicks(company, "Heat Survey");
    QTest::keyClicks(Ctl<QLineEdit>("authorEdit"), "B. Brown");
    // While the app runs, the typed company exists only on the page.
    EXPECT_FALSE(Stored("Company"));
    EXPECT_EQ(Page()->GetTitleData().Company, "Heat Survey");
    StopApp();
    EXPECT_EQ(Stored("Company"), QString("Heat Survey"));
    EXPECT_EQ(Stored("Author"), QString("B. Brown"));
    // No logo was chosen, so no LogoPath value is written at the end of the run.
    EXPECT_FALSE(Stored("LogoPath"));
    EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(TitlePageTest, NewProjectTakesTheStoredNamesAndKeepsTypedOnesWithoutThem)
{
    ASSERT_TRUE(StartApp());
    QTest::keyClicks(Ctl<QLineEdit>("companyEdit"), "typed company");
    QTest::keyClicks(Ctl<QLineEdit>("authorEdit"), "typed author");
    Page()->SetCommentsText("old comments");
    Page()->SetDateEnabled(false);
    Page()->SetDate(OleDateTime::FromDateTime(QDate(2001, 1, 1)));
    // The company is stored after it was typed, and no author is stored.
    Store("Company", "stored company");

    // The reset replaces the company with the stored one and keeps the typed author, since no
    // author is stored. The date goes back to today with the picker enabled, and the comments are
    // cleared.
    Page()->ResetTitlePage();
    const TitlePageData data = Page()->GetTitleData();
    EXPECT_EQ(data.Company, "stored company");
    EXPECT_EQ(data.Author, "typed author");
    EXPECT_TRUE(data.HasDate);
    EXPECT_EQ(data.ReportDate.Date(), QDate::currentDate());
    EXPECT_TRUE(data.GeneralComments.isEmpty());
    EXPECT_TRUE(Ctl<QDateTimeEdit>("datePicker")->isEnabled());
}

// ---- logo ----

TEST_F(TitlePageTest, SetImageLoadsAndRemembersTheLogo)
{
    ASSERT_TRUE(StartApp());
    const QString logo = MakeLogo("logo.bmp", QSize(64, 32), Qt::blue);
    AnswerNextFileDialogs({logo});
    Click("setImageButton");
    ASSERT_EQ(FileDialogRequests().size(), 1u);
    EXPECT_FALSE(FileDialogRequests()[0].Save);
    // The request is for an open dialog, not a save, and its default suffix is jpg.
    EXPECT_EQ(FileDialogRequests()[0].DefaultSuffix, "jpg");
    ASSERT_TRUE(Page()->GetLogo());
    EXPECT_EQ(Page()->GetTitleData().LogoPath, logo);
    // Unlike company and author, the logo path is written as soon as it is chosen.
    EXPECT_EQ(Stored("LogoPath"), logo);

    // Cancelling changes and writes nothing.
    Settings().WriteString(QString(), "LogoPath", "untouched");
    // An empty answer stands for a cancelled file dialog.
    AnswerNextFileDialogs({QString()});
    Click("setImageButton");
    EXPECT_EQ(Stored("LogoPath"), QString("untouched"));
    EXPECT_EQ(Page()->GetTitleData().LogoPath, logo);
    EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(TitlePageTest, SetImageWithAFileThatIsNotAPictureKeepsTheLogoAndRewritesItsPath)
{
    const QString logo = MakeLogo("logo.bmp", QSize(64, 32), Qt::blue);
    Store("LogoPath", logo);
    ASSERT_TRUE(StartApp());
    // The settings file is removed after start, so a LogoPath found later must have been written
    // again by the click.
    QFile::remove(SettingsPath());

    // The file exists but holds no picture: the old logo stays on the page, and its path is
    // written back to the settings.
    AnswerNextFileDialogs({WriteFile("notes.jpg", "not a picture")});
    Click("setImageButton");
    EXPECT_EQ(Page()->GetTitleData().LogoPath, logo);
    ASSERT_TRUE(Page()->GetLogo());
    EXPECT_EQ(Page()->GetLogo()->Bitmap().size(), QSize(64, 32));
    EXPECT_EQ(Stored("LogoPath"), logo);
    EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(TitlePageTest, ClearImageForgetsTheLogoForTheNextRun)
{
    Store("LogoPath", MakeLogo("logo.bmp", QSize(64, 32), Qt::blue));
    ASSERT_TRUE(StartApp());
    ASSERT_TRUE(Page()->GetLogo());
    Click("clearImageButton");
    EXPECT_FALSE(Page()->GetLogo());
    EXPECT_TRUE(Ctl<QLineEdit>("logoPathEdit")->text().isEmpty());
    // Clearing writes an empty string rather than removing the value.
    EXPECT_EQ(Stored("LogoPath"), QString(""));
    StopApp();
    // After a restart the empty stored path gives no logo.
    ASSERT_TRUE(StartApp());
    EXPECT_FALSE(Page()->GetLogo());
    EXPECT_TRUE(Page()->GetTitleData().LogoPath.isEmpty());
}

TEST_F(TitlePageTest, ALogoPathFromAProjectThatDoesNotLoadChangesNothing)
{
    const QString logo = MakeLogo("logo.bmp", QSize(64, 32), Qt::blue);
    ASSERT_TRUE(StartApp());
    Page()->SetLogoPath(logo);
    // A path that does not load leaves the previous path and logo in place.
    Page()->SetLogoPath(PathOf("missing.jpg"));
    EXPECT_EQ(Page()->GetTitleData().LogoPath, logo);
    EXPECT_TRUE(Page()->GetLogo());
    // An empty path clears both the logo and its path.
    Page()->SetLogoPath(QString());
    EXPECT_FALSE(Page()->GetLogo());
    EXPECT_TRUE(Page()->GetTitleData().LogoPath.isEmpty());
    // The project's logo never reaches the settings.
    EXPECT_FALSE(Stored("LogoPath"));
}

TEST_F(TitlePageTest, AProjectsTitleTakesOnlyTheFieldsReadInFileOrder)
{
    ASSERT_TRUE(StartApp());
    // Logo, company, author, date on or off, date, comments: every field differs between the two.
    const TitlePageData before{MakeLogo("before.bmp", QSize(40, 20), Qt::red), "Before Co", "B. Fore", true,
                               OleDateTime{40000.0}, "old"};
    const TitlePageData read{MakeLogo("read.bmp", QSize(40, 20), Qt::blue), "Read Co", "R. Ead", false,
                             OleDateTime{45000.25}, "new\r\ncomments"};

    // A read that stopped part way hands over the fields before the break, and only those.
    for (int fields = 0; fields <= 6; ++fields) {
        // Every pass starts from before, so only the second call can change the fields.
        Page()->SetTitleData(before);
        // fields counts how many fields of read are applied, in file order. Example: 3 takes logo,
        // company and author from read, and date flag, date and comments from before.
        Page()->SetTitleData(read, fields);
        // UpdateData(true) pulls the controls into the page's data, so the checks cover what the
        // controls show.
        Page()->UpdateData(true);
        const TitlePageData shown = Page()->GetTitleData();
        EXPECT_EQ(shown.LogoPath, fields >= 1 ? read.LogoPath : before.LogoPath) << fields;
        EXPECT_EQ(shown.Company, fields >= 2 ? read.Company : before.Company) << fields;
        EXPECT_EQ(shown.Author, fields >= 3 ? read.Author : before.Author) << fields;
        EXPECT_EQ(shown.HasDate, fields >= 4 ? read.HasDate : before.HasDate) << fields;
        EXPECT_EQ(shown.ReportDate, fields >= 5 ? read.ReportDate : before.ReportDate) << fields;
        EXPECT_EQ(shown.GeneralComments, fields >= 6 ? read.GeneralComments : before.GeneralComments) << fields;
    }
    EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(TitlePageTest, TheLogoIsFittedAndCentredButNeverEnlarged)
{
    ASSERT_TRUE(StartApp());
    auto* preview = Ctl<QFrame>("logoPreview");
    // The preview's inner box is moved into page coordinates to compare with LogoRect.
    const QRect box = preview->contentsRect().translated(preview->pos());

    Page()->SetLogoPath(MakeLogo("small.bmp", QSize(100, 50), Qt::red));
    QRect shown = Page()->LogoRect();
    // A small logo is drawn at PictureSizeInPixels of the picture for the preview, and centred in
    // the box to within one pixel.
    EXPECT_EQ(shown.size(), PictureSizeInPixels(*Page()->GetLogo(), *preview));
    EXPECT_NEAR(shown.center().x(), box.center().x(), 1);
    EXPECT_NEAR(shown.center().y(), box.center().y(), 1);
    const QImage small = preview->grab().toImage();
    const QPoint centre = shown.center() - preview->pos();
    EXPECT_EQ(small.pixel(centre), qRgb(255, 0, 0));
    // Three pixels past the logo's right edge is not red, so the small logo was not stretched to
    // fill the box.
    EXPECT_NE(small.pixel(centre + QPoint(shown.width() / 2 + 3, 0)), qRgb(255, 0, 0));

    // A 2000 by 500 picture is wider than the box: it takes the box's full width and keeps its 4:1
    // ratio. Example: a box 300 wide gives a logo 75 high.
    Page()->SetLogoPath(MakeLogo("large.bmp", QSize(2000, 500), Qt::green));
    shown = Page()->LogoRect();
    EXPECT_TRUE(box.contains(shown));
    EXPECT_EQ(shown.width(), box.width());
    EXPECT_NEAR(shown.height(), box.width() / 4, 1);
    EXPECT_NEAR(shown.center().y(), box.center().y(), 1);
}

// ---- write failures ----

TEST_F(TitlePageTest, SettingsThatCannotBeOpenedShowTheKeyMessages)
{
    // The file's content says what it stands for: a file where the settings folder would be.
    WriteFile("config", "a file where the settings folder should be");
    ASSERT_TRUE(StartApp());
    AnswerNextFileDialogs({MakeLogo("logo.bmp", QSize(8, 8), Qt::blue)});
    Click("setImageButton");
    Click("clearImageButton");
    // Setting and clearing the logo each write LogoPath, and each fails with the message for a key
    // that cannot be opened.
    EXPECT_EQ(MessageTexts(), (std::vector<QString>{"Could not open registry key to save logo file",
                                                    "Could not open registry key to save logo file"}));
    // Company and author are written when the app stops, and each failure adds its own message.
    StopApp();
    const auto texts = MessageTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Could not open registry key to save company name"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Could not open registry key to save author name"), texts.end());
}

TEST_F(TitlePageTest, ValuesThatCannotBeWrittenShowTheValueMessages)
{
    // The settings path exists as a folder, so the write of the value itself fails and not the
    // opening.
    QDir().mkpath(SettingsPath()); // the settings file is a folder
    ASSERT_TRUE(StartApp());
    Click("clearImageButton");
    // Only clearing is clicked here, so a single logo message is expected.
    EXPECT_EQ(MessageTexts(), std::vector<QString>{"Could not write logo file to the registry"});
    StopApp();
    const auto texts = MessageTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Could not write company to the registry"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Could not write author to the registry"), texts.end());
}

// ---- texts and date ----

TEST_F(TitlePageTest, CommentsTurnRedWhenTheyWillNotFitTheTitlePage)
{
    ASSERT_TRUE(StartApp());
    struct Case {
        QString Text;
        ColorRef Colour;
    };
    // 35 lines of 51 letters fit; 36 lines are too many even when short. A single line of 52 w is
    // too wide, while 51 fit.
    const Case cases[] = {
        {Lines(35, 51), Rgb(0, 0, 0)},
        {Lines(36, 10), Rgb(255, 0, 0)},
        {QString(52, QLatin1Char('w')), Rgb(255, 0, 0)},
        {QString(51, QLatin1Char('w')), Rgb(0, 0, 0)},
    };
    auto* comments = Ctl<cColourTextEdit>("commentsEdit");
    for (const Case& c : cases) {
        Page()->SetCommentsText(c.Text);
        // The same text is set through the page first and then straight into the edit; both must
        // give the same colour.
        EXPECT_EQ(comments->TextColour(), c.Colour) << c.Text.size();
        comments->setPlainText(c.Text); // typed or pasted: the same rule
        EXPECT_EQ(comments->TextColour(), c.Colour) << c.Text.size();
    }
}

TEST_F(TitlePageTest, CompanyAndAuthorTurnRedWhenTheTitlePagesCellWouldCutThem)
{
    ASSERT_TRUE(StartApp());
    struct Case {
        QString Text;
        ColorRef Colour;
    };
    // The cell is measured, not counted: ordinary names of 35 letters fit, wide capitals do not
    // (18 capital W print beyond the cell's edge).
    const Case cases[] = {
        {QStringLiteral("Riverside Business Park"), Rgb(0, 0, 0)},
        {QStringLiteral("David Marsh, Level II Thermographer"), Rgb(0, 0, 0)},
        {QString(17, QLatin1Char('W')), Rgb(0, 0, 0)},
        {QString(18, QLatin1Char('W')), Rgb(255, 0, 0)},
        {QStringLiteral("Riverside Business Park Facilities Management"), Rgb(255, 0, 0)},
        {QStringLiteral("東京電力株式会社"), Rgb(0, 0, 0)},
        {QString(), Rgb(0, 0, 0)},
    };
    // Company and author get the same text and must follow the same rule.
    auto* company = Ctl<cColourEdit>("companyEdit");
    auto* author = Ctl<cColourEdit>("authorEdit");
    for (const Case& c : cases) {
        Page()->SetCompanyText(c.Text);
        Page()->SetAuthorText(c.Text);
        EXPECT_EQ(company->TextColour(), c.Colour) << c.Text.toStdString();
        EXPECT_EQ(author->TextColour(), c.Colour) << c.Text.toStdString();
    }
    // Typed: the same rule, as each key arrives.
    company->clear();
    QTest::keyClicks(company, QString(18, QLatin1Char('W')));
    EXPECT_EQ(company->TextColour(), Rgb(255, 0, 0));
    QTest::keyClick(company, Qt::Key_Backspace);
    // The backspace takes the 18 W down to 17, and the colour returns to black.
    EXPECT_EQ(company->TextColour(), Rgb(0, 0, 0));
}

TEST_F(TitlePageTest, TypingLimitsNeverCutTextsFromAProject)
{
    ASSERT_TRUE(StartApp());
    auto* company = Ctl<QLineEdit>("companyEdit");
    QTest::keyClicks(company, QString(45, QLatin1Char('c')));
    // Typing stops at 40 characters; the remaining 5 keys are dropped.
    EXPECT_EQ(company->text().size(), 40);

    const QString longAuthor(60, QLatin1Char('a'));
    // Texts set from a project are not cut by the typing limits.
    Page()->SetAuthorText(longAuthor);
    // 2300 characters and a CR LF, well past the 2200 that typing allows.
    const QString longComments = QString(2300, QLatin1Char('x')) + "\r\nend";
    Page()->SetCommentsText(longComments);
    Page()->UpdateData(true);
    EXPECT_EQ(Page()->GetTitleData().Author, longAuthor);
    // A long name from a project shows from its start, not scrolled to its end.
    EXPECT_EQ(Ctl<QLineEdit>("authorEdit")->cursorPosition(), 0);
    EXPECT_EQ(Page()->GetTitleData().GeneralComments, longComments);

    auto* comments = Ctl<QPlainTextEdit>("commentsEdit");
    Page()->SetCommentsText(QString(2199, QLatin1Char('x')));
    comments->setFocus();
    comments->moveCursor(QTextCursor::End);
    // With 2199 characters present, y reaches the limit of 2200 and z is dropped.
    QTest::keyClicks(comments, "yz");
    EXPECT_EQ(comments->toPlainText().size(), 2200);
    Page()->UpdateData(true);
    EXPECT_EQ(Page()->GetTitleData().GeneralComments, QString(2199, QLatin1Char('x')) + "y");
}

TEST_F(TitlePageTest, NoDateDisablesThePickerAndKeepsTheDate)
{
    ASSERT_TRUE(StartApp());
    OleDateTime date;
    date.Days = 39893.6543210987; // 21 March 2009, an afternoon
    Page()->SetDate(date);
    auto* picker = Ctl<QDateTimeEdit>("datePicker");
    // The picker shows the date part of the stored value.
    EXPECT_EQ(picker->date(), QDate(2009, 3, 21));

    Click("noDateRadio");
    EXPECT_FALSE(picker->isEnabled());
    EXPECT_FALSE(Ctl<QRadioButton>("dateRadio")->isChecked());
    // After the radio switch, UpdateData pulls the controls into the page's data.
    Page()->UpdateData(true);
    EXPECT_FALSE(Page()->GetTitleData().HasDate);
    // The full stored value, time of day included, is kept while the picker is off.
    EXPECT_EQ(Page()->GetTitleData().ReportDate, date); // exactly, not rounded through the picker

    Click("dateRadio");
    EXPECT_TRUE(picker->isEnabled());
    // HasDate is true straight after the click, without an UpdateData call.
    EXPECT_TRUE(Page()->GetTitleData().HasDate);

    // A new day chosen keeps the time of day.
    picker->setDate(QDate(2010, 6, 1));
    Page()->UpdateData(true);
    EXPECT_EQ(Page()->GetTitleData().ReportDate.Date(), QDate(2010, 6, 1));
    // Only the day changes; the time is the one from the original value.
    EXPECT_EQ(Page()->GetTitleData().ReportDate.Time(), date.Time());

    Page()->SetDateEnabled(false);
    // Turning the date off from code checks the no-date radio, as clicking it does.
    EXPECT_TRUE(Ctl<QRadioButton>("noDateRadio")->isChecked());
    EXPECT_FALSE(picker->isEnabled());
    EXPECT_FALSE(Page()->GetTitleData().HasDate);
}
