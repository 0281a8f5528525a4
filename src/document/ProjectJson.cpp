/*
 * Writes a ReportProject as indented JSON text and reads such text back. Writing builds the text
 * by hand: ObjectWriter emits one object's "key": value lines at a given indentation. Each nested
 * value (title, selections, records, strokes) is first rendered to a string whose indentation
 * lines up with the column where it is inserted, and the optional "extras" block comes from
 * ExtrasJson. Reading parses the text with ParseJson, then ProjectReader walks the tree, requiring
 * each field it reads exactly once with the right type. It reports the first fault as a path such
 * as "records[2].name: missing field".
 */
#include "document/ProjectJson.h"

#include "document/ExtrasJson.h"
#include "document/JsonReader.h"
#include "document/JsonWriter.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace orvalen {

// ---------------------------------------------------------------------------------------------
// Writing

std::string JsonNumber(double value)
{
    // Passes 17 to JsonDoubleText. As a count of significant digits, 17 is enough for any double
    // to read back to the same bits, which OleDateTime's bitwise equality relies on.
    return JsonDoubleText(value, 17);
}

namespace {

std::string JsonString(const QString& text)
{
    // Hands the QString's UTF-16 code units to JsonQuote as they are, with the length counted in
    // code units.
    return JsonQuote(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size())));
}

std::string JsonDate(const OleDateTime& d)
{
    // A date becomes a nested object, e.g. {"days": 45000.5, "status": 0}. The status is written
    // as its integer, and the reader accepts any int32 there.
    return "{\"days\": " + JsonNumber(d.Days) + ", \"status\": " + std::to_string(d.Status) + "}";
}

const char* JsonBool(bool b) { return b ? "true" : "false"; }

// Builds "key": value lines of one object at a given indentation.
class ObjectWriter {
public:
    // Indent is the column of this object's braces: fields go at Indent + 2, and the closing brace
    // at Indent. The opening brace is written at once, because the caller has already placed it
    // after a key.
    ObjectWriter(std::string& out, int indent) : Out(out), Indent(indent) { Out += "{"; }

    void Field(const char* key, const std::string& value)
    {
        // Every field but the first is preceded by a comma, so no trailing comma is ever written.
        Out += First ? "\n" : ",\n";
        First = false;
        Out.append(std::size_t(Indent + 2), ' ');
        Out += '"';
        Out += key;
        Out += "\": ";
        Out += value;
    }

    void End()
    {
        // An object with no fields closes as "{}" on the same line.
        if (!First) {
            Out += '\n';
            Out.append(std::size_t(Indent), ' ');
        }
        Out += '}';
    }

private:
    std::string& Out;
    int Indent;
    bool First = true;
};

std::string TitleJson(const TitlePageData& t)
{
    std::string out;
    // Indent 2 because "title" is a field of the root object, at column 2. Its fields land at
    // column 4 and its closing brace under the key.
    ObjectWriter o(out, 2);
    o.Field("logo_path", JsonString(t.LogoPath));
    o.Field("company", JsonString(t.Company));
    o.Field("author", JsonString(t.Author));
    o.Field("has_date", JsonBool(t.HasDate));
    o.Field("report_date", JsonDate(t.ReportDate));
    o.Field("general_comments", JsonString(t.GeneralComments));
    o.End();
    return out;
}

std::string StrokesJson(const std::vector<PenStroke>& strokes)
{
    if (strokes.empty())
        return "[]";
    std::string out = "[";
    for (std::size_t i = 0; i < strokes.size(); ++i) {
        const PenStroke& s = strokes[i];
        // Each stroke goes on its own line at column 8, inside a selection whose fields sit at
        // column 6, e.g. [10, 20, 30, 40, 2, 255].
        out += i ? ",\n        [" : "\n        [";
        for (std::int32_t v : {s.X1, s.Y1, s.X2, s.Y2, s.Width, s.Colour}) {
            // A comma goes before every number except the first in the stroke, which directly
            // follows the "[" just written.
            if (out.back() != '[')
                out += ", ";
            out += std::to_string(v);
        }
        out += ']';
    }
    // The closing bracket goes at column 6, the column of the "strokes" key.
    out += "\n      ]";
    return out;
}

std::string SelectionJson(const SelectionRecord& s)
{
    std::string out;
    // Indent 4 matches the column where ArrayJson places each item. This puts the selection's
    // fields at 6 and its closing brace at 4.
    ObjectWriter o(out, 4);
    o.Field("snapshot_path", JsonString(s.SnapshotPath));
    o.Field("photo_path", JsonString(s.PhotoPath));
    o.Field("strokes", StrokesJson(s.Strokes));
    o.End();
    return out;
}

