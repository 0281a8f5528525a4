// Placeholder until the 'info' command is built; it reports that it is not available.
#include "cli/Commands.h"

namespace orvalen::cli {

int RunInfo(const Args&, std::ostream&, std::ostream& err)
{
    err << "krptool info: not available in this build\n";
    return ExitBadInput;
}

} // namespace orvalen::cli
