#pragma once
// The texts the program adds on Linux (why a serial port did not open, the
// program that holds the cradle's port). They live beside the application
// texts in a table of their own, so that the 489 application texts keep
// their indices: the data module's list `linuxStrings` carries them in the
// language files. The French texts are built in; an entry that a language
// file lacks, or leaves empty, stays French.
#include <QString>
#include <QStringList>

enum TlinuxText : int {
    ltPortNoDevice,       // %1 the device
    ltPortNotFound,       // %1 the device
    ltPortPermission,     // %1 the device
    ltPortBusy,           // %1 the device
    ltPortUnsupported,    // %1 the device (1.5 stop bits)
    ltPortOther,          // %1 the device, %2 the system's reason
    ltOtherProgramOnPort, // %1 the device, %2 the program
    ltNotARegularFile,    // %1 the file chosen (a folder, a pipe, a device)
    ltSettingsNotSaved,   // %1 the settings file, %2 the system's reason
    ltLibraryBroughtDown, // %1 the library (a plug-in or a module) that crashed the program while loading
    ltLibraryStoppedTwice, // %1 the library two starts in a row died loading (killed, power cut...)
    ltUpdatesUnavailable, // %1 why the HTTPS module is not loaded (text ltLibraryBroughtDown or ltLibraryStoppedTwice)
    ltDocumentationUnavailable, // %1 why the PDF module is not loaded (the same texts)
    ltNothingPrinted,    // the print dialog was accepted without a printer to print on
    ltNotABitmap,        // %1 the file chosen, there but no readable bitmap (cut short, damaged, another format)
    ltSettingsHeldByOther, // %1 the settings file, whose lock another running program holds
    ltSettingsNotReadBack, // the reason of a settings write whose new file does not read back as written
    ltUninstallRunningTwice, // %1 the plug-in's name in double quotes; another copy of the program runs
    ltLanguageFileStopped, // %1 the language file, %2 its line naming a property %3 (a component) lacks
    ltMessageCharsAscii,   // a character typed into a message that takes codes 32 to 127 only
    ltMessageCharsHex,     // a character typed into a hexadecimal message
    ltMessageCharsOneByte, // a character typed into a message kept in one byte a character
    ltMessageCharsPager,   // a character typed into a message that takes the pager's letters only
    ltMessageCharsPagerOneByte, // a character typed into a message that takes the pager's one-byte letters
    linuxTextCount
};

// The text of that index in the current language; empty out of range.
QString getLinuxString(int index);

// The built-in French texts, in index order.
QStringList frenchLinuxStrings();

// Takes the texts of a language file: entry i replaces text i unless it is
// missing or empty; entries past the table are ignored.
void setLinuxStrings(const QStringList &texts);

// Back to the built-in French texts.
void resetLinuxStrings();
