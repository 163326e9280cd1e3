#include "controls/multilanguage.h"

#include "platform/safeFiles.h"

#include "controls/JOVFormCaptionPanel.h"
#include "controls/JOVRadioGroup.h"
#include "controls/MD_Label.h"
#include "controls/StringsMemory.h"
#include "controls/openDialog.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QStringDecoder>
#include <QHash>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>

#include <array>
#include <utility>

namespace {

// ---------------------------------------------------------------- code page

// windows-1252 bytes 0x80..0x9F; the other bytes are Latin-1. 0 = unused.
constexpr std::array<char16_t, 32> cp1252High{{
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
}};

QString fromCp1252(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        if (b >= 0x80 && b <= 0x9F && cp1252High[b - 0x80] != 0)
            text += QChar(cp1252High[b - 0x80]);
        else
            text += QChar(b);
    }
    return text;
}

QByteArray toCp1252(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            bytes += char(u);
            continue;
        }
        char mapped = '?';
        for (size_t i = 0; i < cp1252High.size(); ++i)
            if (cp1252High[i] == u && u != 0)
                mapped = char(0x80 + i);
        bytes += mapped;
    }
    return bytes;
}

// ---------------------------------------------------------------- property table

enum class Kind { Text, StringList, ShortCut, ShortCutList };

const QLatin1String shortcutType("TShortCut");
// The longest text list a language file may announce, the most shortcuts
// it may give one list, and the largest language file read: far above
// anything the program's windows hold, low enough that a damaged or hostile
// file costs little time and memory.
constexpr int maxListCount = 10000;
constexpr int maxShortcutCount = 100;
constexpr qint64 maxLanguageFileSize = 16 * 1024 * 1024;
const QString stringListMark = QStringLiteral("$");
const QString shortcutListMark = QString(QChar(0x00A3)); // "£"

// One translatable property of a kind of component. Text and shortcut
// properties use text/setText (shortcuts as their portable text); lists
// use list/setList.
struct PropertyEntry
{
    bool (*applies)(const QObject *);
    const char *name;
    const char *type;
    Kind kind;
    QString (*text)(const QObject *);
    void (*setText)(QObject *, const QString &);
    QStringList (*list)(const QObject *);
    void (*setList)(QObject *, const QStringList &);
};

template <typename T>
bool is(const QObject *o)
{
    return qobject_cast<const T *>(o) != nullptr;
}

template <typename T>
T *as(QObject *o)
{
    return qobject_cast<T *>(o);
}

template <typename T>
const T *as(const QObject *o)
{
    return qobject_cast<const T *>(o);
}

QTabWidget *tabWidgetOf(const QObject *o)
{
    const QObject *stack = o->parent();
    if (!is<QStackedWidget>(stack))
        return nullptr;
    return qobject_cast<QTabWidget *>(stack->parent());
}

QStringList secondaryShortcuts(const QAction *action)
{
    QStringList texts;
    const QList<QKeySequence> keys = action->shortcuts();
    for (int i = 1; i < keys.size(); ++i)
        texts << keys[i].toString(QKeySequence::PortableText);
    return texts;
}

void setSecondaryShortcuts(QAction *action, const QStringList &texts)
{
    QList<QKeySequence> keys{action->shortcut()};
    for (const QString &text : texts) {
        const QKeySequence key = QKeySequence::fromString(text, QKeySequence::PortableText);
        if (!key.isEmpty())
            keys << key;
    }
    action->setShortcuts(keys);
}

QStringList listWidgetItems(const QListWidget *list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}

// Lists only ever shrink from their start and grow at their end; the
// remaining items keep their state (check marks, data).
void setListWidgetItems(QListWidget *list, const QStringList &items)
{
    while (list->count() > items.size())
        delete list->takeItem(0);
    while (list->count() < items.size())
        list->addItem(QString());
    for (int i = 0; i < items.size(); ++i)
        list->item(i)->setText(items[i]);
}

