#pragma once
// The main window's history, password and comparison commands: the three
// history reads and their window, the personalisation password dialog and
// its sending, and the comparison of the personalisation shown with a file.
#include "histoTexts.h"

#include <QString>

class TmainForm;

// Gives the five commands their handlers.
void connectHistoryCommands(TmainForm &form);

// Shows the history the dialogue controller has just read (events when
// forMessages is false).
void viewHisto(TmainForm &form, const QString &serialNumber, bool forMessages, bool forMessagesTX);

// The head of a report in the history window of that caption: the
// program's name and version, the current model's name and today's date.
TreportHead reportHead(TmainForm &form, const QString &caption);
