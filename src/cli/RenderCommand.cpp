// Placeholder until the 'render' command is built; it reports that it is not available.
#include "cli/Commands.h"

namespace orvalen::cli {

int RunRender(const Args&, std::ostream&, std::ostream& err)
{
    err << "krptool render: not available in this build\n";
    return ExitBadInput;
}

} // namespace orvalen::cli
