/*
 * Picks the message for a failed read or output check: a looked-up phrase when the file's type or
 * identity is the reason and a lookup is given, else the system's error text or the check's own
 * reason.
 */
#include "document/FileReasons.h"

#include "TextIds.h"
#include "platform/FormatText.h"

namespace orvalen {

QString LocalReadReason(const FileReadInfo& read, const TextLookup& text)
{
    // Without a lookup this case falls through to the system error or the read's own reason below.
    if (read.Status == FileReadStatus::NotRegular && text)
        return text(read.IsFolder ? ids::IsAFolder : ids::IsNotARegularFile);
    if (read.SystemError != 0)
        return qt_error_string(read.SystemError);
    return QString::fromStdString(read.Reason());
}

QString LocalOutputReason(const OutputTarget& target, const TextLookup& text)
{
    if (!text)
        return target.Reason();
    switch (target.Refusal) {
    case OutputRefusal::Folder: return text(ids::IsAFolder);
    case OutputRefusal::NotRegular: return text(ids::IsNotARegularFile);
    case OutputRefusal::SameAsInput: return FormatText(text(ids::SameFileAsInput), {target.Input});
    case OutputRefusal::None:
    case OutputRefusal::Unreachable: break;
    }
    // Reached for None and Unreachable, which have no phrase of their own.
    return target.Reason();
}

} // namespace orvalen
