/*
 * Keeps one process-wide AppServices pointer and forwards each shorthand to it. When none is
 * registered, the shorthands fall back to the program's own string table, a plain message box,
 * Celsius, no settings and an empty folder.
 */
#include "ui/AppServices.h"

#include "TextIds.h"
#include "platform/ResourceModule.h"
#include "ui/MessageSeam.h"

#include <utility>

namespace orvalen {
namespace {

AppServices* gServices = nullptr;

} // namespace

AppServices* Services() { return gServices; }

// The previous pointer is returned so a caller such as a test can put it back. The object is
// neither owned nor deleted here.
AppServices* SetServices(AppServices* services) { return std::exchange(gServices, services); }

QString LoadLocalString(int id)
{
    return gServices ? gServices->LoadLocalString(id) : ResourceModule::Own().LoadString(id);
}

QString ProductName() { return LoadLocalString(ids::ProductName); }

int ShowMessage(const QString& text, int icon, int buttons)
{
    if (gServices)
        return gServices->ShowMessage(text, icon, buttons);
    MessageRequest request;
    request.Text = text;
    // Without services, the caption is ProductName, which is itself loaded from the program's own
    // table.
    request.Caption = ProductName();
    request.Icon = icon;
    request.Buttons = buttons;
    return ShowMessageBox(request);
}

int ShowMessageId(int id, int icon, int buttons) { return ShowMessage(LoadLocalString(id), icon, buttons); }

int LanguageCodeInUse() { return gServices ? gServices->LanguageCode() : -1; }

int ReadTempUnit() { return gServices ? gServices->ReadTempUnit() : 0; }

// Without services the unit is not stored, and ReadTempUnit keeps returning 0.
void WriteTempUnit(int unit)
{
    if (gServices)
        gServices->WriteTempUnit(unit);
}

SettingsStore* AppSettings() { return gServices ? &gServices->Settings() : nullptr; }

QString ProjectFolder() { return gServices ? gServices->ProjectFolder() : QString(); }

} // namespace orvalen
