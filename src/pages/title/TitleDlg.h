#pragma once
// The title page: company, author, date, general comments and logo of the report. Company, author
// and logo path are remembered in the settings, so a new project starts with the last ones used.
#include "ui/PageBase.h"
#include "document/TitlePageData.h"
#include "platform/Picture.h"

#include <QDateTime>

#include <optional>
#include <utility>

class QButtonGroup;
class QDateTimeEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace orvalen {

class LimitedTextEdit;
class cColourEdit;

class TitleDlg : public PageBase {
    Q_OBJECT
public:
    explicit TitleDlg(QWidget* parent = nullptr);
    // Writes "Company" and "Author" to the settings (the end of the run).
    ~TitleDlg() override;

    // The page's data as it stands (call UpdateData(true) first to take what is on screen).
    TitlePageData GetTitleData() const;

    // Takes a project's title fields in file order (logo path, company, author, date on or off,
    // date, comments), only the first `fields` of them when a read stopped part way.
    void SetTitleData(const TitlePageData& data, int fields = 6);

    // One field each, as SetTitleData applies them. An empty path drops the logo; otherwise the
    // logo is loaded and, only when that succeeds, the path taken. The settings are not touched.
    void SetLogoPath(const QString& path);
    void SetCompanyText(const QString& text);
    void SetAuthorText(const QString& text);
    void SetDateEnabled(bool enabled);
    void SetDate(const OleDateTime& date);
    void SetCommentsText(const QString& text);

    // Back to a new project's title page (File New).
    void ResetTitlePage();

    // Controls to members (save) or members to controls (!save).
    bool UpdateData(bool save) override;

    // Decodes a logo picture; on failure nothing changes and the result is false (no message).
    bool LoadLogo(const QString& path);
    // Takes "LogoPath", "Company" and "Author" from the settings; missing values change nothing.
    void LoadSettings();
    // Writes "LogoPath"; a failure is reported with a warning.
    void SaveLogoPath(const QString& path);
    // Writes "Company" and "Author"; failures are reported with warnings.
    void SaveCompanyAndAuthor();

    // "Set Image" and "Clear Image".
    void OnSetImage();
    void OnClearImage();

    const std::optional<Picture>& GetLogo() const { return Logo; }
    // Where the logo is drawn inside the page (fitted into the preview, centred, never enlarged);
    // empty when there is no logo.
    QRect LogoRect() const;

signals:
    // "Survey Details...": the survey's data is the document's, which opens the dialog on it.
    void surveyDetailsRequested();

private:
    class LogoPreview;

    void OnDateRadio(bool dateChosen);
    void ColourComments();
    // Company and Author turn red when the title page's cell would cut them.
    void ColourNames();
    void ShowDateInPicker();

    QString LogoPath;
    QString Company;
    QString Author;
    bool HasDate = true;
    OleDateTime ReportDate;
    QString GeneralComments;
    std::optional<Picture> Logo;
    // The picker's value as set from ReportDate: an untouched picker keeps ReportDate exactly.
    std::optional<std::pair<QDateTime, OleDateTime>> ShownDate;

    LogoPreview* Preview = nullptr;
    QLineEdit* LogoPathEdit = nullptr;
    QPushButton* SetImageButton = nullptr;
    QPushButton* ClearImageButton = nullptr;
    QPushButton* SurveyDetailsButton = nullptr;
    cColourEdit* CompanyEdit = nullptr;
    cColourEdit* AuthorEdit = nullptr;
    QRadioButton* DateRadio = nullptr;
    QRadioButton* NoDateRadio = nullptr;
    QButtonGroup* DateGroup = nullptr;
    QDateTimeEdit* DatePicker = nullptr;
    LimitedTextEdit* CommentsEdit = nullptr;
};

} // namespace orvalen
