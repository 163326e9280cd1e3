#pragma once
// The controls' own texts: the messages of a refused character and the
// in-place help of the empty numeric edits.
#include <QString>

QString unacceptableCharText();      // a typed character refused
QString unacceptablePasteText();     // pasted text refused
QString emptyNumericEditHelpText();  // help of an empty numeric edit, before its value
