/*
 * Keeps the application texts in one list, built from the French array on first use. Lookups,
 * replacement and reset all go through table(), so a change shows at the next lookup, while
 * strings already handed out keep their old text.
 */
#include "applicationTexts.h"

namespace jov::texts::detail {
const char *const *frenchTexts();
int frenchTextCount();
} // namespace jov::texts::detail

namespace {

QStringList builtInTexts()
{
    QStringList texts;
    const int count = jov::texts::detail::frenchTextCount();
    texts.reserve(count);
    for (int i = 0; i < count; ++i)
        texts.append(QString::fromUtf8(jov::texts::detail::frenchTexts()[i]));
    return texts;
}

QStringList &table()
{
    static QStringList texts = builtInTexts();
    return texts;
}

} // namespace

QString getApplicationString(int index)
{
    const QStringList &texts = table();
    if (index < 0 || index >= texts.size())
        return QString();
    return texts.at(index);
}

void getApplicationString(int index, QString &text)
{
    text = getApplicationString(index);
}

int applicationStringCount()
{
    return int(table().size());
}

void setApplicationStrings(const QStringList &texts)
{
    // Nothing is merged with the French texts: after a list of 100 entries, index 100 and above
    // give an empty text.
    table() = texts;
}

void resetApplicationStrings()
{
    table() = builtInTexts();
}

QString getCancelText() { return getApplicationString(10); }
QString getYesText() { return getApplicationString(11); }
QString getNoText() { return getApplicationString(12); }
QString getOkText() { return getApplicationString(13); }
