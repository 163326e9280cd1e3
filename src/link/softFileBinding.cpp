/*
 * Reads, edits and identifies firmware files held as XML. A file is either bound whole as a tree
 * through loadRoot, or read in one pass by readSoftFile, whose SoftFileStreamer decodes the flash
 * lines and hashes them as they go by. Both routes feed UniqueIdDigest with the same head and the
 * same serialized lines, so a change to one must be made to the other or their identifiers part.
 * The number parsers at the top serve the bindings, the block patching and the streamer alike.
 */
#include "softFileBinding.h"

#include "device/utils.h"

#include "link/xsdValidation.h"
#include "platform/sha1.h"

#include <algorithm>

namespace jov::link {

// Leaves value untouched on failure. "0x1F" gives 1, then 1 * 16 + 15 = 31. Leading zeros are
// accepted in any number, since the limit is on the value and not on the digit count.
bool hexToCardinal(const QString &text, quint32 &value)
{
    if (text.size() < 3 || text[0] != u'0' || (text[1] != u'x' && text[1] != u'X'))
        return false;
    quint64 v = 0;
    for (qsizetype i = 2; i < text.size(); ++i) {
        const int d = hexDigit(text[i]);
        if (d < 0)
            return false;
        v = v * 16 + quint64(d);
        // Tested after each digit, so the 64-bit accumulator cannot wrap however long the text is.
        if (v > 0xFFFFFFFFu)
            return false;
    }
    value = quint32(v);
    return true;
}

bool decToCardinal(const QString &text, quint32 &value)
{
    // Blanks are trimmed before the sign is removed, so " +5 " reads as 5 while "+ 5" and a lone
    // "+" fail. As with the hexadecimal parser, value changes only on success.
    QString t = text.trimmed();
    if (t.startsWith(u'+'))
        t.remove(0, 1);
    if (t.isEmpty())
        return false;
    quint64 v = 0;
    for (QChar c : t) {
        if (c < u'0' || c > u'9')
            return false;
        v = v * 10 + quint64(c.unicode() - '0');
        if (v > 0xFFFFFFFFu)
            return false;
    }
    value = quint32(v);
    return true;
}

QString cardinalToHex(quint32 value, int digits)
{
    // The width is a minimum and cuts nothing: 0x1F on 4 digits gives "0x001F", 0x12345 on 4 gives
    // "0x12345". Upper case is applied before the prefix is joined, which keeps the "x" small.
    return QStringLiteral("0x") + QString::number(value, 16).toUpper().rightJustified(digits, u'0');
}

namespace {
constexpr char dataOpening[] = "<data";
constexpr char flashClosing[] = "</content_flash>";
// Without the terminating zero that sizeof counts: 16 characters.
constexpr qsizetype flashClosingSize = sizeof(flashClosing) - 1;
} // namespace

UniqueIdDigest::UniqueIdDigest(const QByteArray &head)
{
    m_sha.add(head);
}

void UniqueIdDigest::addFlashText(const QByteArray &xml)
{
    if (m_state == AfterData)
        return;
    m_pending.reserve(m_pending.size() + xml.size());
    // Filtering comes before the searches, so the tags are looked for in the same text that gets
    // hashed.
    for (char c : xml)
        if (c != '\t' && c != '\r' && c != '\n')
            m_pending.append(c);
    if (m_state == BeforeData) {
        const qsizetype at = m_pending.indexOf(dataOpening);
        if (at < 0)
            return; // all of it counts should no line follow
        m_pending.remove(0, at);
        m_state = WithinData;
    }
    // The closing tag itself is not hashed. That makes a whole serialized element and its children
    // given one by one yield the same digest, as the latter never bring this tag.
    if (const qsizetype close = m_pending.indexOf(flashClosing); close >= 0) {
        m_sha.add(m_pending.constData(), close);
        m_pending.clear();
        m_state = AfterData;
        return;
    }
    // The closing tag may start in the last characters: they wait.
    const qsizetype ready = std::max<qsizetype>(0, m_pending.size() - (flashClosingSize - 1));
    // With 100 characters pending, 85 are hashed and 15 wait, one less than the tag's length; with
    // 15 or fewer, nothing is hashed yet.
    m_sha.add(m_pending.constData(), ready);
    m_pending.remove(0, ready);
}

QString UniqueIdDigest::finish()
{
    // No closing tag came, so what was held back belongs to the text after all. The state then
    // moves to AfterData, and text added later is ignored.
    if (m_state != AfterData)
        m_sha.add(m_pending);
    m_pending.clear();
    m_state = AfterData;
    return QString::fromLatin1(m_sha.hex());
}

quint32 XmlBinding::childCardinal(const char *name, bool *ok) const
{
    quint32 v = 0;
    // A missing child reads as empty text and fails to parse, giving 0; only ok tells that from a
    // stored 0.
    const bool good = decToCardinal(childText(name), v);
    if (ok)
        *ok = good;
    return good ? v : 0;
}

quint32 XmlBinding::childHex(const char *name, bool *ok) const
{
    quint32 v = 0;
    const bool good = hexToCardinal(childText(name), v);
    if (ok)
        *ok = good;
    return good ? v : 0;
}

} // namespace jov::link

