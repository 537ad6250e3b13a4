#pragma once
// What the Windows implementations of the files layer share: a path as the
// system's API takes it, and a system error in the installer's words.

#include <string>

// The UTF-8 path of Velotar in UTF-16 for the "W" functions of Windows: the
// one place where a path changes its encoding.
std::wstring WidePath(const std::string& utf8);

// The reason for a system error code (GetLastError), to follow
// "Nie można ... pliku "X": ". The common failures read as they do on Linux;
// a file held by another program says so plainly; any other error is the
// system's own text in its language, with its number.
std::string ReasonOf(unsigned long error);
