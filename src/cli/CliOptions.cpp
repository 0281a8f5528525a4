/*
 * Parses the --unit and --language options that several commands share and collects everything
 * else as paths, in order.
 */
#include "cli/CliOptions.h"

namespace orvalen::cli {

std::optional<int> ParseUnitOption(const std::string& text)
{
    if (text == "c" || text == "C")
        return 0;
    if (text == "f" || text == "F")
        return 1;
    if (text == "k" || text == "K")
        return 2;
    return std::nullopt;
}

bool ParseCommonOptions(const Args& args, bool takesLanguage, CommonOptions& options)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        // A --unit with a bad or missing value, or given twice, falls through to the dash test and
        // fails; a lone "-" is taken as a path, the name of standard output.
        if (a == "--unit" && hasValue && !options.Unit && ParseUnitOption(args[i + 1]))
            options.Unit = ParseUnitOption(args[++i]);
        else if (a == "--language" && takesLanguage && hasValue && !options.Language)
            options.Language = args[++i];
        else if (a.size() > 1 && a[0] == '-')
            return false;
        else
            options.Paths.push_back(a);
    }
    return true;
}

} // namespace orvalen::cli
