#pragma once
// Typed access to the elements of a firmware file (".JOVsoftrev2" and
// ".JOVsoftrev3").
//
// A firmware file carries one to nine applications, one per compatible
// pager model, followed by numbered event texts:
//
//   JOV
//     softs [app]            1..9, one application
//       nom, version
//       produit              ref, cpu, fusesLength, bootStart, bootEnd,
//                            flashSize, bootFlashSize, persospeed,
//                            flashPageSize, hourStart, e2pPageSize, softmark,
//                            e2pmark1..5, e2petape_perso?, id, uniqueID (rev3)
//       soft_def             flash_speed, languagesE2PStart/Stop,
//                            persoE2PStart/Stop, locks, fuses, logoStart/End
//       perso_compatibility?
//       soft_content
//         content_flash      data [ad, lg] 1..n: the flash image as hex lines
//         content_E2P?
//     JOVevents              ref [id] 1..n
//
// Each class wraps one element and is a cheap handle (copies share the
// element); a class made on a missing element is null and reads empty.
// Revision 3 adds `uniqueID`, an SHA-1 over the application that guards
// its contents (`getProductTheoricUniqueId`).
#include "platform/sha1.h"
#include "platform/xml.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>
#include <utility>
#include <vector>

namespace jov::link {

// The fixed text that starts the input of a revision-3 identifier; the
// writer and every reader of this program use the same one.
inline constexpr char uniqueIdSalt[] = "JOVsoft";
static_assert(sizeof(uniqueIdSalt) == 8, "the salt has seven characters");

// The integrity identifier of an application, computed over text given in
// pieces: the head (the salt and the application's named fields), then the
// XML text of its `content_flash`, whole or child by child.  Tabs and line
// breaks are left out; the flash text runs from the first "<data" to the
// first "</content_flash>" after it (all of it when there is no "<data").
class UniqueIdDigest
{
public:
    explicit UniqueIdDigest(const QByteArray &head);
    void addFlashText(const QByteArray &xml);
    // The identifier: 40 lower-case hexadecimal digits.
    QString finish();

private:
    enum State { BeforeData, WithinData, AfterData };
    jov::platform::Sha1 m_sha;
    State m_state = BeforeData;
    QByteArray m_pending; // not yet hashed: before "<data", or a possible start of the closing tag
};

// "0x" followed by hexadecimal digits, as a 32-bit number.  False for any
// other text (no digits, another character, a value above 32 bits).
bool hexToCardinal(const QString &text, quint32 &value);
// A decimal unsigned number (blanks around it and a leading "+" allowed).
bool decToCardinal(const QString &text, quint32 &value);
// "0x" and at least `digits` upper-case hexadecimal digits.
QString cardinalToHex(quint32 value, int digits);

// Base of the bindings: one element and its typed children.
class XmlBinding
{
public:
    using Element = jov::platform::xml::Element;

    XmlBinding() = default;
    explicit XmlBinding(Element node) : m_node(std::move(node)) {}

    bool isNull() const { return m_node.isNull(); }
    const Element &node() const { return m_node; }

protected:
    bool hasChild(const char *name) const { return !m_node.firstChild(name).isNull(); }
    QString childText(const char *name) const { return m_node.firstChild(name).text(); }
    void setChildText(const char *name, const QString &value) { m_node.ensureChild(name).setText(value); }
    quint32 childCardinal(const char *name, bool *ok) const;
    quint32 childHex(const char *name, bool *ok) const;
    void setChildCardinal(const char *name, quint32 value) { setChildText(name, QString::number(value)); }

    Element m_node;
};

// A collection of the children of one name; the items are listed once
// when the collection is made (indexed access stays cheap on long lists).
template <class Item>
class XmlBindingList : public XmlBinding
{
public:
    XmlBindingList() = default;
    XmlBindingList(Element parent, const char *itemName) : XmlBinding(std::move(parent)), m_itemName(itemName)
    {
        for (Element e = m_node.firstChild(itemName); e; e = e.nextSibling(itemName))
            m_items.push_back(e);
    }

    int count() const { return int(m_items.size()); }
    // The item of that index; null when the index is out of range.
    Item get(int index) const
    {
        return index >= 0 && index < count() ? Item(m_items[size_t(index)]) : Item();
    }
    // A new item after the last one (at the end when there is none).
    Item Add()
    {
        if (m_node.isNull())
            return Item();
        Element e = m_items.empty() ? m_node.appendChild(m_itemName) : m_items.back().insertSiblingAfter(m_itemName);
        m_items.push_back(e);
        return Item(e);
    }

private:
    const char *m_itemName = "";
    std::vector<Element> m_items;
};

} // namespace jov::link

