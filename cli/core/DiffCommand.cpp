// velotar-cli diff: two configurations, from files or read from modules,
// compared field by field in words.

#include "CliArguments.h"
#include "CliOutput.h"
#include "CommandInput.h"
#include "Commands.h"
#include "CompareSides.h"

int RunDiff(const CliRequest& request, CliOutput& output) {
    return CompareNamed(output, request.Arguments, [&](const CompareSide& side) {
        return LoadInput(request, output, side.name);
    });
}
