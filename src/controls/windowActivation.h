#pragma once
// The keyboard goes back to a window of the program once a modal window (a
// dialog, a file dialog, a message box) has closed, and to the main window
// as it first shows. A window manager activates that window itself; where
// none does (a bare X display), the window would take the keys without being
// active, and the control holding them (the grid's current cell, an edit)
// would show no focus. The program then activates it itself.
class QWidget;

// Activates back's window (else the modal window still open, else the
// program's main window) unless a shown window of the program is active.
void takeBackTheKeys(QWidget *back);
