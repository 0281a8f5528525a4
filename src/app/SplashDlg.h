#pragma once
// The splash box shown for 1.5 s at start-up (the keyboard cannot close it), which is also the
// About box (closed by OK, Enter or Escape).
#include <QDialog>

class QPushButton;

namespace orvalen {

class cColourEdit;

class CSplashDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int SplashMilliseconds = 1500;

    explicit CSplashDlg(bool aboutMode, QWidget* parent = nullptr);

    bool AboutMode() const { return About; }
    cColourEdit* ProductEdit() const { return Product; }
    cColourEdit* VersionEdit() const { return Version; }
    cColourEdit* NoticeEdit() const { return Notice; }
    QPushButton* OkButton() const { return Ok; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void reject() override;     // Escape
    void accept() override;
    void timerEvent(QTimerEvent* event) override;

private:
    void CloseBox();

    bool About;
    int TimerId = 0;
    cColourEdit* Product;
    cColourEdit* Version;
    cColourEdit* Notice;
    QPushButton* Ok;
};

} // namespace orvalen