// One `data` line of the flash image: its address, its length and the bytes
// as two hexadecimal digits each.
class TXMLFlashDataLine : public jov::link::XmlBinding
{
public:
    using XmlBinding::XmlBinding;
    bool hasAd() const { return m_node.hasAttribute("ad"); }
    QString ad() const { return m_node.attribute("ad"); }
    void setAd(const QString &v) { m_node.setAttribute("ad", v); }
    QString lg() const { return m_node.attribute("lg"); }
    void setLg(const QString &v) { m_node.setAttribute("lg", v); }
    QString text() const { return m_node.text(); }
    QByteArray hexText() const { return m_node.textBytes(); }
    void setText(const QString &v) { m_node.setText(v); }
};

// `content_flash`: the data lines.
class TXMLJOVsoftContent : public jov::link::XmlBindingList<TXMLFlashDataLine>
{
public:
    TXMLJOVsoftContent() = default;
    explicit TXMLJOVsoftContent(Element node) : XmlBindingList(std::move(node), "data") {}
    TXMLFlashDataLine Get_Data(int index) const { return get(index); }
};

// `soft_content`.
class TXMLSoftContent : public jov::link::XmlBinding
{
public:
    using XmlBinding::XmlBinding;
    TXMLJOVsoftContent content_flash() const { return TXMLJOVsoftContent(m_node.firstChild("content_flash")); }
    TXMLJOVsoftContent addContent_flash() { return TXMLJOVsoftContent(m_node.ensureChild("content_flash")); }
    bool hasContent_E2P() const { return hasChild("content_E2P"); }
    QString content_E2P() const { return childText("content_E2P"); }
    void setContent_E2P(const QString &v) { setChildText("content_E2P", v); }
};

// `soft_def`: the memory windows and settings.
class TXMLSoftDef : public jov::link::XmlBinding
{
public:
    using XmlBinding::XmlBinding;
    quint32 flash_speed(bool *ok = nullptr) const { return childCardinal("flash_speed", ok); }
    void setFlash_speed(quint32 v) { setChildCardinal("flash_speed", v); }
    QString languagesE2PStart() const { return childText("languagesE2PStart"); }
    void setLanguagesE2PStart(const QString &v) { setChildText("languagesE2PStart", v); }
    QString languagesE2PStop() const { return childText("languagesE2PStop"); }
    void setLanguagesE2PStop(const QString &v) { setChildText("languagesE2PStop", v); }
    QString persoE2PStart() const { return childText("persoE2PStart"); }
    void setPersoE2PStart(const QString &v) { setChildText("persoE2PStart", v); }
    QString persoE2PStop() const { return childText("persoE2PStop"); }
    void setPersoE2PStop(const QString &v) { setChildText("persoE2PStop", v); }
    QString locks() const { return childText("locks"); }
    void setLocks(const QString &v) { setChildText("locks", v); }
    QString fuses() const { return childText("fuses"); }
    void setFuses(const QString &v) { setChildText("fuses", v); }
    QString logoStart() const { return childText("logoStart"); }
    void setLogoStart(const QString &v) { setChildText("logoStart", v); }
    QString logoEnd() const { return childText("logoEnd"); }
    void setLogoEnd(const QString &v) { setChildText("logoEnd", v); }
    quint32 logoStartAdr(bool *ok = nullptr) const { return childHex("logoStart", ok); }
    quint32 logoEndAdr(bool *ok = nullptr) const { return childHex("logoEnd", ok); }
};

