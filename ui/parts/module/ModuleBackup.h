#pragma once
// The window's side of the backup before programming: the one backup writer
// of the file layer (files/ModuleBackup.h), with the window's types.

#include <QDateTime>
#include <QString>

struct TDeviceImage;
struct TUserNotes;

struct TModuleBackup {
    QString Path;  // the file written
    QString Error; // why nothing was written; empty when Path holds the backup
    bool Ok() const { return Error.isEmpty(); }
};

// The module's image with the names and notes on screen, as
// "modul-yyyy-MM-dd_HH-mm-ss.zmk" in folder.
TModuleBackup SaveModuleBackup(const QString& folder, const TDeviceImage& image,
                               const TUserNotes& notes, const QDateTime& when);
