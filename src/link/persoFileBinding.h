#pragma once
// Typed access to the elements of a personalisation file: one pager's whole
// memory image for one model.
//
//   JOV
//     appli                the program that wrote the file
//       nom, version
//     perso
//       produit
//         id               product identifier of the model (at least 1)
//       perso_def
//         complet          1 = complete personalisation (readers refuse 0)
//         libelle          label
//         timeZone?        time-zone name of the personalisation
//       perso_content
//         content_E2P
//           data [ad, lg]  1..n: the image as lines of hexadecimal bytes
//
// Each class wraps one element and is a cheap handle (copies share the
// element); a class made on a missing element is null and reads empty.
#include "link/softFileBinding.h"

// One `data` line: its address, its byte count and the bytes as two
// upper-case hexadecimal digits each.
class TXMLE2PdataLine : public jov::link::XmlBinding
{
public:
    using XmlBinding::XmlBinding;
    bool hasAd() const { return m_node.hasAttribute("ad"); }
    QString Ad() const { return m_node.attribute("ad"); }
    void setAd(const QString &v) { m_node.setAttribute("ad", v); }
    bool hasLg() const { return m_node.hasAttribute("lg"); }
    QString Lg() const { return m_node.attribute("lg"); }
    void setLg(const QString &v) { m_node.setAttribute("lg", v); }
    QString text() const { return m_node.text(); }
    QByteArray textBytes() const { return m_node.textBytes(); }
    void setText(const QString &v) { m_node.setText(v); }
};

// `content_E2P`: the data lines.
class TXMLJOVpagerEEPROM : public jov::link::XmlBindingList<TXMLE2PdataLine>
{
public:
    TXMLJOVpagerEEPROM() = default;
    explicit TXMLJOVpagerEEPROM(Element node) : XmlBindingList(std::move(node), "data") {}
    TXMLE2PdataLine getData(int index) const { return get(index); }
};

// `perso_content`.
class TXMLCustomizationContent : public jov::link::XmlBinding
{
public:
    using XmlBinding::XmlBinding;
    TXMLJOVpagerEEPROM Content_E2P() const { return TXMLJOVpagerEEPROM(m_node.firstChild("content_E2P")); }
};

// `perso_def`.
class TXMLCustomizationDefinition : public jov::link::XmlBinding
{
public:
    using XmlBinding::XmlBinding;
    // True exactly when the element holds the number 1.
    bool Complet() const;
    void setComplet(bool v) { setChildText("complet", v ? QStringLiteral("1") : QStringLiteral("0")); }
    QString Libelle() const { return childText("libelle"); }
    void setLibelle(const QString &v) { setChildText("libelle", v); }
    bool hasTimeZone() const { return hasChild("timeZone"); }
    QString TimeZone() const { return childText("timeZone"); }
    // Added after the last child when missing.
    void setTimeZone(const QString &v) { setChildText("timeZone", v); }
};

// `produit`.
class TXMLProductDescription : public jov::link::XmlBinding
{
public:
    using XmlBinding::XmlBinding;
    quint32 Id(bool *ok = nullptr) const { return childCardinal("id", ok); }
    void setId(quint32 v) { setChildCardinal("id", v); }
};

// `perso`.
class TXMLCustomizationDescription : public jov::link::XmlBinding
{
public:
    using XmlBinding::XmlBinding;
    TXMLProductDescription Produit() const { return TXMLProductDescription(m_node.firstChild("produit")); }
    TXMLCustomizationDefinition Perso_def() const
    {
        return TXMLCustomizationDefinition(m_node.firstChild("perso_def"));
    }
    TXMLCustomizationContent Perso_content() const
    {
        return TXMLCustomizationContent(m_node.firstChild("perso_content"));
    }
};

// `appli`.
class TXMLApplicationDescription : public jov::link::XmlBinding
{
public:
    using XmlBinding::XmlBinding;
    QString Nom() const { return childText("nom"); }
    void setNom(const QString &v) { setChildText("nom", v); }
    QString Version() const { return childText("version"); }
    void setVersion(const QString &v) { setChildText("version", v); }
};

// The root `JOV`.
class TXMLJOV_Pager_Customization_Content : public jov::link::XmlBinding
{
public:
    using XmlBinding::XmlBinding;
    TXMLApplicationDescription Appli() const { return TXMLApplicationDescription(m_node.firstChild("appli")); }
    TXMLCustomizationDescription Perso() const
    {
        return TXMLCustomizationDescription(m_node.firstChild("perso"));
    }
    // The root element as the XML library writes it (no XML declaration).
    QByteArray xml() const { return m_node.serialize(); }
    std::shared_ptr<jov::platform::xml::Document> doc() const { return m_node.document(); }
};

// Largest personalisation file read (a written file of the largest image
// is about 60 KiB; twice that in UTF-16).
inline constexpr qint64 persoFileMaxSize = 1024 * 1024;

// Binds the root element `JOV` of an open document; null when the document
// is null or has another root.
TXMLJOV_Pager_Customization_Content getPersoFileRev2(const std::shared_ptr<jov::platform::xml::Document> &doc);
// Reads a personalisation file (at most persoFileMaxSize bytes; UTF-8,
// ISO-8859-1 or UTF-16, with or without a byte-order mark or an encoding
// declaration) and binds its root; null, with *error set, when the file
// cannot be read, is too large, is not well-formed XML (a document type
// declaration included), has an element with an unreasonable number of
// attributes or another root.
TXMLJOV_Pager_Customization_Content loadPersoFileRev2(const QString &fileName, QString *error = nullptr);
// A new document from the fixed template: XML declaration, the comment
// "JOVWORKS, fichier personnalisation / customization file", `appli` ("??",
// "X.XX.X"), `perso` (`id` 1, `complet` 1, an empty `libelle`, an empty
// `content_E2P`).
TXMLJOV_Pager_Customization_Content newPersoFileRev2();
