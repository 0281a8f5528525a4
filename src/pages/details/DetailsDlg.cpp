#include "pages/details/DetailsDlg.h"

#include "app/DialogUnits.h"

namespace orvalen {

DetailsDlg::DetailsDlg(QWidget* parent)
    : PageBase(parent)
{
    setObjectName("detailsPage");
    resize(DluToPixelsX(596), DluToPixelsY(410));
}

} // namespace orvalen
