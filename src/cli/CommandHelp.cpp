/*
 * This file holds the help of every krptool command as static tables and prints it in two forms.
 * Each command's options are one array of flag and text pairs, some entries copied from another
 * array. kHelps ties each command's name, argument line, one-line summary and description to its
 * options array and that array's count. FindCommandHelp and CommandHelps give access to the table.
 * PrintCommandHelp writes one command's help as indented plain text. PrintCommandManSection writes
 * every command as a manual page subsection, escaped by Roff, in kHelps order.
 */
#include "cli/CommandHelp.h"

#include <cstring>

namespace orvalen::cli {
namespace {

// The one option of info; its unit falls back to the snapshot's own, unlike the project commands,
// which fall back to the program's last choice.
const CommandOption kInfoUnit[] = {
    {"--unit c|f|k", "Temperatures in degrees Celsius (c), degrees Fahrenheit (f) or\n"
                     "kelvins (k). Without it, the unit the snapshot was taken in."},
};
// The report's --unit and --language entries; kReportFile and kCompare start with copies of these
// two.
const CommandOption kReport[] = {
    {"--unit c|f|k", "Temperatures in degrees Celsius (c), degrees Fahrenheit (f) or\n"
                     "kelvins (k). Without it, the unit last chosen in the program."},
    {"--language NAME", "Texts from the language library NAME (German, French, Spanish,\n"
                        "Italian, Chinese, Japanese, Korean, US, Portuguese), or English for\n"
                        "the built-in texts, instead of the language the program would use."},
};
// Six entries, the count report's kHelps entry gives; the two criteria texts point to krptool
// findings instead of repeating kCriteria.
const CommandOption kReportFile[] = {
    kReport[0],
    kReport[1],
    {"--criteria similar|ambient", "As for krptool findings: the report grades by this table."},
    {"--ambient T", "As for krptool findings."},
    {"--format pdf|docx", "A PDF (the default) or a Word document that can be edited, with\n"
                          "the same sections, tables and pictures."},
    {"--attach", "The PDF carries the project file and every inspection's snapshot as\n"
                 "attached files, so the report alone holds the survey's data. A\n"
                 "snapshot that cannot be read is left out and named on standard error."},
};
// The five options of new, in the order its help prints them.
const CommandOption kNew[] = {
    {"--snapshots DIR", "The folder of thermal snapshots (required). Every snapshot listed for\n"
                        "it on the Image Select tab becomes an inspection, in that order."},
    {"--photos DIR", "The folder of photographs: its JPEG files, then its BMP files."},
    {"--pair order|time", "order (the default): photographs go to the inspections one by one\n"
                          "in list order. time: a photograph goes to the snapshot taken\n"
                          "closest to it (its EXIF DateTimeOriginal against the snapshot's\n"
                          "capture time, both read as local clock times), smallest gap first."},
    {"--max-gap SECONDS", "With --pair time: the largest gap that still pairs (default 120)."},
    {"--force", "Replace OUT.krp when it exists (otherwise it is left alone)."},
};
// The two criteria options, copied into the ends of kFindings and kCheck.
const CommandOption kCriteria[] = {
    {"--criteria similar|ambient", "Grade the findings by a severity table the project does not store:\n"
                                   "similar (difference to a similar component) or ambient (rise over\n"
                                   "the ambient air). The project file is not changed."},
    {"--ambient T", "The survey's ambient temperature, in the unit of --unit, for the\n"
                    "ambient table (an inspection's own ambient temperature still holds)."},
};
// Five entries: --unit and --language with the same texts as kReport, written out again, then
// --raw and the two criteria copies.
const CommandOption kFindings[] = {
    {"--unit c|f|k", "Temperatures in degrees Celsius (c), degrees Fahrenheit (f) or\n"
                     "kelvins (k). Without it, the unit last chosen in the program."},
    {"--language NAME", "Texts from the language library NAME (German, French, Spanish,\n"
                        "Italian, Chinese, Japanese, Korean, US, Portuguese), or English for\n"
                        "the built-in texts, instead of the language the program would use."},
    {"--raw", "Texts exactly as typed. Without it, a text that starts with =, +, -, @,\n"
              "a tab or a carriage return (and is not a number) gets a ' in front, so a\n"
              "spreadsheet shows it instead of running it as a formula."},
    kCriteria[0],
    kCriteria[1],
};
// Five entries; here --unit names only the unit --ambient is read in.
const CommandOption kCheck[] = {
    {"--profile basic|nfpa70b", "basic (the default): what any report needs. nfpa70b: also the\n"
                                "instrument, its calibration, the thermographer's qualification,\n"
                                "severity criteria, and per inspection its status, circuit or\n"
                                "asset id and, for electrical equipment (a voltage or a load\n"
                                "typed), the voltage and both loads."},
    {"--format csv", "The list as CSV (inspection number or survey, what is missing), UTF-8\n"
                     "with a byte-order mark and CR LF line ends."},
    kCriteria[0],
    kCriteria[1],
    {"--unit c|f|k", "The unit of --ambient. Without it, the unit last chosen in the program."},
};
// The single option of pack.
const CommandOption kPack[] = {
    {"--force", "Replace OUT.krp when it exists (otherwise it is left alone)."},
};
// Four entries for render; the tools line names four flags in one entry.
const CommandOption kRender[] = {
    {"--overlays", "Stretch the picture smoothly to the size asked for and draw the\n"
                   "centre circle and every cursor on it."},
    {"--size WxH", "The size of the picture with --overlays, tools or --inspection, each\n"
                   "side from 1 to 4096 pixels."},
    {"--spot X,Y, --box X,Y,W,H, --hot, --cold", "Draw these measurement tools (as krptool measure\n"
                                                 "takes them) with the marks the report uses."},
    {"--inspection PROJECT.krp N", "Instead of FILE.ksn: the picture of inspection N of the\n"
                                   "project as its report page shows it, with its palette, the\n"
                                   "project's shared scale, its chosen cursors and its tools."},
};
// Two entries for grid; --corrected takes the place of the snapshot path.
const CommandOption kGrid[] = {
    {"--unit c|f|k", "Temperatures in degrees Celsius (c), degrees Fahrenheit (f) or\n"
                     "kelvins (k). Without it, the unit the snapshot was taken in."},
    {"--corrected PROJECT.krp N", "Instead of FILE.ksn: the snapshot of inspection N of the\n"
                                  "project, read with that inspection's corrected emissivity and\n"
                                  "reflected temperature."},
};

// Three entries: the report's unit and language, then the threshold of compare.
const CommandOption kCompare[] = {
    kReport[0],
    kReport[1],
    {"--threshold K", "A change of the difference by more than K kelvin (default 2) is worse or\n"
                      "better; K or less is the same."},
};

// Seven entries for measure; its positions and ranges are the cells of the 160 x 120 grid its
// description names.
const CommandOption kMeasure[] = {
    {"--spot X,Y", "The temperature at column X, row Y (0..159, 0..119)."},
    {"--box X,Y,W,H", "The maximum, minimum and average of the cells X..X+W-1,\n"
                      "Y..Y+H-1, and where the maximum and minimum lie (the first in row\n"
                      "order on a tie). A box of width or height 0 reads as a spot."},
    {"--hot", "The hottest cell of the picture and its temperature."},
    {"--cold", "The coldest cell of the picture and its temperature."},
    {"--emissivity E", "Read with the emissivity E (0.01 to 1.00) instead of the\n"
                       "snapshot's own."},
    {"--reflected T", "Read with the reflected temperature T, in the unit of --unit,\n"
                      "instead of the snapshot's own."},
    {"--unit c|f|k", "Temperatures in degrees Celsius (c), degrees Fahrenheit (f) or\n"
                     "kelvins (k). Without it, the unit the snapshot was taken in."},
};

// One entry per command: name, arguments, summary, description, options array and its count. The
// count must equal the array's length, because both printers read exactly that many entries. dump
// has no options and passes a null array with 0. The order here is the order of the manual page.
const CommandHelp kHelps[] = {
    {"info", "[--unit c|f|k] FILE.ksn", "describe a thermal snapshot as JSON",
     "Prints one JSON object that describes the thermal snapshot FILE.ksn: its header\n"
     "fields, its measurement cursors and the temperatures at them, and the temperature\n"
     "range of the picture.",
     kInfoUnit, 1},
    {"render", "[--overlays] [--size WxH] [TOOLS] FILE.ksn|--inspection PROJECT.krp N OUT.bmp|png",
     "render a snapshot to a picture",
     "Writes the picture of the thermal snapshot FILE.ksn to OUT, as a BMP or PNG file by\n"
     "its name. Without options the file holds the 160 x 120 picture exactly as the\n"
     "program draws it.",
     kRender, 4},
    {"dump", "FILE.krp", "print a project as JSON",
     "Prints the project file FILE.krp as one JSON object: the title page, and for each\n"
     "inspection its snapshot, photograph, pen lines and texts; and, for a project\n"
     "that has measurement tools, corrections or a shared scale, the member \"extras\".\n"
     "A file whose extras cannot be read is refused.",
     nullptr, 0},
    {"pack", "[--force] FILE.json OUT.krp", "write a project from JSON",
     "Writes the project file OUT.krp that the program would save for FILE.json, a\n"
     "project in the form that krptool dump prints. An existing OUT.krp is kept\n"
     "unless --force is given.",
     kPack, 1},
    {"report",
     "[--unit c|f|k] [--language NAME] [--format pdf|docx] [--attach] [--criteria similar|ambient] [--ambient T] "
     "PROJECT.krp OUT.pdf|docx",
     "make the PDF or Word report of a project",
     "Writes the inspection report of PROJECT.krp to OUT without a window. The\n"
     "project is checked as the program checks it when it opens a project: every\n"
     "snapshot and photograph must be there. The texts come from the language the\n"
     "program would use, and the PDF is the one the program writes. A project linked\n"
     "to a previous survey ends with the changes since it; one that cannot be read is\n"
     "said there and on standard error.",
     kReportFile, 6},
    {"new", "--snapshots DIR [--photos DIR] [--pair order|time] [--max-gap SECONDS] [--force] OUT.krp",
     "make a project from a snapshot folder and a photo folder",
     "Writes the project OUT.krp with one inspection per snapshot of DIR, listed as the\n"
     "Image Select tab lists them, each given a photograph of the photo folder, and a\n"
     "title page as File > New leaves it. Prints one line per snapshot: its name, the\n"
     "name of its photograph or -, and the photograph's time minus the snapshot's in\n"
     "seconds (- unless paired by time), separated by tabs; a tab, carriage\n"
     "return, line feed or backslash in a name is written as \\t, \\r, \\n or \\\\.",
     kNew, 5},
    {"grid", "[--unit c|f|k] FILE.ksn|--corrected PROJECT.krp N [OUT.csv]", "write a snapshot's temperatures as CSV",
     "Writes every temperature of FILE.ksn as 120 lines of 160 values, the top row of\n"
     "the picture first, each what a cursor at that spot reads on the Inspection Data\n"
     "tab, with two decimals; a value that is not a number is left empty. Without\n"
     "OUT.csv, or with -, the values go to standard output.",
     kGrid, 2},
    {"findings", "[--unit c|f|k] [--language NAME] [--raw] [--criteria similar|ambient] [--ambient T] PROJECT.krp [OUT.csv]",
     "write a project's findings as CSV",
     "Writes one row per inspection of PROJECT.krp after a header row: number, name,\n"
     "location, equipment, operator, priority, the two cursor temperatures and their\n"
     "difference, unit, emissivity, reflected temperature, loads, fault, comment, the\n"
     "inspected, repaired and reinspected dates (YYYY-MM-DD), snapshot and photograph.\n"
     "Values are those the report prints; texts are kept as typed, except that one a\n"
     "spreadsheet would run as a formula is shown as text (see --raw). When an\n"
     "inspection has measurement tools, every row ends in the reference and, per\n"
     "tool, its name, kind, value (spot, hot and cold point), maximum, minimum and\n"
     "average (box) and difference to the reference. When the project grades its\n"
     "findings (or --criteria is given), every row ends in the temperature difference\n"
     "to the reference in the unit (two decimals, empty when it cannot be graded), the\n"
     "severity class and the Repair Priority the class suggests (1 to 5). UTF-8 with\n"
     "a byte-order mark and CR LF line ends, for spreadsheets. Without OUT.csv, or\n"
     "with -, the table goes to standard output.",
     kFindings, 5},
    {"measure",
     "SNAPSHOT [--spot X,Y]... [--box X,Y,W,H]... [--hot] [--cold] [--emissivity E] [--reflected T] [--unit c|f|k]",
     "measure spots, boxes and the hot and cold points of a snapshot",
     "Prints one JSON object: the unit, the emissivity and reflected temperature read\n"
     "with, and one item per tool option in the order given. Positions are columns and\n"
     "rows of the 160 x 120 picture (x to the right, y down), the cells of krptool\n"
     "grid, and every temperature is the one grid prints for that cell (with the\n"
     "emissivity and reflected temperature given); a box's average is over its cells\n"
     "that have a value, and a value that is not a number is null. A spot or box\n"
     "outside the picture is wrong usage (exit 2).",
     kMeasure, 7},
    {"compare", "[--unit c|f|k] [--language NAME] [--threshold K] OLD.krp NEW.krp [OUT.csv]",
     "compare a survey with the previous one",
     "Writes one row per inspection of NEW.krp, then one per inspection of OLD.krp that\n"
     "matches none: location, equipment, inspection name, status, the inspected\n"
     "dates, differences (the graded one where the project has severity criteria,\n"
     "else the absolute cursor difference; two decimals) and repair priorities of the\n"
     "old and the new survey. Inspections match by location and equipment together\n"
     "(trimmed, case and spacing ignored), then by inspection name, in their order.\n"
     "The status is one of new, gone, worse, better, same, repaired-still-hot (the\n"
     "old one has a repaired date and the new difference is above 0.8 times the old\n"
     "one) and no-reading (a snapshot missing or unreadable). The counts per status\n"
     "go to standard error. The CSV conventions are those of krptool findings.",
     kCompare, 3},
    {"check",
     "[--profile basic|nfpa70b] [--format csv] [--criteria similar|ambient] [--ambient T] [--unit c|f|k] PROJECT.krp",
     "list what a project lacks for a complete report",
     "Prints one line for each item the profile requires and PROJECT.krp lacks, for the\n"
     "survey (\"survey: no instrument serial number\") and for each inspection\n"
     "(\"inspection 3: no measured load\"). Exits 0 when nothing is missing and 1 when\n"
     "something is (or the project cannot be read).",
     kCheck, 5},
};

// Manual page markup for a text: backslashes and hyphens escaped, no line taken for a request.
std::string Roff(const char* text)
{
    // A line starting with "." or "'" would be read as a roff request, so \& goes before it. A
    // backslash becomes \e and a hyphen becomes \-, so it prints as a minus sign; for example
    // "--unit" comes out as \-\-unit.
    std::string out;
    // The text's first character starts a line too.
    bool lineStart = true;
    for (const char* p = text; *p; ++p) {
        if (lineStart && (*p == '.' || *p == '\''))
            out += "\\&";
        if (*p == '\\')
            out += "\\e";
        else if (*p == '-')
            out += "\\-";
        else
            out += *p;
        // True only right after a newline, so a "." in the middle of a line is left alone.
        lineStart = *p == '\n';
    }
    return out;
}

} // namespace

// The count comes from the array's size, so it follows kHelps without a separate constant; the
// pointer is to static data that lasts the whole run.
const CommandHelp* CommandHelps(int* count)
{
    *count = static_cast<int>(sizeof kHelps / sizeof kHelps[0]);
    return kHelps;
}

const CommandHelp* FindCommandHelp(const std::string& name)
{
    // Exact, case-sensitive match on the name; an unknown command gives null.
    for (const CommandHelp& help : kHelps)
        if (name == help.Name)
            return &help;
    return nullptr;
}

void PrintCommandHelp(const CommandHelp& help, std::ostream& out)
{
    // A usage line, a blank line, then the description with its own line breaks kept.
    out << "Usage: krptool " << help.Name << ' ' << help.Arguments << "\n\n" << help.Description << "\n";
    // The Options heading appears only when there are options, so dump's help ends after its
    // description.
    if (help.OptionCount > 0)
        out << "\nOptions:\n";
    for (int i = 0; i < help.OptionCount; ++i) {
        // The flag is indented two spaces and starts a line of its own; its text begins on the
        // next line, six spaces in.
        out << "  " << help.Options[i].Flag << "\n      ";
        // Each line break in the text is followed by six spaces, so every line of a text that
        // spans several lines keeps the same indent.
        for (const char* p = help.Options[i].Text; *p; ++p)
            out << (*p == '\n' ? std::string("\n      ") : std::string(1, *p));
        out << "\n";
    }
}

void PrintCommandManSection(std::ostream& out)
{
    for (const CommandHelp& help : kHelps) {
        // Per command: a .SS subsection headed by its name, the command line in bold, the escaped
        // arguments on the next line, then a .PP paragraph with the description.
        out << ".SS " << help.Name << "\n.B krptool " << help.Name << "\n" << Roff(help.Arguments) << "\n.PP\n"
            << Roff(help.Description) << "\n";
        // Each option becomes a .TP tagged paragraph: the bold flag as tag, its text indented
        // below it.
        for (int i = 0; i < help.OptionCount; ++i)
            out << ".TP\n.B " << Roff(help.Options[i].Flag) << "\n" << Roff(help.Options[i].Text) << "\n";
    }
}

} // namespace orvalen::cli
