#pragma once
// The encryption key file: an XML file made by the key-management tools of
// the encryption schemes, read through a small binding.
//
//   <CryptoXml>
//     <FileFormatVersion/> <Name/> <ExportDate/> <Remark/>
//     <GeneratorName/> <GeneratorVersion/>          header texts (empty when absent)
//     <CryptoRicList>
//       <RicCryptoInfo Address="1234560"           pager address (RIC), decimal, required
//                      Cryptoprovider="BOSKRYPT"    scheme that made the keys
//                      Remark="...">
//         <KeyDefinition SubRic="A"                 A..D sub-address, E fast alert ("A" when absent or empty)
//                        Enabled="true"             true when absent or not a Boolean
//                        KeyIndex="0"               fast-alert key index (0 when absent or not a number)
//                        Key="00112233..."/>        the key in hexadecimal
//       </RicCryptoInfo>
//     </CryptoRicList>
//   </CryptoXml>
//
// A key file comes from outside: it is read within a size bound, without a
// document type declaration or entities, and a file that does not parse or
// whose root is not "CryptoXml" is refused as a whole.  The program only
// reads key files; the setters serve the tests' fixtures.
#include "platform/xml.h"
#include "services/keyFiles.h"

#include <QString>

#include <memory>

class IXMLCryptoListType_RicCryptoInfo_KeyDefinition
{
public:
    explicit IXMLCryptoListType_RicCryptoInfo_KeyDefinition(jov::platform::xml::Element e) : node(std::move(e)) {}
    QString SubRic() const;
    bool Enabled() const;
    int KeyIndex() const;
    QString Key() const;
    void setSubRic(const QString &value) { node.setAttribute("SubRic", value); }
    void setEnabled(bool value) { node.setAttribute("Enabled", value ? QStringLiteral("true") : QStringLiteral("false")); }
    void setKeyIndex(int value) { node.setAttribute("KeyIndex", QString::number(value)); }
    void setKey(const QString &value) { node.setAttribute("Key", value); }

private:
    jov::platform::xml::Element node;
};

class IXMLCryptoListType_RicCryptoInfo
{
public:
    explicit IXMLCryptoListType_RicCryptoInfo(jov::platform::xml::Element e) : node(std::move(e)) {}
    // The address has no default: ok is false when it is missing or not a
    // number (the document build stops on it).
    qint64 Address(bool *ok) const;
    QString Cryptoprovider() const { return node.attribute("Cryptoprovider"); }
    QString Remark() const { return node.attribute("Remark"); }
    void setAddress(qint64 value) { node.setAttribute("Address", QString::number(value)); }
    void setCryptoprovider(const QString &value) { node.setAttribute("Cryptoprovider", value); }
    void setRemark(const QString &value) { node.setAttribute("Remark", value); }
    int Count() const { return node.childCount("KeyDefinition"); }
    IXMLCryptoListType_RicCryptoInfo_KeyDefinition Items(int index) const;
    IXMLCryptoListType_RicCryptoInfo_KeyDefinition Add() const;

private:
    jov::platform::xml::Element node;
};

class IXMLCryptoListType
{
public:
    explicit IXMLCryptoListType(jov::platform::xml::Element e) : node(std::move(e)) {}
    bool isNull() const { return node.isNull(); }
    int Count() const { return node.isNull() ? 0 : node.childCount("RicCryptoInfo"); }
    IXMLCryptoListType_RicCryptoInfo Items(int index) const;
    IXMLCryptoListType_RicCryptoInfo Add() const;

private:
    jov::platform::xml::Element node;
};

class IXMLCryptoXml
{
public:
    explicit IXMLCryptoXml(jov::platform::xml::Element root) : node(std::move(root)) {}
    QString FileFormatVersion() const { return header("FileFormatVersion"); }
    QString Name() const { return header("Name"); }
    QString ExportDate() const { return header("ExportDate"); }
    QString Remark() const { return header("Remark"); }
    QString GeneratorName() const { return header("GeneratorName"); }
    QString GeneratorVersion() const { return header("GeneratorVersion"); }
    void setHeader(const char *name, const QString &text) { node.ensureChild(name).setText(text); }
    // Null when the file has no "CryptoRicList".
    IXMLCryptoListType CryptoRicList() const { return IXMLCryptoListType(node.firstChild("CryptoRicList")); }
    IXMLCryptoListType ensureCryptoRicList() const { return IXMLCryptoListType(node.ensureChild("CryptoRicList")); }
    QByteArray toBytes() const { return node.document() ? node.document()->toBytes(true) : QByteArray(); }

private:
    QString header(const char *name) const;
    jov::platform::xml::Element node;
};

// Largest key file read.
inline constexpr qint64 maxCryptoXmlFileSize = jov::services::maxKeyDocumentSize;

// Loads a key file; null with *error set (the XML library's reason, or the
// wrong root) when it is not a key file.
std::unique_ptr<IXMLCryptoXml> loadCryptoXml(const QString &fileName, QString *error = nullptr);
// The same from bytes (tests), and a new empty document.
std::unique_ptr<IXMLCryptoXml> parseCryptoXml(const QByteArray &bytes, QString *error = nullptr);
std::unique_ptr<IXMLCryptoXml> newCryptoXml();
