#pragma once
// Small services of the shell that pages, commands and the pager link share:
// standard folders and temporary names, the count of running copies of the
// program, a program launcher that can wait, two text checks, the firmware
// admission test of models 4 and 5 and the folding of texts to ASCII.
//
// Folders follow the XDG locations (HOME, XDG_DATA_HOME, XDG_CONFIG_HOME,
// TMPDIR), so tests move them with their environment; JOV_PROGRAM_FILES
// replaces the folder of the installed programs and plug-ins.  Folder texts
// carry no trailing separator; none of these creates a folder.
#include <QString>
#include <QStringList>

#include <cstdint>

class TVorloE2P;

// "Desktop", "Personal" (documents) and the Downloads identifier
// "{374DE290-123F-4565-9164-39C4925E467B}" name the user's folders; any
// other name gives an empty text.
QString getShellFolder(const QString &valueName);
QString getDesktopFolder();
// The user's documents folder: where the file dialogs start.
QString getPersonalFolder();
// The Downloads folder, else the temporary folder.
QString getDownloadsFolder();
// The folder of installed programs: JOV_PROGRAM_FILES when set, else the
// "lib" folder of the installation prefix (the program folder's parent).
QString getProgramFilesFolder();
// The base of the maker's data folders (XDG data location).
QString getProgramDataFolder();
QString getTempFolder();
// The temporary folder, "/" and 32 upper-case hexadecimal digits of a new
// unique identifier; no extension, the file is not created.
QString newTempFilePath();

// Running processes of this program (this one included): those whose
// executable has the file name of this one or "jovpagers", without regard
// to case.
int countRunningInstances();
// The same over a process folder laid out as /proc (tests).
int countRunningInstances(const QString &procFolder, const QString &ownName);

// Starts file with parameters (split as a shell would, quotes kept
// together).  Without wait the result is false and the program runs on
// unwatched.  With wait, the event loop keeps running until the program
// ends; the result is true when it exited normally with code 0.  A program
// that cannot start gives false.  A hidden program's output is discarded.
bool runProgram(const QString &file, const QString &parameters, bool shown, bool wait);

// A dotted IPv4 address found anywhere in text.
bool isValidIPv4(const QString &text);
// Hours and minutes ("7:05", "23:59") found anywhere in text.
bool isValidHourMinute(const QString &text);
// minutes x 256 + (hours mod 256) of a text that passed isValidHourMinute;
// throws EConvertError when a part is no integer.
std::uint16_t parseHourMinute(const QString &text);

// Whether firmware of that version may be written to a pager of that model
// with that bootloader version: models 4 and 5 refuse versions below 1.1,
// and below 1.1.1.5 with a bootloader version of 5 or more.
bool checkModeFirmwareVersion(int model, unsigned bootloaderVersion, const QString &versionText);

// Whether the image's model offers the customer system-survey receive
// message (never in French-firemen mode nor on model 33); with checkOption
// also the model's noSysSurvey option must be off.
bool hasSysSurveyRXmsg(const TVorloE2P &image, bool checkOption);

// The text in 7-bit ASCII: accented letters lose their accents, characters
// without an ASCII form become "?" (one per character).
QString unicodeToAscii(const QString &text);

// Appends each non-empty text, in order.
void addStringsToList(const QStringList &texts, QStringList &list);