// `produit` of a revision-2 application.
class TXMLProduct : public jov::link::XmlBinding
{
public:
    using XmlBinding::XmlBinding;
    QString ref() const { return childText("ref"); }
    void setRef(const QString &v) { setChildText("ref", v); }
    QString cpu() const { return childText("cpu"); }
    void setCpu(const QString &v) { setChildText("cpu", v); }
    quint8 fusesLength(bool *ok = nullptr) const { return quint8(childCardinal("fusesLength", ok)); }
    void setFusesLength(quint8 v) { setChildCardinal("fusesLength", v); }
    QString bootStart() const { return childText("bootStart"); }
    void setBootStart(const QString &v) { setChildText("bootStart", v); }
    QString bootEnd() const { return childText("bootEnd"); }
    void setBootEnd(const QString &v) { setChildText("bootEnd", v); }
    quint32 flashSize(bool *ok = nullptr) const { return childCardinal("flashSize", ok); }
    void setFlashSize(quint32 v) { setChildCardinal("flashSize", v); }
    quint32 bootFlashSize(bool *ok = nullptr) const { return childCardinal("bootFlashSize", ok); }
    void setBootFlashSize(quint32 v) { setChildCardinal("bootFlashSize", v); }
    quint32 persospeed(bool *ok = nullptr) const { return childCardinal("persospeed", ok); }
    void setPersospeed(quint32 v) { setChildCardinal("persospeed", v); }
    quint32 flashPageSize(bool *ok = nullptr) const { return childCardinal("flashPageSize", ok); }
    void setFlashPageSize(quint32 v) { setChildCardinal("flashPageSize", v); }
    QString hourStart() const { return childText("hourStart"); }
    void setHourStart(const QString &v) { setChildText("hourStart", v); }
    quint32 e2pPageSize(bool *ok = nullptr) const { return childCardinal("e2pPageSize", ok); }
    void setE2pPageSize(quint32 v) { setChildCardinal("e2pPageSize", v); }
    QString softmark() const { return childText("softmark"); }
    void setSoftmark(const QString &v) { setChildText("softmark", v); }
    // Image marks 1 to 5 (`e2pmark1` .. `e2pmark5`); empty for another index.
    QString e2pmark(int index) const;
    void setE2pmark(int index, const QString &v);
    bool hasE2petape_perso() const { return hasChild("e2petape_perso"); }
    QString e2petape_perso() const { return childText("e2petape_perso"); }
    void setE2petape_perso(const QString &v) { setChildText("e2petape_perso", v); }
    // The product identifier, read as 16 bits.
    quint16 id(bool *ok = nullptr) const { return quint16(childCardinal("id", ok)); }
    void setId(quint16 v) { setChildCardinal("id", v); }
};

// `produit` of a revision-3 application.
class TXMLProduct_rev3 : public TXMLProduct
{
public:
    using TXMLProduct::TXMLProduct;
    QString UniqueID() const { return childText("uniqueID"); }
    void setUniqueID(const QString &v) { setChildText("uniqueID", v); }
};

// One application (revision 2).
class TXMLJOV_Pager_Application : public jov::link::XmlBinding
{
public:
    using XmlBinding::XmlBinding;
    QString name() const { return childText("nom"); }
    QString version() const { return childText("version"); }
    TXMLProduct product() const { return TXMLProduct(m_node.firstChild("produit")); }
    TXMLSoftDef softDef() const { return TXMLSoftDef(m_node.firstChild("soft_def")); }
    TXMLSoftContent softContent() const { return TXMLSoftContent(m_node.firstChild("soft_content")); }

    quint16 productId(bool *ok = nullptr) const { return product().id(ok); }
    QString cpu() const { return product().cpu(); }
    quint32 logoStartAdr(bool *ok = nullptr) const { return softDef().logoStartAdr(ok); }
    quint32 logoEndAdr(bool *ok = nullptr) const { return softDef().logoEndAdr(ok); }
    TXMLJOVsoftContent flashContent() const { return softContent().content_flash(); }

    // Writes `size` bytes of `values` over the flash image from address
    // `adr`, inside the existing data lines (walked in document order).
    // True once every byte is written; false, with nothing changed, when
    // the bytes do not all fall inside lines or a line's `ad` or `lg`
    // cannot be read.
    bool modifyBlock(quint32 adr, const quint8 *values, quint32 size);
};

// One application (revision 3).
class TXMLJOV_Pager_Application_rev3 : public TXMLJOV_Pager_Application
{
public:
    using TXMLJOV_Pager_Application::TXMLJOV_Pager_Application;
    void setName(const QString &v) { setChildText("nom", v); }
    void setVersion(const QString &v) { setChildText("version", v); }
    TXMLProduct_rev3 product() const { return TXMLProduct_rev3(m_node.firstChild("produit")); }

    // The integrity identifier the application should carry: SHA-1 over
    // the salt, `nom`, `version`, `ref`, `cpu`, `softmark`, the product
    // identifier in decimal and the data lines as the XML library writes
    // them (without tabs and line breaks), as 40 lower-case hex digits.
    QString getProductTheoricUniqueId() const;
    // The text the identifier starts with: the salt and the fields above
    // before the data lines, in UTF-8.
    QByteArray uniqueIdHead() const;
};

class TXMLJOV_Pager_Application_with_number : public TXMLJOV_Pager_Application
{
public:
    using TXMLJOV_Pager_Application::TXMLJOV_Pager_Application;
    quint8 app() const { return quint8(m_node.attribute("app").toUInt()); }
    void setApp(quint8 v) { m_node.setAttribute("app", QString::number(v)); }
};

