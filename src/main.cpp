// Orvalen Report Writer: thermography inspection reports from thermal snapshots and photographs.
#include "app/KsnReportWriterApp.h"
#include "platform/SettingsStore.h"
#include "platform/UserLocaleId.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    // Without a display the toolkit would abort; say what is missing instead.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        std::fprintf(stderr, "Orvalen Report Writer needs a graphical display (none found: DISPLAY and "
                             "WAYLAND_DISPLAY are not set). Start it from a desktop session, or under "
                             "xvfb-run.\n");
        return 1;
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvalen Report Writer"));

    orvalen::CKsnReportWriterApp::Options options;
    options.SettingsPath = orvalen::SettingsStore::DefaultFilePath();
    options.ProgramDir = QApplication::applicationDirPath();
    options.LocaleId = orvalen::UserLocaleId();
    orvalen::CKsnReportWriterApp app(options);

    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    if (!app.InitInstance(arguments))
        return 1;
    return QApplication::exec();
}