void setComboItems(QComboBox *combo, const QStringList &items)
{
    while (combo->count() > items.size())
        combo->removeItem(0);
    while (combo->count() < items.size())
        combo->addItem(QString());
    for (int i = 0; i < items.size(); ++i)
        combo->setItemText(i, items[i]);
}

QStringList comboItems(const QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

bool isPlainWindow(const QObject *o)
{
    auto *w = qobject_cast<const QWidget *>(o);
    return w && w->isWindow() && !is<QMenu>(o);
}

// A window's title. Windows that draw their own caption bar declare a
// "Caption" property whose setter updates the bar as well.
void setWindowCaption(QObject *o, const QString &caption)
{
    const int index = o->metaObject()->indexOfProperty("Caption");
    if (index >= 0 && o->metaObject()->property(index).isWritable())
        o->setProperty("Caption", caption);
    else
        as<QWidget>(o)->setWindowTitle(caption);
}

// A control other than a window that declares a Caption property.
bool hasCaptionProperty(const QObject *o)
{
    return o->isWidgetType() && !isPlainWindow(o) && o->metaObject()->indexOfProperty("Caption") >= 0;
}

// The table of translatable properties, in the order they are written.
// A component takes every entry that applies to it.
const std::array<PropertyEntry, 23> &propertyTable()
{
    static const std::array<PropertyEntry, 23> table{{
        // Actions.
        {is<QAction>, "Caption", "TCaption", Kind::Text,
         [](const QObject *o) { return as<QAction>(o)->text(); },
         [](QObject *o, const QString &v) { as<QAction>(o)->setText(v); }, nullptr, nullptr},
        {is<QAction>, "Category", "string", Kind::Text,
         [](const QObject *o) { return o->property("Category").toString(); },
         [](QObject *o, const QString &v) { o->setProperty("Category", v); }, nullptr, nullptr},
        {is<QAction>, "Hint", "string", Kind::Text,
         [](const QObject *o) { return as<QAction>(o)->statusTip(); },
         [](QObject *o, const QString &v) {
             as<QAction>(o)->setStatusTip(v);
             as<QAction>(o)->setToolTip(v);
         },
         nullptr, nullptr},
        {is<QAction>, "ShortCut", "TShortCut", Kind::ShortCut,
         [](const QObject *o) { return as<QAction>(o)->shortcut().toString(QKeySequence::PortableText); },
         [](QObject *o, const QString &v) {
             auto *action = as<QAction>(o);
             QList<QKeySequence> keys = action->shortcuts();
             const QKeySequence key = QKeySequence::fromString(v, QKeySequence::PortableText);
             if (keys.isEmpty())
                 keys << key;
             else
                 keys[0] = key;
             action->setShortcuts(keys);
         },
         nullptr, nullptr},
        {is<QAction>, "SecondaryShortCuts", "TShortCutList", Kind::ShortCutList, nullptr, nullptr,
         [](const QObject *o) { return secondaryShortcuts(as<QAction>(o)); },
         [](QObject *o, const QStringList &v) { setSecondaryShortcuts(as<QAction>(o), v); }},
        // Text lists held by a component of their own.
        {is<TStringsMemory>, "contenu", "TStrings", Kind::StringList, nullptr, nullptr,
         [](const QObject *o) { return as<TStringsMemory>(o)->contenu(); },
         [](QObject *o, const QStringList &v) { as<TStringsMemory>(o)->setContenu(v); }},
        // File dialogs: their title and their filter ("description|pattern").
        {is<TOpenDialog>, "Filter", "string", Kind::Text,
         [](const QObject *o) { return as<TOpenDialog>(o)->Filter; },
         [](QObject *o, const QString &v) { as<TOpenDialog>(o)->Filter = v; }, nullptr, nullptr},
        {is<TOpenDialog>, "Title", "string", Kind::Text,
         [](const QObject *o) { return as<TOpenDialog>(o)->Title; },
         [](QObject *o, const QString &v) { as<TOpenDialog>(o)->Title = v; }, nullptr, nullptr},
        // Windows and the pages of tab controls.
        {isPlainWindow, "Caption", "TCaption", Kind::Text,
         [](const QObject *o) { return as<QWidget>(o)->windowTitle(); }, setWindowCaption, nullptr, nullptr},
        {[](const QObject *o) { return tabWidgetOf(o) != nullptr; }, "Caption", "TCaption", Kind::Text,
         [](const QObject *o) {
             QTabWidget *tabs = tabWidgetOf(o);
             return tabs->tabText(tabs->indexOf(const_cast<QWidget *>(as<QWidget>(o))));
         },
         [](QObject *o, const QString &v) {
             QTabWidget *tabs = tabWidgetOf(o);
             tabs->setTabText(tabs->indexOf(as<QWidget>(o)), v);
         },
         nullptr, nullptr},
        // Controls with a caption.
        {is<QMenu>, "Caption", "TCaption", Kind::Text, [](const QObject *o) { return as<QMenu>(o)->title(); },
         [](QObject *o, const QString &v) { as<QMenu>(o)->setTitle(v); }, nullptr, nullptr},
        {is<QAbstractButton>, "Caption", "TCaption", Kind::Text,
         [](const QObject *o) { return as<QAbstractButton>(o)->text(); },
         [](QObject *o, const QString &v) { as<QAbstractButton>(o)->setText(v); }, nullptr, nullptr},
        {is<QLabel>, "Caption", "TCaption", Kind::Text, [](const QObject *o) { return as<QLabel>(o)->text(); },
         [](QObject *o, const QString &v) { as<QLabel>(o)->setText(v); }, nullptr, nullptr},
        {is<TMDLabel>, "Caption", "TCaption", Kind::Text,
         [](const QObject *o) { return as<TMDLabel>(o)->Caption(); },
         [](QObject *o, const QString &v) { as<TMDLabel>(o)->setCaption(v); }, nullptr, nullptr},
        {is<TJOVFormCaptionPanel>, "Caption", "TCaption", Kind::Text,
         [](const QObject *o) { return as<TJOVFormCaptionPanel>(o)->Caption(); },
         [](QObject *o, const QString &v) { as<TJOVFormCaptionPanel>(o)->setCaption(v); }, nullptr, nullptr},
        // A panel with a caption of its own (it declares a Caption
        // property).
        {hasCaptionProperty, "Caption", "TCaption", Kind::Text,
         [](const QObject *o) { return o->property("Caption").toString(); },
         [](QObject *o, const QString &v) { o->setProperty("Caption", v); }, nullptr, nullptr},
        {is<QGroupBox>, "Caption", "TCaption", Kind::Text,
         [](const QObject *o) { return as<QGroupBox>(o)->title(); },
         [](QObject *o, const QString &v) { as<QGroupBox>(o)->setTitle(v); }, nullptr, nullptr},
        {is<TJOVRadioGroup>, "Items", "TStrings", Kind::StringList, nullptr, nullptr,
         [](const QObject *o) { return as<TJOVRadioGroup>(o)->Items(); },
         [](QObject *o, const QStringList &v) { as<TJOVRadioGroup>(o)->setItems(v); }},
        // Edits and lists.
        {is<QLineEdit>, "Text", "TCaption", Kind::Text, [](const QObject *o) { return as<QLineEdit>(o)->text(); },
         [](QObject *o, const QString &v) { as<QLineEdit>(o)->setText(v); }, nullptr, nullptr},
        {is<QPlainTextEdit>, "Lines", "TStrings", Kind::StringList, nullptr, nullptr,
         [](const QObject *o) {
             const QString text = as<QPlainTextEdit>(o)->toPlainText();
             return text.isEmpty() ? QStringList() : text.split(u'\n');
         },
         [](QObject *o, const QStringList &v) { as<QPlainTextEdit>(o)->setPlainText(v.join(u'\n')); }},
        {is<QListWidget>, "Items", "TStrings", Kind::StringList, nullptr, nullptr,
         [](const QObject *o) { return listWidgetItems(as<QListWidget>(o)); },
         [](QObject *o, const QStringList &v) { setListWidgetItems(as<QListWidget>(o), v); }},
        {is<QComboBox>, "Items", "TStrings", Kind::StringList, nullptr, nullptr,
         [](const QObject *o) { return comboItems(as<QComboBox>(o)); },
         [](QObject *o, const QStringList &v) { setComboItems(as<QComboBox>(o), v); }},
        // Hints of every control (after the control's own texts).
        {[](const QObject *o) { return o->isWidgetType(); }, "Hint", "string", Kind::Text,
         [](const QObject *o) { return as<QWidget>(o)->toolTip(); },
         [](QObject *o, const QString &v) { as<QWidget>(o)->setToolTip(v); }, nullptr, nullptr},
    }};
    return table;
}

std::vector<const PropertyEntry *> entriesOf(const QObject *component)
{
    std::vector<const PropertyEntry *> entries;
    for (const PropertyEntry &entry : propertyTable())
        if (entry.applies(component))
            entries.push_back(&entry);
    return entries;
}

const PropertyEntry *findEntry(const QObject *component, const QString &name, bool wantList)
{
    for (const PropertyEntry *entry : entriesOf(component)) {
        const bool isList = entry->kind == Kind::StringList || entry->kind == Kind::ShortCutList;
        if (isList == wantList && name.compare(QLatin1String(entry->name), Qt::CaseInsensitive) == 0)
            return entry;
    }
    return nullptr;
}

bool inheritsClass(const QObject *o, const char *className)
{
    for (const QMetaObject *meta = o->metaObject(); meta; meta = meta->superClass())
        if (qstrcmp(meta->className(), className) == 0)
            return true;
    return false;
}

bool isOwnerBoundary(const QObject *o)
{
    return isPlainWindow(o) || o->property("jovComponentOwner").toBool();
}

void collectOwned(const QObject *parent, QList<QObject *> &owned)
{
    for (QObject *child : parent->children()) {
        const QString name = child->objectName();
        if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_")))
            owned << child;
        if (!isOwnerBoundary(child))
            collectOwned(child, owned);
    }
}

// Components whose texts are never written: version information, menu
// separators, and buttons that take their texts from an action.
bool isSkippedComponent(const QObject *o)
{
    if (inheritsClass(o, "TVersionInfo"))
        return true;
    if (auto *action = qobject_cast<const QAction *>(o))
        return action->isSeparator() || action->text() == QLatin1String("-");
    if (auto *tool = qobject_cast<const QToolButton *>(o))
        return tool->defaultAction() != nullptr
               || (!inheritsClass(o, "TJOVSpeedButton") && tool->text() == tool->objectName()
                   && tool->toolTip().isEmpty());
    return false;
}

QStringList propertyLines(const QObject *component)
{
    QStringList lines;
    for (const PropertyEntry *entry : entriesOf(component)) {
        QString type = QLatin1String(entry->type);
        QString value;
        QStringList items;
        switch (entry->kind) {
        case Kind::StringList:
        case Kind::ShortCutList:
            items = entry->list(component);
            type.prepend(entry->kind == Kind::ShortCutList ? shortcutListMark : stringListMark);
            if (!items.isEmpty())
                value = QString::number(items.size());
            break;
        case Kind::ShortCut:
        case Kind::Text:
            value = entry->text(component);
            break;
        }
        // An action's category is never written.
        if (is<QAction>(component) && qstrcmp(entry->name, "Category") == 0)
            value.clear();
        if (value.isEmpty())
            continue;
        lines << QLatin1String(entry->name) + u':' + type + u'=' + value;
        for (int i = 0; i < items.size(); ++i)
            lines << u'*' + QString::number(i) + u'*' + items[i];
    }
    return lines;
}

QString headerOf(const QObject *component)
{
    return component->objectName().toUpper() + u':' + componentClassName(component);
}

// The list announced last while reading: the component and its property.
struct CurrentList
{
    QObject *owner = nullptr;
    const PropertyEntry *entry = nullptr;
};

} // namespace

