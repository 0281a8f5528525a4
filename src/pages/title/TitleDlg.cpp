#include "pages/title/TitleDlg.h"

#include "app/DialogUnits.h"

namespace orvalen {

TitleDlg::TitleDlg(QWidget* parent)
    : PageBase(parent)
{
    setObjectName("titlePage");
    resize(DluToPixelsX(620), DluToPixelsY(350));
}

TitlePageData TitleDlg::GetTitleData() const { return {}; }
void TitleDlg::SetLogoPath(const QString&) {}
void TitleDlg::SetCompanyText(const QString&) {}
void TitleDlg::SetAuthorText(const QString&) {}
void TitleDlg::SetDateEnabled(bool) {}
void TitleDlg::SetDate(const OleDateTime&) {}
void TitleDlg::SetCommentsText(const QString&) {}
void TitleDlg::ResetTitlePage() {}

} // namespace orvalen
