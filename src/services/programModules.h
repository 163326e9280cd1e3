#pragma once
// The program's own modules: parts that pull in many shared libraries (the
// HTTPS client, the PDF viewer) are built as shared objects of their own and
// loaded the first time they are needed, so that the program starts without
// them.
//
// A module is looked for, by its file name (libjov_https.so), in the
// program's folder, then in ../lib/jovpagers beside it (an installed
// program), then, for a program run from its build tree only, in the
// build's module folder. A module file passes the plug-ins' checks before
// it is loaded (owner and rights, a whole shared object, no start brought
// down: see pluginFiles.h); one that fails them is not loaded and its
// reason joins the error (and, for a module refused for having brought
// the program down, the user's text). Each module exports one C function that hands
// over its implementation; it stays loaded until the program ends.
#include <QString>
#include <QStringList>

namespace jov::services {

struct TmoduleSymbol
{
    void *address = nullptr; // null when the module or the symbol is missing
    QString error;           // then: which module, where it was looked for, and why it failed
    // Why, in the user's words, when the module is refused for having
    // brought the program down (naming its file); empty otherwise.
    QString userText;
};

// The exported function symbol of the module named module (the file name
// without "lib" and ".so": "jov_https"). Thread-safe; a module that failed
// to load is tried again at the next call.
TmoduleSymbol resolveProgramModule(const char *module, const char *symbol);

// The folders looked in, in order (tests replace them).
QStringList programModuleFolders();
// The folders a program in that folder looks in.
QStringList programModuleFoldersFor(const QString &programFolder);
void setProgramModuleFolders(const QStringList &folders);
// Back to the program's own folders.
void resetProgramModuleFolders();

} // namespace jov::services