std::string RecordJson(const InspectionRecord& r)
{
    std::string out;
    ObjectWriter o(out, 4);
    o.Field("name", JsonString(r.Name));
    o.Field("operator", JsonString(r.Operator));
    o.Field("location", JsonString(r.Location));
    o.Field("equipment", JsonString(r.Equipment));
    o.Field("comment", JsonString(r.Comment));
    o.Field("measured_load", JsonString(r.MeasuredLoad));
    o.Field("rated_load", JsonString(r.RatedLoad));
    o.Field("load_percent", JsonString(r.LoadPercent));
    // Integers go unquoted, so the reader's Int32 accepts them only when they have no fraction or
    // exponent.
    o.Field("priority", std::to_string(r.Priority));
    o.Field("fault_action", JsonString(r.FaultAction));
    o.Field("inspected_date", JsonDate(r.InspectedDate));
    o.Field("repaired_date", JsonDate(r.RepairedDate));
    o.Field("reinspected_date", JsonDate(r.ReinspectedDate));
    o.Field("inspected_has_date", JsonBool(r.InspectedHasDate));
    o.Field("repaired_has_date", JsonBool(r.RepairedHasDate));
    o.Field("reinspected_has_date", JsonBool(r.ReinspectedHasDate));
    o.Field("inspected_initials", JsonString(r.InspectedInitials));
    o.Field("repaired_initials", JsonString(r.RepairedInitials));
    o.Field("reinspected_initials", JsonString(r.ReinspectedInitials));
    o.Field("first_cursor", std::to_string(r.FirstCursor));
    o.Field("second_cursor", std::to_string(r.SecondCursor));
    o.End();
    return out;
}

template <typename T, typename F>
std::string ArrayJson(const std::vector<T>& items, F itemJson)
{
    if (items.empty())
        return "[]";
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Items go at column 4 and the closing bracket at column 2. This suits only arrays that
        // are fields of the root object, which is how both callers use it.
        out += i ? ",\n    " : "\n    ";
        out += itemJson(items[i]);
    }
    out += "\n  ]";
    return out;
}

} // namespace

std::string ProjectToJson(const ReportProject& project, double formatMark)
{
    std::string out;
    ObjectWriter o(out, 0);
    o.Field("format_mark", JsonNumber(formatMark));
    o.Field("title", TitleJson(project.Title));
    o.Field("selections", ArrayJson(project.Selections, SelectionJson));
    o.Field("records", ArrayJson(project.Records, RecordJson));
    // The "extras" field is left out entirely for a project with none, and the reader treats a
    // missing "extras" as no extras.
    if (HasExtras(project))
        o.Field("extras", WriteJson(ExtrasToJson(project), 2));
    o.End();
    // The text ends with a newline after the root's closing brace.
    out += '\n';
    return out;
}

// ---------------------------------------------------------------------------------------------
// Reading

namespace {

// Reads the parsed value into the project, naming the field of the first fault.
class ProjectReader {
public:
    explicit ProjectReader(std::string& error) : Error(error) {}

    bool Project(const JsonValue& root, ReportProject& project)
    {
        // An empty path becomes "top level" in the message, e.g. "top level: expected an object".
        if (root.Type != JsonValue::Kind::Object)
            return Fail("", "expected an object");
        const JsonValue* v = nullptr;
        if (!Member(root, "", "format_mark", v))
            return false;
        // The mark must be a number or null, or the load fails. Nothing else is done with it here.
        double mark = 0;
        if (!Double(*v, "format_mark", mark))
            return false;
        if (!Member(root, "", "title", v) || !Title(*v, "title", project.Title))
            return false;

        if (!Member(root, "", "selections", v) || !IsArray(*v, "selections"))
            return false;
        // The vector is sized first and filled in place. A failure halfway leaves it partly
        // filled, but only in the reader's own copy.
        project.Selections.resize(v->Items.size());
        for (std::size_t i = 0; i < v->Items.size(); ++i) {
            if (!Selection(v->Items[i], Index("selections", i), project.Selections[i]))
                return false;
        }

        if (!Member(root, "", "records", v) || !IsArray(*v, "records"))
            return false;
        project.Records.resize(v->Items.size());
        for (std::size_t i = 0; i < v->Items.size(); ++i) {
            if (!Record(v->Items[i], Index("records", i), project.Records[i]))
                return false;
        }

        // Optional: present only for a project that holds data beyond the records.
        const JsonValue* extras = nullptr;
        // Unlike Member, "extras" may be absent, but a repeated field is still a fault.
        for (const auto& [k, value] : root.Members) {
            if (k != u"extras")
                continue;
            if (extras)
                return Fail("extras", "field given more than once");
            extras = &value;
        }
        std::string problem;
        if (extras && !ExtrasFromJson(*extras, project, problem)) {
            // ExtrasFromJson's message is re-rooted under "extras". "top level: expected an
            // object" drops its first nine characters and becomes "extras: expected an object".
            // Any other path is prefixed, e.g. "project.scale: …" becomes "extras.project.scale:
            // …".
            Error = problem.rfind("top level", 0) == 0 ? "extras" + problem.substr(9) : "extras." + problem;
            return false;
        }
        return true;
    }

private:
    // Builds the dotted path of a field, e.g. Join("title", "company") is "title.company" and
    // Join("", "title") is "title".
    static std::string Join(const std::string& path, const char* key) { return path.empty() ? key : path + "." + key; }
    // Builds the path of an array item, e.g. Index("records", 2) is "records[2]". Nested use gives
    // paths like "selections[1].strokes[0][3]".
    static std::string Index(const std::string& path, std::size_t i) { return path + "[" + std::to_string(i) + "]"; }