class TXMLJOV_Pager_ApplicationRev3_with_number : public TXMLJOV_Pager_Application_rev3
{
public:
    using TXMLJOV_Pager_Application_rev3::TXMLJOV_Pager_Application_rev3;
    quint8 app() const { return quint8(m_node.attribute("app").toUInt()); }
    void setApp(quint8 v) { m_node.setAttribute("app", QString::number(v)); }
};

// One event text (`ref` of `JOVevents`).
class TXMLJOV_event : public jov::link::XmlBinding
{
public:
    using XmlBinding::XmlBinding;
    bool hasId() const { return m_node.hasAttribute("id"); }
    // The event number, read as 16 bits.
    quint16 id(bool *ok = nullptr) const;
    void setId(quint16 v) { m_node.setAttribute("id", QString::number(v)); }
    QString text() const { return m_node.text(); }
    void setText(const QString &v) { m_node.setText(v); }
};

class TXMLJOV_events : public jov::link::XmlBindingList<TXMLJOV_event>
{
public:
    TXMLJOV_events() = default;
    explicit TXMLJOV_events(Element node) : XmlBindingList(std::move(node), "ref") {}
};

using TXMLJOV_Pager_Application_with_numberList = jov::link::XmlBindingList<TXMLJOV_Pager_Application_with_number>;
using TXMLJOV_Pager_ApplicationRev3_with_numberList =
    jov::link::XmlBindingList<TXMLJOV_Pager_ApplicationRev3_with_number>;

namespace jov::link {

// The root `JOV` of one revision, on the application class of that revision.
template <class Application>
class SoftFileRoot : public XmlBinding
{
public:
    using XmlBinding::XmlBinding;
    XmlBindingList<Application> softs() const { return XmlBindingList<Application>(m_node, "softs"); }
    int softsCount() const { return m_node.childCount("softs"); }
    // The application of that index; null when the index is not below the count.
    Application getSoft(quint8 index) const { return softs().get(index); }
    TXMLJOV_events JOVevents() const { return TXMLJOV_events(m_node.firstChild("JOVevents")); }
    TXMLJOV_events addJOVevents() { return TXMLJOV_events(m_node.ensureChild("JOVevents")); }
    // The root element as the XML library writes it (no XML declaration).
    QByteArray xml() const { return m_node.serialize(); }
    std::shared_ptr<jov::platform::xml::Document> doc() const { return m_node.document(); }
};

} // namespace jov::link

using TXMLJOV_Pager_Applications = jov::link::SoftFileRoot<TXMLJOV_Pager_Application_with_number>;
using TXMLJOV_Pager_Applications_rev3 = jov::link::SoftFileRoot<TXMLJOV_Pager_ApplicationRev3_with_number>;

// Open a firmware file and bind its root element `JOV`; null, with *error
// set, when the file cannot be read, is not XML or has another root.
TXMLJOV_Pager_Applications loadSoftFileRev2(const QString &fileName, QString *error = nullptr);
TXMLJOV_Pager_Applications_rev3 loadSoftFileRev3(const QString &fileName, QString *error = nullptr);
// A new document (XML version 1.0) with an empty revision-3 root.
TXMLJOV_Pager_Applications_rev3 newSoftFileRev3();

namespace jov::link {

// A firmware file read in one pass with memory bounded by its size: parsed,
// validated against both revisions' schemas, each application's flash lines
// decoded and its identifier computed as the lines go by, without keeping
// the lines (nor the event texts) in the tree.
struct SoftFileReading {
    // One `data` line: its address (when readable) and its bytes, a last
    // single digit forming a byte by itself.
    struct FlashLine {
        quint32 ad = 0;
        bool adRead = false;     // the `ad` attribute is there and holds a number
        bool hexDigits = true;   // the text holds hexadecimal digits only
        quint32 offset = 0;      // of its bytes in Flash::bytes
        quint32 count = 0;
    };
    // The flash image of one application (by its index among `softs`).
    struct Flash {
        QString uniqueId; // the identifier computed over the application as read
        std::vector<FlashLine> lines;
        QByteArray bytes;
    };

    // The root without its flash lines and event texts; null when the file
    // could not be read, is not a well-formed document or fails both schemas.
    TXMLJOV_Pager_Applications_rev3 root;
    QString error;          // why the file could not be read or parsed
    bool validRev3 = false, validRev2 = false;
    QString whyRev3, whyRev2;
    std::vector<Flash> flash;
    // The event texts (`ref` of `JOVevents`): the number ("" without `id`) and the text.
    QList<std::pair<QString, QString>> events;
};

SoftFileReading readSoftFile(const QString &fileName);

} // namespace jov::link
