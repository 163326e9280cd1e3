#pragma once
// Language files: the texts of a window, page or data module written to a
// language file and read back at run time, component by component.
//
// A language file is text in the Western European code page (windows-1252),
// one entry per line, made of blocks in any order:
//   "<>" NAME ":" class          block of a top component (window, page, data
//                                module); NAME is its upper-cased name
//   ">" NAME ":" class           the following lines belong to the component of
//                                that name owned by the top component
//   name ":" type "=" value      a text property
//   name ":$" type "=" count     a list of count texts, then its item lines
//   name ":£" type "=" count     a list of shortcuts, then its item lines
//   "*" index "*" text           one item of the list announced last
// A block ends at the next line starting with "<>" or at the end of file.
//
// The translatable properties of each kind of component, with the names
// and type names the files use, are one table in multilanguage.cpp; the
// writer and the reader both go through it. The names are those of the
// component library the program was designed with (Caption, Hint, Text,
// Items, Lines, ShortCut...), so files written by either build read back.
//
// Components are QObjects with a non-empty object name. The components a
// component owns are its named descendants, not counting what lies inside
// another window or inside a component that owns its own pieces (see
// markComponentOwner).
#include <QList>
#include <QString>
#include <QStringList>

class QObject;

// Appends the block of component to lines: its header and property lines,
// a section for each component it owns, then extraLines. Components named
// in withoutList (upper-cased in place first) are left out; when the
// component itself is named there, only its header is written. Nothing
// happens when lines is null.
void saveComponentStrings(QObject *component, QStringList *lines, const QStringList *extraLines = nullptr,
                          QStringList *withoutList = nullptr);

// Reads the language file and applies the block of component (or, with a
// template, the block of the template's name and class); true when the
// block was found.
bool loadComponentStrings(QObject *component, const QString &fileName, const QObject *templ = nullptr);

// The reader: from lines when given, else from the file. Lines naming a
// property the component does not have are skipped; their descriptions go
// to errors when given.  Each list is set once, with all its item lines;
// a text list is bounded to 10,000 items and a shortcut list to 100, so
// any file applies in time linear in its length.
bool applyLanguageStrings(QObject *component, const QString &fileName, const QStringList *lines,
                          const QObject *templ = nullptr, QStringList *errors = nullptr);

// Sets one property from a property line; false when the component has no
// such property.
bool setComponentStringProperty(QObject *component, const QString &name, const QString &type,
                                const QString &value);

// The components owned by component, in creation order.
QList<QObject *> ownedComponents(const QObject *component);

// Marks a component that owns its own pieces: the window or page it sits
// on does not own them, and they are not written in its block.
void markComponentOwner(QObject *component);

// The class name written in headers.
QString componentClassName(const QObject *component);

// Reads a language file (CR LF or LF) into lines; false when it cannot be
// read or is larger than 16 MiB.  A byte-order mark names the encoding
// (UTF-8, UTF-16); without one, text that is valid UTF-8 is read as UTF-8,
// anything else as windows-1252.
bool readLanguageFile(const QString &fileName, QStringList &lines);

// Writes lines as a language file (windows-1252, CR LF); characters the code
// page lacks become "?". False when the file cannot be written.
bool writeLanguageFile(const QString &fileName, const QStringList &lines);
