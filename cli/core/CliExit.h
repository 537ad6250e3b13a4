#pragma once
// The exit statuses of velotar-cli, which scripts rely on.

enum CliExit : int {
    ExitDone = 0,        // done (and verified, where verification was asked)
    ExitDifferences = 1, // the module or the files differ
    ExitBadInput = 2,    // bad usage or a bad input file: nothing was sent to the module
    ExitLineFailed = 3,  // the port or the module failed
    ExitServer = 3,      // the team's server failed or is out of reach (or the register)
};

// Of two modules' statuses, the one a batch ends with: a failure outweighs
// differences, differences outweigh success.
constexpr int WorseExit(int a, int b) {
    const auto weight = [](int exit) {
        return exit == ExitLineFailed ? 3 : exit == ExitBadInput ? 2 : exit;
    };
    return weight(b) > weight(a) ? b : a;
}
