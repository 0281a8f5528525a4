// krptool's entry point: a QGuiApplication on the offscreen platform (rendering and PDF output need
// Qt's GUI classes but never a display), then the command logic of the cli library.
#include "cli/Commands.h"
#include "platform/StartupMessages.h"

#include <QGuiApplication>

#include <cstdlib>
#include <iostream>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    orvalen::DropRuntimeFolderWarning();
    orvalen::cli::Args args(argv + 1, argv + argc);
    const int code = orvalen::cli::RunKrpTool(args, std::cout, std::cerr);
    std::cout.flush();
    return code;
}
