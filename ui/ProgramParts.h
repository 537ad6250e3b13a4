#pragma once
// The parts of the program beyond its specified window, each a class of its
// own that attaches to the window through the window's host: the note of
// unsaved changes in the status bar, settings files dropped onto the
// window, the file history ("Ostatnio otwierane" and the configuration kept
// on close), the customer's report, the "Moduł" menu and the register of
// sites ("Obiekty"). A new part is one
// line here.

class TGlownaF;

void AttachProgramParts(TGlownaF& window);
