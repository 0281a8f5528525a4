#pragma once
// The editing rules for an inspection's measurement tools, as the details page applies them to
// its mouse and buttons: where a click hits a tool, placing spots and boxes, switching the hot and
// cold points, moving, deleting and renaming. Positions are cells of the 160 x 120 picture. Every
// function keeps the inspection consistent: at most kMaxTools tools, every tool inside the
// picture, names unique and never empty, and the reference still naming the same readout.
#include "document/InspectionExtras.h"

#include <QString>

#include <optional>

namespace orvalen {

inline constexpr int kMaxToolNameLength = 12;

// The first free default name of a kind: "Sp1", "Sp2", ... for spots, "Bx" boxes, "Hs" the hot
// point, "Cs" the cold point.
QString DefaultToolName(const InspectionExtras& extras, ToolKind kind);

// The tool a click at cell (x, y) hits, the one drawn last first: a spot within 3 cells of it
// (either way), a box anywhere inside its frame or within 2 cells of it; none for the hot and
// cold points (they are found, not placed).
std::optional<int> HitTool(const InspectionExtras& extras, int x, int y);

// A spot at the cell, clipped to the picture; none at the limit.
std::optional<int> AddSpot(InspectionExtras& extras, int x, int y);
// A box from one corner cell to the opposite one, both included and clipped to the picture; the
// same cell twice makes a spot. None at the limit.
std::optional<int> AddBox(InspectionExtras& extras, int x0, int y0, int x1, int y1);
// Switches the hot (or cold) point on or off. False when nothing changed (already so, or on at the
// limit).
bool SetFoundPoint(InspectionExtras& extras, ToolKind kind, bool on);
bool HasFoundPoint(const InspectionExtras& extras, ToolKind kind);

// Moves a spot or box by (dx, dy) cells, stopping at the picture's edges (a box keeps its size).
// False when it did not move (a hot or cold point, no such tool, or already at the edge).
bool MoveTool(InspectionExtras& extras, int index, int dx, int dy);
// Removes a tool; a reference to it becomes none, one to a later tool follows it.
bool DeleteTool(InspectionExtras& extras, int index);
// Gives a tool a new name: trimmed, 1 to kMaxToolNameLength characters, not another tool's.
// False, nothing changed, otherwise.
bool RenameTool(InspectionExtras& extras, int index, const QString& name);

} // namespace orvalen
