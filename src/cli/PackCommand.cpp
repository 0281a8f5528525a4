// krptool pack [--force] FILE.json OUT.krp: writes the project file the program would save for the JSON form
// that krptool dump prints.
#include "cli/Commands.h"

#include "TextIds.h"
#include "cli/CliFiles.h"
#include "document/KrpCodec.h"
#include "document/ProjectJson.h"
#include "platform/FsPath.h"
#include "platform/ResourceModule.h"

#include <QFileInfo>


#include <string_view>

namespace orvalen::cli {

int RunPack(const Args& args, std::ostream& out, std::ostream& err)
{
    bool force = false;
    std::vector<std::string> paths;
    for (const std::string& a : args) {
        if (a == "--force" && !force)
            force = true;
        else if (a.size() > 1 && a[0] == '-')
            paths.push_back({}); // an unknown option: wrong usage below
        else
            paths.push_back(a);
    }
    // A project is no text: it goes to a file (or a device named as one), never to "-".
    if (paths.size() != 2 || paths[0].empty() || paths[1].empty() || IsStdoutName(paths[1])) {
        err << "usage: krptool pack [--force] FILE.json OUT.krp\n";
        return ExitUsage;
    }
    CliOutput output;
    if (!CheckCliOutput(paths[1], "pack", {CliPath(paths[0])}, output, err))
        return ExitBadInput;
    if (!force && output.Target->Kind == OutputKind::File && QFileInfo::exists(CliPath(paths[1]))) {
        err << "krptool pack: " << paths[1] << " exists; give --force to replace it\n";
        return ExitBadInput;
    }
    // The JSON form of the largest project the program reads, with every character escaped.
    constexpr std::uint64_t kMaxJsonSize = 4 * KrpMaxFileSize;
    QByteArray json;
    const FileReadInfo read = ReadRegularFile(FsPath(CliPath(paths[0])), json, kMaxJsonSize);
    if (!read.Ok()) {
        err << "krptool pack: cannot read " << paths[0] << ": " << read.Reason() << "\n";
        return ExitBadInput;
    }

    ReportProject project;
    std::string error;
    if (!ProjectFromJson(std::string_view(json.constData(), std::size_t(json.size())), project, error)) {
        err << "krptool pack: " << paths[0] << ": " << error << "\n";
        return ExitBadInput;
    }
    // The program never saves a project whose two lists differ; refuse it with the program's texts.
    if (project.Selections.size() != project.Records.size()) {
        err << ResourceModule::Own().LoadString(ids::InternalError).toStdString() << "\n"
            << ResourceModule::Own().LoadString(ids::SelectionCountMismatch).toStdString() << "\n";
        return ExitBadInput;
    }
    return WriteCliOutput(output, "pack", WriteKrpProject(project), out, err) ? ExitOk : ExitBadInput;
}

} // namespace orvalen::cli
