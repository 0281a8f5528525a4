#include "document/TitleSettings.h"

#include "platform/SettingsStore.h"

namespace orvalen {

namespace {

// The settings values are read into fixed buffers: 20000 bytes for the logo path, 2000 for the
// company and the author, a terminating null included.
constexpr int MaxLogoPathRead = 20000 / 2 - 1;
constexpr int MaxNameRead = 2000 / 2 - 1;

std::optional<QString> ReadCapped(const SettingsStore& store, const QString& name, int maxChars)
{
    std::optional<QString> value = store.ReadString(QString(), name);
    if (value && value->size() > maxChars)
        return std::nullopt;
    return value;
}

} // namespace

TitleSettings ReadTitleSettings(const SettingsStore& store)
{
    TitleSettings settings;
    settings.LogoPath = ReadCapped(store, QStringLiteral("LogoPath"), MaxLogoPathRead);
    settings.Company = ReadCapped(store, QStringLiteral("Company"), MaxNameRead);
    settings.Author = ReadCapped(store, QStringLiteral("Author"), MaxNameRead);
    return settings;
}

TitlePageData NewTitlePage(const SettingsStore& store)
{
    const TitleSettings settings = ReadTitleSettings(store);
    TitlePageData title;
    title.LogoPath = settings.LogoPath.value_or(QString());
    title.Company = settings.Company.value_or(QString());
    title.Author = settings.Author.value_or(QString());
    title.HasDate = true;
    title.ReportDate = OleDateTime::CurrentDateTime();
    return title;
}

} // namespace orvalen
