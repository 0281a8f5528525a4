/*
 * Maps language codes 0..9 through one table to a library name, a tag and a Qt translation name,
 * and picks a run's language from a stored choice or a locale id. It finds "KRP <Name>.so" in the
 * same candidate paths for both the installed check and Load. Load turns the file name back into
 * the language name to root the library's resources. Destruction releases those resources before
 * the library is unloaded.
 */
#include "platform/LanguageLibrary.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

#ifndef ORVALEN_LANG_SUBDIR
// The default install folder, taken relative to "../" from the program's folder. A build may
// define another.
#define ORVALEN_LANG_SUBDIR "lib/orvalen-report-writer"
#endif

namespace orvalen {
namespace {

struct LanguageInfo {
    const char* LibraryName;
    const char* Tag;
    const char* QtTranslation;
};

// Indexed by language code; the position in the Language dialog's list equals the code.
constexpr LanguageInfo kLanguages[LanguageCount] = {
    {"", "", ""},
    {"German", "GERMAN", "de"},
    {"French", "FRENCH", "fr"},
    {"Spanish", "SPANISH", "es"},
    {"Italian", "ITALIAN", "it"},
    {"Chinese", "CHINESE", "zh_CN"},
    {"Japanese", "JAPANESE", "ja"},
    {"Korean", "KOREAN", "ko"},
    {"US", "USA", ""},
    {"Portuguese", "", "pt_BR"}, // Qt translates Portuguese for Brazil only
};

// Code 0 and codes outside 1..9 have no library. The accessors then give empty text, and
// LanguageLibraryInstalled reports true.
bool IsLibraryLanguage(int code) { return code >= 1 && code < LanguageCount; }

} // namespace

QString LanguageLibraryName(int code)
{
    return IsLibraryLanguage(code) ? QString::fromLatin1(kLanguages[code].LibraryName) : QString();
}

QString LanguageLibraryFileName(int code)
{
    // For example, code 1 gives "KRP German.so".
    return IsLibraryLanguage(code) ? QStringLiteral("KRP ") + LanguageLibraryName(code) + QStringLiteral(".so")
                                   : QString();
}

QString LanguageTag(int code)
{
    return IsLibraryLanguage(code) ? QString::fromLatin1(kLanguages[code].Tag) : QString();
}

QString LanguageQtTranslationName(int code)
{
    return IsLibraryLanguage(code) ? QString::fromLatin1(kLanguages[code].QtTranslation) : QString();
}

int DetermineLanguage(int storedLanguage, std::uint32_t localeId)
{
    // A stored choice in 0..9 wins. Anything else, such as -1, falls through to the locale id.
    if (storedLanguage >= 0 && storedLanguage <= 9)
        return storedLanguage;
    // Only the low byte is matched here. For example, 0x0407 gives 0x07, which returns 1, German
    // in the table.
    switch (localeId & 0xFF) {
    case 0x04: return 5;
    case 0x07: return 1;
    case 0x0A: return 3;
    case 0x0C: return 2;
    case 0x10: return 4;
    case 0x11: return 6;
    case 0x12: return 7;
    case 0x16: return 9;
    default: break;
    }
    // Bits 10..15 of the low word. For 0x0409 the low byte 0x09 matches no case and 0x0409 >> 10
    // is 1, giving US English (8). For 0x0809 it is 2, giving 0.
    const std::uint32_t sublanguage = (localeId & 0xFFFF) >> 10;
    return sublanguage == 1 ? LanguageUsEnglish : 0;
}

QStringList LanguageLibraryCandidates(const QString& fileName, const QString& programDir)
{
    const QDir dir(programDir);
    QStringList candidates;
    candidates << QDir::cleanPath(dir.absoluteFilePath(fileName));
    candidates << QDir::cleanPath(dir.absoluteFilePath(QStringLiteral("../") + QStringLiteral(ORVALEN_LANG_SUBDIR)
                                                       + QLatin1Char('/') + fileName));
    return candidates;
}

bool LanguageLibraryInstalled(int code, const QString& programDir)
{
    if (!IsLibraryLanguage(code))
        return true;
    const QStringList candidates = LanguageLibraryCandidates(LanguageLibraryFileName(code), programDir);
    return std::any_of(candidates.begin(), candidates.end(), [](const QString& path) { return QFileInfo::exists(path); });
}

std::unique_ptr<LanguageLibrary> LanguageLibrary::Load(const QString& fileName, const QString& programDir)
{
    // The library registers its resources under a root named after its language.
    QString name = fileName;
    // "KRP German.so" becomes "German", so the resource root is ":/orvalen/lang/German".
    if (name.startsWith(QStringLiteral("KRP ")))
        name = name.mid(4);
    if (name.endsWith(QStringLiteral(".so")))
        name.chop(3);

    for (const QString& path : LanguageLibraryCandidates(fileName, programDir)) {
        // A path that is not absolute is skipped rather than handed to QLibrary's own search.
        if (!QFileInfo(path).isAbsolute() || !QFileInfo::exists(path))
            continue;
        auto library = std::make_unique<QLibrary>(path);
        // A candidate that exists but fails to load falls through to the next one.
        if (!library->load())
            continue;
        std::unique_ptr<LanguageLibrary> result(new LanguageLibrary);
        result->Library = std::move(library);
        result->Module = std::make_unique<ResourceModule>(QStringLiteral(":/orvalen/lang/") + name);
        result->LoadedPath = path;
        return result;
    }
    return nullptr;
}

LanguageLibrary::~LanguageLibrary()
{
    // The resource module is destroyed while the library is still loaded, and only then is the
    // library unloaded.
    Module.reset();
    if (Library)
        Library->unload();
}

} // namespace orvalen
