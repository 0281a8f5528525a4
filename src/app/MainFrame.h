#pragma once
// The main window: menu 400 from the current language, no tool bar or status bar, one view.
#include <QMainWindow>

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

    // Opens maximised on screens 1024 pixels wide or less, else centred at 980 x 750.
    void ShowAtStart();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenu();
    void OnCommand(int id);

    CKsnReportWriterApp* App;
    CKsnReportWriterView* MainView;
    CKsnReportWriterDoc* Doc;
    std::map<int, QAction*> Commands;
};

} // namespace orvalen
