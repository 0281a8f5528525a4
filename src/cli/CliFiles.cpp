#include "cli/CliFiles.h"

#include "TextIds.h"
#include "cli/CliLanguage.h"
#include "document/KrpCodec.h"
#include "platform/AtomicFile.h"
#include "platform/FsPath.h"
#include "platform/ResourceModule.h"
#include "platform/SettingsStore.h"
#include "report/PdfReport.h"
#include "snapshot/Ksn.h"

#include <QStringList>

namespace orvalen::cli {

bool ReadCliProject(const std::string& path, const std::string& command, const TextLookup& texts,
                    ReportProject& project, std::ostream& err)
{
    QByteArray bytes;
    const FileReadInfo file = ReadKrpFileBytes(QString::fromLocal8Bit(path.c_str()), bytes);
    if (!file.Ok()) {
        err << "krptool " << command << ": cannot read " << path << ": " << file.Reason() << "\n";
        return false;
    }
    KrpReadResult read = ReadKrpProject(bytes);
    if (!read.Ok()) {
        QStringList lines;
        for (const int id : read.ErrorStringIds())
            lines << texts(id);
        err << LocalText(lines.join(QLatin1Char('\n'))) << "\n";
        return false;
    }
    project = std::move(read.Project);
    return true;
}

bool StartProjectCommand(const CommonOptions& options, const std::string& command, ProjectCommand& run,
                         std::ostream& err)
{
    if (!LoadCliLanguage(run.Language, options.Language, err))
        return false;
    run.Texts = run.Language.Lookup();
    run.TemperatureUnit =
        options.Unit ? *options.Unit : SettingsStore(SettingsStore::DefaultFilePath()).ReadTempUnit();
    return ReadCliProject(options.Paths.at(0), command, run.Texts, run.Project, err);
}

QStringList ProjectInputs(const std::string& projectPath, const ReportProject& project)
{
    return QStringList{CliPath(projectPath)} + ReportInputs(project);
}

bool OpenCliSnapshot(const std::string& path, cKSN& ksn, std::ostream& err)
{
    const std::filesystem::path file = FsPath(CliPath(path));
    if (ksn.Open(file) && ksn.IsValid())
        return true;
    err << LocalText(ResourceModule::Own().LoadString(ids::CouldNotOpenKsn)) << "\n";
    // Why, when the file itself is the trouble; a file that opens but is no snapshot needs no more.
    const FileReadInfo probe = ProbeRegularFile(file);
    if (!probe.Ok())
        err << path << ": " << probe.Reason() << "\n";
    return false;
}

bool IsStdoutName(const std::string& path) { return path == "-"; }

QString CliPath(const std::string& path) { return QString::fromLocal8Bit(path.c_str()); }

bool CheckCliOutput(const std::optional<std::string>& path, const std::string& command, const QStringList& inputs,
                    CliOutput& output, std::ostream& err)
{
    output = CliOutput{};
    if (!path || IsStdoutName(*path)) {
        output.Name = "-";
        return true;
    }
    output.Name = *path;
    output.Target = ExamineOutput(CliPath(*path), inputs);
    if (output.Target->Refused()) {
        err << "krptool " << command << ": cannot write " << *path << ": " << LocalText(output.Target->Reason())
            << "\n";
        return false;
    }
    return true;
}

bool WriteCliOutput(const CliOutput& output, const std::string& command, const QByteArray& bytes, std::ostream& out,
                    std::ostream& err)
{
    if (!output.Target) {
        out.write(bytes.constData(), bytes.size());
        out.flush();
        if (!out) {
            err << "krptool " << command << ": cannot write to standard output\n";
            return false;
        }
        return true;
    }
    QString error;
    if (!WriteOutput(*output.Target, bytes, &error)) {
        err << "krptool " << command << ": cannot write " << output.Name << ": " << LocalText(error) << "\n";
        return false;
    }
    return true;
}

} // namespace orvalen::cli
