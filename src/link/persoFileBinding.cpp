#include "persoFileBinding.h"

#include "link/xsdValidation.h"
#include "platform/safeFiles.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

using jov::platform::xml::Document;

bool TXMLCustomizationDefinition::Complet() const
{
    quint32 v = 0;
    return jov::link::decToCardinal(childText("complet"), v) && v == 1;
}

namespace {

bool isUtf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    Q_UNUSED(text);
    return !decoder.hasError();
}

// The encoding named by the XML declaration (lower case); empty when the
// text has no declaration or the declaration names none.
QByteArray declaredEncoding(const QByteArray &bytes)
{
    if (!bytes.startsWith("<?xml"))
        return {};
    const qsizetype close = bytes.indexOf("?>");
    if (close < 0)
        return {};
    static const QRegularExpression encoding(QStringLiteral(R"(encoding\s*=\s*["']([A-Za-z0-9._-]+)["'])"));
    const auto match = encoding.match(QString::fromLatin1(bytes.left(close)));
    return match.hasMatch() ? match.captured(1).toLatin1().toLower() : QByteArray();
}

// The text in UTF-8 when its encoding is one the files come in (UTF-8,
// ISO-8859-1 declared or not, UTF-16 with or without a byte-order mark);
// *utf8 then tells the parser to ignore the declaration.  Other declared
// encodings are left to the parser.
QByteArray toUtf8(const QByteArray &bytes, bool *utf8)
{
    *utf8 = true;
    const auto decode = [](QStringDecoder::Encoding encoding, const QByteArray &text) {
        QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless);
        return QString(decoder.decode(text)).toUtf8();
    };
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return bytes.mid(3);
    if (bytes.startsWith("\xFF\xFE"))
        return decode(QStringDecoder::Utf16LE, bytes.mid(2));
    if (bytes.startsWith("\xFE\xFF"))
        return decode(QStringDecoder::Utf16BE, bytes.mid(2));
    // UTF-16 without a mark: the text starts with '<'.
    if (bytes.size() >= 2 && bytes[0] == '<' && bytes[1] == '\0')
        return decode(QStringDecoder::Utf16LE, bytes);
    if (bytes.size() >= 2 && bytes[0] == '\0' && bytes[1] == '<')
        return decode(QStringDecoder::Utf16BE, bytes);
    const QByteArray declared = declaredEncoding(bytes);
    if (declared == "iso-8859-1" || declared == "latin1" || declared == "iso_8859-1" || declared == "latin-1"
        || (declared.isEmpty() && !isUtf8(bytes)))
        return decode(QStringDecoder::Latin1, bytes);
    // A text in UTF-16 was recognised above: a declaration of UTF-16 on
    // 8-bit text is wrong, and the text is read as UTF-8.
    *utf8 = declared.isEmpty() || declared == "utf-8" || declared == "utf8" || declared.startsWith("utf-16");
    return bytes;
}

} // namespace

TXMLJOV_Pager_Customization_Content getPersoFileRev2(const std::shared_ptr<Document> &doc)
{
    if (!doc)
        return {};
    auto root = doc->root();
    return root.name() == QLatin1String("JOV") ? TXMLJOV_Pager_Customization_Content(root)
                                                : TXMLJOV_Pager_Customization_Content();
}

TXMLJOV_Pager_Customization_Content loadPersoFileRev2(const QString &fileName, QString *error)
{
    const auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return TXMLJOV_Pager_Customization_Content();
    };
    QFile file;
    QString why;
    if (!jov::platform::openRegularFile(file, fileName, &why))
        return fail(why);
    // One byte more than allowed tells a file that is too large, whatever
    // its reported size.
    const QByteArray bytes = file.read(persoFileMaxSize + 1);
    if (file.error() != QFileDevice::NoError)
        return fail(QStringLiteral("cannot read %1: %2").arg(fileName, file.errorString()));
    if (bytes.size() > persoFileMaxSize)
        return fail(QStringLiteral("%1 is larger than %2 bytes").arg(fileName).arg(persoFileMaxSize));

    bool utf8 = false;
    const QByteArray text = toUtf8(bytes, &utf8);
    if (!jov::platform::xml::looksLikeXml(text))
        return fail(QStringLiteral("%1 is not an XML file").arg(fileName));
    const int maxAttributes = persoFileParseLimits().maxAttributesPerElement;
    if (!jov::platform::xml::attributesWithin(text, maxAttributes))
        return fail(QStringLiteral("%1 has a tag with more than %2 attributes").arg(fileName).arg(maxAttributes));
    const auto doc = Document::parse(text, &why, utf8);
    if (!doc)
        return fail(why);
    const auto root = getPersoFileRev2(doc);
    if (root.isNull())
        return fail(QStringLiteral("the root element is not <JOV>"));
    return root;
}

TXMLJOV_Pager_Customization_Content newPersoFileRev2()
{
    static const QByteArray pattern = "<?xml version=\"1.0\"?>\n"
                                      "<!--JOVWORKS, fichier personnalisation / customization file-->\n"
                                      "<JOV><appli><nom>?\?</nom><version>X.XX.X</version></appli>"
                                      "<perso><produit><id>1</id></produit>"
                                      "<perso_def><complet>1</complet><libelle></libelle></perso_def>"
                                      "<perso_content><content_E2P></content_E2P></perso_content></perso></JOV>";
    return getPersoFileRev2(Document::parse(pattern));
}
