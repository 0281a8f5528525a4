#pragma once
// The language krptool's texts come from: the one the program would start in (stored choice, else
// the user's locale), or one named on the command line. A language other than the built-in English
// comes from its library, loaded and checked as at the program's start.
#include "platform/LanguageLibrary.h"
#include "platform/TextLookup.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

namespace orvalen::cli {

struct CliLanguage {
    int Code = 0;
    std::unique_ptr<LanguageLibrary> Library;

    // Numbered text by id in this language.
    TextLookup Lookup() const;
};

// name: "English" for the built-in texts, or a library's name as in its file name ("German",
// "US", ...); none for the program's own choice. On failure writes the start-up message to err
// ("Error loading:\nKRP <name>.so" or "Error incorrect DLL") and returns false.
bool LoadCliLanguage(CliLanguage& language, const std::optional<std::string>& name, std::ostream& err);

// Text in the local encoding, for the streams.
std::string LocalText(const QString& text);

} // namespace orvalen::cli
