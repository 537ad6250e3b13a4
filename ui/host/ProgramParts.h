#pragma once
// The parts of the program beyond its main window, each a class of its
// own that attaches to the window through the window's host: the note of
// unsaved changes in the status bar, settings files dropped onto the
// window, the file history ("Ostatnio otwierane" and the configuration kept
// on close, kept up to date while editing), the customer's report, the
// "Moduł" menu, the register of sites ("Obiekty"), the undo of whole-screen
// replacements, the tooltips, the keyboard and screen-reader help and the
// manual. A new part is one line here.

class TGlownaF;

void AttachProgramParts(TGlownaF& window);
