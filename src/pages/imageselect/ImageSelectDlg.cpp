#include "pages/imageselect/ImageSelectDlg.h"

#include "app/DialogUnits.h"

namespace orvalen {

ImageSelectDlg::ImageSelectDlg(QWidget* parent)
    : PageBase(parent)
{
    setObjectName("imageSelectPage");
    resize(DluToPixelsX(644), DluToPixelsY(410));
}

int ImageSelectDlg::GetInspectionCount() const { return 0; }
SelectionRecord* ImageSelectDlg::GetSelectionRecord(int) { return nullptr; }
void ImageSelectDlg::ClearAll() {}
bool ImageSelectDlg::LoadInspections(const std::vector<SelectionRecord>&, const std::vector<InspectionRecord>&)
{
    return false;
}

} // namespace orvalen
