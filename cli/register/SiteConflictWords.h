#pragma once
// A site whose details two laptops changed apart, as velotar-cli says it
// wherever the site is shown (sync, resolve, site show, site list): the
// register's sentence, what each competing revision holds where they
// differ, and the command that keeps one of them.

class CliOutput;
class LocalRegister;

// Says nothing when the site's details do not conflict; a failure to read
// them goes to stderr.
void SayConflict(LocalRegister& reg, int site, CliOutput& output);
