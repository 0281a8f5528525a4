/*
 * Converts the project's extras and each record's extras to and from the JSON object in the
 * extension block. Each object level is a table of Member entries. A Member's Write returns
 * nothing for a default value, so WriteObject emits only what differs, followed by the unknown
 * members kept from reading. ReadObject goes through the JSON members in order, sends known keys
 * to the table's Read and keeps the rest. HasExtras builds the same objects to decide whether a
 * block is needed. ExtrasToJson puts the block together, and ExtrasFromJson fills a local copy
 * that is moved into the project only when the whole block reads.
 */
#include "document/ExtrasJson.h"

#include "document/JsonWriter.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace orvalen {
namespace {

// ---- making values ----

JsonValue NumberValue(double v)
{
    // The number is stored as its text from JsonShortNumber in the Number field that ReadNumber
    // parses back.
    JsonValue j;
    j.Type = JsonValue::Kind::Number;
    j.Number = JsonShortNumber(v);
    return j;
}

JsonValue IntValue(int v)
{
    JsonValue j;
    j.Type = JsonValue::Kind::Number;
    // std::to_string gives plain digits, such as "42" or "-3", which ReadInt accepts back whole.
    j.Number = std::to_string(v);
    return j;
}

JsonValue TextValue(std::u16string text)
{
    JsonValue j;
    j.Type = JsonValue::Kind::String;
    j.Text = std::move(text);
    return j;
}

JsonValue TextValue(const QString& text) { return TextValue(text.toStdU16String()); }

JsonValue BoolValue(bool b)
{
    JsonValue j;
    j.Type = JsonValue::Kind::Bool;
    j.Boolean = b;
    return j;
}

JsonValue ObjectValue() { JsonValue j; j.Type = JsonValue::Kind::Object; return j; }
JsonValue ArrayValue() { JsonValue j; j.Type = JsonValue::Kind::Array; return j; }

void Add(JsonValue& object, const char* key, JsonValue value)
{
    // Members are appended, so the written order follows the order of the Add calls and of each
    // table.
    object.Members.emplace_back(QString::fromLatin1(key).toStdU16String(), std::move(value));
}

// ---- reading values; each sets problem (without the path) on failure ----

bool ReadInt(const JsonValue& v, int& out, std::string& problem)
{
    // The text is parsed as long long first, so 3000000000 reaches the int range check and fails
    // there. The whole text must be used, so "1.5" stops at "." and is refused.
    long long value = 0;
    const char* first = v.Number.data();
    const char* last = first + v.Number.size();
    if (v.Type == JsonValue::Kind::Number) {
        const auto [end, ec] = std::from_chars(first, last, value);
        if (ec == std::errc() && end == last && value >= std::numeric_limits<int>::min()
            && value <= std::numeric_limits<int>::max()) {
            out = int(value);
            return true;
        }
    }
    problem = "expected an integer";
    return false;
}

bool ReadNumber(const JsonValue& v, double& out, std::string& problem)
{
    if (v.Type == JsonValue::Kind::Number) {
        const char* first = v.Number.data();
        const char* last = first + v.Number.size();
        // All of the text must parse and the result must be finite. A number too large for a
        // double, such as 1e999, makes from_chars report out of range, so the read fails.
        const auto [end, ec] = std::from_chars(first, last, out);
        if (ec == std::errc() && end == last && std::isfinite(out))
            return true;
    }
    problem = "expected a finite number";
    return false;
}

bool ReadText(const JsonValue& v, QString& out, std::string& problem)
{
    if (v.Type != JsonValue::Kind::String) {
        problem = "expected a string";
        return false;
    }
    out = QString::fromStdU16String(v.Text);
    return true;
}

bool ReadFlag(const JsonValue& v, bool& out, std::string& problem)
{
    if (v.Type != JsonValue::Kind::Bool) {
        problem = "expected true or false";
        return false;
    }
    out = v.Boolean;
    return true;
}

// A name from a fixed list, as its index.
template <std::size_t N>
bool ReadChoice(const JsonValue& v, const char* const (&names)[N], int& out, std::string& problem)
{
    // The match is exact and case-sensitive. The index is a position in names, and callers turn it
    // into their enum, some with an offset. On failure the message lists every name, for example:
    // expected one of "spot", "box", "hot", "cold".
    if (v.Type == JsonValue::Kind::String) {
        for (std::size_t i = 0; i < N; ++i) {
            if (v.Text == QString::fromLatin1(names[i]).toStdU16String()) {
                out = int(i);
                return true;
            }
        }
    }
    problem = "expected one of";
    for (std::size_t i = 0; i < N; ++i)
        problem += std::string(i ? ", \"" : " \"") + names[i] + "\"";
    return false;
}

// A fault below a member: its path and the problem ("[2].kind: expected ...").
std::string Nest(const std::string& prefix, const std::string& inner)
{
    // Example: Nest(".tools", "[2].kind: expected ...") gives ".tools[2].kind: expected ...",
    // while Nest(".x", "expected an integer") gives ".x: expected an integer".
    return prefix + (!inner.empty() && (inner[0] == '.' || inner[0] == '[') ? inner : ": " + inner);
}

// ---- member tables ----

// One member of an object level: its key, its value (none while it holds its default, so it is
// not written) and how it is read. Read gets the member's value and, for members whose value is
// an object or array, reports faults below it with a path relative to the member.
template <typename T>
struct Member {
    const char* Key;
    // Returns nothing when the member is left out. Only kBlockMembers has a null Write, and that
    // table is never passed to WriteObject.
    std::optional<JsonValue> (*Write)(const T&);
    // Read writes straight into the parent T, so a failing Read can leave it partly changed.
    // ReadList, ReadNested and ExtrasFromJson read into fresh values for that reason.
    bool (*Read)(const JsonValue&, T&, std::string& problem);
};

// Reads an object level: known members through the table, the rest into unknown. A repeated
// member is a fault, as in the project's JSON form.
template <typename T, std::size_t N>
bool ReadObject(const JsonValue& v, const Member<T> (&table)[N], T& out, ExtraMembers& unknown, std::string& problem)
{
    if (v.Type != JsonValue::Kind::Object) {
        problem = "expected an object";
        return false;
    }
    // Each key is compared with all earlier ones, so {"x":1,"x":2} fails at the second one with
    // ".x: member given more than once".
    std::vector<const std::u16string*> seen;
    for (const auto& [key, value] : v.Members) {
        for (const std::u16string* k : seen) {
            if (*k == key) {
                problem = "." + QString::fromStdU16String(key).toStdString() + ": member given more than once";
                return false;
            }
        }
        seen.push_back(&key);
        const Member<T>* known = nullptr;
        // The loop does not stop at a match, so the last table entry with the key is used.
        for (const Member<T>& m : table) {
            if (key == QString::fromLatin1(m.Key).toStdU16String())
                known = &m;
        }
        if (!known) {
            // Unknown members keep their order among themselves, but WriteObject writes them after
            // all known members, so a saved object can list its members in a different order than
            // the file did.
            unknown.emplace_back(key, value);
            continue;
        }
        std::string inner;
        if (!known->Read(value, out, inner)) {
            // The key is prefixed with a dot, so a bad kind gives ".kind: expected one of ...",
            // and deeper faults keep their own path after the key.
            problem = Nest(std::string(".") + known->Key, inner);
            return false;
        }
    }
    return true;
}

template <typename T, std::size_t N>
JsonValue WriteObject(const Member<T> (&table)[N], const T& in, const ExtraMembers& unknown)
{
    // Known members come in table order, whatever order they had when read.
    JsonValue object = ObjectValue();
    for (const Member<T>& m : table) {
        if (std::optional<JsonValue> value = m.Write(in))
            Add(object, m.Key, std::move(*value));
    }
    for (const auto& member : unknown)
        object.Members.push_back(member);
    return object;
}

// A text member, written when not empty.
template <typename T, QString T::*Field>
constexpr Member<T> TextMember(const char* key)
{
    return {key,
            [](const T& t) -> std::optional<JsonValue> {
                // Empty text is left out. An explicit "" in a file reads as the same empty value
                // and is not written again.
                if ((t.*Field).isEmpty())
                    return std::nullopt;
                return TextValue(t.*Field);
            },
            [](const JsonValue& v, T& t, std::string& p) { return ReadText(v, t.*Field, p); }};
}

// A number that may be absent, written when present.
template <typename T, std::optional<double> T::*Field>
constexpr Member<T> OptionalNumberMember(const char* key)
{
    return {key,
            [](const T& t) -> std::optional<JsonValue> {
                // A present value is written even when it is 0; only an empty optional is left
                // out.
                if (!(t.*Field))
                    return std::nullopt;
                return NumberValue(*(t.*Field));
            },
            [](const JsonValue& v, T& t, std::string& p) {
                double value = 0;
                if (!ReadNumber(v, value, p))
                    return false;
                t.*Field = value;
                return true;
            }};
}

// A list of objects, each read and written through its own table; written when not empty.
template <typename T, std::size_t N>
JsonValue WriteList(const std::vector<T>& items, const Member<T> (&table)[N])
{
    JsonValue list = ArrayValue();
    for (const T& item : items)
        list.Items.push_back(WriteObject(table, item, item.Unknown));
    return list;
}

template <typename T, std::size_t N>
bool ReadList(const JsonValue& v, const Member<T> (&table)[N], std::vector<T>& out, std::string& problem)
{
    if (v.Type != JsonValue::Kind::Array) {
        problem = "expected an array";
        return false;
    }
    // The items are built in a fresh vector and moved in only after every one reads, so a fault at
    // [3] leaves out as it was. Each item collects its own unknown members.
    std::vector<T> items(v.Items.size());
    for (std::size_t i = 0; i < v.Items.size(); ++i) {
        std::string inner;
        if (!ReadObject(v.Items[i], table, items[i], items[i].Unknown, inner)) {
            problem = Nest("[" + std::to_string(i) + "]", inner);
            return false;
        }
    }
    out = std::move(items);
    return true;
}

// An object member held in a field of its parent; written when it differs from its default.
template <typename T, std::size_t N>
std::optional<JsonValue> WriteNested(const T& value, const Member<T> (&table)[N])
{
    // The comparison uses the operators in Extras.cpp, which include Unknown, so an object that
    // holds only unknown members is still written.
    if (value == T())
        return std::nullopt;
    return WriteObject(table, value, value.Unknown);
}

template <typename T, std::size_t N>
bool ReadNested(const JsonValue& v, const Member<T> (&table)[N], T& out, std::string& problem)
{
    // A fresh T means members missing from the JSON take their defaults instead of keeping earlier
    // values, and out stays as it was on a fault.
    T value;
    if (!ReadObject(v, table, value, value.Unknown, problem))
        return false;
    out = std::move(value);
    return true;
}

// -- a measurement tool --

const char* const kToolKinds[] = {"spot", "box", "hot", "cold"};

// Only spot and box tools have a position in the picture; hot and cold have none.
bool IsPlaced(ToolKind k) { return k == ToolKind::Spot || k == ToolKind::Box; }

// kind indexes kToolKinds by enum value. name is always written, even when empty. x and y are
// written only for spot and box, and width and height only for box. Reading accepts all of them
// for any kind, and ReadTool clears the ones that do not belong.
const Member<MeasurementTool> kToolMembers[] = {
    {"kind", [](const MeasurementTool& t) -> std::optional<JsonValue> { return TextValue(QString::fromLatin1(kToolKinds[int(t.Kind)])); },
     [](const JsonValue& v, MeasurementTool& t, std::string& p) {
         int k = 0;
         if (!ReadChoice(v, kToolKinds, k, p))
             return false;
         t.Kind = ToolKind(k);
         return true;
     }},
    {"name", [](const MeasurementTool& t) -> std::optional<JsonValue> { return TextValue(t.Name); },
     [](const JsonValue& v, MeasurementTool& t, std::string& p) { return ReadText(v, t.Name, p); }},
    {"x", [](const MeasurementTool& t) -> std::optional<JsonValue> { if (!IsPlaced(t.Kind)) return std::nullopt; return IntValue(t.X); },
     [](const JsonValue& v, MeasurementTool& t, std::string& p) { return ReadInt(v, t.X, p); }},
    {"y", [](const MeasurementTool& t) -> std::optional<JsonValue> { if (!IsPlaced(t.Kind)) return std::nullopt; return IntValue(t.Y); },
     [](const JsonValue& v, MeasurementTool& t, std::string& p) { return ReadInt(v, t.Y, p); }},
    {"width", [](const MeasurementTool& t) -> std::optional<JsonValue> { if (t.Kind != ToolKind::Box) return std::nullopt; return IntValue(t.Width); },
     [](const JsonValue& v, MeasurementTool& t, std::string& p) { return ReadInt(v, t.Width, p); }},
    {"height", [](const MeasurementTool& t) -> std::optional<JsonValue> { if (t.Kind != ToolKind::Box) return std::nullopt; return IntValue(t.Height); },
     [](const JsonValue& v, MeasurementTool& t, std::string& p) { return ReadInt(v, t.Height, p); }},
};

bool ReadTool(const JsonValue& v, MeasurementTool& tool, std::string& problem)
{
    MeasurementTool t;
    // ReadObject accepts a tool without kind and leaves the default, so presence is found from the
    // raw members first. The missing-kind fault is raised only after ReadObject, so type and
    // duplicate faults are reported before it.
    bool hasKind = false;
    if (v.Type == JsonValue::Kind::Object) {
        for (const auto& m : v.Members)
            hasKind = hasKind || m.first == u"kind";
    }
    if (!ReadObject(v, kToolMembers, t, t.Unknown, problem))
        return false;
    if (!hasKind) {
        problem = ".kind: missing member";
        return false;
    }
    // Positions that do not belong to the kind are not kept: reading them back must give the
    // same tool as was written.
    if (!IsPlaced(t.Kind))
        t.X = t.Y = 0;
    if (t.Kind != ToolKind::Box)
        t.Width = t.Height = 0;
    tool = std::move(t);
    return true;
}

// -- an inspection --

const char* const kPalettes[] = {"grey", "ironbow", "rainbow", "high_contrast"};
// Palette names are looked up by enum value, and the assert ties each name's position to its
// PaletteKind.
static_assert(int(PaletteKind::Grey) == 0 && int(PaletteKind::Ironbow) == 1 && int(PaletteKind::Rainbow) == 2
              && int(PaletteKind::HighContrast) == 3);

const char* const kStatuses[] = {"finding", "no_fault", "repaired_on_site"};
// Unset has no name. Names sit at the value minus one and are read back as index plus one, so
// finding is 1, repaired_on_site is 3, and reading no_fault gives InspectionStatus(2).
static_assert(int(InspectionStatus::Finding) == 1 && int(InspectionStatus::RepairedOnSite) == 3);

const Member<InspectionExtras> kInspectionMembers[] = {
    {"tools",
     [](const InspectionExtras& e) -> std::optional<JsonValue> {
         if (e.Tools.empty())
             return std::nullopt;
         JsonValue list = ArrayValue();
         for (const MeasurementTool& t : e.Tools)
             list.Items.push_back(WriteObject(kToolMembers, t, t.Unknown));
         return list;
     },
     [](const JsonValue& v, InspectionExtras& e, std::string& p) {
         if (v.Type != JsonValue::Kind::Array) {
             p = "expected an array";
             return false;
         }
         // e.Tools is resized in place, so after a fault it can hold defaults. ExtrasFromJson then
         // discards the whole BlockContent, and the project never gets it.
         e.Tools.resize(v.Items.size());
         for (std::size_t i = 0; i < v.Items.size(); ++i) {
             std::string inner;
             if (!ReadTool(v.Items[i], e.Tools[i], inner)) {
                 p = Nest("[" + std::to_string(i) + "]", inner);
                 return false;
             }
         }
         return true;
     }},
    {"reference",
     [](const InspectionExtras& e) -> std::optional<JsonValue> {
         // No reference is left out. Otherwise one member, named "cursor" or "tool" by the source,
         // carries the number.
         if (e.Reference.From == MeasurementReference::Source::None)
             return std::nullopt;
         JsonValue r = ObjectValue();
         Add(r, e.Reference.From == MeasurementReference::Source::Cursor ? "cursor" : "tool", IntValue(e.Reference.Number));
         return r;
     },
     [](const JsonValue& v, InspectionExtras& e, std::string& p) {
         // The object must have exactly one member, so {"cursor":2,"tool":1} and {} are both
         // refused.
         if (v.Type != JsonValue::Kind::Object || v.Members.size() != 1
             || (v.Members[0].first != u"cursor" && v.Members[0].first != u"tool")) {
             p = "expected {\"cursor\": N} or {\"tool\": N}";
             return false;
         }
         int number = 0;
         // This message replaces the one from ReadInt, so 0, -1 and 1.5 all give the same fault.
         if (!ReadInt(v.Members[0].second, number, p) || number < 1) {
             p = "expected a number from 1";
             return false;
         }
         e.Reference.From = v.Members[0].first == u"cursor" ? MeasurementReference::Source::Cursor
                                                            : MeasurementReference::Source::Tool;
         e.Reference.Number = number;
         return true;
     }},
    {"emissivity",
     [](const InspectionExtras& e) -> std::optional<JsonValue> {
         if (!e.Emissivity)
             return std::nullopt;
         return NumberValue(*e.Emissivity);
     },
     [](const JsonValue& v, InspectionExtras& e, std::string& p) {
         double value = 0;
         if (!ReadNumber(v, value, p))
             return false;
         // Both bounds are allowed; only values outside kMinCorrectedEmissivity to
         // kMaxCorrectedEmissivity are refused.
         if (value < kMinCorrectedEmissivity || value > kMaxCorrectedEmissivity) {
             p = "emissivity outside 0.01 to 1.00";
             return false;
         }
         e.Emissivity = value;
         return true;
     }},
    OptionalNumberMember<InspectionExtras, &InspectionExtras::ReflectedTemperature>("reflected_temperature"),
    {"palette",
     [](const InspectionExtras& e) -> std::optional<JsonValue> {
         if (!e.Palette)
             return std::nullopt;
         return TextValue(QString::fromLatin1(kPalettes[int(*e.Palette)]));
     },
     [](const JsonValue& v, InspectionExtras& e, std::string& p) {
         int k = 0;
         if (!ReadChoice(v, kPalettes, k, p))
             return false;
         e.Palette = PaletteKind(k);
         return true;
     }},
    TextMember<InspectionExtras, &InspectionExtras::Voltage>("voltage"),
    TextMember<InspectionExtras, &InspectionExtras::Asset>("asset"),
    TextMember<InspectionExtras, &InspectionExtras::Distance>("distance"),
    {"status",
     [](const InspectionExtras& e) -> std::optional<JsonValue> {
         if (e.Status == InspectionStatus::Unset)
             return std::nullopt;
         // Unset was returned above, so the index here starts at 0 for the first named status.
         return TextValue(QString::fromLatin1(kStatuses[int(e.Status) - 1]));
     },
     [](const JsonValue& v, InspectionExtras& e, std::string& p) {
         int k = 0;
         if (!ReadChoice(v, kStatuses, k, p))
             return false;
         e.Status = InspectionStatus(k + 1);
         return true;
     }},
    OptionalNumberMember<InspectionExtras, &InspectionExtras::Ambient>("ambient"),
};

// -- the survey --

const char* const kCriteriaTables[] = {"similar", "ambient", "custom"};
// The index is cast straight to SeverityCriteria::Reference, so "similar" gives Reference(0) and
// "ambient" gives Reference(1).
const char* const kReferenceKinds[] = {"similar", "ambient"};

// from and priority are always written; name only when it is not empty.
const Member<SeverityClassDef> kClassMembers[] = {
    TextMember<SeverityClassDef, &SeverityClassDef::Name>("name"),
    {"from", [](const SeverityClassDef& c) -> std::optional<JsonValue> { return NumberValue(c.From); },
     [](const JsonValue& v, SeverityClassDef& c, std::string& p) { return ReadNumber(v, c.From, p); }},
    {"priority", [](const SeverityClassDef& c) -> std::optional<JsonValue> { return IntValue(c.Priority); },
     [](const JsonValue& v, SeverityClassDef& c, std::string& p) {
         // Priorities 1 and 5 are both allowed. Any read failure or out-of-range value gets this
         // one message.
         if (!ReadInt(v, c.Priority, p) || c.Priority < 1 || c.Priority > 5) {
             p = "expected a priority from 1 to 5";
             return false;
         }
         return true;
     }},
};

// Thresholds out of order are kept as read: the criteria editor and every readout name them, and
// the user's table is not rewritten behind their back.
const Member<SeverityCriteria> kCriteriaMembers[] = {
    {"table",
     [](const SeverityCriteria& c) -> std::optional<JsonValue> {
         // None is left out. Names sit at Use minus one and are read back as index plus one, so
         // similar is Table(1), ambient Table(2) and custom Table(3).
         if (c.Use == SeverityCriteria::Table::None)
             return std::nullopt;
         return TextValue(QString::fromLatin1(kCriteriaTables[int(c.Use) - 1]));
     },
     [](const JsonValue& v, SeverityCriteria& c, std::string& p) {
         int k = 0;
         if (!ReadChoice(v, kCriteriaTables, k, p))
             return false;
         c.Use = SeverityCriteria::Table(k + 1);
         return true;
     }},
    {"reference",
     [](const SeverityCriteria& c) -> std::optional<JsonValue> {
         // Only a reference other than Similar is written, and it is always written as "ambient".
         if (c.CustomReference == SeverityCriteria::Reference::Similar)
             return std::nullopt;
         return TextValue(std::u16string(u"ambient"));
     },
     [](const JsonValue& v, SeverityCriteria& c, std::string& p) {
         int k = 0;
         if (!ReadChoice(v, kReferenceKinds, k, p))
             return false;
         c.CustomReference = SeverityCriteria::Reference(k);
         return true;
     }},
    {"classes",
     [](const SeverityCriteria& c) -> std::optional<JsonValue> {
         // An empty class list is left out. A read list keeps the file's order.
         if (c.Classes.empty())
             return std::nullopt;
         return WriteList(c.Classes, kClassMembers);
     },
     [](const JsonValue& v, SeverityCriteria& c, std::string& p) { return ReadList(v, kClassMembers, c.Classes, p); }},
    {"load_correction",
     [](const SeverityCriteria& c) -> std::optional<JsonValue> {
         // Only true is written. Reading false gives the same value as leaving the member out.
         if (!c.LoadCorrection)
             return std::nullopt;
         return BoolValue(true);
     },
     [](const JsonValue& v, SeverityCriteria& c, std::string& p) { return ReadFlag(v, c.LoadCorrection, p); }},
    {"load_exponent",
     [](const SeverityCriteria& c) -> std::optional<JsonValue> {
         // The exponent is compared with a default-constructed SeverityCriteria's, so a file that
         // gives the default explicitly reads fine but drops the member on the next save.
         if (c.LoadExponent == SeverityCriteria().LoadExponent)
             return std::nullopt;
         return NumberValue(c.LoadExponent);
     },
     [](const JsonValue& v, SeverityCriteria& c, std::string& p) {
         double n = 0;
         // The range is open at 0 and closed at kMaxLoadExponent, so 0 and negative values fail
         // while the maximum itself is accepted.
         if (!ReadNumber(v, n, p) || n <= 0 || n > kMaxLoadExponent) {
             p = "expected a number above 0 and up to 10";
             return false;
         }
         c.LoadExponent = n;
         return true;
     }},
};

const Member<InstrumentInfo> kInstrumentMembers[] = {
    TextMember<InstrumentInfo, &InstrumentInfo::Make>("make"),
    TextMember<InstrumentInfo, &InstrumentInfo::Model>("model"),
    TextMember<InstrumentInfo, &InstrumentInfo::Serial>("serial"),
    TextMember<InstrumentInfo, &InstrumentInfo::Calibrated>("calibrated"),
};

const Member<Qualification> kQualificationMembers[] = {
    TextMember<Qualification, &Qualification::Level>("level"),
    TextMember<Qualification, &Qualification::Number>("number"),
};

const Member<SurveyConditions> kConditionsMembers[] = {
    OptionalNumberMember<SurveyConditions, &SurveyConditions::Ambient>("ambient"),
    TextMember<SurveyConditions, &SurveyConditions::Wind>("wind"),
    TextMember<SurveyConditions, &SurveyConditions::Weather>("weather"),
    TextMember<SurveyConditions, &SurveyConditions::Distance>("distance"),
};

const Member<NotInspectedItem> kNotInspectedMembers[] = {
    TextMember<NotInspectedItem, &NotInspectedItem::Name>("name"),
    TextMember<NotInspectedItem, &NotInspectedItem::Location>("location"),
    TextMember<NotInspectedItem, &NotInspectedItem::Reason>("reason"),
};

// -- the project --

const char* const kScaleModes[] = {"fixed", "all_pictures"};

const Member<ProjectExtras> kProjectMembers[] = {
    {"scale",
     [](const ProjectExtras& x) -> std::optional<JsonValue> {
         // An off scale is left out. low and high are written only for a fixed scale, so a range
         // kept under all_pictures is not saved. Example: AllPictures with Low 20 gives
         // {"mode":"all_pictures"}.
         if (x.Scale.Use == SharedScale::Mode::Off)
             return std::nullopt;
         JsonValue s = ObjectValue();
         if (x.Scale.Use == SharedScale::Mode::Fixed) {
             Add(s, "mode", TextValue(std::u16string(u"fixed")));
             Add(s, "low", NumberValue(x.Scale.Low));
             Add(s, "high", NumberValue(x.Scale.High));
         } else {
             Add(s, "mode", TextValue(std::u16string(u"all_pictures")));
         }
         return s;
     },
     [](const JsonValue& v, ProjectExtras& x, std::string& p) {
         if (v.Type != JsonValue::Kind::Object) {
             p = "expected an object";
             return false;
         }
         SharedScale scale;
         const JsonValue* mode = nullptr;
         const JsonValue* low = nullptr;
         const JsonValue* high = nullptr;
         for (const auto& [key, value] : v.Members) {
             // Every member must be mode, low or high, each at most once, so {"min":1} or a
             // repeated mode is refused with one message.
             const JsonValue** slot = key == u"mode" ? &mode : key == u"low" ? &low : key == u"high" ? &high : nullptr;
             if (!slot || *slot) {
                 p = "expected the members mode, low and high once each";
                 return false;
             }
             *slot = &value;
         }
         int m = 0;
         if (!mode || !ReadChoice(*mode, kScaleModes, m, p)) {
             // A missing mode gives ".mode: missing member", and the outer ReadObject makes it
             // ".scale.mode: missing member".
             p = Nest(".mode", mode ? p : std::string("missing member"));
             return false;
         }
         scale.Use = m == 0 ? SharedScale::Mode::Fixed : SharedScale::Mode::AllPictures;
         if (scale.Use == SharedScale::Mode::Fixed) {
             // Under all_pictures, low and high may appear but are ignored, so the scale keeps its
             // default range.
             if (!low || !high || !ReadNumber(*low, scale.Low, p) || !ReadNumber(*high, scale.High, p)) {
                 p = "a fixed scale needs finite numbers low and high";
                 return false;
             }
         }
         // The scale is assigned only after every check passes, so a fault leaves x.Scale as it
         // was.
         x.Scale = scale;
         return true;
     }},
    {"colour_scale",
     [](const ProjectExtras& x) -> std::optional<JsonValue> {
         // Only true is written; false is the default and is left out.
         if (!x.ShowColourScale)
             return std::nullopt;
         return BoolValue(true);
     },
     [](const JsonValue& v, ProjectExtras& x, std::string& p) { return ReadFlag(v, x.ShowColourScale, p); }},
    {"criteria", [](const ProjectExtras& x) { return WriteNested(x.Criteria, kCriteriaMembers); },
     [](const JsonValue& v, ProjectExtras& x, std::string& p) { return ReadNested(v, kCriteriaMembers, x.Criteria, p); }},
    {"instrument", [](const ProjectExtras& x) { return WriteNested(x.Instrument, kInstrumentMembers); },
     [](const JsonValue& v, ProjectExtras& x, std::string& p) {
         // ReadNested starts from a default InstrumentInfo, so fields missing from the JSON are
         // empty rather than kept from before.
         return ReadNested(v, kInstrumentMembers, x.Instrument, p);
     }},
    {"qualification", [](const ProjectExtras& x) { return WriteNested(x.Thermographer, kQualificationMembers); },
     [](const JsonValue& v, ProjectExtras& x, std::string& p) {
         return ReadNested(v, kQualificationMembers, x.Thermographer, p);
     }},
    {"conditions", [](const ProjectExtras& x) { return WriteNested(x.Conditions, kConditionsMembers); },
     [](const JsonValue& v, ProjectExtras& x, std::string& p) {
         return ReadNested(v, kConditionsMembers, x.Conditions, p);
     }},
    {"not_inspected",
     [](const ProjectExtras& x) -> std::optional<JsonValue> {
         if (x.NotInspected.empty())
             return std::nullopt;
         return WriteList(x.NotInspected, kNotInspectedMembers);
     },
     [](const JsonValue& v, ProjectExtras& x, std::string& p) {
         return ReadList(v, kNotInspectedMembers, x.NotInspected, p);
     }},
    TextMember<ProjectExtras, &ProjectExtras::PreviousSurvey>("previous_survey"),
};

// -- the block --

struct BlockContent {
    // Holds the whole block while it is read, so the project changes only after everything reads
    // and passes the checks.
    ProjectExtras Project;
    std::vector<InspectionExtras> Inspections;
};

// Write is null because ExtrasToJson builds the block itself; only ReadObject uses this table.
const Member<BlockContent> kBlockMembers[] = {
    {"project", nullptr,
     [](const JsonValue& v, BlockContent& b, std::string& p) {
         // content is fresh, so the project members read straight into it without a temporary.
         return ReadObject(v, kProjectMembers, b.Project, b.Project.Unknown, p);
     }},
    {"inspections", nullptr,
     [](const JsonValue& v, BlockContent& b, std::string& p) {
         if (v.Type != JsonValue::Kind::Array) {
             p = "expected an array";
             return false;
         }
         // Objects are matched to records by position. The count is checked later, in
         // ExtrasFromJson.
         b.Inspections.resize(v.Items.size());
         for (std::size_t i = 0; i < v.Items.size(); ++i) {
             std::string inner;
             if (!ReadObject(v.Items[i], kInspectionMembers, b.Inspections[i], b.Inspections[i].Unknown, inner)) {
                 p = Nest("[" + std::to_string(i) + "]", inner);
                 return false;
             }
         }
         return true;
     }},
};

} // namespace

