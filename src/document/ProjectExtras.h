#pragma once
// What a project holds beyond the title page: the colour range all thermal pictures share,
// whether the report prints a colour scale, the severity criteria its findings are graded by, the
// survey's instrument, thermographer and conditions, the equipment that was not inspected and the
// previous survey it is compared with. A default value is a project that uses none of it.
#include "document/ExtraMembers.h"

#include <QString>

#include <optional>
#include <vector>

namespace orvalen {

struct SharedScale {
    enum class Mode {
        Off,         // every picture keeps its own range
        Fixed,       // Low .. High
        AllPictures, // from the lowest to the highest range of the project's pictures
    };
    Mode Use = Mode::Off;
    double Low = 0.0;  // degrees Celsius, for Fixed
    double High = 0.0;
};

// One class of a custom severity table: it holds every temperature difference from From (kelvin,
// inclusive) up to the next class's From. The first class starts at 0 whatever its From says.
struct SeverityClassDef {
    QString Name;
    double From = 0.0;
    int Priority = 1; // the suggested Repair Priority, 1 .. 5
    ExtraMembers Unknown;
};

struct SeverityCriteria {
    enum class Table {
        None,    // findings are not graded
        Similar, // the difference to a similar component under similar load
        Ambient, // the rise over the ambient air
        Custom,  // Classes, against the reference CustomReference names
    };
    enum class Reference { Similar, Ambient };
    Table Use = Table::None;
    Reference CustomReference = Reference::Similar;
    std::vector<SeverityClassDef> Classes; // Custom only, from the lowest
    // The difference scaled to the rated load: x (rated / measured)^LoadExponent.
    bool LoadCorrection = false;
    double LoadExponent = 2.0;
    ExtraMembers Unknown;
};

struct InstrumentInfo {
    QString Make;
    QString Model;
    QString Serial;
    QString Calibrated; // the last calibration date, ISO 8601 ("2026-03-01"), empty when not given
    ExtraMembers Unknown;
};

struct Qualification {
    QString Level;  // "Level II"
    QString Number; // certificate number
    ExtraMembers Unknown;
};

struct SurveyConditions {
    std::optional<double> Ambient; // degrees Celsius; an inspection may give its own
    QString Wind;
    QString Weather;
    QString Distance; // when uniform for the survey
    ExtraMembers Unknown;
};

struct NotInspectedItem {
    QString Name;
    QString Location;
    QString Reason;
    ExtraMembers Unknown;
};

struct ProjectExtras {
    SharedScale Scale;
    bool ShowColourScale = false;
    SeverityCriteria Criteria;
    InstrumentInfo Instrument;
    Qualification Thermographer;
    SurveyConditions Conditions;
    std::vector<NotInspectedItem> NotInspected;
    // The project file of the previous survey of the same plant, as stored: relative to this
    // project's folder (absolute only while this project has no file yet). Empty: none linked.
    QString PreviousSurvey;
    ExtraMembers Unknown;      // of the block's "project" object
    ExtraMembers BlockUnknown; // of the block's top level, beside "project" and "inspections"
};

constexpr double kMaxLoadExponent = 10.0;

bool operator==(const SharedScale& a, const SharedScale& b);
bool operator==(const SeverityClassDef& a, const SeverityClassDef& b);
bool operator==(const SeverityCriteria& a, const SeverityCriteria& b);
bool operator==(const InstrumentInfo& a, const InstrumentInfo& b);
bool operator==(const Qualification& a, const Qualification& b);
bool operator==(const SurveyConditions& a, const SurveyConditions& b);
bool operator==(const NotInspectedItem& a, const NotInspectedItem& b);
bool operator==(const ProjectExtras& a, const ProjectExtras& b);
inline bool operator!=(const ProjectExtras& a, const ProjectExtras& b) { return !(a == b); }

} // namespace orvalen
