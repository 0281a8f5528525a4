#pragma once
// The main window: menu 400 from the current language, no tool bar or status bar, one view.
#include <QMainWindow>
#include <QMargins>
#include <QRect>

#include <map>

class QAction;

namespace orvalen {

class CKsnReportWriterApp;
class CKsnReportWriterDoc;
class CKsnReportWriterView;

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit CMainFrame(CKsnReportWriterApp* app, QWidget* parent = nullptr);
    ~CMainFrame() override;

    CKsnReportWriterView* View() const { return MainView; }
    CKsnReportWriterDoc* Document() const { return Doc; }
    // The menu command with this id (2000..2003, 57665, 32771, 57664), or null.
    QAction* Command(int id) const;

    // Opens maximised on screens 1024 pixels wide or less, else centred at 980 x 750, frame included,
    // or as much larger as the widest page needs, as far as the screen allows.
    void ShowAtStart();

    struct StartPlacement {
        bool Maximised = false;
        QRect Client; // the area inside the frame, in screen coordinates
    };
    // Where the window opens on a screen of this size when the window system draws these frame
    // margins around the client area and the pages need a client area of this size.
    static StartPlacement StartGeometry(const QSize& screen, const QMargins& frame, const QSize& content = QSize());

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenu();
    void OnCommand(int id);
    void PlaceAtStart();

    CKsnReportWriterApp* App;
    CKsnReportWriterView* MainView;
    CKsnReportWriterDoc* Doc;
    std::map<int, QAction*> Commands;
    bool AwaitingFrame = false;
};

} // namespace orvalen
