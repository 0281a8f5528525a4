#pragma once
// The document: the File commands, the exit prompt and the Language command. It holds no copy of
// the report: the pages own the data.
#include <QObject>
#include <QString>

namespace orvalen {

class CKsnReportWriterApp;

class CKsnReportWriterDoc : public QObject {
    Q_OBJECT
public:
    CKsnReportWriterDoc(CKsnReportWriterApp* app, QObject* parent = nullptr);

    // Menu commands 2000 Open, 2001 Save, 2002 Save As, 2003 New, 57665 Exit, 32771 Language.
    void OnCommand(int id);

    // "Save changes to %s ?": Yes saves and quits, No quits, Cancel keeps the program running.
    void ExitPrompt();
    void OnLanguage();

    bool ReadProject(const QString& path);
    bool SaveProject();
    bool SaveProjectAs();
    void NewProject();
    void OpenProject();

    const QString& ProjectPath() const { return Path; }

private:
    CKsnReportWriterApp* App;
    QString Path; // ProjectPath: empty for a new project
};

} // namespace orvalen
