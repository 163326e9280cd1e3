#pragma once
// The type texts of the identity pages and the titles of the message
// boxes. Their French wording is a list of sections (the data module's
// `constStrings`, which the language files translate):
//   ">TypeSousAdresseText"  6 lines 'long','short'
//   ">NumSonText"           the first 2 lines: 'Silence', 'Choix'
//   ">TypeIdentText"        3 lines
//   ">messageFormTitles"    5 lines
// A quoted line loses its first and last character; a line ">" alone ends
// a section early; lines outside a section are skipped.
#include <QString>
#include <QStringList>

#include <array>

// Long and short text of a sub-address type (alpha, num, ton, invalid,
// fastGroupID, fastGroupText).
struct TtypeSousAdresseText
{
    QString longText;
    QString shortText;
};

struct TconstTexts
{
    std::array<TtypeSousAdresseText, 6> typeSousAdresse;
    std::array<QString, 2> numSon;
    std::array<QString, 3> typeIdent;
    std::array<QString, 5> messageFormTitles;
};

// The French list.
QStringList frenchConstStrings();

// Reads the sections of such a list into texts; an entry the list does not
// give keeps its value.
void readConstStrings(const QStringList &lines, TconstTexts &texts);

// The texts of the French list.
TconstTexts frenchConstTexts();

// Kept program-wide (French until the first language load).
extern std::array<TtypeSousAdresseText, 6> typeSousAdresseTexts;
// "Silence", "Choix", then the tune prefix ("N° ").
extern std::array<QString, 3> numSonTexts;
// "Alertes", "Messages", "Services".
extern std::array<QString, 3> typeIdentTexts;