    bool Fail(const std::string& path, const char* problem)
    {
        // Always returns false, so checks can be written as condition || Fail(...).
        Error = (path.empty() ? std::string("top level") : path) + ": " + problem;
        return false;
    }

    bool IsObject(const JsonValue& v, const std::string& path)
    {
        return v.Type == JsonValue::Kind::Object || Fail(path, "expected an object");
    }

    bool IsArray(const JsonValue& v, const std::string& path)
    {
        return v.Type == JsonValue::Kind::Array || Fail(path, "expected an array");
    }

    // The member named key of an object; a missing or repeated field is a fault.
    bool Member(const JsonValue& object, const std::string& path, const char* key, const JsonValue*& found)
    {
        const std::string name = Join(path, key);
        found = nullptr;
        // Keys are compared as UTF-16, so key must be plain Latin-1 text.
        const std::u16string wanted = QString::fromLatin1(key).toStdU16String();
        // Every member is scanned, even after a match, so that a repeated key is caught. Members
        // that no call asks for are never looked at.
        for (const auto& [k, value] : object.Members) {
            if (k != wanted)
                continue;
            if (found)
                return Fail(name, "field given more than once");
            found = &value;
        }
        return found || Fail(name, "missing field");
    }

    bool Text(const JsonValue& object, const std::string& path, const char* key, QString& out)
    {
        const JsonValue* v = nullptr;
        if (!Member(object, path, key, v))
            return false;
        if (v->Type != JsonValue::Kind::String)
            return Fail(Join(path, key), "expected a string");
        // The string's UTF-16 units are copied into the QString as they are, with no further
        // checking.
        out = QString(reinterpret_cast<const QChar*>(v->Text.data()), qsizetype(v->Text.size()));
        return true;
    }

    bool Flag(const JsonValue& object, const std::string& path, const char* key, bool& out)
    {
        const JsonValue* v = nullptr;
        if (!Member(object, path, key, v))
            return false;
        if (v->Type != JsonValue::Kind::Bool)
            return Fail(Join(path, key), "expected true or false");
        out = v->Boolean;
        return true;
    }

    bool Int32(const JsonValue& v, const std::string& path, std::int32_t& out)
    {
        // Any ".", "e" or "E" in the number's text is refused, so "1.0" and "1e3" are not integers
        // even though their values are whole.
        if (v.Type != JsonValue::Kind::Number || v.Number.find_first_of(".eE") != std::string::npos)
            return Fail(path, "expected an integer");
        long long value = 0;
        const char* first = v.Number.data();
        const char* last = first + v.Number.size();
        const auto [end, ec] = std::from_chars(first, last, value);
        // Out-of-range values are reported apart from malformed text. That covers values beyond
        // long long, which from_chars flags, and values like 2147483648 that parse but do not fit
        // in int32.
        if (ec == std::errc::result_out_of_range || (ec == std::errc() && end == last
                && (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())))
            return Fail(path, "number outside int32");
        // Any other parse error, or text left over after the digits, counts as a malformed
        // integer.
        if (ec != std::errc() || end != last)
            return Fail(path, "expected an integer");
        out = std::int32_t(value);
        return true;
    }

    bool Int32(const JsonValue& object, const std::string& path, const char* key, std::int32_t& out)
    {
        const JsonValue* v = nullptr;
        return Member(object, path, key, v) && Int32(*v, Join(path, key), out);
    }

    // A number, or null for a value that is not finite (read as NaN).
    bool Double(const JsonValue& v, const std::string& path, double& out)
    {
        // Null reads as a quiet NaN. Every NaN read back this way has the same bits, whichever NaN
        // was written.
        if (v.Type == JsonValue::Kind::Null) {
            out = std::numeric_limits<double>::quiet_NaN();
            return true;
        }
        if (v.Type != JsonValue::Kind::Number)
            return Fail(path, "expected a number or null");
        const char* first = v.Number.data();
        const char* last = first + v.Number.size();
        const auto [end, ec] = std::from_chars(first, last, out);
        // A value too large for a double, such as 1e400, is reported as out of range, not as
        // malformed.
        if (ec == std::errc::result_out_of_range)
            return Fail(path, "number out of range of a double");
        if (ec != std::errc() || end != last)
            return Fail(path, "expected a number or null");
        return true;
    }

