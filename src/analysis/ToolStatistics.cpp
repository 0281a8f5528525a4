#include "analysis/ToolStatistics.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace orvalen {

namespace {

int Clamp(long long v, int high) { return int(std::clamp<long long>(v, 0, high)); }

} // namespace

CellArea ToolArea(const MeasurementTool& tool)
{
    constexpr int kRight = TemperatureField::kWidth - 1;
    constexpr int kBottom = TemperatureField::kHeight - 1;
    if (tool.Kind == ToolKind::Hot || tool.Kind == ToolKind::Cold)
        return {0, 0, kRight, kBottom};
    // 64-bit: a stored position and size may be anything a file holds.
    long long right = tool.X;
    long long bottom = tool.Y;
    if (tool.Kind == ToolKind::Box && tool.Width > 0 && tool.Height > 0) {
        right = static_cast<long long>(tool.X) + tool.Width - 1;
        bottom = static_cast<long long>(tool.Y) + tool.Height - 1;
    }
    return {Clamp(tool.X, kRight), Clamp(tool.Y, kBottom), Clamp(right, kRight), Clamp(bottom, kBottom)};
}

AreaStatistics MeasureArea(const TemperatureField& field, const CellArea& area)
{
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    AreaStatistics s{kNaN, kNaN, std::numeric_limits<double>::quiet_NaN()};
    double sum = 0.0;
    for (int y = area.Top; y <= area.Bottom; ++y) {
        for (int x = area.Left; x <= area.Right; ++x) {
            const float v = field.At(x, y);
            if (!std::isfinite(v))
                continue;
            // Strict comparisons: the first cell in row order keeps a tie.
            if (s.FiniteCells == 0 || v > s.Max) {
                s.Max = v;
                s.MaxX = x;
                s.MaxY = y;
            }
            if (s.FiniteCells == 0 || v < s.Min) {
                s.Min = v;
                s.MinX = x;
                s.MinY = y;
            }
            sum += v;
            ++s.FiniteCells;
        }
    }
    if (s.FiniteCells > 0)
        s.Average = sum / s.FiniteCells;
    return s;
}

ToolReading MeasureTool(const TemperatureField& field, const MeasurementTool& tool)
{
    ToolReading r;
    r.Tool = tool;
    r.Area = ToolArea(tool);
    r.Stats = MeasureArea(field, r.Area);
    return r;
}

float ToolReading::Value() const
{
    return Tool.Kind == ToolKind::Cold ? Stats.Min : Stats.Max;
}

int ToolReading::ValueX() const
{
    if (Tool.Kind == ToolKind::Spot)
        return Area.Left;
    return Tool.Kind == ToolKind::Cold ? Stats.MinX : Stats.MaxX;
}

int ToolReading::ValueY() const
{
    if (Tool.Kind == ToolKind::Spot)
        return Area.Top;
    return Tool.Kind == ToolKind::Cold ? Stats.MinY : Stats.MaxY;
}

std::vector<ToolReading> MeasureTools(const TemperatureField& field, const std::vector<MeasurementTool>& tools)
{
    std::vector<ToolReading> readings;
    readings.reserve(tools.size());
    for (const MeasurementTool& tool : tools)
        readings.push_back(MeasureTool(field, tool));
    return readings;
}

} // namespace orvalen
