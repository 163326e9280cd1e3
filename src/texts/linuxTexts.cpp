/*
 * Holds the Linux-specific messages in a replaceable table indexed by TlinuxText. The constant
 * French array is the base for the first use, for a reset and for each language change, and
 * getLinuxString reads whatever table is current.
 */
#include "linuxTexts.h"

#include <array>

namespace {

// Entries are matched to TlinuxText by position alone, so a new text needs its enumerator at the
// same place in both lists. Adjacent literals without a comma form one entry; a lost comma would
// join two messages and shift the later ones. Too many entries fail to compile, but too few leave
// null pointers at the end, which become empty texts.
constexpr std::array<const char *, linuxTextCount> frenchLinuxTexts = {
    "Aucun périphérique série n'est associé au port %1.",
    "Le port %1 n'existe pas : le support de programmation est-il branché ?",
    "Accès refusé au port %1 : l'utilisateur doit appartenir au groupe « dialout » "
    "(sudo usermod -aG dialout $USER, puis se reconnecter).",
    "Le port %1 est déjà utilisé par un autre programme.",
    "Le port %1 ne peut pas être ouvert avec 1,5 bit de stop.",
    "Le port %1 n'a pas pu être ouvert : %2",
    "Le port %1 est aussi ouvert par le programme %2, qui prend les réponses du pager : "
    "fermez ce programme, puis recommencez.",
    "« %1 » n'est pas un fichier ordinaire (dossier, tube ou périphérique).",
    "Les réglages n'ont pas pu être enregistrés dans %1 : %2. Le programme essaiera de nouveau "
    "à la prochaine modification des réglages.",
    "Le programme s'est arrêté brutalement lors d'une exécution précédente en chargeant la bibliothèque %1, "
    "sans doute endommagée : elle ne sera plus chargée tant qu'elle n'aura pas été remplacée (réinstallez-la).",
    "Le programme s'est arrêté deux fois de suite pendant qu'il chargeait la bibliothèque %1 (programme "
    "interrompu, mémoire épuisée, coupure de courant ou autre panne) : elle ne sera plus chargée tant qu'elle "
    "n'aura pas été remplacée (réinstallez-la).",
    "La recherche des mises à jour n'est pas possible.\n%1",
    "La documentation ne peut pas être affichée.\n%1",
    "Rien n'a été imprimé : aucune imprimante n'est installée ou accessible sur ce poste.",
    "Le fichier « %1 » n'est pas une image BMP lisible (fichier incomplet, endommagé ou d'un autre format) !",
    "Les réglages n'ont pas pu être enregistrés dans %1 : un autre programme (JOVpagers ouvert une seconde "
    "fois, par exemple) est en train de les enregistrer. Le programme essaiera de nouveau à la prochaine "
    "modification des réglages.",
    "le fichier écrit ne se relit pas tel qu'il a été écrit",
    "Vous ne pouvez pas désinstaller l'extension %1 car ce programme est lancé plusieurs fois sur cet "
    "ordinateur (par vous ou par un autre utilisateur) !",
    "Le fichier de langue « %1 » n'a pas pu être lu en entier : sa ligne « %2 » nomme une propriété que "
    "« %3 » n'a pas. Les lignes suivantes de la même partie du fichier n'ont pas été appliquées.",
    "Caractère refusé : ce message n'accepte que les caractères ASCII (codes 32 à 127), sans lettre accentuée.",
    "Caractère refusé : ce message n'accepte que les chiffres hexadécimaux (0 à 9, A à F).",
    "Caractère refusé : ce message n'accepte que les caractères codés sur un octet (Windows-1252).",
    "Caractère refusé : ce message n'accepte que les caractères affichés par le pager.",
    "Caractère refusé : ce message n'accepte que les caractères affichés par le pager et codés sur un octet "
    "(Windows-1252).",
};

QStringList &linuxTable()
{
    // Built at the first call, so lookups work even during another file's static initialisation.
    static QStringList texts = frenchLinuxStrings();
    return texts;
}

} // namespace

QString getLinuxString(int index)
{
    const QStringList &texts = linuxTable();
    // The valid range follows the table's size: with the 24 built-in texts, -1 and 24 both give an
    // empty string.
    return index >= 0 && index < texts.size() ? texts.at(index) : QString();
}

QStringList frenchLinuxStrings()
{
    QStringList texts;
    texts.reserve(linuxTextCount);
    for (const char *text : frenchLinuxTexts)
        texts << QString::fromUtf8(text);
    return texts;
}

void setLinuxStrings(const QStringList &texts)
{
    // Starts from the French texts and not from the current table, so no entry of a previously
    // loaded language survives. For example, three texts with the second one empty replace entries
    // 0 and 2, while 1 and 3 to 23 are French. The merged list always keeps its full length,
    // whatever the size of the input.
    QStringList merged = frenchLinuxStrings();
    for (int i = 0; i < merged.size() && i < texts.size(); ++i)
        if (!texts[i].isEmpty())
            merged[i] = texts[i];
    linuxTable() = merged;
}

void resetLinuxStrings()
{
    linuxTable() = frenchLinuxStrings();
}
