#pragma once
// program --site and read --site: what went on at the module recorded as the
// next version of the site, with the port and the adapter behind it. A
// failure to record is said and changes nothing of the transfer's result:
// the module holds what it holds whether the register took note or not.

#include "ModuleRecognition.h"
#include "RegisterOpening.h"

#include <QString>

class CliOutput;
struct Configuration;
struct ModuleOutcome;

// The programming as its outcome tells it; nothing is recorded when nothing
// was programmed.
void RecordProgramming(SiteTarget& target, CliOutput& output, const QString& portName,
                       const Configuration& programmed, const ModuleOutcome& outcome);

// Says which of the site's versions the module holds (or how it differs from
// the latest), then records the read. The module keeps no users' names or
// notes; unless the installer gave them (notesGiven), read takes those of
// that version, as the window keeps the names on screen after a read; and
// when the module gives back exactly what that version would, read takes the
// version's settings as they were written.
// ExitDifferences when the module holds none of the site's versions, else
// ExitDone.
int RecordRead(SiteTarget& target, CliOutput& output, const QString& portName, Configuration& read,
               bool notesGiven, const TDeviceImage& image);

// A read as RecordRead says it and takes from the site's version, without
// recording it: the version the read becomes (a visit records it with
// itself) and what the module was recognised as; nothing when the
// register could not tell (said). exit as RecordRead's.
struct RecognisedRead {
    int exit = 0;
    VersionInput input;
    std::optional<SiteRecognition> recognition;
};
RecognisedRead RecogniseRead(SiteTarget& target, CliOutput& output, const QString& portName,
                             Configuration& read, bool notesGiven, const TDeviceImage& image);
