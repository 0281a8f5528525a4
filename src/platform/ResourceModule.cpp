/*
 * Reads the program's text resources from a Qt resource root. The string table is parsed once,
 * when a module is constructed. The only menu, 400, is re-read and parsed on each request. Own()
 * builds one module lazily, registering the embedded resources before its first read. Both parsers
 * skip blank lines and '#' comments, strip a trailing '\r', and pass their text through Unescape.
 */
#include "platform/ResourceModule.h"

#include <QFile>
#include <QStringList>

// The program's own resources live in a static library; make sure they are registered.
static void InitOwnResources()
{
    Q_INIT_RESOURCE(own_resources);
}

namespace orvalen {
namespace {

// Turns "\n" and "\t" into newline and tab; any other escaped character is kept as is, so "\\"
// gives one backslash. A lone trailing backslash stays.
QString Unescape(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\\') && i + 1 < text.size()) {
            const QChar next = text.at(++i);
            if (next == QLatin1Char('n'))
                out += QLatin1Char('\n');
            else if (next == QLatin1Char('t'))
                out += QLatin1Char('\t');
            else
                out += next;
        } else {
            out += c;
        }
    }
    return out;
}

// A missing resource gives an empty string, which parses into an empty table or menu.
QString ReadResourceText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

} // namespace

std::map<int, QString> ParseStringTable(const QString& text)
{
    std::map<int, QString> table;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // The id must come before a tab at position 1 or later. The text is everything after the
        // first tab. For example, "101\tSave\\tCtrl+S" maps 101 to "Save", a tab, then "Ctrl+S". A
        // repeated id keeps its last text.
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        if (tab <= 0)
            continue;
        bool ok = false;
        const int id = line.left(tab).toInt(&ok);
        if (ok)
            table[id] = Unescape(line.mid(tab + 1));
    }
    return table;
}

std::vector<MenuEntry> ParseMenu(const QString& text)
{
    std::vector<MenuEntry> top;
    // Only the innermost popup's Children ever grows, so the pointers to outer popups stay valid.
    std::vector<MenuEntry*> stack; // open popups
    auto append = [&](MenuEntry entry) -> MenuEntry& {
        std::vector<MenuEntry>& list = stack.empty() ? top : stack.back()->Children;
        list.push_back(std::move(entry));
        return list.back();
    };
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        const QString& kind = fields.at(0);
        if (kind == QLatin1String("POPUP") && fields.size() >= 2) {
            MenuEntry popup;
            popup.Type = MenuEntry::Kind::Popup;
            popup.Text = Unescape(fields.at(1));
            stack.push_back(&append(std::move(popup)));
        } else if (kind == QLatin1String("ITEM") && fields.size() >= 3) {
            MenuEntry item;
            // A non-numeric command becomes 0.
            item.Command = fields.at(1).toInt();
            item.Text = Unescape(fields.at(2));
            append(std::move(item));
        } else if (kind == QLatin1String("SEPARATOR")) {
            MenuEntry separator;
            separator.Type = MenuEntry::Kind::Separator;
            append(std::move(separator));
        } else if (kind == QLatin1String("END") && !stack.empty()) {
            stack.pop_back();
        }
    }
    return top;
}

ResourceModule::ResourceModule(QString root)
    : RootPath(std::move(root))
    , Strings(ParseStringTable(ReadResourceText(RootPath + QStringLiteral("/strings.tsv"))))
{
}

const ResourceModule& ResourceModule::Own()
{
    // A function-local static is initialised once, even with several threads calling.
    static const ResourceModule own = [] {
        InitOwnResources();
        return ResourceModule(QStringLiteral(":/orvalen/own"));
    }();
    return own;
}

QString ResourceModule::LoadString(int id) const
{
    const auto it = Strings.find(id);
    return it == Strings.end() ? QString() : it->second;
}

std::vector<MenuEntry> ResourceModule::LoadMenu(int id) const
{
    // Any id other than 400 gives an empty menu.
    if (id != 400)
        return {};
    return ParseMenu(ReadResourceText(RootPath + QStringLiteral("/menu400.txt")));
}

QByteArray ResourceModule::ResourceFile(const QString& name) const
{
    QFile file(RootPath + QLatin1Char('/') + name);
    // An unreadable file and an empty one both give an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace orvalen
