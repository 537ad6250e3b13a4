#pragma once
// The crossing from Qt's strings to the files layer and back, for the window,
// the command line and the register. The files layer takes and gives every
// path as UTF-8 (on Windows it makes the wide name itself, in
// WindowsPath.cpp); QFile::encodeName would give Windows' ANSI code page
// there and lose a "Łódź" in a folder's name. Header only: the files layer
// itself knows no Qt.

#include <QString>

#include <string>

inline std::string LocalPath(const QString& path) { return path.toStdString(); }

inline QString FromLocalPath(const std::string& path) { return QString::fromStdString(path); }
