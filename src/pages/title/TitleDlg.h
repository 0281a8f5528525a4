#pragma once
// The title page: company, author, date, general comments and logo of the report.
#include "app/PageBase.h"

namespace orvalen {

class TitleDlg : public PageBase {
    Q_OBJECT
public:
    explicit TitleDlg(QWidget* parent = nullptr);
};

} // namespace orvalen
