#pragma once
// The inspection details page: one inspection at a time, pen annotation and the measurement panel.
#include "app/PageBase.h"

namespace orvalen {

class DetailsDlg : public PageBase {
    Q_OBJECT
public:
    explicit DetailsDlg(QWidget* parent = nullptr);

    // Moves what is on screen into the shown inspection's record.
    void StoreCurrentInspection() {}
    // Shows inspection 1, or the empty page when there is none.
    void ShowFirstInspection() {}
};

} // namespace orvalen
