/*
 * Typed view of key documents rooted at "CryptoXml", read from a file or bytes or newly created.
 * Each path ends in bindRoot, which checks the root name before wrapping it. From there the list,
 * address and key-definition wrappers each hold one XML node and read its attributes on every
 * call, with defaults for absent values, so nothing is cached here.
 */
#include "pages/identity/encryptionBoskrypt.h"

using jov::platform::xml::Document;
using jov::platform::xml::Element;
using jov::platform::xml::ParseLimits;

namespace {

// Zero-based, counting only children with this name. With two matches, index 2 steps past the last
// and returns an empty element, as a negative index does. Each call walks from the first child.
Element nthChild(const Element &parent, const char *name, int index)
{
    if (index < 0)
        return {};
    Element child = parent.firstChild(name);
    for (int i = 0; i < index && child; ++i)
        child = child.nextSibling(name);
    return child;
}

ParseLimits keyFileLimits()
{
    return jov::services::keyDocumentLimits();
}

std::unique_ptr<IXMLCryptoXml> bindRoot(const std::shared_ptr<Document> &doc, QString *error)
{
    // The loaders hand the same error pointer to the parser, so a null document adds no message
    // here.
    if (!doc)
        return nullptr;
    Element root = doc->root();
    if (root.name() != QLatin1String("CryptoXml")) {
        if (error)
            *error = QStringLiteral("CryptoXml root element expected, found \"%1\"").arg(root.name());
        return nullptr;
    }
    return std::make_unique<IXMLCryptoXml>(root);
}

} // namespace

QString IXMLCryptoListType_RicCryptoInfo_KeyDefinition::SubRic() const
{
    const QString value = node.attribute("SubRic");
    return value.isEmpty() ? QStringLiteral("A") : value;
}

bool IXMLCryptoListType_RicCryptoInfo_KeyDefinition::Enabled() const
{
    // Only "false" and "0" disable, after trimming and lowercasing: " FALSE " disables, while a
    // missing attribute or "no" leaves the key enabled.
    const QString value = node.attribute("Enabled").trimmed().toLower();
    if (value == QLatin1String("false") || value == QLatin1String("0"))
        return false;
    return true;
}

int IXMLCryptoListType_RicCryptoInfo_KeyDefinition::KeyIndex() const
{
    bool ok = false;
    const int value = node.attribute("KeyIndex").trimmed().toInt(&ok);
    // Missing or non-numeric text gives 0, indistinguishable from a written 0.
    return ok ? value : 0;
}

QString IXMLCryptoListType_RicCryptoInfo_KeyDefinition::Key() const
{
    return node.attribute("Key");
}

qint64 IXMLCryptoListType_RicCryptoInfo::Address(bool *ok) const
{
    bool number = false;
    const qint64 value = node.attribute("Address").trimmed().toLongLong(&number);
    // The result 0 is ambiguous, so callers need ok: "12x" gives 0 with ok false, "0" gives 0 with
    // ok true.
    if (ok)
        *ok = number && node.hasAttribute("Address");
    return number ? value : 0;
}

IXMLCryptoListType_RicCryptoInfo_KeyDefinition IXMLCryptoListType_RicCryptoInfo::Items(int index) const
{
    return IXMLCryptoListType_RicCryptoInfo_KeyDefinition(nthChild(node, "KeyDefinition", index));
}

IXMLCryptoListType_RicCryptoInfo_KeyDefinition IXMLCryptoListType_RicCryptoInfo::Add() const
{
    return IXMLCryptoListType_RicCryptoInfo_KeyDefinition(node.appendChild("KeyDefinition"));
}

IXMLCryptoListType_RicCryptoInfo IXMLCryptoListType::Items(int index) const
{
    return IXMLCryptoListType_RicCryptoInfo(nthChild(node, "RicCryptoInfo", index));
}

IXMLCryptoListType_RicCryptoInfo IXMLCryptoListType::Add() const
{
    return IXMLCryptoListType_RicCryptoInfo(node.appendChild("RicCryptoInfo"));
}

QString IXMLCryptoXml::header(const char *name) const
{
    const Element child = node.firstChild(name);
    return child ? child.text() : QString();
}

std::unique_ptr<IXMLCryptoXml> loadCryptoXml(const QString &fileName, QString *error)
{
    return bindRoot(Document::parseFile(fileName, keyFileLimits(), error), error);
}

std::unique_ptr<IXMLCryptoXml> parseCryptoXml(const QByteArray &bytes, QString *error)
{
    return bindRoot(Document::parse(bytes, keyFileLimits(), error), error);
}

std::unique_ptr<IXMLCryptoXml> newCryptoXml()
{
    // This name must equal the one bindRoot tests, or the result is null.
    return bindRoot(Document::create("CryptoXml"), nullptr);
}
