#pragma once
// Why a file could not be read or written, for a message in the language of the run: what the
// file is when its type is the trouble ("is a folder", "is not a regular file"), else the system's
// text for the error of the call that failed.
#include "platform/OutputFile.h"
#include "platform/RegularFile.h"
#include "platform/TextLookup.h"

#include <QString>

namespace orvalen {

QString LocalReadReason(const FileReadInfo& read, const TextLookup& text);
QString LocalOutputReason(const OutputTarget& target, const TextLookup& text);

} // namespace orvalen
