#pragma once
// The encryption key commands: opening the encryption page, the deferred
// sending it asks for, the S2P256 parameter-file flow, the erase commands,
// and the clean-up of the key files the program made (at the end of every
// key command, at shutdown, and at the next start after a crash).
#include "link/RXFctMachine.h"

#include <QString>

class TmainForm;

// Gives the seven key commands their handlers, arms the deferred sending
// and the release of key files at the end of the program, and removes the
// key folders a crashed run left behind.
void connectKeyCommands(TmainForm &form);

// Shows the encryption page (the Boskrypt and AES-128 commands).
void setBoskryptSettings(TmainForm &form);
// The pager answered in one of the three key test states.
void End_SetS2P256ParamsActionExecute(TmainForm &form, bool forBoskryptParams, bool forAllBoskrypt);
// A key dialogue came back to rest: the key files it made are removed
// (the S2P256 parameters stay for the next pager).
void keyDialogueEnded(TmainForm &form, TEtat connectState, bool success);
// The key file in progress and its converted copy are released and the
// program's key folder removed (end of the program).
void releaseKeyFiles(TmainForm &form);
// The interface language code of the window ("FR"...).
QString keyLanguageCode(const TmainForm &form);
