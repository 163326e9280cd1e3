#include "softFileBinding.h"

#include "device/utils.h"

#include "link/xsdValidation.h"
#include "platform/sha1.h"

namespace jov::link {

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
        if (v > 0xFFFFFFFFu)
            return false;
    }
    value = quint32(v);
    return true;
}

bool decToCardinal(const QString &text, quint32 &value)
{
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
    return QStringLiteral("0x") + QString::number(value, 16).toUpper().rightJustified(digits, u'0');
}

quint32 XmlBinding::childCardinal(const char *name, bool *ok) const
{
    quint32 v = 0;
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
    return quint16(v);
}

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
    quint64 current = adr;
    quint32 done = 0;
    for (int i = 0; i < lines.count() && done < size; ++i) {
        TXMLFlashDataLine line = lines.Get_Data(i);
        quint32 ad = 0, lg = 0;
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
    for (Patch &p : patches)
        p.line.setText(QString::fromLatin1(p.text));
    return true;
}

QString TXMLJOV_Pager_Application_rev3::getProductTheoricUniqueId() const
{
    // The data lines as the XML library writes them, without the
    // content_flash tags and without tabs or line breaks.
    QByteArray flash = flashContent().node().serialize();
    flash.replace('\t', QByteArray()).replace('\r', QByteArray()).replace('\n', QByteArray());
    if (const qsizetype first = flash.indexOf("<data"); first >= 0) {
        flash.remove(0, first);
        if (const qsizetype close = flash.indexOf("</content_flash>"); close >= 0)
            flash.truncate(close);
    }
    const TXMLProduct_rev3 p = product();
    const QString text = QLatin1String(jov::link::uniqueIdSalt) + name() + version() + p.ref() + p.cpu()
                         + p.softmark() + QString::number(productId());
    return QString::fromLatin1(jov::platform::sha1Hex(text.toUtf8() + flash));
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
