#pragma once
// Where the shell's own windows appear: centred on the window the user is
// working in (the main window, while a command of it runs), or on the
// screen when no window is active; always inside the screen's free area.
class QWidget;

void centreOnActiveWindow(QWidget &window);
