#pragma once
// The module's configuration kept before programming overwrites it: the
// image read from the module, unpacked into a settings record and saved as
// an ordinary ".zmk" in the backups folder, under a name that says when.
// An installer opens it with "Odczytaj ..." and programs it back should the
// new configuration not work on site.

#include <QDateTime>
#include <QString>

struct TDeviceImage;
struct TUserNotes;

struct TModuleBackup {
    QString Path;  // the file written
    QString Error; // why nothing was written; empty when Path holds the backup
    bool Ok() const { return Error.isEmpty(); }
};

// The settings record is unpacked over a zeroed one, so the file holds what
// the module holds and nothing of the window; notes go with it as given (the
// module has none). The file is written atomically: a failure leaves no
// half-written backup behind. An existing backup is never replaced.
TModuleBackup SaveModuleBackup(const QString& folder, const TDeviceImage& image,
                               const TUserNotes& notes, const QDateTime& when);
