#pragma once
// What a measurement tool reads on a temperature field: a spot its cell, a box the maximum,
// minimum and average of its cells with where the maximum and minimum lie, the hot and cold points
// the hottest and coldest cell of the whole picture. Cells are display pixels of the 160 x 120
// picture; a tool reaching outside the picture is clipped to it, and a box without area is a spot.
// The first cell in row order (top row first, each row left to right) wins a tie; cells whose
// temperature is not a number are left out of maximum, minimum and average.
#include "analysis/TemperatureField.h"
#include "document/InspectionExtras.h"

#include <vector>

namespace orvalen {

// A rectangle of cells, both ends included; never empty, always inside the picture.
struct CellArea {
    int Left = 0;
    int Top = 0;
    int Right = 0;  // included
    int Bottom = 0; // included

    int Width() const { return Right - Left + 1; }
    int Height() const { return Bottom - Top + 1; }
};

// The cells a tool measures. A spot, or a box without area (width or height 0 or below), is the
// one cell at its position; a box spans X..X+Width-1, Y..Y+Height-1. Positions outside the picture
// move to its nearest edge; hot and cold points cover the whole picture.
CellArea ToolArea(const MeasurementTool& tool);

struct AreaStatistics {
    // Not a number when no cell of the area has a finite temperature (then the positions are -1).
    float Max;
    float Min;
    double Average; // of the finite cell values
    int MaxX = -1, MaxY = -1;
    int MinX = -1, MinY = -1;
    int FiniteCells = 0;
};

AreaStatistics MeasureArea(const TemperatureField& field, const CellArea& area);

struct ToolReading {
    MeasurementTool Tool; // as stored
    CellArea Area;        // the cells measured
    AreaStatistics Stats;
    // The one value that stands for the tool: a spot's and the hot point's its maximum (its only
    // cell, the hottest cell), the cold point's its minimum, a box's its maximum.
    float Value() const;
    // Where that value lies.
    int ValueX() const;
    int ValueY() const;
};

ToolReading MeasureTool(const TemperatureField& field, const MeasurementTool& tool);
// Every tool of a list, in order.
std::vector<ToolReading> MeasureTools(const TemperatureField& field, const std::vector<MeasurementTool>& tools);

} // namespace orvalen