// ---------------------------------------------------------------- public

QString componentClassName(const QObject *component)
{
    return QString::fromLatin1(component->metaObject()->className());
}

void markComponentOwner(QObject *component)
{
    component->setProperty("jovComponentOwner", true);
}

QList<QObject *> ownedComponents(const QObject *component)
{
    QList<QObject *> owned;
    if (component)
        collectOwned(component, owned);
    return owned;
}

QString decodeLanguageText(const QByteArray &bytes)
{
    // A byte-order mark names the encoding; without one, a text that is
    // valid UTF-8 is read as such, anything else as windows-1252.
    const auto decodeWith = [](QStringConverter::Encoding encoding, QByteArrayView data) {
        QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
        return QString(decoder(data));
    };
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return decodeWith(QStringConverter::Utf8, QByteArrayView(bytes).sliced(3));
    if (bytes.startsWith("\xFF\xFE"))
        return decodeWith(QStringConverter::Utf16LE, QByteArrayView(bytes).sliced(2));
    if (bytes.startsWith("\xFE\xFF"))
        return decodeWith(QStringConverter::Utf16BE, QByteArrayView(bytes).sliced(2));
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    return fromCp1252(bytes);
}

namespace {

// The language files of the reading under way (see TLanguageFileScope),
// by file name. Language files are read on the main thread only.
QHash<QString, std::shared_ptr<const TLanguageFile>> *scopeFiles = nullptr;

} // namespace

