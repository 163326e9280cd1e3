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
// A list holds the count it announces, whatever its kind: a text list is
// cut from its start or lengthened with "*" items to that count, and its
// item lines replace the items they name; a shortcut list is emptied and
// takes its item lines in order, up to that count.
//
// Damaged lines change nothing: a property line without "=" leaves its
// property as it was, and a list whose count is no number or below zero,
// or that announces or brings more items than its property's kind may hold
// (10,000 texts, 100 shortcuts), is dropped whole with its item lines, the
// component's list staying as it was.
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
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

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

// The reader: from lines when given, else from the file. A property line
// naming a property its component does not have stops the reading of the
// block there (the lines before it stay applied); its description goes to
// errors when given, and, for a file read by its name, to the notifier
// below. Each list is set once, with all its item lines, so any file
// applies in time linear in its length.
bool applyLanguageStrings(QObject *component, const QString &fileName, const QStringList *lines,
                          const QObject *templ = nullptr, QStringList *errors = nullptr);

// A language file whose reading stopped at a property line naming a
// property its component lacks.
struct TLanguageFileError
{
    QString fileName;  // the file read
    QString line;      // the line that stopped the reading
    QString component; // the name of the component the line was read for
};
using TLanguageFileErrorNotifier = std::function<void(const TLanguageFileError &)>;
// Who hears of such stops (the program tells its user); answers the
// previous notifier. Called on the thread that reads.
TLanguageFileErrorNotifier setLanguageFileErrorNotifier(TLanguageFileErrorNotifier notifier);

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

// A language file read and decoded once, with where each of its blocks
// starts (the first block of each header).
class TLanguageFile
{
public:
    explicit TLanguageFile(QStringList lines);

    // Reads fileName (see readLanguageFile); null when it cannot be read.
    // Inside a TLanguageFileScope a file is read once and shared.
    static std::shared_ptr<const TLanguageFile> read(const QString &fileName);

    const QStringList &lines() const { return FLines; }
    // The index of the line that is exactly header; -1 when there is none.
    qsizetype blockStart(const QString &header) const;

private:
    QStringList FLines;
    QHash<QString, qsizetype> FBlocks;
};

// While one lives (on the main thread), every reading of a language file
// by its name - by the windows, the data module and every page during a
// language switch - uses one copy of the file, read once. Scopes nest; the
// outermost one ends the sharing, so a later switch reads the file anew.
class TLanguageFileScope
{
public:
    TLanguageFileScope();
    ~TLanguageFileScope();
    TLanguageFileScope(const TLanguageFileScope &) = delete;
    TLanguageFileScope &operator=(const TLanguageFileScope &) = delete;

private:
    bool FOuter;
};

// Reads a language file (CR LF or LF) into lines; false when it cannot be
// read or is larger than 16 MiB.  A byte-order mark names the encoding
// (UTF-8, UTF-16); without one, text that is valid UTF-8 is read as UTF-8,
// anything else as windows-1252.
bool readLanguageFile(const QString &fileName, QStringList &lines);

// Writes lines as a language file (windows-1252, CR LF); characters the code
// page lacks become "?". False when the file cannot be written.
bool writeLanguageFile(const QString &fileName, const QStringList &lines);
