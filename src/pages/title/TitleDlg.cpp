/*
 * Runs the report's title page: a logo preview with its path, company, author, a report date that
 * can be turned off, and general comments. Widgets sit at fixed dialog-unit rectangles and hold
 * their values in member fields apart from the widgets; UpdateData(true) copies widgets into the
 * members and UpdateData(false) copies them back. The logo path, company and author persist in the
 * settings: they are read in the constructor and in ResetTitlePage, the logo path is written each
 * time it is set or cleared, and company and author are written on destruction. Names and comments
 * that do not fit the report are shown in red.
 */
#include "pages/title/TitleDlg.h"

#include "TextIds.h"
#include "document/TitleSettings.h"
#include "pages/common/DatePicker.h"
#include "pages/common/LabelFit.h"
#include "pages/common/LimitedEdits.h"
#include "pages/common/Place.h"
#include "report/TextFit.h"
#include "pages/common/WaitCursor.h"
#include "platform/GdiCanvas.h"
#include "platform/SettingsStore.h"
#include "report/InspectionReport.h"
#include "ui/AppServices.h"
#include "ui/ColourEdit.h"
#include "ui/DialogSeams.h"
#include "ui/DialogUnits.h"
#include "ui/MessageSeam.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDateTimeEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

namespace orvalen {
namespace {

// Typing limits in characters for the company and author edits and for the comments.
constexpr int MaxNameChars = 40;
constexpr int MaxCommentChars = 2200;

// May be null; every caller then skips reading or writing.
SettingsStore* Store() { return AppSettings(); }

// Shows the warning for a failed write: keyMessage when the settings could not be opened,
// valueMessage when the value could not be written.
void ReportWrite(SettingsWriteResult result, int keyMessage, int valueMessage)
{
    // Any other result shows nothing.
    if (result == SettingsWriteResult::KeyFailed)
        ShowMessageId(keyMessage, IconWarning, ButtonsOk);
    else if (result == SettingsWriteResult::ValueFailed)
        ShowMessageId(valueMessage, IconWarning, ButtonsOk);
}

} // namespace

// The logo preview: a frame whose inside shows the logo fitted and centred.
class TitleDlg::LogoPreview : public QFrame {
public:
    explicit LogoPreview(TitleDlg* page)
        : QFrame(page)
        , Page(page)
    {
        setFrameStyle(QFrame::Box | QFrame::Plain);
    }

