// krptool pack FILE.json OUT.krp: writes the project file the program would save for the JSON form
// that krptool dump prints.
#include "cli/Commands.h"

#include "TextIds.h"
#include "document/KrpCodec.h"
#include "document/ProjectJson.h"
#include "platform/FsPath.h"
#include "platform/AtomicFile.h"
#include "platform/ResourceModule.h"

#include <QFile>

#include <string_view>

namespace orvalen::cli {

int RunPack(const Args& args, std::ostream&, std::ostream& err)
{
    if (args.size() != 2 || (args[0].size() > 1 && args[0][0] == '-') || (args[1].size() > 1 && args[1][0] == '-')) {
        err << "usage: krptool pack FILE.json OUT.krp\n";
        return ExitUsage;
    }
    // The JSON form of the largest project the program reads, with every character escaped.
    constexpr std::uint64_t kMaxJsonSize = 4 * KrpMaxFileSize;
    QByteArray json;
    const FileReadInfo read =
        ReadRegularFile(FsPath(QString::fromLocal8Bit(args[0].c_str())),
                        json, kMaxJsonSize);
    if (!read.Ok()) {
        err << "krptool pack: cannot read " << args[0] << ": " << read.Reason() << "\n";
        return ExitBadInput;
    }

    ReportProject project;
    std::string error;
    if (!ProjectFromJson(std::string_view(json.constData(), std::size_t(json.size())), project, error)) {
        err << "krptool pack: " << args[0] << ": " << error << "\n";
        return ExitBadInput;
    }
    // The program never saves a project whose two lists differ; refuse it with the program's texts.
    if (project.Selections.size() != project.Records.size()) {
        err << ResourceModule::Own().LoadString(ids::InternalError).toStdString() << "\n"
            << ResourceModule::Own().LoadString(ids::SelectionCountMismatch).toStdString() << "\n";
        return ExitBadInput;
    }

    QString writeError;
    if (!WriteFileAtomically(QString::fromLocal8Bit(args[1].c_str()), WriteKrpProject(project), &writeError)) {
        err << "krptool pack: cannot write " << args[1] << ": " << writeError.toStdString() << "\n";
        return ExitBadInput;
    }
    return ExitOk;
}

} // namespace orvalen::cli
