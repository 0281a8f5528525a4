// krptool dump FILE.krp: prints a project file as one JSON object.
#include "cli/Commands.h"

#include "document/KrpCodec.h"
#include "document/ProjectJson.h"
#include "platform/ResourceModule.h"

#include <QFile>

namespace orvalen::cli {

int RunDump(const Args& args, std::ostream& out, std::ostream& err)
{
    if (args.size() != 1 || (args[0].size() > 1 && args[0][0] == '-')) {
        err << "usage: krptool dump FILE.krp\n";
        return ExitUsage;
    }
    QFile file(QString::fromLocal8Bit(args[0].c_str()));
    if (!file.open(QIODevice::ReadOnly)) {
        err << "krptool dump: cannot read " << args[0] << ": " << file.errorString().toStdString() << "\n";
        return ExitBadInput;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        err << "krptool dump: cannot read " << args[0] << ": " << file.errorString().toStdString() << "\n";
        return ExitBadInput;
    }

    const KrpReadResult result = ReadKrpProject(bytes);
    if (!result.Ok()) {
        // The same texts the program shows for this file, one line each.
        for (int id : result.ErrorStringIds())
            err << ResourceModule::Own().LoadString(id).toStdString() << "\n";
        return ExitBadInput;
    }
    out << ProjectToJson(result.Project, double(result.FormatMark));
    return ExitOk;
}

} // namespace orvalen::cli
