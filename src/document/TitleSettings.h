#pragma once
// The title page's fields that are kept in the user's settings (logo, company, author), and the
// title page a new project starts with.
#include "document/TitlePageData.h"

#include <QString>

#include <optional>

namespace orvalen {

class SettingsStore;

// Each value as the program reads it: none when it is not stored, or longer than the program's
// read buffers take (such a value counts as unreadable).
struct TitleSettings {
    std::optional<QString> LogoPath;
    std::optional<QString> Company;
    std::optional<QString> Author;
};
TitleSettings ReadTitleSettings(const SettingsStore& store);

// The title page of a new project: logo, company and author from the settings (empty when not
// readable), today's date and time with the date shown, no comments.
TitlePageData NewTitlePage(const SettingsStore& store);

} // namespace orvalen