TLanguageFile::TLanguageFile(QStringList lines) : FLines(std::move(lines))
{
    for (qsizetype i = 0; i < FLines.size(); ++i)
        if (FLines[i].startsWith(QLatin1String("<>")) && !FBlocks.contains(FLines[i]))
            FBlocks.insert(FLines[i], i);
}

qsizetype TLanguageFile::blockStart(const QString &header) const
{
    return FBlocks.value(header, -1);
}

std::shared_ptr<const TLanguageFile> TLanguageFile::read(const QString &fileName)
{
    if (scopeFiles) {
        const auto kept = scopeFiles->constFind(fileName);
        if (kept != scopeFiles->constEnd())
            return *kept;
    }
    std::shared_ptr<const TLanguageFile> read;
    QFile file(fileName);
    if (!fileName.isEmpty() && file.open(QIODevice::ReadOnly) && file.size() <= maxLanguageFileSize) {
        // Memory in proportion to the file: at most one byte more than its
        // size is asked for, which also tells a file that grew meanwhile.
        const qint64 size = file.size();
        const QByteArray bytes = file.read(size + 1);
        if (bytes.size() <= size && file.error() == QFileDevice::NoError) {
            QStringList lines = decodeLanguageText(bytes).split(u'\n');
            for (QString &line : lines)
                if (line.endsWith(u'\r'))
                    line.chop(1);
            if (!lines.isEmpty() && lines.back().isEmpty())
                lines.removeLast();
            read = std::make_shared<const TLanguageFile>(std::move(lines));
        }
    }
    if (scopeFiles)
        scopeFiles->insert(fileName, read);
    return read;
}

