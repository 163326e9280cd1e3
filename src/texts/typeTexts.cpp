/*
 * Keeps the French wording as a flat list of lines and turns any list of that shape into a
 * TconstTexts. In readConstStrings a header line selects the target array and the lines after it
 * fill that array in order. The program-wide arrays at the end start as copies of the parsed
 * French list; readConstStrings writes only to the structure it is given, so a later list does not
 * reach them by that call alone.
 */
#include "typeTexts.h"

namespace {

// The place of a line within its section is its array index, so lines must not be reordered.
const char *const frenchLines[] = {
    ">TypeSousAdresseText",
    "'Alphanumérique','Alphanum.'",
    "'Numérique','Num.'",
    "'Tone only','Tone only'",
    "'Invalide','Invalide'",
    "'Indicatif de groupe','Ind. groupe'",
    "'Texte de groupe','Txt groupe'",
    ">NumSonText",
    "'Silence'",
    "'Choix'",
    "'N° '",
    ">TypeIdentText",
    "'Alertes'",
    "'Messages'",
    "'Services'",
    ">messageFormTitles",
    "'avertissement'",
    "'erreur'",
    "'information'",
    "'confirmation'",
    "'message'",
};

// A quoted text without its first and last character.
QString unquoted(const QString &line)
{
    // The outer characters are dropped without checking that they are apostrophes; a line shorter
    // than two gives an empty text.
    return line.size() < 2 ? QString() : line.mid(1, line.size() - 2);
}

// 'long','short': the first text between the first two apostrophes, the
// second from after the third apostrophe to before the last character.
TtypeSousAdresseText pair(const QString &line)
{
    // For 'Numérique','Num.' (18 characters) the apostrophes are found at 0, 10 and 12: the long
    // text is 9 characters from 1, the short one 18 - 12 - 2 = 4 characters from 13.
    const int first = line.indexOf(u'\'');
    const int second = first < 0 ? -1 : line.indexOf(u'\'', first + 1);
    const int third = second < 0 ? -1 : line.indexOf(u'\'', second + 1);
    // Without a usable third apostrophe both texts become the whole unquoted line. The second test
    // also keeps the length below from turning negative, which mid() would take as "up to the
    // end".
    if (third < 0 || third >= line.size() - 1)
        return {unquoted(line), unquoted(line)};
    return {line.mid(first + 1, second - first - 1), line.mid(third + 1, line.size() - third - 2)};
}

enum class Section { None, SubAddress, NumSon, TypeIdent, Titles };

} // namespace

QStringList frenchConstStrings()
{
    QStringList lines;
    for (const char *line : frenchLines)
        lines << QString::fromUtf8(line);
    return lines;
}

void readConstStrings(const QStringList &lines, TconstTexts &texts)
{
    Section section = Section::None;
    int index = 0;
    int count = 0;
    for (const QString &line : lines) {
        if (line.startsWith(u'>')) {
            // The header must match exactly. An unknown one selects None, so its lines are skipped
            // up to the next known header.
            section = line == QLatin1String(">TypeSousAdresseText") ? Section::SubAddress
                      : line == QLatin1String(">NumSonText")         ? Section::NumSon
                      : line == QLatin1String(">TypeIdentText")      ? Section::TypeIdent
                      : line == QLatin1String(">messageFormTitles")  ? Section::Titles
                                                                     : Section::None;
            // A section that appears twice starts again at entry 0 and overwrites the earlier
            // texts.
            index = 0;
            // The limit comes from the array itself: numSon has 2 entries, so the third line of
            // its section is passed over.
            count = section == Section::SubAddress ? int(texts.typeSousAdresse.size())
                    : section == Section::NumSon   ? int(texts.numSon.size())
                    : section == Section::TypeIdent ? int(texts.typeIdent.size())
                    : section == Section::Titles   ? int(texts.messageFormTitles.size())
                                                   : 0;
            continue;
        }
        if (section == Section::None || index >= count)
            continue;
        switch (section) {
        case Section::SubAddress:
            texts.typeSousAdresse[index] = pair(line);
            break;
        case Section::NumSon:
            texts.numSon[index] = unquoted(line);
            break;
        case Section::TypeIdent:
            texts.typeIdent[index] = unquoted(line);
            break;
        case Section::Titles:
            texts.messageFormTitles[index] = unquoted(line);
            break;
        case Section::None:
            break;
        }
        ++index;
    }
}

TconstTexts frenchConstTexts()
{
    TconstTexts texts;
    readConstStrings(frenchConstStrings(), texts);
    return texts;
}

namespace {
// Parsed at the first call and then shared by the initialisers below.
const TconstTexts &french()
{
    static const TconstTexts texts = frenchConstTexts();
    return texts;
}
} // namespace

// Filled during static initialisation; static objects of other source files cannot count on
// finding the texts ready.
std::array<TtypeSousAdresseText, 6> typeSousAdresseTexts = french().typeSousAdresse;
// The tune prefix is added here because the parsed structure has no place for a third entry.
std::array<QString, 3> numSonTexts = {french().numSon[0], french().numSon[1], QStringLiteral("N° ")};
std::array<QString, 3> typeIdentTexts = french().typeIdent;
