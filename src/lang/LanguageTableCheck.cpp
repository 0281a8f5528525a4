/*
 * Compares a language library's text table and menu against the program's, producing one message
 * per fault. ParseTable, RepeatedIds and MenuShape read the tab-separated lines through Lines,
 * which drops a trailing CR. CheckTable then checks each of the program's ids in the library for
 * presence, content, the FormatSpecifiers sequence and the count of newline-separated fields.
 * CheckMenu compares the two menus' shapes entry by entry and lists library entries without text.
 */
#include "LanguageTableCheck.h"

#include <algorithm>
#include <cstring>
#include <sstream>

namespace orvalen::langcheck {
namespace {

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // Strips the CR of CR LF line ends so ids and fields compare the same whichever line ends
        // a file uses.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::string Unescape(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            const char next = text[++i];
            out += next == 'n' ? '\n' : next == 't' ? '\t' : next;
        } else {
            out += text[i];
        }
    }
    return out;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// strchr also finds the set's terminating null, so without the check a NUL character would count
// as a member.
bool IsOneOf(char c, const char* set) { return c != '\0' && std::strchr(set, c) != nullptr; }

std::string Joined(const std::vector<std::string>& items)
{
    if (items.empty())
        return "none";
    std::string out;
    for (const std::string& item : items)
        out += (out.empty() ? "" : " ") + item;
    return out;
}

// The menu's shape: POPUP / ITEM <id> / SEPARATOR / END in order, texts left out.
std::vector<std::string> MenuShape(const std::string& menu, std::vector<std::string>* emptyTexts)
{
    std::vector<std::string> shape;
    for (const std::string& line : Lines(menu)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> fields;
        std::istringstream in(line);
        for (std::string field; std::getline(in, field, '\t');)
            fields.push_back(field);
        // A non-empty line always yields at least one field, even a line that starts with a tab,
        // so fields[0] exists.
        const std::string& kind = fields[0];
        if (kind == "POPUP" || kind == "ITEM") {
            const std::size_t textField = kind == "POPUP" ? 1 : 2;
            // Texts are left out but the command id is part of the shape, so a changed id shows as
            // a mismatch; an ITEM line with no id stays plain ITEM.
            const std::string entry = kind == "ITEM" && fields.size() > 1 ? "ITEM " + fields[1] : kind;
            shape.push_back(entry);
            if (emptyTexts && (fields.size() <= textField || fields[textField].empty()))
                emptyTexts->push_back(entry);
        } else {
            shape.push_back(kind);
        }
    }
    return shape;
}

// Ids given on more than one line. Tables merge as a union of lines, so a text changed on two
// branches comes back twice, and only one of the two would be built in.
std::vector<int> RepeatedIds(const std::string& text)
{
    std::map<int, int> count;
    for (const std::string& line : Lines(text)) {
        const std::size_t tab = line.find('\t');
        // An id of more than nine digits is skipped as ParseTable skips it, and nine digits always
        // fit std::stoi's int.
        if (line.empty() || line[0] == '#' || tab == std::string::npos || tab == 0 || tab > 9)
            continue;
        const std::string id = line.substr(0, tab);
        if (id.find_first_not_of("0123456789") == std::string::npos)
            ++count[std::stoi(id)];
    }
    std::vector<int> repeated;
    for (const auto& [id, n] : count) {
        if (n > 1)
            repeated.push_back(id);
    }
    return repeated;
}

} // namespace

std::map<int, std::string> ParseTable(const std::string& text)
{
    std::map<int, std::string> table;
    for (const std::string& line : Lines(text)) {
        if (line.empty() || line[0] == '#')
            continue;
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos || tab == 0)
            continue;
        const std::string id = line.substr(0, tab);
        if (id.find_first_not_of("0123456789") != std::string::npos || id.size() > 9)
            continue;
        // A repeated id keeps its last line here; RepeatedIds reports the repetition.
        table[std::stoi(id)] = Unescape(line.substr(tab + 1));
    }
    return table;
}