TLanguageFileScope::TLanguageFileScope() : FOuter(scopeFiles != nullptr)
{
    if (!FOuter)
        scopeFiles = new QHash<QString, std::shared_ptr<const TLanguageFile>>;
}

TLanguageFileScope::~TLanguageFileScope()
{
    if (!FOuter) {
        delete scopeFiles;
        scopeFiles = nullptr;
    }
}

bool readLanguageFile(const QString &fileName, QStringList &lines)
{
    const std::shared_ptr<const TLanguageFile> file = TLanguageFile::read(fileName);
    if (!file)
        return false;
    lines = file->lines();
    return true;
}

bool writeLanguageFile(const QString &fileName, const QStringList &lines)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    for (const QString &line : lines)
        file.write(toCp1252(line) + "\r\n");
    return jov::platform::commitDurably(file);
}

void saveComponentStrings(QObject *component, QStringList *lines, const QStringList *extraLines,
                          QStringList *withoutList)
{
    if (!lines || !component)
        return;
    if (withoutList)
        for (QString &name : *withoutList)
            name = name.toUpper();
    auto excluded = [&](const QObject *o) {
        return withoutList && withoutList->contains(o->objectName().toUpper());
    };

    // The top component: its header always, its lines unless excluded.
    *lines << QStringLiteral("<>") + headerOf(component);
    if (!excluded(component))
        *lines << propertyLines(component);

    for (QObject *owned : ownedComponents(component)) {
        if (excluded(owned) || isSkippedComponent(owned))
            continue;
        const QStringList props = propertyLines(owned);
        if (props.isEmpty())
            continue;
        *lines << u'>' + headerOf(owned);
        *lines << props;
    }
    if (extraLines)
        *lines << *extraLines;
}

