// krptool report [--unit c|f|k] PROJECT.krp OUT.pdf: the inspection report of a project, without a
// window. The project is checked as the program checks it when loading (every snapshot and
// photograph must be there), the texts come from the language the program would use, and the
// PDF is the one the program writes.
#include "cli/Commands.h"

#include "document/KrpCodec.h"
#include "document/ProjectFileCheck.h"
#include "platform/FormatText.h"
#include "platform/LanguageLibrary.h"
#include "platform/ResourceModule.h"
#include "platform/SettingsStore.h"
#include "platform/UserLocaleId.h"
#include "report/ReportDocument.h"
#include "report/PdfReport.h"

#include <QCoreApplication>
#include <QString>

#include <memory>
#include <optional>

namespace orvalen::cli {

namespace {

void Usage(std::ostream& err)
{
    err << "usage: krptool report [--unit c|f|k] PROJECT.krp OUT.pdf\n";
}

std::string Local(const QString& text) { return text.toLocal8Bit().toStdString(); }

std::optional<int> ParseUnit(const std::string& text)
{
    if (text == "c" || text == "C")
        return 0;
    if (text == "f" || text == "F")
        return 1;
    if (text == "k" || text == "K")
        return 2;
    return std::nullopt;
}

// The texts of the run, chosen as the program chooses them at start-up: the stored language, else
// the user's locale; a language other than the built-in English comes from its library beside
// the program.
struct Language {
    int Code = 0;
    std::unique_ptr<LanguageLibrary> Library;

    TextLookup Lookup() const
    {
        const LanguageLibrary* library = Library.get();
        return [library](int id) {
            return library ? library->Resources().LoadString(id) : ResourceModule::Own().LoadString(id);
        };
    }
};

bool LoadLanguage(Language& language, std::ostream& err)
{
    const SettingsStore settings(SettingsStore::DefaultFilePath());
    const std::optional<std::uint32_t> stored =
        settings.ReadDword(SettingsStore::LanguageSection(), QStringLiteral("Language"));
    language.Code = DetermineLanguage(stored ? static_cast<std::int32_t>(*stored) : -1, UserLocaleId());
    if (language.Code < 1 || language.Code > 9)
        return true;
    const QString fileName = LanguageLibraryFileName(language.Code);
    language.Library = LanguageLibrary::Load(fileName, QCoreApplication::applicationDirPath());
    if (!language.Library) {
        err << Local(FormatText(QStringLiteral("Error loading:\n%s"), {fileName})) << "\n";
        return false;
    }
    if (language.Code <= 8 && language.Library->Resources().LoadString(260) != LanguageTag(language.Code)) {
        err << "Error incorrect DLL\n";
        return false;
    }
    return true;
}

} // namespace

int RunReport(const Args& args, std::ostream& out, std::ostream& err)
{
    std::optional<int> unit;
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--unit") {
            const std::optional<int> parsed = i + 1 < args.size() ? ParseUnit(args[i + 1]) : std::nullopt;
            if (!parsed) {
                Usage(err);
                return ExitUsage;
            }
            unit = parsed;
            ++i;
        } else if (a.size() > 1 && a[0] == '-') {
            Usage(err);
            return ExitUsage;
        } else {
            paths.push_back(a);
        }
    }
    if (paths.size() != 2) {
        Usage(err);
        return ExitUsage;
    }
    const QString projectPath = QString::fromLocal8Bit(paths[0].c_str());
    const QString pdfPath = QString::fromLocal8Bit(paths[1].c_str());

    Language language;
    if (!LoadLanguage(language, err))
        return ExitBadInput;
    const TextLookup texts = language.Lookup();
    // Without --unit, the unit the program's own report would use: the user's stored choice.
    const int temperatureUnit = unit ? *unit : SettingsStore(SettingsStore::DefaultFilePath()).ReadTempUnit();

    QByteArray bytes;
    const FileReadInfo file = ReadKrpFileBytes(projectPath, bytes);
    if (!file.Ok()) {
        err << "krptool report: cannot read " << paths[0] << ": " << file.Reason() << "\n";
        return ExitBadInput;
    }
    const KrpReadResult read = ReadKrpProject(bytes);
    bytes.clear();
    if (!read.Ok()) {
        QStringList lines;
        for (const int id : read.ErrorStringIds())
            lines << texts(id);
        err << Local(lines.join(QLatin1Char('\n'))) << "\n";
        return ExitBadInput;
    }
    ReportProject project = read.Project;

    if (project.Selections.empty()) {
        err << Local(texts(ids::NoReportsSelected)) << "\n";
        return ExitBadInput;
    }
    const ProjectFileCheckResult check = CheckProjectFiles(project, texts, language.Code);
    if (!check.Ok) {
        err << Local(check.Message.isEmpty() ? texts(IdsSnapshotBitmapFailed) + QStringLiteral(": ") + check.Path
                                             : check.Message)
            << "\n";
        return ExitBadInput;
    }

    DefaultCursorChoices(project);
    QString error;
    if (WriteReportPdf(pdfPath, project, temperatureUnit, texts, {}, &error) != PdfReportResult::Written) {
        err << Local(texts(ids::ErrorSavingPdf)) << ": " << Local(error) << "\n";
        return ExitBadInput;
    }
    InspectionReport counted(project, temperatureUnit, texts);
    counted.ComputePageCounts();
    out << paths[1] << ": " << counted.TotalPageCount() << " pages\n";
    return ExitOk;
}

} // namespace orvalen::cli
