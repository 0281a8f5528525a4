/*
 * This file finds the language that krptool's texts come from and loads its library. A name on the
 * command line maps to a code: English is 0, otherwise the matching library name gives it. Without
 * a name, the stored choice, or -1 when none is stored, goes with the user's locale to
 * DetermineLanguage. Codes 1 to 9 load a library from the program's folder, and codes 1 to 8 must
 * also carry the expected language tag.
 */
#include "cli/CliLanguage.h"

#include "TextIds.h"
#include "platform/FormatText.h"
#include "platform/ResourceModule.h"
#include "platform/SettingsStore.h"
#include "platform/UserLocaleId.h"

#include <QCoreApplication>

namespace orvalen::cli {

namespace {

// The code of a language named on the command line; -1 for a name no library has.
int CodeOfName(const QString& name)
{
    if (name == QStringLiteral("English"))
        return 0;
    for (int code = 1; code < LanguageCount; ++code)
        if (name == LanguageLibraryName(code))
            return code;
    return -1;
}

QString LoadingFailed(const QString& fileName) { return FormatText(QStringLiteral("Error loading:\n%s"), {fileName}); }

} // namespace

std::string LocalText(const QString& text) { return text.toLocal8Bit().toStdString(); }

TextLookup CliLanguage::Lookup() const
{
    const LanguageLibrary* library = Library.get();
    // Only the raw pointer is captured, so the lookup works only while the CliLanguage that owns
    // the library lives; with no library the built-in texts answer.
    return [library](int id) {
        return library ? library->Resources().LoadString(id) : ResourceModule::Own().LoadString(id);
    };
}

bool LoadCliLanguage(CliLanguage& language, const std::optional<std::string>& name, std::ostream& err)
{
    if (name) {
        const QString asked = QString::fromLocal8Bit(name->c_str());
        language.Code = CodeOfName(asked);
        if (language.Code < 0) {
            err << LocalText(LoadingFailed(QStringLiteral("KRP ") + asked + QStringLiteral(".so"))) << "\n";
            return false;
        }
    } else {
        const SettingsStore settings(SettingsStore::DefaultFilePath());
        const std::optional<std::uint32_t> stored =
            settings.ReadDword(SettingsStore::LanguageSection(), QStringLiteral("Language"));
        language.Code = DetermineLanguage(stored ? static_cast<std::int32_t>(*stored) : -1, UserLocaleId());
    }
    // Code 0 (English) and any code outside 1..9 use the built-in texts, with no library to load.
    if (language.Code < 1 || language.Code > 9)
        return true;
    const QString fileName = LanguageLibraryFileName(language.Code);
    language.Library = LanguageLibrary::Load(fileName, QCoreApplication::applicationDirPath());
    if (!language.Library) {
        err << LocalText(LoadingFailed(fileName)) << "\n";
        return false;
    }
    if (language.Code <= 8
        && language.Library->Resources().LoadString(ids::LanguageTag) != LanguageTag(language.Code)) {
        err << "Error incorrect DLL\n";
        return false;
    }
    return true;
}

} // namespace orvalen::cli