bool setComponentStringProperty(QObject *component, const QString &name, const QString &type,
                                const QString &value)
{
    if (!component)
        return false;
    if (name.compare(QLatin1String("fieldName"), Qt::CaseInsensitive) == 0)
        return true;
    const PropertyEntry *entry = findEntry(component, name, false);
    if (!entry)
        return false;
    if (type.compare(shortcutType, Qt::CaseInsensitive) == 0 && entry->kind == Kind::ShortCut) {
        // A text that names no shortcut clears it.
        const QKeySequence key = QKeySequence::fromString(value, QKeySequence::PortableText);
        entry->setText(component, key.toString(QKeySequence::PortableText));
    } else {
        entry->setText(component, value);
    }
    return true;
}

bool loadComponentStrings(QObject *component, const QString &fileName, const QObject *templ)
{
    return applyLanguageStrings(component, fileName, nullptr, templ);
}

namespace {

// The most items a list property of that kind may hold in a language file.
int listLimit(const PropertyEntry &entry)
{
    return entry.kind == Kind::ShortCutList ? maxShortcutCount : maxListCount;
}

TLanguageFileErrorNotifier &languageFileErrorNotifier()
{
    static TLanguageFileErrorNotifier notifier;
    return notifier;
}

// Applies the lines of one block, from the line after its header to the
// next header or the end. A line naming a property its component lacks
// stops the reading: it is given back in stoppedAt, with the component.
void applyBlock(QObject *component, QStringList::const_iterator line, QStringList::const_iterator end,
                QStringList *errors, QString &stoppedAt, QString &stoppedFor)
{

    QHash<QString, QObject *> ownedByName; // the first of each upper-cased name
    for (QObject *candidate : ownedComponents(component)) {
        const QString key = candidate->objectName().toUpper();
        if (!ownedByName.contains(key))
            ownedByName.insert(key, candidate);
    }
    QObject *current = component;
    auto report = [&](const QString &error) {
        qWarning("Language file: %s", qPrintable(error));
        if (errors)
            *errors << error;
        stoppedAt = *line;
        stoppedFor = current->objectName();
    };
    // The list announced last collects its item lines and is set once, when
    // the next line that is not an item (or the block) ends it. Both kinds
    // hold the count they announce: a text list is cut or lengthened to it,
    // a shortcut list takes its item lines up to it. A list that announces
    // or brings more items than its property may hold is dropped whole.
    CurrentList list;
    QStringList items;
    bool shortcutList = false;
    int announced = 0;
    int brought = 0;
    bool overLimit = false;
    const auto endList = [&] {
        if (list.owner && !overLimit)
            list.entry->setList(list.owner, items);
        list = CurrentList{};
        items.clear();
        announced = 0;
        brought = 0;
        overLimit = false;
    };

    for (; line != end; ++line) {
        if (line->startsWith(QLatin1String("<>")))
            break;
        if (line->isEmpty())
            continue;

        if (line->startsWith(u'>')) {
            endList();
            const int colon = line->indexOf(u':');
            current = ownedByName.value(line->mid(1, colon < 0 ? -1 : colon - 1), nullptr);
            continue;
        }
        if (!current)
            continue;

        if (line->startsWith(u'*')) {
            if (!list.owner)
                continue;
            const int second = line->indexOf(u'*', 1);
            if (shortcutList) {
                // Shortcut items are added in the order of their lines.
                if (++brought > listLimit(*list.entry))
                    overLimit = true;
                else if (items.size() < announced)
                    items << (second < 0 ? QString() : line->mid(second + 1));
            } else {
                if (second < 0)
                    continue;
                bool ok = false;
                const int index = line->mid(1, second - 1).toInt(&ok);
                if (!ok || index < 0 || index >= items.size())
                    continue;
                items[index] = line->mid(second + 1);
            }
            continue;
        }
        endList();

        // name ":" type "=" value; a line without "=" carries no value and
        // leaves the property as it was.
        const int colon = line->indexOf(u':');
        const int equal = line->indexOf(u'=', colon < 0 ? 0 : colon);
        if (equal < 0)
            continue;
        const QString name = line->left(colon >= 0 ? colon : equal);
        const QString type = colon < 0 ? QString() : line->mid(colon + 1, equal - colon - 1);
        const QString value = line->mid(equal + 1);

        if (type.startsWith(stringListMark) || type.startsWith(shortcutListMark)) {
            shortcutList = type.startsWith(shortcutListMark);
            const PropertyEntry *entry = findEntry(current, name, true);
            if (!entry) {
                report(QStringLiteral("%1 has no list property %2").arg(current->objectName(), name));
                return;
            }
            bool ok = false;
            const int count = value.toInt(&ok);
            // A count that is no number, below zero or beyond what the
            // property may hold is a damaged line, not a reason to empty the
            // list or fill memory with "*" items: the list and its item
            // lines are dropped.
            if (!ok || count < 0 || count > listLimit(*entry))
                continue;
            list = CurrentList{current, entry};
            announced = count;
            if (!shortcutList) {
                // Shrink from the start, grow at the end with "*" items.
                items = entry->list(current);
                if (items.size() > count)
                    items = items.mid(items.size() - count);
                items.reserve(count);
                while (items.size() < count)
                    items << QStringLiteral("*");
            }
            continue;
        }
        if (!setComponentStringProperty(current, name, type, value)) {
            report(QStringLiteral("%1 has no property %2").arg(current->objectName(), name));
            return;
        }
    }
    endList();
}

} // namespace

