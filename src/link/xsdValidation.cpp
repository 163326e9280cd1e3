#include "xsdValidation.h"

#include "platform/xml.h"

#include <QFile>

// The schemas are compiled into the library as Qt resources; a static
// library must register them itself (outside any namespace).
static QByteArray readSchema(const QString &name)
{
    Q_INIT_RESOURCE(linkSchemas);
    QFile file(QStringLiteral(":/schemas/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool validateXmlWithXsd(const QByteArray &xml, const QByteArray &xsd, QString *reason)
{
    return jov::platform::xml::validate(xml, xsd, reason);
}

QByteArray softFileRev2Schema()
{
    static const QByteArray text = readSchema(QStringLiteral("JOVsoftrev2.xsd"));
    return text;
}

QByteArray softFileRev3Schema()
{
    static const QByteArray text = readSchema(QStringLiteral("JOVsoftrev3.xsd"));
    return text;
}

QByteArray persoFileRev2Schema()
{
    static const QByteArray text = readSchema(QStringLiteral("JOVpersorev2.xsd"));
    return text;
}

bool validateSoftFileRev2(const QByteArray &xml, QString *reason)
{
    return validateXmlWithXsd(xml, softFileRev2Schema(), reason);
}

bool validateSoftFileRev3(const QByteArray &xml, QString *reason)
{
    return validateXmlWithXsd(xml, softFileRev3Schema(), reason);
}

bool validatePersoFileRev2(const QByteArray &xml, QString *reason)
{
    return validateXmlWithXsd(xml, persoFileRev2Schema(), reason);
}

bool validateSoftFileRev2(const jov::platform::xml::Document &doc, QString *reason)
{
    return jov::platform::xml::validate(doc, softFileRev2Schema(), reason);
}

bool validateSoftFileRev3(const jov::platform::xml::Document &doc, QString *reason)
{
    return jov::platform::xml::validate(doc, softFileRev3Schema(), reason);
}

bool validatePersoFileRev2(const jov::platform::xml::Document &doc, QString *reason)
{
    return jov::platform::xml::validate(doc, persoFileRev2Schema(), reason);
}

namespace {
// Attributes one element may carry in the program's files.
constexpr int maxAttributesPerElement = 8;
} // namespace

jov::platform::xml::ParseLimits softFileParseLimits()
{
    // The largest real file, a whole flash buffer in lines of 16 bytes, is
    // 5.3 MB; the bound leaves room for other tools' layouts.
    return {8 * 1024 * 1024, maxAttributesPerElement};
}

jov::platform::xml::ParseLimits persoFileParseLimits()
{
    // A personalisation holds at most 26,240 bytes of image in text lines:
    // well under a megabyte.
    return {1024 * 1024, maxAttributesPerElement};
}
