#pragma once
// Builds personalisation-file texts for the tests, written independently of
// the program's writer: every element spelled out by hand.
#include "support/softFileFixture.h"

#include <QByteArray>
#include <QList>
#include <QString>

class TVorlo;

namespace fixture {

// One data line: `ad` and `lg` (null: attribute left out) and the text.
struct Line {
    QString ad;
    QString lg;
    QString text;
};

// A file for model 3 (identifier 1) by default.
struct PersoText {
    QString nom = QStringLiteral("JOVpagers");
    QString version = QStringLiteral("4.02 build 17");
    QString id = QStringLiteral("1");
    QString complet = QStringLiteral("1");
    QString libelle = QStringLiteral("Personnalisation pour \"Vorlo III-r2\"");
    QString timeZone = QStringLiteral("Europe/Paris"); // null: element left out
    bool timeZoneFirst = false; // `timeZone` before `complet` (out of sequence)
    QList<Line> lines = {{"0x00000000", "0x04", "01020304"}};
};

enum Declaration { WithDeclaration, NoDeclaration };

// The file's text in UTF-8 with LF line ends, indented.
QByteArray text(const PersoText &perso, Declaration declaration = WithDeclaration);

// The whole memory image of a device, as a personalisation file fills it.
QByteArray imageBytes(const TVorlo &device);

} // namespace fixture
