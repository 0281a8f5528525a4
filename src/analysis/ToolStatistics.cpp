#include "analysis/ToolStatistics.h"

#include "analysis/ValueSpan.h"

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

namespace {

// The running statistics of a scan, kept apart from the result so they stay in registers.
struct Scan {
    // Infinite starting bounds let the first finite cell win without a special case.
    float Max = -std::numeric_limits<float>::infinity();
    float Min = std::numeric_limits<float>::infinity();
    int MaxX = -1, MaxY = -1, MinX = -1, MinY = -1;
    double Sum = 0.0;
    int Count = 0;

    void Take(float v, int x, int y)
    {
        if (!std::isfinite(v))
            return;
        // Strict comparisons: the first cell in row order keeps a tie.
        if (v > Max) {
            Max = v;
            MaxX = x;
            MaxY = y;
        }
        if (v < Min) {
            Min = v;
            MinX = x;
            MinY = y;
        }
        Sum += v;
        ++Count;
    }

    // A row of temperatures from column left on: bounds and sums in a branch-free pass (two
    // sums, so additions need not wait for each other), positions only where the row wins.
    void TakeRow(const float* v, int n, int left, int y)
    {
        float high = -std::numeric_limits<float>::infinity();
        float low = std::numeric_limits<float>::infinity();
        double even = 0.0, odd = 0.0;
        int count = 0;
        const auto take = [&](float value, double& sum) {
            const bool finite = std::isfinite(value);
            const float f = finite ? value : 0.0f;
            high = finite && f > high ? f : high;
            low = finite && f < low ? f : low;
            sum += f;
            count += finite;
        };
        int i = 0;
        for (; i + 1 < n; i += 2) {
            take(v[i], even);
            take(v[i + 1], odd);
        }
        if (i < n)
            take(v[i], even);
        if (high > Max) {
            Max = high;
            MaxX = left + int(std::find(v, v + n, high) - v);
            MaxY = y;
        }
        if (low < Min) {
            Min = low;
            MinX = left + int(std::find(v, v + n, low) - v);
            MinY = y;
        }
        Sum += even + odd;
        Count += count;
    }
};

// Where every temperature of the area is finite and temperatures rise with the values: the
// extremes are the temperatures of the extreme values at their first cells, and only the sum
// needs a lookup per cell, taken in the same pass.
AreaStatistics RisingArea(const TemperatureTable& table, const std::int16_t* top, const CellArea& area)
{
    const ValueSpan span = SpanAndTotalOf(top, TemperatureField::kNextRow, area.Width(), area.Height(), table.ByValue());
    const int cells = area.Width() * area.Height();
    AreaStatistics s{table.Of(span.High), table.Of(span.Low), span.Total / cells};
    s.MaxX = area.Left + span.HighX;
    s.MaxY = area.Top + span.HighY;
    s.MinX = area.Left + span.LowX;
    s.MinY = area.Top + span.LowY;
    s.FiniteCells = cells;
    return s;
}

// risesOverGrid: what field.RisesOverGrid() gives, asked once for all the areas of a field.
AreaStatistics MeasureArea(const TemperatureField& field, const CellArea& area, bool risesOverGrid)
{
    const std::int16_t* topRow = field.SmoothedRow(area.Top);
    const bool smoothed = topRow != nullptr;
    if (smoothed) {
        const std::int16_t* top = topRow + area.Left;
        const auto risesOverArea = [&] {
            const ValueSpan span = SpanOf(top, TemperatureField::kNextRow, area.Width(), area.Height());
            return field.Table().RisesThrough(span.Low, span.High);
        };
        if (risesOverGrid || risesOverArea())
            return RisingArea(field.Table(), top, area);
    }
    Scan scan;
    const TemperatureTable& table = field.Table();
    for (int y = area.Top; y <= area.Bottom; ++y) {
        // Straight from the smoothed row where there is one; At reads 0 everywhere else.
        if (smoothed) {
            const std::int16_t* row = field.SmoothedRow(y);
            float values[TemperatureField::kWidth];
            const int n = area.Width();
            for (int i = 0; i < n; ++i)
                values[i] = table.Of(row[area.Left + i]);
            scan.TakeRow(values, n, area.Left, y);
        } else {
            for (int x = area.Left; x <= area.Right; ++x)
                scan.Take(field.At(x, y), x, y);
        }
    }
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    if (scan.Count == 0)
        return AreaStatistics{kNaN, kNaN, std::numeric_limits<double>::quiet_NaN()};
    AreaStatistics s{scan.Max, scan.Min, scan.Sum / scan.Count};
    s.MaxX = scan.MaxX;
    s.MaxY = scan.MaxY;
    s.MinX = scan.MinX;
    s.MinY = scan.MinY;
    s.FiniteCells = scan.Count;
    return s;
}

ToolReading MeasureTool(const TemperatureField& field, const MeasurementTool& tool, bool risesOverGrid)
{
    const CellArea area = ToolArea(tool);
    return ToolReading{tool, area, MeasureArea(field, area, risesOverGrid)};
}

} // namespace

AreaStatistics MeasureArea(const TemperatureField& field, const CellArea& area)
{
    return MeasureArea(field, area, field.RisesOverGrid());
}

ToolReading MeasureTool(const TemperatureField& field, const MeasurementTool& tool)
{
    return MeasureTool(field, tool, field.RisesOverGrid());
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
    const bool risesOverGrid = field.RisesOverGrid();
    for (const MeasurementTool& tool : tools)
        readings.push_back(MeasureTool(field, tool, risesOverGrid));
    return readings;
}

} // namespace orvalen
