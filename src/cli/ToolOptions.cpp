/*
 * Turns krptool's tool options into MeasurementTool values. TakeToolArgument looks at one
 * argument, adds --hot and --cold tools at once, and sends --spot and --box with their value
 * through ParseToolOption, which reads the comma-separated integers and checks them against the
 * picture bounds from cKSN.
 */
#include "cli/ToolOptions.h"

#include "snapshot/Ksn.h"

#include <charconv>
#include <vector>

namespace orvalen::cli {
namespace {

// Whole numbers separated by commas, exactly `count` of them.
bool ParseIntegers(const std::string& text, std::size_t count, std::vector<int>& out)
{
    // Text such as "1,2," or ",1" fails: after each comma std::from_chars must find another
    // number, and it refuses signs like '+', spaces and empty text.
    out.clear();
    const char* p = text.data();
    const char* end = p + text.size();
    while (true) {
        int v = 0;
        const auto [next, ec] = std::from_chars(p, end, v);
        if (ec != std::errc())
            return false;
        out.push_back(v);
        p = next;
        if (p == end)
            break;
        if (*p != ',')
            return false;
        ++p;
    }
    // The count is checked only after the whole text parses, so "1,2,3" fails for --spot just as
    // "1" does.
    return out.size() == count;
}

} // namespace

bool ParseToolOption(const std::string& flag, const std::string& value, MeasurementTool& tool, std::string& problem)
{
    constexpr int W = cKSN::kWidth, H = cKSN::kHeight;
    std::vector<int> v;
    // Any flag other than "--spot" is read as a box here; TakeToolArgument passes only "--spot" or
    // "--box".
    if (flag == "--spot") {
        if (!ParseIntegers(value, 2, v)) {
            problem = "--spot takes X,Y";
            return false;
        }
        if (v[0] < 0 || v[0] >= W || v[1] < 0 || v[1] >= H) {
            problem = "--spot " + value + " lies outside the 160 x 120 picture";
            return false;
        }
        tool = {ToolKind::Spot, QString(), v[0], v[1], 0, 0, {}};
        return true;
    }
    if (!ParseIntegers(value, 4, v)) {
        problem = "--box takes X,Y,W,H";
        return false;
    }
    // Width and height are compared with what is left of the picture, not added to x and y, so
    // large values cannot overflow. Example: x 150 leaves room for a width of 10 in a 160-wide
    // picture; width 11 fails.
    if (v[0] < 0 || v[0] >= W || v[1] < 0 || v[1] >= H || v[2] < 0 || v[3] < 0 || v[2] > W - v[0] || v[3] > H - v[1]) {
        problem = "--box " + value + " reaches outside the 160 x 120 picture";
        return false;
    }
    tool = {ToolKind::Box, QString(), v[0], v[1], v[2], v[3], {}};
    return true;
}

ToolArgument TakeToolArgument(const Args& args, std::size_t& i, std::vector<MeasurementTool>& tools, std::string& problem)
{
    const std::string& a = args[i];
    if (a == "--hot" || a == "--cold") {
        tools.push_back({a == "--hot" ? ToolKind::Hot : ToolKind::Cold, QString(), 0, 0, 0, 0, {}});
        return ToolArgument::Taken;
    }
    // A --spot or --box with no value after it counts as no tool option, so the caller's usage
    // check reports it.
    if ((a != "--spot" && a != "--box") || i + 1 >= args.size())
        return ToolArgument::None;
    MeasurementTool tool;
    // i is moved onto the value before parsing, so it has moved even when the result is Wrong.
    if (!ParseToolOption(a, args[++i], tool, problem))
        return ToolArgument::Wrong;
    tools.push_back(tool);
    return ToolArgument::Taken;
}

} // namespace orvalen::cli