// True when a block would be written: a top-level unknown member, a non-empty project object, or
// an inspection object with at least one member.
bool HasExtras(const ReportProject& project)
{
    // What would be written decides: a value that differs from its default only where it is not
    // stored (a range kept while the shared scale is off) brings no block.
    if (!project.Extras.BlockUnknown.empty()
        || !WriteObject(kProjectMembers, project.Extras, project.Extras.Unknown).Members.empty())
        return true;
    // Records stop at the first one whose extras would write a member.
    for (const InspectionRecord& r : project.Records) {
        if (!WriteObject(kInspectionMembers, r.Extras, r.Extras.Unknown).Members.empty())
            return true;
    }
    return false;
}

JsonValue ExtrasToJson(const ReportProject& project)
{
    // "project" is always present, even as {}, and "inspections" has one object per record in
    // record order, {} for plain ones. Example: three records where only the second has a palette
    // give [{}, {"palette":"grey"}, {}]. BlockUnknown members follow at the top level.
    JsonValue block = ObjectValue();
    Add(block, "project", WriteObject(kProjectMembers, project.Extras, project.Extras.Unknown));
    JsonValue inspections = ArrayValue();
    for (const InspectionRecord& r : project.Records)
        inspections.Items.push_back(WriteObject(kInspectionMembers, r.Extras, r.Extras.Unknown));
    Add(block, "inspections", std::move(inspections));
    for (const auto& member : project.Extras.BlockUnknown)
        block.Members.push_back(member);
    return block;
}

