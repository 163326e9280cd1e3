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

namespace jov::platform::xml {
class Document;
struct ParseLimits;
} // namespace jov::platform::xml

bool validateXmlWithXsd(const QByteArray &xml, const QByteArray &xsd, QString *reason = nullptr);

bool validateSoftFileRev2(const QByteArray &xml, QString *reason = nullptr);
bool validateSoftFileRev3(const QByteArray &xml, QString *reason = nullptr);
bool validatePersoFileRev2(const QByteArray &xml, QString *reason = nullptr);

// The same checks on a document already parsed: a file is parsed once and
// its tree validated, which is what a loader should do.
bool validateSoftFileRev2(const jov::platform::xml::Document &doc, QString *reason = nullptr);
bool validateSoftFileRev3(const jov::platform::xml::Document &doc, QString *reason = nullptr);
bool validatePersoFileRev2(const jov::platform::xml::Document &doc, QString *reason = nullptr);

// Bounds for reading the program's XML files: their size, and at most a few
// attributes on one element (the schemas declare two at most; a file may add
// namespace declarations and schema locations).
jov::platform::xml::ParseLimits softFileParseLimits();
jov::platform::xml::ParseLimits persoFileParseLimits();

// The stored schema texts.
QByteArray softFileRev2Schema();
QByteArray softFileRev3Schema();
QByteArray persoFileRev2Schema();
