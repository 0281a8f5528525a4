#include "pages/details/DetailsDlg.h"

#include "app/DialogUnits.h"

namespace orvalen {

DetailsDlg::DetailsDlg(QWidget* parent)
    : PageBase(parent)
{
    setObjectName("detailsPage");
    resize(DluToPixelsX(596), DluToPixelsY(410));
}

void DetailsDlg::StoreCurrentInspection() {}
void DetailsDlg::ShowFirstInspection() {}
void DetailsDlg::ClearDetailsPage() {}
int DetailsDlg::TemperatureUnit() const { return 0; }

} // namespace orvalen
