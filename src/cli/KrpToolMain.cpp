// krptool's entry point: a QGuiApplication on the offscreen platform (rendering and PDF output need
// Qt's GUI classes but never a display), then the command logic of the cli library.
#include "cli/Commands.h"
#include "platform/StartupMessages.h"

#include <QGuiApplication>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <iostream>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    orvalen::DropRuntimeFolderWarning();
    QGuiApplication app(argc, argv);
    // The toolkit took the C library's locale from the environment; numbers printed through it keep
    // the "." of the program's fixed formats in every language.
    std::setlocale(LC_NUMERIC, "C");
    orvalen::cli::Args args(argv + 1, argv + argc);
    const int code = orvalen::cli::RunKrpTool(args, std::cout, std::cerr);
    std::cout.flush();
    // Output that never reached its file (a full disk behind a redirection) is a failed run.
    if (!std::cout) {
        const int error = errno;
        std::cerr << "krptool: cannot write the output";
        if (error != 0)
            std::cerr << ": " << std::strerror(error);
        std::cerr << "\n";
        return code == orvalen::cli::ExitOk ? orvalen::cli::ExitBadInput : code;
    }
    return code;
}
