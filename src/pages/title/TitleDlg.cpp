#include "pages/title/TitleDlg.h"

#include "app/DialogUnits.h"

namespace orvalen {

TitleDlg::TitleDlg(QWidget* parent)
    : PageBase(parent)
{
    setObjectName("titlePage");
    resize(DluToPixelsX(620), DluToPixelsY(350));
}

} // namespace orvalen
