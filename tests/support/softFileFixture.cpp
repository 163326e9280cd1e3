/*
 * Builds the XML text of soft files from plain structures, so that tests can describe just the
 * fields they care about. text walks the File and its apps in a fixed element order and emits them
 * through Writer, which handles indentation and leaves out null values. dataElement produces the
 * flash lines for both the file and the hash in expectedUniqueId, so the two agree whatever the
 * indentation. Two small helpers locate test data and write bytes to disk.
 */
#include "support/softFileFixture.h"

#include <QCryptographicHash>
#include <QFile>

namespace fixture {

namespace {

// Takes an address and a string of hex digits. A null address leaves the ad attribute out, while
// an empty one is written as ad="".
QString dataElement(const std::pair<QString, QString> &line)
{
    QString attrs;
    if (!line.first.isNull())
        attrs += QStringLiteral(" ad=\"%1\"").arg(line.first);
    // Two digits make a byte and an odd one counts as a whole: 5 digits give lg="0x03", 32 give
    // lg="0x10".
    const int bytes = int(line.second.size() + 1) / 2;
    attrs += QStringLiteral(" lg=\"0x%1\"").arg(QString::number(bytes, 16).toUpper().rightJustified(2, u'0'));
    // An empty element is written in its short form.
    if (line.second.isEmpty())
        return QStringLiteral("<data%1/>").arg(attrs);
    return QStringLiteral("<data%1>%2</data>").arg(attrs, line.second);
}

// Writes elements one per line (indented) or run together.
class Writer
{
public:
    explicit Writer(bool indent) : m_indent(indent) {}
    void open(const QString &tag, const QString &attrs = {})
    {
        line(QStringLiteral("<%1%2>").arg(tag, attrs));
        // Deepened after the opening tag and reduced before the closing one, so both tags stand at
        // the same indentation.
        ++m_depth;
    }
    void close(const QString &tag)
    {
        --m_depth;
        line(QStringLiteral("</%1>").arg(tag));
    }
    // Null and empty differ: a null value writes nothing, an empty one writes the tag pair with
    // nothing between.
    void leaf(const QString &tag, const QString &value)
    {
        if (!value.isNull())
            line(QStringLiteral("<%1>%2</%1>").arg(tag, escaped(value)));
    }
    // Writes the string as it is, so callers escape what needs it.
    void line(const QString &s)
    {
        if (m_indent)
            m_out += QString(m_depth * 2, u' ') + s + u'\n';
        else
            m_out += s;
    }
    QString result() const { return m_out; }

private:
    bool m_indent;
    int m_depth = 0;
    QString m_out;
};

} // namespace

// The order of the parts is fixed, as any change gives another SHA-1. Flash elements go in without
// line breaks or indentation.
QString expectedUniqueId(const App &app)
{
    QString flash;
    for (const auto &l : app.lines)
        flash += dataElement(l);
    const QString input = QStringLiteral("JOVsoft") + app.nom + app.version + app.ref + app.cpu + app.softmark
                          + QString::number(app.id.toUInt() & 0xFFFF) + flash;
    return QString::fromLatin1(QCryptographicHash::hash(input.toUtf8(), QCryptographicHash::Sha1).toHex());
}

QByteArray text(const File &file)
{
    Writer w(file.indent);
    w.line(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    w.open(QStringLiteral("JOV"));
    for (const App &a : file.apps) {
        w.open(QStringLiteral("softs"));
        w.leaf("nom", a.nom);
        w.leaf("version", a.version);
        w.open("produit");
        w.leaf("ref", a.ref);
        w.leaf("cpu", a.cpu);
        w.leaf("fusesLength", a.fusesLength);
        w.leaf("bootStart", a.bootStart);
        w.leaf("bootEnd", a.bootEnd);
        w.leaf("flashSize", a.flashSize);
        w.leaf("bootFlashSize", a.bootFlashSize);
        w.leaf("persospeed", a.persospeed);
        w.leaf("flashPageSize", a.flashPageSize);
        w.leaf("hourStart", a.hourStart);
        w.leaf("e2pPageSize", a.e2pPageSize);
        w.leaf("softmark", a.softmark);
        // Numbered from 1. A null mark is left out but keeps its number, so the marks after it do
        // not shift.
        for (int i = 0; i < a.marks.size(); ++i)
            w.leaf(QStringLiteral("e2pmark%1").arg(i + 1), a.marks[i]);
        w.leaf("e2petape_perso", a.e2petapePerso);
        w.leaf("id", a.id);
        // Only revision 3 carries this element. "auto" asks for the computed value; any other text
        // is written as given, which allows a wrong id, and null omits it.
        if (file.revision == 3)
            w.leaf("uniqueID", a.uniqueID == QLatin1String("auto") ? expectedUniqueId(a) : a.uniqueID);
        w.close("produit");
        w.open("soft_def");
        w.leaf("flash_speed", a.flashSpeed);
        w.leaf("languagesE2PStart", a.languagesStart);
        w.leaf("languagesE2PStop", a.languagesStop);
        w.leaf("persoE2PStart", a.persoStart);
        w.leaf("persoE2PStop", a.persoStop);
        w.leaf("locks", a.locks);
        w.leaf("fuses", a.fuses);
        w.leaf("logoStart", a.logoStart);
        w.leaf("logoEnd", a.logoEnd);
        w.close("soft_def");
        w.open("soft_content");
        w.open("content_flash");
        for (const auto &l : a.lines)
            w.line(dataElement(l));
        w.close("content_flash");
        if (!a.contentE2P.isEmpty())
            w.leaf("content_E2P", a.contentE2P);
        w.close("soft_content");
        w.close("softs");
    }
    w.open("JOVevents");
    for (const auto &e : file.events)
        w.line(QStringLiteral("<ref id=\"%1\">%2</ref>").arg(e.first, escaped(e.second)));
    w.close("JOVevents");
    w.close("JOV");
    return w.result().toUtf8();
}

// JOV_LINK_TEST_DATA must be a string literal, since it is joined to the slash at compile time.
// The file's existence is not checked.
QString dataFile(const char *name)
{
    return QStringLiteral(JOV_LINK_TEST_DATA "/") + QLatin1String(name);
}

// Replaces what the file held. The result is false when it cannot be opened or takes fewer bytes
// than given.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace fixture
