/*
 * Writes and reads the project's extension block. AppendExtensionBlock adds magic, length and JSON
 * after the records only when HasExtras says there is something to store. ReadExtensionBlock
 * checks the magic and the length before it hands the JSON to ExtrasFromJson.
 */
#include "document/ExtensionBlock.h"

#include "document/ExtrasJson.h"
#include "document/JsonWriter.h"

#include <QtEndian>

#include <cstdint>
#include <cstring>
#include <string_view>

namespace orvalen {

namespace {
// The literal's terminating NUL is not counted, so exactly the 8 magic bytes are compared and
// written.
constexpr std::size_t kMagicSize = sizeof kExtensionMagic - 1;
constexpr std::size_t kLengthSize = 4;
} // namespace

void AppendExtensionBlock(QByteArray& out, const ReportProject& project)
{
    if (!HasExtras(project))
        return;
    const std::string json = WriteJson(ExtrasToJson(project));
    out.append(kExtensionMagic, qsizetype(kMagicSize));
    char length[kLengthSize];
    // The length counts the bytes of the UTF-8 JSON text, stored in the 4 bytes after the magic.
    qToLittleEndian<std::uint32_t>(std::uint32_t(json.size()), length);
    out.append(length, qsizetype(kLengthSize));
    out.append(json.data(), qsizetype(json.size()));
}

ExtensionBlockRead ReadExtensionBlock(const char* data, std::size_t size, ReportProject& project, std::string& problem)
{
    // A null pointer or fewer bytes than the magic counts as no block, like bytes that hold some
    // other content.
    if (data == nullptr || size < kMagicSize || std::memcmp(data, kExtensionMagic, kMagicSize) != 0)
        return ExtensionBlockRead::Absent;
    const std::size_t remaining = size - kMagicSize;
    if (remaining < kLengthSize) {
        problem = "the block's length is cut short";
        return ExtensionBlockRead::Damaged;
    }
    const std::uint32_t length = qFromLittleEndian<std::uint32_t>(data + kMagicSize);
    // The length is compared with what is left after the length field, so no sum can overflow.
    // Example: 20 bytes give 12 after the magic and 8 after the length, so a length of 9 is
    // refused. Bytes after the JSON are ignored.
    if (length > remaining - kLengthSize) {
        problem = "the block's length (" + std::to_string(length) + " bytes) runs past the end of the file";
        return ExtensionBlockRead::Damaged;
    }
    JsonValue value;
    std::string error;
    // ExtrasFromJson changes the project only when the whole block reads, so a Damaged result
    // leaves it as it was.
    if (!ParseJson(std::string_view(data + kMagicSize + kLengthSize, length), value, error)
        || !ExtrasFromJson(value, project, error)) {
        problem = error;
        return ExtensionBlockRead::Damaged;
    }
    return ExtensionBlockRead::Read;
}

} // namespace orvalen
