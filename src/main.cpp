// Orvalen Report Writer: thermography inspection reports from thermal snapshots and photographs.
#include "OrvalenVersion.h"
#include "app/KsnReportWriterApp.h"
#include "platform/SettingsStore.h"
#include "platform/StartupMessages.h"
#include "platform/UserLocaleId.h"

#include <QApplication>

#include <clocale>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    // Answered before the toolkit starts, so they work without a display.
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::printf("Usage: orvalen-report-writer [PROJECT.KRP]\n\n"
                    "Makes thermography inspection reports (PDF) from thermal snapshots (.KSN) and\n"
                    "photographs, and opens the project PROJECT.KRP when one is given.\n\n"
                    "Options:\n"
                    "  --help     show this help and exit\n"
                    "  --version  show the version and exit\n\n"
                    "See also krptool(1), the command-line companion.\n");
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("Orvalen Report Writer " ORVALEN_VERSION "\n");
        return 0;
    }
    // Without a display the toolkit would abort; say what is missing instead.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        std::fprintf(stderr, "Orvalen Report Writer needs a graphical display (none found: DISPLAY and "
                             "WAYLAND_DISPLAY are not set). Start it from a desktop session, or under "
                             "xvfb-run.\n");
        return 1;
    }
    orvalen::DropRuntimeFolderWarning();
    QApplication application(argc, argv);
    // The toolkit took the C library's locale from the environment; numbers printed through it keep
    // the "." of the program's fixed formats in every language.
    std::setlocale(LC_NUMERIC, "C");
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
