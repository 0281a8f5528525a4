/*
 * Reads and writes whole files in binary mode, so every byte, CR LF included, passes through
 * unchanged; WriteTextFileIfChanged builds on the other two.
 */
#include "TextFile.h"

#include <fstream>
#include <sstream>

namespace orvalen::langcheck {

bool ReadTextFile(const std::string& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

bool WriteTextFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out.flush());
}

bool WriteTextFileIfChanged(const std::string& path, const std::string& text)
{
    std::string old;
    // A missing or unreadable file, or one that differs, is rewritten; equal content returns true
    // without writing.
    return (ReadTextFile(path, old) && old == text) || WriteTextFile(path, text);
}

} // namespace orvalen::langcheck