    bool Date(const JsonValue& object, const std::string& path, const char* key, OleDateTime& out)
    {
        const JsonValue* v = nullptr;
        const std::string name = Join(path, key);
        if (!Member(object, path, key, v) || !IsObject(*v, name))
            return false;
        const JsonValue* days = nullptr;
        // The days field goes through Double and the status through Int32. Faults are named like
        // "records[0].inspected_date.days".
        return Member(*v, name, "days", days) && Double(*days, Join(name, "days"), out.Days)
            && Int32(*v, name, "status", out.Status);
    }

    bool Title(const JsonValue& v, const std::string& path, TitlePageData& t)
    {
        return IsObject(v, path) && Text(v, path, "logo_path", t.LogoPath) && Text(v, path, "company", t.Company)
            && Text(v, path, "author", t.Author) && Flag(v, path, "has_date", t.HasDate)
            && Date(v, path, "report_date", t.ReportDate) && Text(v, path, "general_comments", t.GeneralComments);
    }

    bool Selection(const JsonValue& v, const std::string& path, SelectionRecord& s)
    {
        if (!IsObject(v, path) || !Text(v, path, "snapshot_path", s.SnapshotPath)
            || !Text(v, path, "photo_path", s.PhotoPath))
            return false;
        const JsonValue* strokes = nullptr;
        const std::string name = Join(path, "strokes");
        if (!Member(v, path, "strokes", strokes) || !IsArray(*strokes, name))
            return false;
        s.Strokes.resize(strokes->Items.size());
        for (std::size_t i = 0; i < strokes->Items.size(); ++i) {
            const JsonValue& item = strokes->Items[i];
            const std::string itemPath = Index(name, i);
            // Each stroke must be an array of exactly six items. Each item is then checked as an
            // int32, in the order X1, Y1, X2, Y2, Width, Colour.
            if (item.Type != JsonValue::Kind::Array || item.Items.size() != 6)
                return Fail(itemPath, "expected an array of 6 integers [X1, Y1, X2, Y2, Width, Colour]");
            PenStroke& p = s.Strokes[i];
            std::int32_t* fields[6] = {&p.X1, &p.Y1, &p.X2, &p.Y2, &p.Width, &p.Colour};
            for (std::size_t k = 0; k < 6; ++k) {
                if (!Int32(item.Items[k], Index(itemPath, k), *fields[k]))
                    return false;
            }
        }
        return true;
    }

    bool Record(const JsonValue& v, const std::string& p, InspectionRecord& r)
    {
        // The chain stops at the first fault, so the order of the fields here decides which fault
        // is reported when several are wrong.
        return IsObject(v, p) && Text(v, p, "name", r.Name) && Text(v, p, "operator", r.Operator)
            && Text(v, p, "location", r.Location) && Text(v, p, "equipment", r.Equipment)
            && Text(v, p, "comment", r.Comment) && Text(v, p, "measured_load", r.MeasuredLoad)
            && Text(v, p, "rated_load", r.RatedLoad) && Text(v, p, "load_percent", r.LoadPercent)
            && Int32(v, p, "priority", r.Priority) && Text(v, p, "fault_action", r.FaultAction)
            && Date(v, p, "inspected_date", r.InspectedDate) && Date(v, p, "repaired_date", r.RepairedDate)
            && Date(v, p, "reinspected_date", r.ReinspectedDate)
            && Flag(v, p, "inspected_has_date", r.InspectedHasDate)
            && Flag(v, p, "repaired_has_date", r.RepairedHasDate)
            && Flag(v, p, "reinspected_has_date", r.ReinspectedHasDate)
            && Text(v, p, "inspected_initials", r.InspectedInitials)
            && Text(v, p, "repaired_initials", r.RepairedInitials)
            && Text(v, p, "reinspected_initials", r.ReinspectedInitials)
            && Int32(v, p, "first_cursor", r.FirstCursor) && Int32(v, p, "second_cursor", r.SecondCursor);
    }

    std::string& Error;
};

} // namespace

bool ProjectFromJson(std::string_view json, ReportProject& project, std::string& error)
{
    JsonValue root;
    // A syntax error fails here, with the message ParseJson leaves in error.
    if (!ParseJson(json, root, error))
        return false;
    // Reading goes into a fresh project, so any failure leaves the caller's project exactly as it
    // was.
    ReportProject parsed;
    if (!ProjectReader(error).Project(root, parsed))
        return false;
    // The caller's project is replaced only once every field has been read.
    project = std::move(parsed);
    return true;
}

} // namespace orvalen
