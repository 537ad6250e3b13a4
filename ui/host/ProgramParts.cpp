// Attaching the program's parts to its window.

#include "ProgramParts.h"

#include "ChangeNote.h"
#include "FieldTips.h"
#include "FileDrop.h"
#include "FileHistory.h"
#include "HelpManual.h"
#include "KeyboardAccess.h"
#include "ModuleMenu.h"
#include "RecoveryAutosave.h"
#include "RegisterPart.h"
#include "ReportActions.h"
#include "ScreenUndo.h"
#include "ServicePart.h"
#include "TeamSyncPart.h"
#include "Uformagl.h"
#include "WindowHost.h"

void AttachProgramParts(TGlownaF& window) {
    TWindowHost& host = window.Host();
    // Each part is owned by the host and lives as long as the window. The
    // note comes first: it takes what the window shows now as settled.
    new TChangeNote(host);
    new TFileDrop(host);
    auto* history = new TFileHistory(host);
    auto* autosave = new TRecoveryAutosave(
        host, [history](const QString& file) { return history->SaveScreenTo(file); });
    QObject::connect(history, &TFileHistory::Restored, autosave,
                     &TRecoveryAutosave::CrashedCopyRestored);
    new TReportActions(host);
    new TModuleMenu(host);
    // After "Moduł": the register records what the module's jobs did.
    auto* registerPart = new TRegisterPart(host);
    new TTeamSyncPart(*registerPart);
    new TServicePart(*registerPart);
    new TScreenUndo(host);
    new TFieldTips(host);
    new TKeyboardAccess(host);
    new THelpManual(host);
}
