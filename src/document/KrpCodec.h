#pragma once
// The KRP project file: a headerless little-endian sequence of values as the Windows class library's
// archive writes them (strings in its length-prefixed forms). Writing always produces the wide
// string form and the format mark 1.0; reading also accepts narrow (Windows-1252) strings and any
// format mark. Nothing here throws: reading returns what it got and the error as a value.
#include "TextIds.h"
#include "document/ReportProject.h"
#include "platform/RegularFile.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace orvalen {

constexpr float KrpFormatMark = 1.0f;

// No real project comes near this (ten thousand inspections with long texts are about 20 MB); a
// longer file is refused from its length, unread, instead of being held in memory.
constexpr std::uint64_t KrpMaxFileSize = std::uint64_t(256) << 20;
// Nor does any project hold more inspections, or pen lines on one inspection. Larger counts are
// refused before anything is made for them, so the records read never cost more than a small
// multiple of the file's length.
constexpr std::int32_t KrpMaxCount = 100000;

enum class KrpReadError {
    None,
    Archive,       // too few bytes, or a string length beyond 0x7FFFFFFF
    CountMismatch, // the numbers of selections and of inspection records differ
    TooMany,       // more inspections or pen lines than KrpMaxCount
};

struct KrpReadResult {
    KrpReadError Error = KrpReadError::None;
    bool FormatMarkRead = false;
    float FormatMark = 0.0f; // the value found; any value is accepted
    // How many of the six title fields (logo path, company, author, has-date, date, comments) were
    // read completely, in that order; Project.Title holds those, the rest keep their defaults.
    int TitleFieldsRead = 0;
    // The title fields read; the two lists only when the whole file was read and accepted.
    ReportProject Project;

    // The extension block after the records could not be read (its length or its JSON is wrong):
    // what is wrong, else empty. The records are read all the same, without any extras; a program
    // that shows them must say so, and must not save over the file without asking.
    std::string ExtrasProblem;

    bool Ok() const { return Error == KrpReadError::None; }
    bool ExtrasDamaged() const { return !ExtrasProblem.empty(); }
    // The texts to show for the error, one line each (to be joined by a line feed): ErrorReadingKrp
    // for an archive error, KrpFileError and SelectionCountMismatch for the count mismatch,
    // ErrorReadingKrp and KrpCountTooLarge for a count beyond KrpMaxCount, nothing when Ok().
    std::vector<int> ErrorStringIds() const;
};

KrpReadResult ReadKrpProject(const char* data, std::size_t size);
KrpReadResult ReadKrpProject(const QByteArray& bytes);

// The bytes of the project file at path: a regular file of at most KrpMaxFileSize bytes.
FileReadInfo ReadKrpFileBytes(const QString& path, QByteArray& bytes);

// The bytes the program saves for a project, with the extension block when it holds extras. Both lists are written as given: refusing a project
// whose lists differ in length is the caller's business (the program checks before saving).
QByteArray WriteKrpProject(const ReportProject& project);

// Windows-1252 to UTF-16, as the narrow string form is decoded. Bytes the code page leaves undefined
// map to the C1 control with the same value, as Windows does.
QString DecodeWindows1252(const char* data, std::size_t size);

} // namespace orvalen
