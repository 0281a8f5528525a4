#include "cli/CliFiles.h"

#include "cli/CliLanguage.h"
#include "document/KrpCodec.h"
#include "platform/AtomicFile.h"
#include "platform/SettingsStore.h"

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

bool WriteCliOutput(const std::optional<std::string>& path, const std::string& command, const QByteArray& bytes,
                    std::ostream& out, std::ostream& err)
{
    if (!path) {
        out.write(bytes.constData(), bytes.size());
        return true;
    }
    QString error;
    if (!WriteFileAtomically(QString::fromLocal8Bit(path->c_str()), bytes, &error)) {
        err << "krptool " << command << ": cannot write " << *path << ": " << LocalText(error) << "\n";
        return false;
    }
    return true;
}

} // namespace orvalen::cli
