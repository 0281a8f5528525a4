#pragma once
// Checks a language library's texts and menu against the program's own before they are built in:
// every text of the program must be there, non-empty, with the same format specifiers in the same
// order (a library's format text must never make FormatText read the wrong argument) and, where the
// program's text is made of line-separated fields, the same number of fields; and menu 400
// must have the same structure and command ids. Plain C++, so it runs as a build step.
#include <map>
#include <string>
#include <vector>

namespace orvalen::langcheck {

// "id<TAB>text" lines with '#' comments and the escapes \n \t \\, as the program reads them.
std::map<int, std::string> ParseTable(const std::string& text);

// The specifiers FormatText acts on, in order, as written ("%s", "%.1f", "%%"). A '%' that starts
// no specifier it understands is plain text and not listed.
std::vector<std::string> FormatSpecifiers(const std::string& text);

// One problem per line, naming the language and the text id (or the menu line); empty when the
// library's table and menu may be built.
std::vector<std::string> CheckTable(const std::string& language, const std::string& ownTable,
                                    const std::string& table);
std::vector<std::string> CheckMenu(const std::string& language, const std::string& ownMenu,
                                   const std::string& menu);

} // namespace orvalen::langcheck
