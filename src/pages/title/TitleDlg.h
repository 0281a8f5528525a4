#pragma once
// The title page: company, author, date, general comments and logo of the report.
#include "app/PageBase.h"
#include "document/TitlePageData.h"

namespace orvalen {

class TitleDlg : public PageBase {
    Q_OBJECT
public:
    explicit TitleDlg(QWidget* parent = nullptr);

    // The page's data as it stands (call UpdateData(true) first to take what is on screen).
    TitlePageData GetTitleData() const;

    // Setters used by the project reader, in file order.
    void SetLogoPath(const QString& path);
    void SetCompanyText(const QString& text);
    void SetAuthorText(const QString& text);
    void SetDateEnabled(bool enabled);
    void SetDate(const OleDateTime& date);
    void SetCommentsText(const QString& text);

    // Back to a new project's title page (File New).
    void ResetTitlePage();
};

} // namespace orvalen
