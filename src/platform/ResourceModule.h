#pragma once
// A resource module: a numbered-text table and the main menu, read from Qt resources under one
// root. The program's own module is compiled in; a language library registers its own root when
// it is loaded, so the two never shadow each other.
#include <QString>

#include <map>
#include <memory>
#include <vector>

namespace orvalen {

struct MenuEntry {
    enum class Kind { Popup, Item, Separator };
    Kind Type = Kind::Item;
    int Command = 0;     // items only
    QString Text;        // popups and items
    std::vector<MenuEntry> Children; // popups only
};

class ResourceModule {
public:
    // Reads the tables under a resource root such as ":/orvalen/own".
    explicit ResourceModule(QString root);

    // The program's own resources.
    static const ResourceModule& Own();

    // The text with this number; empty when the module has none.
    QString LoadString(int id) const;
    bool HasString(int id) const { return Strings.count(id) != 0; }
    const std::map<int, QString>& AllStrings() const { return Strings; }

    // The menu with this id (only 400 exists); empty when the module has none.
    std::vector<MenuEntry> LoadMenu(int id) const;

    // A file of the module (for example "version.txt"), empty when absent.
    QByteArray ResourceFile(const QString& name) const;

    const QString& Root() const { return RootPath; }
    bool IsEmpty() const { return Strings.empty(); }

private:
    QString RootPath;
    std::map<int, QString> Strings;
};

// Parses the text of a string table: "id<TAB>text" lines, '#' comments, escapes \n \t \\.
std::map<int, QString> ParseStringTable(const QString& text);
// Parses a menu description: POPUP/ITEM/SEPARATOR/END lines with tab-separated fields.
std::vector<MenuEntry> ParseMenu(const QString& text);

} // namespace orvalen
