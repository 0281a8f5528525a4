// make-samples DIR: writes the demo snapshots, photographs and logo into DIR.
#include "MakeSamples.h"
#include "SampleHistory.h"
#include "SampleProject.h"
#include "platform/StartupMessages.h"

#include <QGuiApplication>

#include <iostream>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    orvalen::DropRuntimeFolderWarning();
    QGuiApplication app(argc, argv);
    // Any argument starting with '-' (e.g. "--help") gets the usage text. Exit code 2 marks a
    // usage error, apart from the 1 returned when writing fails.
    if (argc != 2 || argv[1][0] == '-') {
        std::cerr << "usage: make-samples DIR\n"
                     "Writes demo thermal snapshots to DIR/snapshots, matching photographs to DIR/photos and a\n"
                     "logo to DIR/logo.png, the sample project DIR/Sample.KRP and last year's survey it is\n"
                     "compared with, DIR/Sample 2024.KRP (its snapshots in DIR/previous).\n";
        return 2;
    }
    // One result object is shared by all three writers, and the counts printed at the end are read
    // from it.
    orvalen::samples::SampleSetResult result;
    // The || short-circuits, so once a writer returns false the later ones are skipped and its
    // message is read from result.Error.
    if (!orvalen::samples::WriteSampleSet(QString::fromLocal8Bit(argv[1]), &result)
        || !orvalen::samples::WriteSampleProject(QString::fromLocal8Bit(argv[1]), &result)
        || !orvalen::samples::WritePreviousSurvey(QString::fromLocal8Bit(argv[1]), &result)) {
        std::cerr << "make-samples: " << result.Error.toStdString() << "\n";
        return 1;
    }
    std::cout << "wrote " << result.Snapshots.size() << " snapshots, " << result.Photos.size()
              << " photographs and " << result.Logo.toStdString() << "\n";
    return 0;
}
