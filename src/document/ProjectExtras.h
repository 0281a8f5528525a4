#pragma once
// What a project holds beyond the title page: the colour range all thermal pictures share and
// whether the report prints a colour scale. A default value is a project that uses none of it.
#include "document/ExtraMembers.h"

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

struct ProjectExtras {
    SharedScale Scale;
    bool ShowColourScale = false;
    ExtraMembers Unknown;      // of the block's "project" object
    ExtraMembers BlockUnknown; // of the block's top level, beside "project" and "inspections"
};

bool operator==(const SharedScale& a, const SharedScale& b);
bool operator==(const ProjectExtras& a, const ProjectExtras& b);
inline bool operator!=(const ProjectExtras& a, const ProjectExtras& b) { return !(a == b); }

} // namespace orvalen
