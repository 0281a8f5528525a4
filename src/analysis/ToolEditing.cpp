/*
 * Applies the editing rules to an inspection's list of measurement tools and keeps the list
 * consistent. Every new tool goes through Append, which gives it the first free default name for
 * its kind and returns its index, after Full has checked the kMaxTools limit. Spots and boxes are
 * placed and moved within kWidth by kHeight cells. Hot and cold points have no position and are
 * only switched on or off. DeleteTool also keeps the reference pointing at the same tool, and
 * SetFoundPoint relies on it for removal.
 */
#include "analysis/ToolEditing.h"

#include "snapshot/Ksn.h"

#include <algorithm>
#include <cstdlib>

namespace orvalen {
namespace {

constexpr int kWidth = cKSN::kWidth;
constexpr int kHeight = cKSN::kHeight;

QString Prefix(ToolKind kind)
{
    switch (kind) {
    case ToolKind::Spot: return QStringLiteral("Sp");
    case ToolKind::Box: return QStringLiteral("Bx");
    case ToolKind::Hot: return QStringLiteral("Hs");
    case ToolKind::Cold: return QStringLiteral("Cs");
    }
    // Reached only for a value outside the listed kinds.
    return QStringLiteral("Sp");
}

// The comparison ignores case, so "sp1" clashes with "Sp1". except skips one index, so a tool
// being renamed does not clash with itself.
bool NameTaken(const InspectionExtras& extras, const QString& name, int except = -1)
{
    for (std::size_t i = 0; i < extras.Tools.size(); ++i)
        if (int(i) != except && extras.Tools[i].Name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool Full(const InspectionExtras& extras) { return int(extras.Tools.size()) >= InspectionExtras::kMaxTools; }

int Append(InspectionExtras& extras, MeasurementTool tool)
{
    // Any name the caller set is replaced by a default name.
    tool.Name = DefaultToolName(extras, tool.Kind);
    extras.Tools.push_back(std::move(tool));
    return int(extras.Tools.size()) - 1;
}

bool Placed(ToolKind kind) { return kind == ToolKind::Spot || kind == ToolKind::Box; }

} // namespace

QString DefaultToolName(const InspectionExtras& extras, ToolKind kind)
{
    // Ends after at most size + 1 tries, because each tool takes at most one name.
    for (int n = 1;; ++n) {
        const QString name = Prefix(kind) + QString::number(n);
        if (!NameTaken(extras, name))
            return name;
    }
}

std::optional<int> HitTool(const InspectionExtras& extras, int x, int y)
{
    for (int i = int(extras.Tools.size()) - 1; i >= 0; --i) {
        const MeasurementTool& tool = extras.Tools[std::size_t(i)];
        // A box with zero or negative size is hit like a spot.
        if (tool.Kind == ToolKind::Spot || (tool.Kind == ToolKind::Box && (tool.Width <= 0 || tool.Height <= 0))) {
            if (std::abs(x - tool.X) <= 3 && std::abs(y - tool.Y) <= 3)
                return i;
        } else if (tool.Kind == ToolKind::Box) {
            // The box's last column is X + Width - 1, so the frame's 2-cell margin reaches X +
            // Width + 1. For example, X = 10 and Width = 5 are hit for x from 8 to 16.
            if (x >= tool.X - 2 && x <= tool.X + tool.Width + 1 && y >= tool.Y - 2 && y <= tool.Y + tool.Height + 1)
                return i;
        }
    }
    return std::nullopt;
}

std::optional<int> AddSpot(InspectionExtras& extras, int x, int y)
{
    if (Full(extras))
        return std::nullopt;
    MeasurementTool tool;
    tool.Kind = ToolKind::Spot;
    tool.X = std::clamp(x, 0, kWidth - 1);
    tool.Y = std::clamp(y, 0, kHeight - 1);
    return Append(extras, tool);
}

std::optional<int> AddBox(InspectionExtras& extras, int x0, int y0, int x1, int y1)
{
    x0 = std::clamp(x0, 0, kWidth - 1);
    x1 = std::clamp(x1, 0, kWidth - 1);
    y0 = std::clamp(y0, 0, kHeight - 1);
    y1 = std::clamp(y1, 0, kHeight - 1);
    // Clamping comes first, so two corners beyond the same picture corner also collapse to a spot.
    if (x0 == x1 && y0 == y1)
        return AddSpot(extras, x0, y0);
    if (Full(extras))
        return std::nullopt;
    MeasurementTool tool;
    tool.Kind = ToolKind::Box;
    tool.X = std::min(x0, x1);
    tool.Y = std::min(y0, y1);
    // Corners may come in either order. For example, x0 = 12 and x1 = 5 give X = 5 and Width = 8.
    tool.Width = std::abs(x1 - x0) + 1;
    tool.Height = std::abs(y1 - y0) + 1;
    return Append(extras, tool);
}

bool HasFoundPoint(const InspectionExtras& extras, ToolKind kind)
{
    return std::any_of(extras.Tools.begin(), extras.Tools.end(), [kind](const MeasurementTool& t) { return t.Kind == kind; });
}

bool SetFoundPoint(InspectionExtras& extras, ToolKind kind, bool on)
{
    // Spots and boxes are refused, and so is a request that matches the current state.
    if (Placed(kind) || HasFoundPoint(extras, kind) == on)
        return false;
    if (on) {
        if (Full(extras))
            return false;
        MeasurementTool tool;
        tool.Kind = kind;
        Append(extras, tool);
        return true;
    }
    // Walks backwards so each erase leaves the indices still to visit unchanged. Every tool of the
    // kind goes, duplicates included.
    for (int i = int(extras.Tools.size()) - 1; i >= 0; --i)
        if (extras.Tools[std::size_t(i)].Kind == kind)
            DeleteTool(extras, i);
    return true;
}

bool MoveTool(InspectionExtras& extras, int index, int dx, int dy)
{
    if (index < 0 || index >= int(extras.Tools.size()))
        return false;
    MeasurementTool& tool = extras.Tools[std::size_t(index)];
    if (!Placed(tool.Kind))
        return false;
    // A box with non-positive size moves like one cell, so the clamp's upper bound stays at or
    // above 0.
    const int width = tool.Kind == ToolKind::Box ? std::max(tool.Width, 1) : 1;
    const int height = tool.Kind == ToolKind::Box ? std::max(tool.Height, 1) : 1;
    // Keeps the whole box inside. A box 20 wide stops at X = kWidth - 20.
    const int x = std::clamp(tool.X + dx, 0, std::max(0, kWidth - width));
    const int y = std::clamp(tool.Y + dy, 0, std::max(0, kHeight - height));
    if (x == tool.X && y == tool.Y)
        return false;
    tool.X = x;
    tool.Y = y;
    return true;
}

bool DeleteTool(InspectionExtras& extras, int index)
{
    if (index < 0 || index >= int(extras.Tools.size()))
        return false;
    extras.Tools.erase(extras.Tools.begin() + index);
    MeasurementReference& ref = extras.Reference;
    if (ref.From == MeasurementReference::Source::Tool) {
        // Number counts tools from 1. Deleting index 1 clears a reference with Number 2 and turns
        // Number 3 into 2.
        if (ref.Number == index + 1)
            ref = MeasurementReference{};
        else if (ref.Number > index + 1)
            --ref.Number;
    }
    return true;
}

bool RenameTool(InspectionExtras& extras, int index, const QString& name)
{
    const QString trimmed = name.trimmed();
    // Trimming comes before the length check. Surrounding spaces neither count nor survive.
    if (index < 0 || index >= int(extras.Tools.size()) || trimmed.isEmpty() || trimmed.size() > kMaxToolNameLength
        || NameTaken(extras, trimmed, index))
        return false;
    extras.Tools[std::size_t(index)].Name = trimmed;
    return true;
}

} // namespace orvalen
