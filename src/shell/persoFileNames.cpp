/*
 * Ties personalisation file names to models, for opening and for saving. Opening tests a chosen
 * name against the model's wildcard pattern when the table holds one, otherwise against its plain
 * ending. Saving builds the name from persoFileEnding alone, so that "?" or "*" never ends up in a
 * file name.
 */
#include "persoFileNames.h"

#include "link/persoFile.h"

const SoftModeTable<const char *> persoFileEndingPatterns = [] {
    SoftModeTable<const char *> patterns{};
    patterns.fill("");
    patterns[5] = "vorloWPr?.";
    patterns[21] = "vorloWPr?.";
    patterns[10] = "vorlo3-128*.";
    patterns[15] = "vorlo3-128*.";
    return patterns;
}();

namespace {

const QString rev2Ending = QStringLiteral("rev2");

bool hasPattern(TSoftMode model)
{
    // The range test comes first because the table must not be indexed with a model beyond its
    // end.
    return model < softModeCount && *persoFileEndingPatterns[model] != '\0';
}

// Each "?" of pattern takes the character of text at the same position.
QString filledIn(const QString &pattern, const QString &text)
{
    QString result = pattern;
    for (qsizetype i = 0; i < result.size() && i < text.size(); ++i)
        if (result[i] == u'?')
            result[i] = text[i];
    return result;
}

} // namespace

QString getPersoFileEnding(TSoftMode model)
{
    if (model >= softModeCount)
        return {};
    return hasPattern(model) ? QString::fromLatin1(persoFileEndingPatterns[model]) : persoFileEnding(model);
}

bool persoFileNameMatches(const QString &name, TSoftMode model, const QString &defaultExt)
{
    if (!hasPattern(model))
        return name.endsWith(defaultExt);
    const QString suffix = QStringLiteral(".") + rev2Ending;
    if (!name.endsWith(suffix))
        return false;
    const qsizetype star = defaultExt.indexOf(u'*');
    if (star < 0) {
        // "?" takes the character at the same distance from the end.
        if (name.size() < defaultExt.size())
            return false;
        // With "vorloWPr?.rev2", a.vorloWPr7.rev2 gives the tail "vorloWPr7.rev2"; the "?" becomes
        // "7" and the name matches.
        const QString tail = name.right(defaultExt.size());
        return name.endsWith(filledIn(defaultExt, tail));
    }
    // The part before "*" begins the last dotted part before ".rev2".
    const QString stem = name.left(name.size() - suffix.size());
    // Without a dot lastIndexOf gives -1, so the whole stem is taken. a.vorlo3-128r2.rev2 leaves
    // "vorlo3-128r2", which begins with "vorlo3-128".
    const QString lastPart = stem.mid(stem.lastIndexOf(u'.') + 1);
    const QString head = defaultExt.left(star);
    return lastPart.startsWith(filledIn(head, lastPart));
}

QString normalisedPersoSaveName(const QString &name, TSoftMode model)
{
    if (model >= softModeCount)
        return name;
    const QString ending = persoFileEnding(model);
    const QString extension = QStringLiteral(".") + ending + rev2Ending;
    const QString bare = QStringLiteral(".") + ending.left(ending.size() - 1);
    QString result = name;
    while (result.endsWith(extension))
        result.chop(extension.size());
    // Bare endings can surface only once the full extensions behind them are gone, hence this loop
    // comes second.
    while (!bare.isEmpty() && result.endsWith(bare))
        result.chop(bare.size());
    return result + extension;
}