bool ExtrasFromJson(const JsonValue& value, ReportProject& project, std::string& problem)
{
    BlockContent content;
    ExtraMembers blockUnknown;
    std::string inner;
    bool hasInspections = false;
    // Presence is checked from the raw members because a missing "inspections" leaves
    // content.Inspections empty. That would pass the size test for a project with no records.
    if (value.Type == JsonValue::Kind::Object) {
        for (const auto& m : value.Members)
            hasInspections = hasInspections || m.first == u"inspections";
    }
    if (!ReadObject(value, kBlockMembers, content, blockUnknown, inner)) {
        // A path from the table starts with a dot, which is stripped: ".project.scale.mode: ..."
        // becomes "project.scale.mode: ...". A non-object block gives "top level: expected an
        // object".
        problem = inner.rfind(".", 0) == 0 ? inner.substr(1) : "top level: " + inner;
        return false;
    }
    // Example: a project with 4 records and a block with 3 inspection objects is refused, and the
    // message names 4.
    if (!hasInspections || content.Inspections.size() != project.Records.size()) {
        problem = "inspections: expected one object per inspection record (" + std::to_string(project.Records.size()) + ")";
        return false;
    }
    // Top-level unknown members are kept in ProjectExtras, so ExtrasToJson writes them back and
    // the equality operator counts them.
    content.Project.BlockUnknown = std::move(blockUnknown);
    project.Extras = std::move(content.Project);
    // Each record takes the inspection object at its own position.
    for (std::size_t i = 0; i < project.Records.size(); ++i)
        project.Records[i].Extras = std::move(content.Inspections[i]);
    return true;
}

} // namespace orvalen
