// What installers expect of a desktop program beyond the window's own
// commands: a ".zmk" dropped onto the window opens, and the status bar says
// when the configuration on screen is not what was last opened, saved, read
// or programmed. Started once the window has its start-up state, which
// counts as settled.

#include "Uformagl.h"

#include "ChangeNote.h"
#include "FileDrop.h"
#include "UFconfigNumberWeRe.h"
#include "Udecl.h"
#include "UfconfigWorkWeRe.h"

#include <QStatusBar>

namespace {
const QString ProgrammingSucceededLine = QStringLiteral("Programowanie zakończone pomyślnie.");
}

void TGlownaF::StartDesktopHabits() {
    ChangeNote = new TChangeNote(
        *StatusBar1,
        [this](TSettings& settings, TUserNotes& notes) {
            settings = Settings;
            StoreSettings(settings);
            notes = UserNotes;
            StoreUserNotes(notes);
        },
        this);
    ChangeNote->WatchControls(*PageControl2);
    new TFileDrop(*this, [this](const QString& fileName) { OpenSettingsFile(fileName); });
}

void TGlownaF::WatchReactionDialogs() {
    if (FconfigNumberWeRe)
        ChangeNote->WatchDialog(*FconfigNumberWeRe);
    if (FConfigWorkWeRe)
        ChangeNote->WatchDialog(*FConfigWorkWeRe);
}

void TGlownaF::ProgrammingStarted() {
    // The click has just stored the window into Settings and packed it.
    if (ChangeNote)
        ChangeNote->ProgrammingStarts(Settings);
}

void TGlownaF::TransferLine(const QString& line) {
    if (ChangeNote && line == ProgrammingSucceededLine)
        ChangeNote->ProgrammingSucceeded();
}

void TGlownaF::ModuleRead() {
    if (ChangeNote)
        ChangeNote->KeepShownSettings();
}
