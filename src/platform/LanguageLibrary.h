#pragma once
// The user-interface languages and the loading of a language library ("KRP <Name>.so").
// Widget-free, so the command-line tool picks its texts exactly as the program does.
#include "platform/ResourceModule.h"

#include <QLibrary>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>

namespace orvalen {

constexpr int LanguageCount = 10;
constexpr int LanguageUsEnglish = 8;

// The library name part of language `code` ("German", "US", ...); empty for English (0) and
// codes outside 1..9.
QString LanguageLibraryName(int code);
// "KRP <Name>.so" (the platform's suffix).
QString LanguageLibraryFileName(int code);
// The text 260 a library of this language must hold; empty when it is not checked (0, 9).
QString LanguageTag(int code);

// The name of Qt's own translation of this language ("de", "zh_CN", ...: qtbase_<name>.qm), so the
// toolkit's dialogs and shortcut names speak it too; empty for English (0) and US English (8),
// which keep Qt's own texts.
QString LanguageQtTranslationName(int code);

// The language of this run: the stored choice when it is 0..9, else derived from a Windows locale id.
int DetermineLanguage(int storedLanguage, std::uint32_t localeId);

// The absolute paths tried for a library file: beside the program, then the install's library
// folder relative to the program's bin folder. Never the current directory.
QStringList LanguageLibraryCandidates(const QString& fileName, const QString& programDir);
// True when one of the candidates of language `code`'s library exists (always for English).
bool LanguageLibraryInstalled(int code, const QString& programDir);

// A loaded language library. Unloading it unregisters its resources.
class LanguageLibrary {
public:
    ~LanguageLibrary();
    LanguageLibrary(const LanguageLibrary&) = delete;
    LanguageLibrary& operator=(const LanguageLibrary&) = delete;

    // Loads "KRP <Name>.so" from the candidates; null when none loads.
    static std::unique_ptr<LanguageLibrary> Load(const QString& fileName, const QString& programDir);

    const ResourceModule& Resources() const { return *Module; }
    const QString& Path() const { return LoadedPath; }

private:
    LanguageLibrary() = default;

    std::unique_ptr<QLibrary> Library;
    std::unique_ptr<ResourceModule> Module;
    QString LoadedPath;
};

} // namespace orvalen
