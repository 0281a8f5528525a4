#pragma once
// The user's settings, kept in one INI file under the user's configuration folder. Keys keep the
// names the program has always used: values under the program's main key sit at the top level;
// the language choice sits in the section "Report Writer/Velmar Series Report Writer".
#include <QString>

#include <cstdint>
#include <optional>

namespace orvalen {

enum class SettingsWriteResult {
    Ok,
    KeyFailed,   // the settings file (or its folder) could not be opened or created
    ValueFailed, // the file opened but the value could not be written
};

class SettingsStore {
public:
    explicit SettingsStore(QString filePath);

    // Section "" is the program's main key; other sections are '/'-separated sub-keys.
    std::optional<std::uint32_t> ReadDword(const QString& section, const QString& name) const;
    std::optional<QString> ReadString(const QString& section, const QString& name) const;
    SettingsWriteResult WriteDword(const QString& section, const QString& name, std::uint32_t value);
    SettingsWriteResult WriteString(const QString& section, const QString& name, const QString& value);

    // The temperature unit choice ("TempUnit": 0 Celsius, 1 Fahrenheit, 2 Kelvin) as the program
    // reads it: none stored gives 0, a value above 2 gives 1.
    int ReadTempUnit() const;

    const QString& FilePath() const { return Path; }

    // <user config folder>/Tolvane/Orvalen Report Writer.conf
    static QString DefaultFilePath();

    // The section of the language choice, as the platform's profile functions lay it out.
    static QString LanguageSection() { return QStringLiteral("Report Writer/Velmar Series Report Writer"); }

private:
    SettingsWriteResult Write(const QString& section, const QString& name, const QString& text);
    std::optional<QString> Read(const QString& section, const QString& name) const;

    QString Path;
};

} // namespace orvalen
