#pragma once
// What velotar-cli asks of the terminal it runs in, in one place for every
// command: whether a standard stream is one (a console window on Windows),
// how wide it is, and making a Windows console show UTF-8 text and the
// escape sequences that redraw the bars.

#include <cstdio>

// True when the stream (stdin, stdout or stderr) is a terminal. On Windows
// only a console counts: NUL and other character devices do not.
bool IsTerminal(std::FILE* stream);

// The width of the terminal behind stderr in columns; 80 when unknown.
int TerminalWidth();

// On Windows: the console takes UTF-8 and VT100 sequences from now on.
// Elsewhere nothing to do. Safe to call more than once.
void PrepareTerminal();
