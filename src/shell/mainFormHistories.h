#pragma once
// The main window's history, password and comparison commands: the three
// history reads and their window, the personalisation password dialog and
// its sending, and the comparison of the personalisation shown with a file.
#include <QString>

class TmainForm;

// Gives the five commands their handlers.
void connectHistoryCommands(TmainForm &form);

// Shows the history the dialogue controller has just read (events when
// forMessages is false).
void viewHisto(TmainForm &form, const QString &serialNumber, bool forMessages, bool forMessagesTX);
