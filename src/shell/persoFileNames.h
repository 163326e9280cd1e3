#pragma once
// Names of personalisation files by model: the file ending ("vorlo3r2." for
// model 3, the extension being the ending followed by "rev2"), the pattern
// some models also accept when a file is opened ("?" one character, "*" the
// rest of the last dotted part of the name), and the rules that test a
// chosen name and normalise a name to save under.  All comparisons are
// case-sensitive.
#include "device/constAndDef.h"

#include <QString>

// Empty where the model has no pattern.
extern const SoftModeTable<const char *> persoFileEndingPatterns;

// The model's pattern when it has one, else its file ending.
QString getPersoFileEnding(TSoftMode model);

// The name chosen in the open dialog fits the model; defaultExt is the
// model's getPersoFileEnding followed by "rev2".
bool persoFileNameMatches(const QString &name, TSoftMode model, const QString &defaultExt);

// The name a personalisation of the model is saved under: every repetition
// of "." + extension at its end is removed, then every repetition of "." +
// the ending without its final dot, then "." + the extension is appended
// once (a.vorlo3r2.vorlo3r2.rev2 becomes a.vorlo3r2.rev2 on model 3).
QString normalisedPersoSaveName(const QString &name, TSoftMode model);
