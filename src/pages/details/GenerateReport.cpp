#include "pages/details/DetailsDlg.h"

namespace orvalen {

void DetailsDlg::GenerateReport() {}

} // namespace orvalen
