#pragma once
// Validation of the program's XML files against the schemas it carries:
// the firmware files of revisions 2 and 3 and the personalisation files.
//
// Each routine takes the XML text of the document's root element (UTF-8,
// as the XML layer serialises it); the encoding named in a file's own
// declaration plays no part.  A text that is not well-formed is invalid.
// When given, *reason receives the validator's first complaint (for the
// log; it is not shown to the user).
#include <QByteArray>
#include <QString>

bool validateXmlWithXsd(const QByteArray &xml, const QByteArray &xsd, QString *reason = nullptr);

bool validateSoftFileRev2(const QByteArray &xml, QString *reason = nullptr);
bool validateSoftFileRev3(const QByteArray &xml, QString *reason = nullptr);
bool validatePersoFileRev2(const QByteArray &xml, QString *reason = nullptr);

// The stored schema texts.
QByteArray softFileRev2Schema();
QByteArray softFileRev3Schema();
QByteArray persoFileRev2Schema();
