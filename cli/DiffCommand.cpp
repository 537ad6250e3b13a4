// velotar-cli diff: two configurations, from files or read from modules,
// compared field by field in words.

#include "CliArguments.h"
#include "CliExit.h"
#include "CliOutput.h"
#include "CommandInput.h"
#include "Commands.h"
#include "CompareSides.h"
#include "ModuleSession.h"

int RunDiff(const CliRequest& request, CliOutput& output) {
    CompareSides sides;
    for (std::size_t i = 0; i < sides.size(); ++i) {
        std::optional<CompareSide> side = SideNamed(output, request.Arguments.at(qsizetype(i)));
        if (!side)
            return ExitBadInput;
        sides[i] = *side;
    }
    // Files first: a bad one is refused before any port is opened.
    for (CompareSide& side : sides) {
        if (!side.portName.isEmpty())
            continue;
        side.configuration = LoadInput(request, output, side.name);
        if (!side.configuration)
            return ExitBadInput;
    }
    ModuleSession session(output);
    if (!ReadModuleSides(session, sides))
        return ExitLineFailed;
    return PrintDifferences(output, sides);
}
