/*
 * These are the shared steps of krptool's project commands. They read and decode a project file,
 * pick one inspection by its typed number, set up language, texts and unit before the read, list
 * the files an output must not replace, open a snapshot, and choose and then write the output.
 * StartProjectCommand loads the language before reading, so the project's own error texts come out
 * in it. CheckCliOutput runs before any work and WriteCliOutput at the end. Each failure puts a
 * message on err, most starting "krptool <command>:", and returns false or an exit code.
 */
#include "cli/CliFiles.h"

#include "TextIds.h"
#include "cli/CliLanguage.h"
#include "document/KrpCodec.h"
#include "document/SurveyLink.h"
#include "platform/AtomicFile.h"
#include "platform/FsPath.h"
#include "platform/ResourceModule.h"
#include "platform/SettingsStore.h"
#include "report/PdfReport.h"
#include "snapshot/Ksn.h"

#include <QStringList>

#include <algorithm>
#include <charconv>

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
        // Each error id becomes text in the command's language, and the lines are joined into one
        // message in the local encoding.
        for (const int id : read.ErrorStringIds())
            lines << texts(id);
        err << LocalText(lines.join(QLatin1Char('\n'))) << "\n";
        return false;
    }
    // The records alone would report or list less than the file holds, without a word.
    if (read.ExtrasDamaged()) {
        err << "krptool " << command << ": " << path << ": the extension block cannot be read: " << read.ExtrasProblem
            << "\n";
        return false;
    }
    project = std::move(read.Project);
    return true;
}

int ReadCliInspection(const std::string& path, const std::string& number, const std::string& command,
                      const TextLookup& texts, ReportProject& project, std::size_t& index, std::ostream& err)
{
    int n = 0;
    const char* end = number.data() + number.size();
    // The whole string must be the number: "3x", " 3", "+3" and an empty string stop early or
    // fail, a value too large for int fails, and n < 1 refuses 0 and negatives.
    const auto [next, ec] = std::from_chars(number.data(), end, n);
    if (ec != std::errc() || next != end || n < 1) {
        err << "krptool " << command << ": the inspection is a number from 1, not '" << number << "'\n";
        return ExitUsage;
    }
    // The number is checked before the file is read, so a bad number is a usage error even for a
    // project that cannot be read.
    if (!ReadCliProject(path, command, texts, project, err))
        return ExitBadInput;
    // Bounded by the shorter of the two lists, so the index is valid in both; with 5 records and 4
    // selections, 5 is refused.
    if (std::size_t(n) > std::min(project.Records.size(), project.Selections.size())) {
        err << "krptool " << command << ": " << path << " has " << project.Records.size() << " inspections, not " << n
            << "\n";
        return ExitBadInput;
    }
    // Typed 3 gives index 2.
    index = std::size_t(n - 1);
    return ExitOk;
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
    QStringList inputs = QStringList{CliPath(projectPath)} + ReportInputs(project);
    // The previous survey the report compares with is read too: never written over.
    const QString previous = ResolveSurveyLink(project.Extras.PreviousSurvey, CliPath(projectPath));
    if (!previous.isEmpty())
        inputs << previous;
    return inputs;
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
    // A missing name and "-" both mean standard output; Target stays empty, which WriteCliOutput
    // reads as standard output.
    if (!path || IsStdoutName(*path)) {
        output.Name = "-";
        return true;
    }
    output.Name = *path;
    // The target is examined against every input before anything is written, so a refusal costs no
    // work.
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
        // Flushed so that a failed write shows in the stream's state before it is tested.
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
