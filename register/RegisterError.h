#pragma once
// What the register's operations give back when they fail: the kind of
// fault, so that each face can act on it (the command line's exit status,
// the window offering a new register in place of a damaged one), and the
// message the installer reads, in Polish, naming the register's file or
// the site.

#include "Expected.h"
#include "RegisterRecords.h"

#include <string>
#include <vector>

enum class RegisterFault {
    Damaged,        // not a register, or a damaged one: never written to
    ReadOnly,       // open for reading only (a newer Velotar's, or no right to write)
    WriteFailed,    // the disk refused (full, read-only, failing): nothing was written
    Busy,           // another program held the register longer than the wait
    UnknownSite,    // no site of that number, or none matching the words
    AmbiguousSite,  // the words match several sites: `matches` lists them
    UnknownVersion, // the site has no version of that number
    UnknownVisit,   // the site has no visit of that number
    BadInput,       // an empty site name, a folder where a file should be ...
    Conflicting,    // the site's details conflict: an installer must keep one first
};

struct RegisterError {
    RegisterFault fault = RegisterFault::BadInput;
    std::string message; // UTF-8
    std::vector<SiteSummary> matches;
};

template <class T> using RegisterResult = Expected<T, RegisterError>;
using RegisterStatus = BasicStatus<RegisterError>;

inline RegisterError RegisterFailure(RegisterFault fault, const QString& message) {
    return RegisterError{fault, message.toStdString(), {}};
}
