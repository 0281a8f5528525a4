#include "pages/imageselect/ImageSelectDlg.h"

#include "app/DialogUnits.h"

namespace orvalen {

ImageSelectDlg::ImageSelectDlg(QWidget* parent)
    : PageBase(parent)
{
    setObjectName("imageSelectPage");
    resize(DluToPixelsX(644), DluToPixelsY(410));
}

} // namespace orvalen
