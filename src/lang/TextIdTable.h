#pragma once
// The program's own table and menu name every text and command ("id<TAB>Name<TAB>text",
// "ITEM<TAB>id<TAB>Name<TAB>text"), so code says ids::SnapshotsNotFound instead of 226. The names
// live only there: the tables built into the program and the libraries are these files without
// the name column, and the names become a generated header. Plain C++, so it runs as a build step.
#include <string>
#include <vector>

namespace orvalen::textids {

struct NamedId {
    int Id = 0;
    std::string Name;
};

struct Problem {
    int Line = 0; // 1-based
    std::string Message;
};

struct NamedFile {
    std::string Plain;             // the file without the name column, otherwise byte for byte
    std::vector<NamedId> Entries;  // in file order
    std::vector<Problem> Problems; // nothing may be built from a file that has any
};

// "id<TAB>Name<TAB>text" lines; '#' comments and empty lines pass through.
NamedFile ReadNamedTable(const std::string& text);
// Menu 400 with ITEM<TAB>id<TAB>Name<TAB>text; POPUP, SEPARATOR, END and comments pass through.
NamedFile ReadNamedMenu(const std::string& text);

// A table with some of its texts replaced: overrides holds "id<TAB>text" lines ('#' comments and
// empty lines skipped) for ids the table has; the rest of the table stays byte for byte. Used to
// make a language that differs from the program's own in a few texts only (US English).
NamedFile ApplyOverrides(const NamedFile& table, const std::string& overrides);

// The header: namespace orvalen::ids for the table, orvalen::cmd for the menu. Names and ids only,
// so editing a text does not rebuild everything that includes it.
std::string IdsHeader(const std::vector<NamedId>& texts, const std::vector<NamedId>& commands);

} // namespace orvalen::textids
