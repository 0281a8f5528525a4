#pragma once
// Whole-file reads and writes for the build steps of the text tables.
#include <string>

namespace orvalen::langcheck {

bool ReadTextFile(const std::string& path, std::string& text);
bool WriteTextFile(const std::string& path, const std::string& text);
// Leaves a file that already holds the text untouched, so what depends on it is not rebuilt.
bool WriteTextFileIfChanged(const std::string& path, const std::string& text);

} // namespace orvalen::langcheck
