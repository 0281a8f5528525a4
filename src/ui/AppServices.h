#pragma once
// What the pages and dialogs need from the running application: numbered texts in the language of
// the run, the message box with the program's caption, the temperature unit and the settings. The
// application registers itself; the pages only see this interface.
#include <QString>

namespace orvalen {

class SettingsStore;

class AppServices {
public:
    virtual ~AppServices() = default;

    virtual QString LoadLocalString(int id) const = 0;
    virtual int ShowMessage(const QString& text, int icon, int buttons) = 0;
    // The language of the run (1..9 a language library, else none).
    virtual int LanguageCode() const = 0;
    virtual int ReadTempUnit() const = 0;
    // Stores the unit for the next run; a failed write is shown to the user.
    virtual void WriteTempUnit(int unit) = 0;
    virtual SettingsStore& Settings() = 0;
    // The folder of the project file, or empty while the project has none.
    virtual QString ProjectFolder() const = 0;
};

// The registered services, or null (no application: tests of a single page, tools).
AppServices* Services();
// Registers (or, with null, removes) the services; returns the previous ones.
AppServices* SetServices(AppServices* services);

// Shorthands that work without an application too: texts then come from the program's own table,
// messages still show, the unit is Celsius and there are no settings.
QString LoadLocalString(int id);
QString ProductName();
int ShowMessage(const QString& text, int icon, int buttons);
int ShowMessageId(int id, int icon, int buttons);
int LanguageCodeInUse();
int ReadTempUnit();
void WriteTempUnit(int unit);
SettingsStore* AppSettings();
QString ProjectFolder();

} // namespace orvalen
