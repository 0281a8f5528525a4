#pragma once
// The user's locale as a Windows locale id (primary language in the low 10 bits, sublanguage
// above), derived from the POSIX locale variables. The language choice is keyed on these ids.
#include <QString>

#include <cstdint>

namespace orvalen {

// Maps a POSIX locale name such as "en_US.UTF-8" or "de_DE@euro" to a locale id.
// "C", "POSIX" and empty names count as English (United States).
std::uint32_t LocaleIdFromPosixName(const QString& name);

// The id of the user's locale: LC_ALL, else LC_MESSAGES, else LANG (the first that is set).
std::uint32_t UserLocaleId();

} // namespace orvalen
