#pragma once
// The Language dialog (Tools menu): stores a new language choice for the next start.
#include <QDialog>

class QComboBox;
class QPushButton;

namespace orvalen {

class cLanguageDlg : public QDialog {
    Q_OBJECT
public:
    explicit cLanguageDlg(QWidget* parent = nullptr);

    QComboBox* List() const { return Languages; }

    // OK: stores a changed choice and asks for a restart.
    void accept() override;

private:
    QComboBox* Languages;
};

} // namespace orvalen
