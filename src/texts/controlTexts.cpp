/*
 * Supplies fixed French texts for the controls, independent of the replaceable text tables.
 */
#include "controlTexts.h"

QString unacceptableCharText()
{
    return QStringLiteral("Caractère invalide");
}

QString unacceptablePasteText()
{
    return QStringLiteral("Collage d'un caractère invalide");
}

QString emptyNumericEditHelpText()
{
    return QStringLiteral("Saisie vide=");
}