using jov::link::hexToCardinal;

static constexpr char upperDigits[] = "0123456789ABCDEF";
using jov::platform::xml::Document;

static const char *e2pmarkName(int index)
{
    static const char *const names[] = {"e2pmark1", "e2pmark2", "e2pmark3", "e2pmark4", "e2pmark5"};
    // Marks count from 1. For another index the null name makes the getter return an empty text
    // and the setter do nothing.
    return index >= 1 && index <= 5 ? names[index - 1] : nullptr;
}

QString TXMLProduct::e2pmark(int index) const
{
    const char *name = e2pmarkName(index);
    return name ? childText(name) : QString();
}

void TXMLProduct::setE2pmark(int index, const QString &v)
{
    if (const char *name = e2pmarkName(index))
        setChildText(name, v);
}

quint16 TXMLJOV_event::id(bool *ok) const
{
    quint32 v = 0;
    const bool good = jov::link::decToCardinal(m_node.attribute("id"), v);
    if (ok)
        *ok = good;
    // Keeps the low 16 bits: "65537" gives 1 with ok still true. Unreadable text gives 0.
    return quint16(v);
}

// Walks the lines once, forward, so a block spanning several lines needs them in rising address
// order. With lines of 16 bytes at 0x100 and 0x110, four bytes at 0x10E go to character positions
// 28 and 30 of the first line, then 0 and 2 of the second.
bool TXMLJOV_Pager_Application::modifyBlock(quint32 adr, const quint8 *values, quint32 size)
{
    if (size == 0)
        return true;
    if (!values)
        return false;

    // First find where every byte goes, then write: a block that does not
    // fit leaves the lines as they were.
    struct Patch {
        TXMLFlashDataLine line;
        QByteArray text;
    };
    std::vector<Patch> patches;
    const TXMLJOVsoftContent lines = flashContent();
    // 64 bits, so that a block or line reaching the top of the 32-bit range does not wrap to 0.
    quint64 current = adr;
    quint32 done = 0;
    for (int i = 0; i < lines.count() && done < size; ++i) {
        TXMLFlashDataLine line = lines.Get_Data(i);
        quint32 ad = 0, lg = 0;
        // An unreadable line fails the call even when it lies outside the block, but lines after
        // the last one needed are not looked at.
        if (!hexToCardinal(line.ad(), ad) || !hexToCardinal(line.lg(), lg))
            return false;
        const quint64 end = quint64(ad) + lg;
        if (current < ad || current >= end)
            continue;
        QByteArray text = line.hexText();
        while (done < size && current < end) {
            const qsizetype pos = qsizetype(current - ad) * 2;
            if (pos + 2 > text.size())
                return false; // the line holds fewer bytes than it announces
            text[pos] = upperDigits[values[done] >> 4];
            text[pos + 1] = upperDigits[values[done] & 0x0F];
            ++current;
            ++done;
        }
        patches.push_back({line, text});
    }
    if (done < size)
        return false;
    // The patch holds a handle to the same element, so this changes the tree itself. Nothing
    // before this loop writes to it.
    for (Patch &p : patches)
        p.line.setText(QString::fromLatin1(p.text));
    return true;
}