    // The logo's rectangle in this widget's coordinates; empty without a logo.
    QRect LogoRect() const
    {
        // Reads the page's logo directly; the page is the preview's parent.
        if (!Page->Logo)
            return {};
        const QRect box = contentsRect();
        const QSize natural = PictureSizeInPixels(*Page->Logo, *this);
        const QSize fitted = FitToBox(natural.width(), natural.height(), box.width(), box.height());
        // Centred in the free space: with a 300x120 inside and a fitted size of 200x120, dx is 50
        // and dy 0.
        const int dx = fitted.width() < box.width() ? (box.width() - fitted.width()) / 2 : 0;
        const int dy = fitted.height() < box.height() ? (box.height() - fitted.height()) / 2 : 0;
        return QRect(box.x() + dx, box.y() + dy, fitted.width(), fitted.height());
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QFrame::paintEvent(event);
        const QRect target = LogoRect();
        if (target.isEmpty())
            return;
        QPainter painter(this);
        // Keeps the picture off the frame drawn by QFrame::paintEvent.
        painter.setClipRect(contentsRect());
        GdiCanvas dc(painter);
        DrawStretched(*Page->Logo, dc, target.x(), target.y(), target.width(), target.height());
    }

private:
    TitleDlg* Page;
};

TitleDlg::TitleDlg(QWidget* parent)
    : PageBase(parent)
    , ReportDate(OleDateTime::CurrentDateTime())
{
    setObjectName("titlePage");
    resize(DluToPixelsX(620), DluToPixelsY(350));

    Preview = Place(new LogoPreview(this), "logoPreview", DluRect(6, 6, 317, 126));
    LogoPathEdit = Place(new QLineEdit(this), "logoPathEdit", DluRect(6, 138, 318, 12));
    LogoPathEdit->setReadOnly(true);
    SetImageButton = Place(new QPushButton(this), "setImageButton", DluRect(336, 114, 66, 14));
    ClearImageButton = Place(new QPushButton(this), "clearImageButton", DluRect(336, 138, 66, 12));
    SurveyDetailsButton = Place(new QPushButton(this), "surveyDetailsButton", DluRect(336, 174, 90, 14));
    CompanyEdit = Place(new cColourEdit(this), "companyEdit", DluRect(73, 174, 132, 12));
    AuthorEdit = Place(new cColourEdit(this), "authorEdit", DluRect(74, 193, 132, 12));
    DateRadio = Place(new QRadioButton(this), "dateRadio", DluRect(72, 211, 10, 12));
    DatePicker = Place(new QDateTimeEdit(this), "datePicker", DluRect(84, 210, 66, 12));
    NoDateRadio = Place(new QRadioButton(this), "noDateRadio", DluRect(174, 210, 12, 12));
    CommentsEdit = Place(new LimitedTextEdit(this), "commentsEdit", DluRect(73, 228, 240, 66));

    struct Label {
        int Text;
        const char* Name;
        QRect Rect;
    };
    const Label labels[] = {
        {ids::Company, "companyLabel", DluRect(6, 177, 60, 8)},  {ids::Author, "authorLabel", DluRect(7, 195, 59, 8)},
        {ids::Date, "dateLabel", DluRect(7, 212, 59, 8)},     {ids::NoDate, "noDateLabel", DluRect(189, 211, 77, 8)},
        {ids::GeneralComments, "commentsLabel", DluRect(6, 231, 60, 33)},
    };
    for (const Label& label : labels) {
        QLabel* widget = Place(new QLabel(LoadLocalString(label.Text), this), label.Name, label.Rect);
        widget->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        widget->setWordWrap(true);
        FitLabelToFont(widget);
    }
    SetImageButton->setText(LoadLocalString(ids::SetImage));
    ClearImageButton->setText(LoadLocalString(ids::ClearImage));
    SurveyDetailsButton->setText(LoadLocalString(ids::SurveyDetailsButton));

    LimitTyping(CompanyEdit, MaxNameChars);
    LimitTyping(AuthorEdit, MaxNameChars);
    CommentsEdit->SetTypingLimit(MaxCommentChars);

    SetUpDatePicker(DatePicker);
    DatePicker->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ShowDateInPicker();

    DateGroup = new QButtonGroup(this);
    DateGroup->addButton(DateRadio, 0);
    DateGroup->addButton(NoDateRadio, 1);
    DateRadio->setChecked(true);

    // Id 0 is the date radio, id 1 no date. idClicked fires only on clicks, so SetDateEnabled
    // calls OnDateRadio itself.
    connect(DateGroup, &QButtonGroup::idClicked, this, [this](int id) { OnDateRadio(id == 0); });
    connect(SetImageButton, &QPushButton::clicked, this, &TitleDlg::OnSetImage);
    connect(ClearImageButton, &QPushButton::clicked, this, &TitleDlg::OnClearImage);
    connect(SurveyDetailsButton, &QPushButton::clicked, this, &TitleDlg::surveyDetailsRequested);
    // Company and Author follow every change to the edits, without waiting for UpdateData.
    connect(CompanyEdit, &QLineEdit::textChanged, this, [this](const QString& text) {
        Company = text;
        ColourNames();
    });
    connect(AuthorEdit, &QLineEdit::textChanged, this, [this](const QString& text) {
        Author = text;
        ColourNames();
    });
    // Typing only recolours; GeneralComments is updated by UpdateData(true) or SetCommentsText.
    connect(CommentsEdit, &QPlainTextEdit::textChanged, this, &TitleDlg::ColourComments);

    // Runs last because it writes into widgets created above.
    LoadSettings();
}

TitleDlg::~TitleDlg()
{
    Logo.reset();
    // Company and author are written on every destruction; a failed write shows a warning.
    SaveCompanyAndAuthor();
}

TitlePageData TitleDlg::GetTitleData() const
{
    TitlePageData data;
    data.LogoPath = LogoPath;
    data.Company = Company;
    data.Author = Author;
    data.HasDate = HasDate;
    data.ReportDate = ReportDate;
    data.GeneralComments = GeneralComments;
    return data;
}

bool TitleDlg::UpdateData(bool save)
{
    if (save) {
        Company = CompanyEdit->text();
        Author = AuthorEdit->text();
        const QDateTime shown = DatePicker->dateTime();
        // ReportDate is rebuilt only when the picker differs from what was last put in it, so an
        // untouched picker keeps ReportDate exactly, an invalid one included.
        if (!ShownDate || ShownDate->first != shown)
            ReportDate = OleDateTime::FromDateTime(shown.date(), shown.time());
        ShownDate = std::make_pair(shown, ReportDate);
        GeneralComments = CommentsEdit->StoredText();
        return true;
    }
    ShowTextFromStart(CompanyEdit, Company);
    ShowTextFromStart(AuthorEdit, Author);
    ShowDateInPicker();
    CommentsEdit->SetStoredText(GeneralComments);
    return true;
}

void TitleDlg::ShowDateInPicker()
{
    // An invalid date leaves the picker's previous value, which is still recorded as shown so that
    // saving does not replace the invalid date.
    if (ReportDate.IsValid())
        DatePicker->setDateTime(QDateTime(ReportDate.Date(), ReportDate.Time(), Qt::UTC));
    ShownDate = std::make_pair(DatePicker->dateTime(), ReportDate);
}

QRect TitleDlg::LogoRect() const
{
    const QRect inPreview = Preview->LogoRect();
    // Moved from the preview's coordinates into the page's.
    return inPreview.isEmpty() ? QRect() : inPreview.translated(Preview->pos());
}

// ---- logo ----

bool TitleDlg::LoadLogo(const QString& path)
{
    std::optional<Picture> picture;
    {
        WaitCursor wait;
        // Loaded at the preview's size in device pixels; the wait cursor lasts only for the load.
        picture = LoadPictureFile(path, Preview->contentsRect().size() * Preview->devicePixelRatioF(), PictureFit::Fit);
    }
    // A failed load keeps the previous logo.
    if (!picture)
        return false;
    Logo = std::move(picture);
    Preview->update();
    return true;
}

void TitleDlg::SetLogoPath(const QString& path)
{
    // Neither branch writes to the settings; callers do that through SaveLogoPath.
    if (path.isEmpty()) {
        Logo.reset();
        LogoPath.clear();
        Preview->update();
        LogoPathEdit->clear();
        return;
    }
    if (LoadLogo(path)) {
        LogoPath = path;
        LogoPathEdit->setText(LogoPath);
    }
}

void TitleDlg::OnSetImage()
{
    FileDialogRequest request;
    request.DefaultSuffix = QStringLiteral("jpg");
    request.Filters = {FileFilter(ids::ImageFileFilter, QStringLiteral("*.jpg *.bmp *.JPG *.BMP")),
                       FileFilter(ids::AllFiles, QStringLiteral("*"))};
    const std::optional<FileDialogResult> chosen = GetFileName(this, request);
    if (!chosen)
        return;
    if (LoadLogo(chosen->Path))
        LogoPath = chosen->Path;
    // A file that cannot be decoded leaves the previous logo and path, which are written again.
    LogoPathEdit->setText(LogoPath);
    // Written even when the chosen file failed to load, which rewrites the old path.
    SaveLogoPath(LogoPath);
}

void TitleDlg::OnClearImage()
{
    SetLogoPath(QString());
    SaveLogoPath(QString());
}

// ---- texts and date ----

void TitleDlg::SetTitleData(const TitlePageData& data, int fields)
{
    // fields counts fields in a fixed order: 3 sets the logo, company and author only; 0 sets
    // none.
    if (fields >= 1) SetLogoPath(data.LogoPath);
    if (fields >= 2) SetCompanyText(data.Company);
    if (fields >= 3) SetAuthorText(data.Author);
    if (fields >= 4) SetDateEnabled(data.HasDate);
    if (fields >= 5) SetDate(data.ReportDate);
    if (fields >= 6) SetCommentsText(data.GeneralComments);
}

void TitleDlg::SetCompanyText(const QString& text) { ShowTextFromStart(CompanyEdit, text); }

void TitleDlg::SetAuthorText(const QString& text) { ShowTextFromStart(AuthorEdit, text); }

void TitleDlg::SetDateEnabled(bool enabled)
{
    DateRadio->setChecked(enabled);
    NoDateRadio->setChecked(!enabled);
    // setChecked does not emit idClicked, so the picker and HasDate are updated here.
    OnDateRadio(enabled);
}

void TitleDlg::OnDateRadio(bool dateChosen)
{
    DatePicker->setEnabled(dateChosen);
    HasDate = dateChosen;
}

void TitleDlg::SetDate(const OleDateTime& date)
{
    ReportDate = date;
    ShowDateInPicker();
}

void TitleDlg::SetCommentsText(const QString& text)
{
    // Sets both the edit and the member, unlike SetCompanyText and SetAuthorText, which only fill
    // their edits.
    CommentsEdit->SetStoredText(text);
    GeneralComments = text;
    ColourComments();
}

void TitleDlg::ColourComments()
{
    // Measured on the edit's plain text; red when it would not fit the report's comments area.
    CommentsEdit->SetTextColour(TextFitsReport(CommentsEdit->toPlainText(), fit::GeneralComments) ? Rgb(0, 0, 0) : Rgb(255, 0, 0));
}

void TitleDlg::ColourNames()
{
    // Both names are recoloured whenever either one changes.
    const auto colour = [](const QString& text) { return TextFitsTitleCell(text) ? Rgb(0, 0, 0) : Rgb(255, 0, 0); };
    CompanyEdit->SetTextColour(colour(CompanyEdit->text()));
    AuthorEdit->SetTextColour(colour(AuthorEdit->text()));
}

void TitleDlg::ResetTitlePage()
{
    // Restores the remembered logo, company and author; the date is reset to now and turned on,
    // the comments emptied, and UpdateData(true) then copies the widgets into the members.
    LoadSettings();
    SetDate(OleDateTime::CurrentDateTime());
    SetDateEnabled(true);
    SetCommentsText(QString());
    UpdateData(true);
}

// ---- settings ----

void TitleDlg::LoadSettings()
{
    // A value missing from the settings leaves the current one unchanged.
    const SettingsStore* store = Store();
    if (!store)
        return;
    const TitleSettings settings = ReadTitleSettings(*store);
    if (settings.LogoPath) {
        // Unlike SetLogoPath, the path is taken even if its logo fails to load.
        LogoPath = *settings.LogoPath;
        if (!LogoPath.isEmpty()) {
            LoadLogo(LogoPath); // a logo that does not load leaves the previous one
        } else {
            Logo.reset();
            Preview->update();
        }
        LogoPathEdit->setText(LogoPath);
    }
    if (settings.Company) {
        Company = *settings.Company;
        SetCompanyText(Company);
    }
    if (settings.Author) {
        Author = *settings.Author;
        SetAuthorText(Author);
    }
}

void TitleDlg::SaveLogoPath(const QString& path)
{
    // Written under an empty section, like company and author.
    if (SettingsStore* store = Store())
        ReportWrite(store->WriteString(QString(), QStringLiteral("LogoPath"), path), ids::CannotOpenLogoKey, ids::CannotWriteLogo);
}

void TitleDlg::SaveCompanyAndAuthor()
{
    SettingsStore* store = Store();
    if (!store)
        return;
    ReportWrite(store->WriteString(QString(), QStringLiteral("Company"), Company), ids::CannotOpenCompanyKey, ids::CannotWriteCompany);
    ReportWrite(store->WriteString(QString(), QStringLiteral("Author"), Author), ids::CannotOpenAuthorKey, ids::CannotWriteAuthor);
}

} // namespace orvalen