std::vector<std::string> FormatSpecifiers(const std::string& text)
{
    // The grammar of FormatText: %[-+ 0#]*[width][.precision][l|h]*conversion.
    std::vector<std::string> found;
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A '%' as the last character is plain text.
        if (text[i] != '%' || i + 1 >= n)
            continue;
        if (text[i + 1] == '%') {
            found.push_back("%%");
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        while (j < n && IsOneOf(text[j], "-+ 0#"))
            ++j;
        while (j < n && IsDigit(text[j]))
            ++j;
        if (j < n && text[j] == '.') {
            ++j;
            while (j < n && IsDigit(text[j]))
                ++j;
        }
        while (j < n && (text[j] == 'l' || text[j] == 'h'))
            ++j;
        // A specifier cut off by the end of the text ends the scan.
        if (j >= n)
            break;
        // For example "%-8.2lf" is listed whole, while "%x" is not listed; either way i moves past
        // the conversion character.
        if (IsOneOf(text[j], "sdiufFgG"))
            found.push_back(text.substr(i, j - i + 1));
        i = j;
    }
    return found;
}

std::vector<std::string> CheckTable(const std::string& language, const std::string& ownTable,
                                    const std::string& table)
{
    std::vector<std::string> problems;
    const std::map<int, std::string> own = ParseTable(ownTable);
    const std::map<int, std::string> theirs = ParseTable(table);
    for (int id : RepeatedIds(table))
        problems.push_back(language + ": text " + std::to_string(id) + " is given more than once");
    // Only the program's ids are looked up, so ids the library has beyond them produce no message.
    for (const auto& [id, text] : own) {
        const std::string where = language + ": text " + std::to_string(id);
        const auto it = theirs.find(id);
        if (it == theirs.end()) {
            problems.push_back(where + " is missing");
        } else if (it->second.empty()) {
            problems.push_back(where + " is empty");
        } else {
            const std::vector<std::string> expected = FormatSpecifiers(text);
            const std::vector<std::string> actual = FormatSpecifiers(it->second);
            if (actual != expected)
                problems.push_back(where + " has the format specifiers " + Joined(actual) + " where the program's has "
                                   + Joined(expected) + " (same ones, same order)");
            // Texts made of line-separated fields (the document string, a command's prompt and tip)
            // are split by position, so a translation keeps every field.
            const auto fields = [](const std::string& t) { return std::count(t.begin(), t.end(), '\n') + 1; };
            // For example a program text "Prompt\nTip" has two fields, and a translation with one
            // or three is reported; a one-field program text is not checked, so a translation may
            // add newlines.
            if (fields(text) > 1 && fields(it->second) != fields(text))
                problems.push_back(where + " has " + std::to_string(fields(it->second))
                                   + " line-separated fields where the program's has "
                                   + std::to_string(fields(text)));
        }
    }
    return problems;
}

std::vector<std::string> CheckMenu(const std::string& language, const std::string& ownMenu, const std::string& menu)
{
    std::vector<std::string> problems;
    std::vector<std::string> emptyTexts;
    // Only the library's menu is checked for missing texts.
    const std::vector<std::string> expected = MenuShape(ownMenu, nullptr);
    const std::vector<std::string> actual = MenuShape(menu, &emptyTexts);
    // The shorter shape is padded with "(end)", so a menu that stops early or runs on is reported
    // at its first extra or missing entry; only the first difference is reported.
    for (std::size_t i = 0; i < std::max(expected.size(), actual.size()); ++i) {
        const std::string want = i < expected.size() ? expected[i] : "(end)";
        const std::string got = i < actual.size() ? actual[i] : "(end)";
        if (want != got) {
            problems.push_back(language + ": menu 400 entry " + std::to_string(i + 1) + " is " + got
                               + " where the program's menu has " + want);
            break;
        }
    }
    for (const std::string& entry : emptyTexts)
        problems.push_back(language + ": menu 400 " + entry + " has no text");
    return problems;
}

} // namespace orvalen::langcheck