QByteArray TXMLJOV_Pager_Application_rev3::uniqueIdHead() const
{
    const TXMLProduct_rev3 p = product();
    // The fields are joined in this order without separators. Changing the order or the decimal
    // form changes the identifier of existing files.
    const QString text = QLatin1String(jov::link::uniqueIdSalt) + name() + version() + p.ref() + p.cpu()
                         + p.softmark() + QString::number(productId());
    return text.toUtf8();
}

QString TXMLJOV_Pager_Application_rev3::getProductTheoricUniqueId() const
{
    jov::link::UniqueIdDigest digest(uniqueIdHead());
    digest.addFlashText(flashContent().node().serialize());
    return digest.finish();
}

template <class Root>
static Root loadRoot(const QString &fileName, QString *error)
{
    auto doc = Document::parseFile(fileName, softFileParseLimits(), error);
    if (!doc)
        return Root();
    const auto root = doc->root();
    if (root.name() != QLatin1String("JOV")) {
        if (error)
            *error = QStringLiteral("the root element is <%1>, not <JOV>").arg(root.name());
        return Root();
    }
    return Root(root);
}

TXMLJOV_Pager_Applications loadSoftFileRev2(const QString &fileName, QString *error)
{
    return loadRoot<TXMLJOV_Pager_Applications>(fileName, error);
}

TXMLJOV_Pager_Applications_rev3 loadSoftFileRev3(const QString &fileName, QString *error)
{
    return loadRoot<TXMLJOV_Pager_Applications_rev3>(fileName, error);
}

TXMLJOV_Pager_Applications_rev3 newSoftFileRev3()
{
    auto doc = Document::create("JOV");
    return doc ? TXMLJOV_Pager_Applications_rev3(doc->root()) : TXMLJOV_Pager_Applications_rev3();
}

// ------------------------------------------------------------ one-pass reading

namespace {

using jov::link::SoftFileReading;
using jov::platform::xml::Element;

// Hands the flash lines of every application and the event texts over as
// they end, and computes each application's identifier meanwhile.
class SoftFileStreamer : public jov::platform::xml::StreamHandler
{
public:
    explicit SoftFileStreamer(SoftFileReading &reading) : m_reading(reading) {}

    // True asks for the element's children to be handed to streamedChild; false leaves them to the
    // tree. The tests on parents and first occurrence pick the same elements that the tree
    // bindings reach with firstChild.
    bool streamChildren(const Element &element) override
    {
        const Element parent = element.parent();
        const bool underRoot = parent.isElement("JOV") && parent.parent().isNull();
        if (element.isElement("softs") && underRoot) {
            ++m_application;
            return false;
        }
        if (element.isElement("JOVevents") && underRoot && element.isFirstOfItsName()) {
            m_events = element.node();
            return true;
        }
        // The first content_flash of the first soft_content of an application.
        if (!element.isElement("content_flash") || !element.isFirstOfItsName() || !parent.isElement("soft_content")
            || !parent.isFirstOfItsName())
            return false;
        const Element softs = parent.parent();
        const Element root = softs.parent();
        if (!softs.isElement("softs") || !root.isElement("JOV") || !root.parent().isNull() || m_application < 0)
            return false;
        m_flashNode = element.node();
        // Resizing may move the entries, so the pointer is taken anew afterwards. Applications
        // without flash content leave an empty entry when a later one has some; at the end of the
        // file they get none, so flash can be shorter than the list of softs.
        m_reading.flash.resize(size_t(m_application) + 1);
        m_flash = &m_reading.flash[size_t(m_application)];
        m_digests.resize(size_t(m_application) + 1);
        auto &digest = m_digests[size_t(m_application)];
        // The head is read from the tree at this moment, so the name, version and product fields
        // must precede the flash content in the file.
        digest = std::make_unique<jov::link::UniqueIdDigest>(TXMLJOV_Pager_Application_rev3(softs).uniqueIdHead());
        m_digest = digest.get();
        return true;
    }

