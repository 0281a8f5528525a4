#pragma once
// The extension block at the end of a project file, after the last inspection: the 8 bytes
// "OrvX0001", a uint32 little-endian length L, then L bytes of UTF-8 JSON (ExtrasJson.h). A program
// that knows only the records stops before it, so every file stays readable by it; a project that
// uses nothing beyond the records gets no block and is byte for byte what it was.
#include "document/ReportProject.h"

#include <QByteArray>

#include <cstddef>
#include <string>

namespace orvalen {

inline constexpr char kExtensionMagic[] = "OrvX0001"; // 8 bytes, no terminator in the file

// Appends the block when the project holds extras (HasExtras), nothing otherwise.
void AppendExtensionBlock(QByteArray& out, const ReportProject& project);

enum class ExtensionBlockRead {
    Absent,  // the bytes after the records do not start with the magic (they are ignored)
    Read,    // the block was read into the project
    Damaged, // the magic is there but the length or the JSON is wrong; the project is unchanged
};

// Reads the bytes that follow the records into project (whose records are already read). For a
// damaged block, problem says what is wrong.
ExtensionBlockRead ReadExtensionBlock(const char* data, std::size_t size, ReportProject& project, std::string& problem);

} // namespace orvalen
