// krptool dump FILE.krp: prints a project file as one JSON object (with "extras" when the file has
// an extension block).
#include "cli/Commands.h"

#include "document/KrpCodec.h"
#include "document/ProjectJson.h"
#include "platform/ResourceModule.h"

namespace orvalen::cli {

int RunDump(const Args& args, std::ostream& out, std::ostream& err)
{
    if (args.size() != 1 || (args[0].size() > 1 && args[0][0] == '-')) {
        err << "usage: krptool dump FILE.krp\n";
        return ExitUsage;
    }
    QByteArray bytes;
    const FileReadInfo read = ReadKrpFileBytes(QString::fromLocal8Bit(args[0].c_str()), bytes);
    if (!read.Ok()) {
        err << "krptool dump: cannot read " << args[0] << ": " << read.Reason() << "\n";
        return ExitBadInput;
    }

    const KrpReadResult result = ReadKrpProject(bytes);
    if (!result.Ok()) {
        // The same texts the program shows for this file, one line each.
        for (int id : result.ErrorStringIds())
            err << ResourceModule::Own().LoadString(id).toStdString() << "\n";
        return ExitBadInput;
    }
    // Printing the records without the block would let pack drop it: refuse the file instead.
    if (result.ExtrasDamaged()) {
        err << "krptool dump: " << args[0] << ": the extension block cannot be read: " << result.ExtrasProblem << "\n";
        return ExitBadInput;
    }
    out << ProjectToJson(result.Project, double(result.FormatMark));
    return ExitOk;
}

} // namespace orvalen::cli
