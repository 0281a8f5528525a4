#pragma once
// The image selection page: pairs thermal snapshots with photographs into inspections.
#include "app/PageBase.h"

namespace orvalen {

class ImageSelectDlg : public PageBase {
    Q_OBJECT
public:
    explicit ImageSelectDlg(QWidget* parent = nullptr);
};

} // namespace orvalen
