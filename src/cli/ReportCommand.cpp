// Placeholder until the 'report' command is built; it reports that it is not available.
#include "cli/Commands.h"

namespace orvalen::cli {

int RunReport(const Args&, std::ostream&, std::ostream& err)
{
    err << "krptool report: not available in this build\n";
    return ExitBadInput;
}

} // namespace orvalen::cli
