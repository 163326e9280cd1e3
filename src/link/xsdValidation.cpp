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