    void streamedChild(const Element &parent, const Element &child) override
    {
        if (parent.node() == m_events) {
            if (child.isElement("ref")) {
                const TXMLJOV_event ref(child);
                // An id is rewritten as a plain number, "007" becoming "7"; an empty string marks
                // a missing attribute.
                m_reading.events.append({ref.hasId() ? QString::number(ref.id()) : QString(), ref.text()});
            }
            return;
        }
        // The indentation between lines is not part of the tree's text.
        if (parent.node() != m_flashNode || !m_flash || !m_digest || child.isBlankText())
            return;
        // Goes to the digest whatever the child is, as the whole-tree route serializes it too;
        // only data lines are decoded.
        m_digest->addFlashText(child.serialize());
        if (child.isElement("data"))
            addLine(TXMLFlashDataLine(child));
    }

    // The identifiers, once the pass is over.
    void finish()
    {
        for (size_t i = 0; i < m_digests.size(); ++i)
            if (m_digests[i])
                m_reading.flash[i].uniqueId = m_digests[i]->finish();
    }

private:
    void addLine(const TXMLFlashDataLine &line)
    {
        SoftFileReading::FlashLine l;
        l.adRead = line.hasAd() && jov::link::hexToCardinal(line.ad(), l.ad);
        const QByteArray digits = line.hexText();
        // True for an empty line as well, which is recorded with no bytes. A line with another
        // character is also recorded, with count 0, so the line order is kept.
        l.hexDigits = std::all_of(digits.begin(), digits.end(), [](char c) { return hexDigit(c) >= 0; });
        if (l.hexDigits) {
            QByteArray &bytes = m_flash->bytes;
            l.offset = quint32(bytes.size());
            // Rounds up for an odd digit: "A1B2C" gives 3 bytes, A1, B2 and 0C. The offset is
            // stored rather than a pointer because the byte array moves as it grows.
            l.count = quint32((digits.size() + 1) / 2);
            for (qsizetype k = 0; k + 1 < digits.size(); k += 2)
                bytes.append(char(hexDigit(digits[k]) << 4 | hexDigit(digits[k + 1])));
            if (digits.size() % 2)
                bytes.append(char(hexDigit(digits.back())));
        }
        m_flash->lines.push_back(l);
    }

    SoftFileReading &m_reading;
    int m_application = -1;
    const void *m_events = nullptr;
    const void *m_flashNode = nullptr;
    SoftFileReading::Flash *m_flash = nullptr;
    jov::link::UniqueIdDigest *m_digest = nullptr;
    std::vector<std::unique_ptr<jov::link::UniqueIdDigest>> m_digests;
};

} // namespace

namespace jov::link {

SoftFileReading readSoftFile(const QString &fileName)
{
    SoftFileReading reading;
    SoftFileStreamer streamer(reading);
    // The order of the schemas fixes the indices read below: 0 is revision 3, 1 is revision 2. An
    // absent entry reads as false or empty.
    auto result = jov::platform::xml::parseStreamedFile(fileName, softFileParseLimits(),
                                                        {softFileRev3Schema(), softFileRev2Schema()}, streamer);
    // Fills the identifiers even when parsing failed, so they mean something only once error and
    // the validity flags have been checked.
    streamer.finish();
    reading.error = result.error;
    reading.validRev3 = result.valid.value(0);
    reading.validRev2 = result.valid.value(1);
    reading.whyRev3 = result.why.value(0);
    reading.whyRev2 = result.why.value(1);
    if (result.doc) {
        const auto root = result.doc->root();
        if (root.name() == QLatin1String("JOV"))
            reading.root = TXMLJOV_Pager_Applications_rev3(root);
        else
            reading.error = QStringLiteral("the root element is <%1>, not <JOV>").arg(root.name());
    }
    return reading;
}

} // namespace jov::link