bool applyLanguageStrings(QObject *component, const QString &fileName, const QStringList *lines,
                          const QObject *templ, QStringList *errors)
{
    if (!component)
        return false;
    if (templ && !component->metaObject()->inherits(templ->metaObject()))
        return false;
    const QString header = QStringLiteral("<>") + headerOf(templ ? templ : component);
    std::shared_ptr<const TLanguageFile> file;
    if (!lines) {
        if (fileName.isEmpty() || !QFile::exists(fileName))
            return false;
        file = TLanguageFile::read(fileName);
        if (!file)
            return false;
        lines = &file->lines();
    }
    // Until the header, lines are compared whole; a read file knows where
    // each of its blocks starts.
    const qsizetype start = file ? file->blockStart(header) : lines->indexOf(header);
    if (start < 0)
        return false;
    QString stoppedAt, stoppedFor;
    applyBlock(component, lines->cbegin() + start + 1, lines->cend(), errors, stoppedAt, stoppedFor);
    if (auto *widget = qobject_cast<QWidget *>(component))
        widget->update();
    if (file && !stoppedAt.isEmpty())
        if (const TLanguageFileErrorNotifier notifier = languageFileErrorNotifier())
            notifier({fileName, stoppedAt, stoppedFor});
    return true;
}

TLanguageFileErrorNotifier setLanguageFileErrorNotifier(TLanguageFileErrorNotifier notifier)
{
    return std::exchange(languageFileErrorNotifier(), std::move(notifier));
}
