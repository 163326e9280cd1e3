/*
 * Reads, edits, writes and schema-checks XML through libxml2: a Document owns a tree, and an
 * Element is a node pointer that normally shares ownership of it. A plain parse tests the bounds
 * on the raw bytes, lets the library build the tree, refuses document types and strips
 * indentation. A streamed parse replaces the library's handlers, so that each element or text
 * event feeds both the tree builder and the schema validators, while the children of chosen
 * elements go to a StreamHandler and are freed. The handlers find their state through the parser
 * context's _private pointer, which must be set before parsing starts. Compiled schemas are shared
 * by the whole process in a small cache behind a mutex.
 */
#include "xml.h"

#include "safeFiles.h"

#include <QFile>

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/SAX2.h>
#include <libxml/tree.h>
#include <libxml/xmlIO.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlschemas.h>

#include <algorithm>
#include <cstring>
#include <string_view>
#include <map>
#include <mutex>

namespace jov::platform::xml {

namespace {

const xmlChar *x(const char *s)
{
    return reinterpret_cast<const xmlChar *>(s);
}

QString fromXml(const xmlChar *s)
{
    return s ? QString::fromUtf8(reinterpret_cast<const char *>(s)) : QString();
}

// Takes ownership of a string the library allocated.
QByteArray takeBytes(xmlChar *s)
{
    // The library answers null for a missing attribute, for instance; that becomes an empty array.
    if (!s)
        return {};
    QByteArray bytes(reinterpret_cast<const char *>(s));
    xmlFree(s);
    return bytes;
}

void ignoreMessage(void *, const char *, ...) {}

void initLibrary()
{
    // Only xmlInitParser sits behind the flag; the message handler below is set again at each
    // call, since the caller may be on a new thread.
    static std::once_flag once;
    std::call_once(once, [] { xmlInitParser(); });
    // The library's own messages (encoding errors, for instance) would go to
    // stderr; errors reach the callers through the contexts instead.  The
    // handler is kept per thread.
    xmlSetGenericErrorFunc(nullptr, ignoreMessage);
}

QString describe(const xmlError *err)
{
    if (!err || !err->message)
        return QStringLiteral("unknown XML error");
    // The library ends its messages with a line break, which would split the text callers put
    // around them.
    QString text = QString::fromUtf8(err->message).trimmed();
    // A line of 0 means the library knows no position, so no prefix is added.
    if (err->line > 0)
        text = QStringLiteral("line %1: %2").arg(err->line).arg(text);
    return text;
}

// Keeps the first error the library reports through a context's handler.
void keepFirstError(void *userData, xmlErrorPtr err)
{
    // The pointer registered with the handler must be a QString that outlives the context; it must
    // also start empty, or the first error is lost.
    auto *first = static_cast<QString *>(userData);
    if (first->isEmpty() && err && err->level >= XML_ERR_ERROR)
        *first = describe(err);
}

// What a parse reports beside the tree: a refused document type and the
// first error (the library keeps only the last, often a consequence).
struct ParseReport {
    bool doctypeRefused = false;
    QString firstError;
};

// Valid only for contexts whose _private was set from a ParseReport pointer; both parse functions
// do so before they install the handlers.
ParseReport *reportOf(void *ctx)
{
    return static_cast<ParseReport *>(static_cast<xmlParserCtxtPtr>(ctx)->_private);
}

// A document type declaration stops the parse: the program's files never
// carry one, and refusing it keeps entity expansion out of the way.
void refuseDoctype(void *ctx, const xmlChar *, const xmlChar *, const xmlChar *)
{
    reportOf(ctx)->doctypeRefused = true;
    // Stopping does not unwind: the handler returns and xmlParseDocument then ends, leaving
    // whatever tree it had begun for the caller to free.
    xmlStopParser(static_cast<xmlParserCtxtPtr>(ctx));
}

void keepFirstParseError(void *ctx, xmlErrorPtr err)
{
    ParseReport *report = reportOf(ctx);
    if (report->firstError.isEmpty() && err && err->level >= XML_ERR_ERROR)
        report->firstError = describe(err);
}

// Why a finished parse gave no usable document; empty when it did.
QString whyNotWellFormed(xmlParserCtxtPtr ctxt, const ParseReport &report, xmlDocPtr doc)
{
    // Tested first because a stopped parse also has no root element, and the test below would then
    // give a less exact reason.
    if (report.doctypeRefused)
        return QStringLiteral("a document type declaration is not allowed");
    if (!ctxt->wellFormed || !doc || !xmlDocGetRootElement(doc))
        return report.firstError.isEmpty() ? describe(xmlCtxtGetLastError(ctxt)) : report.firstError;
    return {};
}

// XML_PARSE_HUGE is absent, so the library's own limit on nesting depth stays in force, which also
// bounds the recursion of dropIndentation. XML_PARSE_NOCDATA is absent too, so character-data
// sections remain nodes of their own.
constexpr int parseOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

// Null and empty strings count as blank. Only the four white-space characters of XML do, so a
// no-break space is content.
bool isBlank(const xmlChar *s)
{
    if (!s)
        return true;
    for (; *s; ++s)
        if (*s != ' ' && *s != '\t' && *s != '\n' && *s != '\r')
            return false;
    return true;
}

// Drops the blank text nodes of element-only content (the indentation).
void dropIndentation(xmlNodePtr parent)
{
    // Without an element child the blanks may be the value itself: <a>  </a> keeps its two spaces.
    bool hasElement = false;
    for (xmlNodePtr c = parent->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE) {
            hasElement = true;
            break;
        }
    if (!hasElement)
        return;
    xmlNodePtr c = parent->children;
    while (c) {
        // Read before the node is freed, since its links go with it.
        xmlNodePtr next = c->next;
        // Each text node is judged alone, so mixed content is affected too: in <p>a <b/> <c/></p>
        // the "a " stays but the space between b and c goes. A blank character-data section has
        // another node type and stays.
        if (c->type == XML_TEXT_NODE && isBlank(c->content)) {
            xmlUnlinkNode(c);
            xmlFreeNode(c);
        } else if (c->type == XML_ELEMENT_NODE) {
            dropIndentation(c);
        }
        c = next;
    }
}

} // namespace

// ------------------------------------------------------- attribute bound

bool attributesWithin(const QByteArray &bytes, int limit)
{
    const std::string_view text(bytes.constData(), size_t(bytes.size()));
    // An unclosed construct skips to the end of the text, which ends the search; reporting it is
    // left to the parser.
    const auto skipPast = [&text](size_t from, std::string_view close) {
        const size_t at = text.find(close, from);
        return at == std::string_view::npos ? text.size() : at + close.size();
    };
    size_t p = 0;
    while ((p = text.find('<', p)) != std::string_view::npos) {
        const std::string_view rest = text.substr(p);
        if (rest.starts_with("<!--")) {
            // The search starts after the four opening characters, so the dashes of "<!-->" cannot
            // serve as its own close.
            p = skipPast(p + 4, "-->");
        } else if (rest.starts_with("<![CDATA[")) {
            p = skipPast(p + 9, "]]>");
        } else if (rest.starts_with("<?")) {
            p = skipPast(p + 2, "?>");
        } else {
            // A start tag, end tag or declaration: count the '=' outside
            // quotes up to the closing '>'.
            int count = 0;
            char quote = 0;
            // Quotes are tracked so that neither '>' nor '=' inside a value counts. In <a b="x>y"
            // c='1=2'> the count reaches 2: a limit of 2 passes, a limit of 1 fails at the '='
            // after c.
            for (++p; p < text.size(); ++p) {
                const char c = text[p];
                if (quote) {
                    if (c == quote)
                        quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '=') {
                    if (++count > limit)
                        return false;
                } else if (c == '>') {
                    ++p;
                    break;
                }
            }
        }
    }
    return true;
}

// A cheap guess made without parsing: the first character after white space must be '<', and no
// control character may follow. Text that passes can still be malformed.
bool looksLikeXml(const QByteArray &text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n'))
        ++i;
    if (i == text.size() || text[i] != '<')
        return false;
    return std::none_of(text.cbegin() + i, text.cend(), [](char c) {
        // Where char is signed, the bytes of a multi-byte UTF-8 character are negative and would
        // pass for control characters without this cast.
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 && c != '\t' && c != '\r' && c != '\n';
    });
}

// ---------------------------------------------------------------- Element

Element::Element(std::shared_ptr<Document> doc, _xmlNode *node)
    : m_doc(std::move(doc)), m_node(node)
{
}

QString Element::name() const
{
    return m_node ? fromXml(m_node->name) : QString();
}

// Compares the local name only: the namespace and its prefix play no part, so a parsed <p:item>
// matches "item".
bool Element::isElement(const char *name) const
{
    return m_node && m_node->type == XML_ELEMENT_NODE && xmlStrEqual(m_node->name, x(name));
}

// Indentation is dropped only after a parse ends, so a StreamHandler still receives it as
// children; this lets it tell them apart.
bool Element::isBlankText() const
{
    return m_node && m_node->type == XML_TEXT_NODE && isBlank(m_node->content);
}

Element Element::parent() const
{
    // The parent of the root is the document node, not an element, so the root answers with an
    // empty Element.
    if (!m_node || !m_node->parent || m_node->parent->type != XML_ELEMENT_NODE)
        return {};
    return Element(m_doc, m_node->parent);
}

bool Element::isFirstOfItsName() const
{
    if (!m_node)
        return false;
    // Looks only at siblings still in the tree. During a streamed pass the earlier children of a
    // streamed element are already freed and no longer count.
    for (xmlNodePtr n = m_node->prev; n; n = n->prev)
        if (n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, m_node->name))
            return false;
    return true;
}

// The search includes n itself, so callers pass the first child, or the next sibling to move on.
static xmlNodePtr nextElementNamed(xmlNodePtr n, const char *name)
{
    for (; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, x(name)))
            return n;
    return nullptr;
}

Element Element::firstChild(const char *name) const
{
    if (!m_node)
        return {};
    xmlNodePtr n = nextElementNamed(m_node->children, name);
    return n ? Element(m_doc, n) : Element();
}

Element Element::nextSibling(const char *name) const
{
    if (!m_node)
        return {};
    xmlNodePtr n = nextElementNamed(m_node->next, name);
    return n ? Element(m_doc, n) : Element();
}

int Element::childCount(const char *name) const
{
    int count = 0;
    if (m_node)
        for (xmlNodePtr n = nextElementNamed(m_node->children, name); n;
             n = nextElementNamed(n->next, name))
            ++count;
    return count;
}

QByteArray Element::textBytes() const
{
    // The library joins the text of all descendants, not just of direct children: <a>x<b>y</b></a>
    // gives "xy".
    return m_node ? takeBytes(xmlNodeGetContent(m_node)) : QByteArray();
}

QString Element::text() const
{
    return QString::fromUtf8(textBytes());
}

void Element::setText(const QString &text)
{
    if (!m_node)
        return;
    // This frees all children, elements included, so an Element that still points at one of them
    // must not be used afterwards.
    xmlNodeSetContent(m_node, nullptr);
    const QByteArray utf8 = text.toUtf8();
    // Added as raw text: the writer escapes it.
    xmlNodeAddContentLen(m_node, x(utf8.constData()), int(utf8.size()));
}

bool Element::hasAttribute(const char *name) const
{
    // The null namespace restricts the match to attributes that have none, the same ones
    // attribute() reads.
    return m_node && xmlHasNsProp(m_node, x(name), nullptr);
}

// A missing attribute and one set to "" both come back empty; hasAttribute tells them apart.
QString Element::attribute(const char *name) const
{
    if (!m_node)
        return {};
    return QString::fromUtf8(takeBytes(xmlGetNoNsProp(m_node, x(name))));
}

void Element::setAttribute(const char *name, const QString &value)
{
    // The temporary UTF-8 bytes live until the call returns, and the library copies them. An
    // attribute of that name is replaced, not doubled.
    if (m_node)
        xmlSetProp(m_node, x(name), x(value.toUtf8().constData()));
}

Element Element::appendChild(const char *name) const
{
    if (!m_node)
        return {};
    // With a null namespace argument xmlNewChild gives the child its parent's namespace.
    return Element(m_doc, xmlNewChild(m_node, nullptr, x(name), nullptr));
}

// The text goes through setText because the content argument of xmlNewChild is read for entity
// references, so a bare '&' would not survive it.
Element Element::appendChild(const char *name, const QString &text) const
{
    Element child = appendChild(name);
    child.setText(text);
    return child;
}

Element Element::insertSiblingAfter(const char *name) const
{
    if (!m_node)
        return {};
    // Unlike a child from appendChild, this node is created without a namespace. It belongs to no
    // tree until xmlAddNextSibling links it.
    xmlNodePtr n = xmlNewDocNode(m_node->doc, nullptr, x(name), nullptr);
    if (!n)
        return {};
    return Element(m_doc, xmlAddNextSibling(m_node, n));
}

Element Element::ensureChild(const char *name) const
{
    Element child = firstChild(name);
    return child ? child : appendChild(name);
}

QByteArray Element::serialize() const
{
    if (!m_node)
        return {};
    xmlBufferPtr buf = xmlBufferCreate();
    if (!buf)
        return {};
    QByteArray out;
    // Level 0 and format 0 write the node as it stands, with no added white space. The buffer owns
    // its content, so the bytes are copied before it is freed; a failed dump gives an empty array.
    if (xmlNodeDump(buf, m_node->doc, m_node, 0, 0) >= 0)
        out = QByteArray(reinterpret_cast<const char *>(xmlBufferContent(buf)),
                         int(xmlBufferLength(buf)));
    xmlBufferFree(buf);
    return out;
}

// --------------------------------------------------------------- Document

Document::Document(Token, _xmlDoc *doc) : m_doc(doc) {}

Document::~Document()
{
    // Frees every node still in the tree. Elements made with a shared Document delay this until
    // the last of them is gone; those made with a null one do not.
    xmlFreeDoc(m_doc);
}

std::shared_ptr<Document> Document::create(const char *rootName)
{
    initLibrary();
    xmlDocPtr doc = xmlNewDoc(x("1.0"));
    if (!doc)
        return nullptr;
    xmlDocSetRootElement(doc, xmlNewDocNode(doc, nullptr, x(rootName), nullptr));
    return std::make_shared<Document>(Token{}, doc);
}

std::shared_ptr<Document> Document::parse(const QByteArray &bytes, QString *error, bool forceUtf8)
{
    initLibrary();
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return nullptr;
    };
    if (bytes.isEmpty())
        return fail(QStringLiteral("the file is empty"));
    if (bytes.size() > maxFileSize)
        return fail(QStringLiteral("the text is larger than %1 bytes").arg(maxFileSize));

    xmlParserCtxtPtr ctxt = xmlCreateMemoryParserCtxt(bytes.constData(), int(bytes.size()));
    if (!ctxt)
        return fail(QStringLiteral("out of memory"));
    // The context keeps a bare pointer to this local, so the context must be freed before the
    // function returns, as it is on each path below.
    ParseReport report;
    ctxt->_private = &report;
    // The handler table belongs to this context alone, so the change does not reach other parsers.
    ctxt->sax->internalSubset = refuseDoctype;
    ctxt->sax->serror = keepFirstParseError;
    int options = parseOptions;
    // Makes the library ignore the encoding the text declares, for text that is already UTF-8
    // whatever its first line says.
    if (forceUtf8)
        options |= XML_PARSE_IGNORE_ENC;
    xmlCtxtUseOptions(ctxt, options);
    xmlParseDocument(ctxt);

    xmlDocPtr doc = ctxt->myDoc;
    // The tree now belongs to this function: freeing the context does not free it.
    ctxt->myDoc = nullptr;
    // Must come before the context is freed, because it reads the well-formed flag and the last
    // error from it.
    const QString why = whyNotWellFormed(ctxt, report, doc);
    xmlFreeParserCtxt(ctxt);
    if (!why.isEmpty()) {
        // A failed parse may leave a partial tree or none; xmlFreeDoc accepts null.
        xmlFreeDoc(doc);
        return fail(QStringLiteral("not a well-formed XML document (%1)").arg(why));
    }
    dropIndentation(xmlDocGetRootElement(doc));
    return std::make_shared<Document>(Token{}, doc);
}

// Why a text is refused before it is parsed; empty when it is within bounds.
static QString beyondLimits(const QByteArray &bytes, const ParseLimits &limits)
{
    // The size is tested first, so the attribute scan runs only over text within the bound. A
    // limit of 0 attributes turns the scan off.
    if (bytes.size() > limits.maxBytes)
        return QStringLiteral("the text is larger than %1 bytes").arg(limits.maxBytes);
    if (limits.maxAttributesPerElement > 0 && !attributesWithin(bytes, limits.maxAttributesPerElement))
        return QStringLiteral("an element carries more than %1 attributes").arg(limits.maxAttributesPerElement);
    return {};
}

std::shared_ptr<Document> Document::parse(const QByteArray &bytes, const ParseLimits &limits, QString *error)
{
    // The bounds are tested on the raw bytes before the library sees them; the overload called
    // below still applies maxFileSize, so larger limits do not lift it.
    if (const QString why = beyondLimits(bytes, limits); !why.isEmpty()) {
        if (error)
            *error = why;
        return nullptr;
    }
    return parse(bytes, error, limits.forceUtf8);
}

std::shared_ptr<Document> Document::parseFile(const QString &path, QString *error)
{
    return parseFile(path, ParseLimits {maxFileSize, 0}, error);
}

// The bytes of a regular file within the bound; false, with *error set,
// when it cannot be read or is larger.
static bool readBounded(const QString &path, qint64 cap, QByteArray &bytes, QString *error)
{
    QFile file;
    if (!jov::platform::openRegularFile(file, path, error))
        return false;
    // Refuses a file already too large without reading any of it.
    if (file.size() > cap) {
        if (error)
            *error = QStringLiteral("%1 is larger than %2 bytes").arg(path).arg(cap);
        return false;
    }
    // Read at most one byte past the bound: a file that grows meanwhile is
    // still refused.
    bytes = file.read(cap + 1);
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return false;
    }
    // The array may hold cap + 1 bytes here; the parse that follows refuses it by size. With a cap
    // of 100, a file that grows from 100 to 150 bytes yields 101.
    return true;
}

std::shared_ptr<Document> Document::parseFile(const QString &path, const ParseLimits &limits, QString *error)
{
    const qint64 cap = std::min(limits.maxBytes, maxFileSize);
    QByteArray bytes;
    if (!readBounded(path, cap, bytes, error))
        return nullptr;
    // Passes the same cap on, so that the byte read past it is recognised as excess.
    return parse(bytes, ParseLimits {cap, limits.maxAttributesPerElement, limits.forceUtf8}, error);
}

Element Document::root()
{
    // shared_from_this requires that a shared_ptr already holds the Document, as those from create
    // and the parse functions are.
    return Element(shared_from_this(), xmlDocGetRootElement(m_doc));
}

QByteArray Document::toBytes(bool formatted) const
{
    xmlChar *mem = nullptr;
    int size = 0;
    // The library does not indent content that holds text nodes, so formatting takes effect on a
    // parsed tree because dropIndentation removed the old blanks. On failure mem stays null.
    xmlDocDumpFormatMemoryEnc(m_doc, &mem, &size, "UTF-8", formatted ? 1 : 0);
    if (!mem)
        return {};
    QByteArray out(reinterpret_cast<const char *>(mem), size);
    xmlFree(mem);
    return out;
}

// ------------------------------------------------------------- validation

namespace {

// A compiled schema; it refers to the strings of its document.
struct CompiledSchema {
    std::shared_ptr<Document> doc;
    xmlSchemaPtr schema = nullptr;
    // The destructor body runs before the members are destroyed, so the schema goes before the
    // document it refers to. A null schema is accepted.
    ~CompiledSchema() { xmlSchemaFree(schema); }
};

std::shared_ptr<const CompiledSchema> compile(const QByteArray &xsd, QString &why)
{
    auto compiled = std::make_shared<CompiledSchema>();
    compiled->doc = Document::parse(xsd, &why, true);
    if (!compiled->doc)
        return nullptr;
    // A schema parser made from an existing tree does not take it over; the Document remains its
    // owner.
    xmlSchemaParserCtxtPtr pctxt = xmlSchemaNewDocParserCtxt(compiled->doc->doc());
    if (!pctxt) {
        why = QStringLiteral("out of memory");
        return nullptr;
    }
    // From here why takes the first schema error; warnings do not reach it.
    xmlSchemaSetParserStructuredErrors(pctxt, keepFirstError, &why);
    compiled->schema = xmlSchemaParse(pctxt);
    xmlSchemaFreeParserCtxt(pctxt);
    return compiled->schema ? compiled : nullptr;
}

// The program validates against a few fixed schemas: each is compiled once.
std::shared_ptr<const CompiledSchema> compiledSchema(const QByteArray &xsd, QString &why)
{
    static std::mutex mutex;
    static std::map<QByteArray, std::shared_ptr<const CompiledSchema>> cache;
    constexpr size_t cacheSize = 8;
    // Held during compilation too: a second thread that wants the same schema waits and then finds
    // it, instead of compiling it again.
    std::lock_guard lock(mutex);
    if (auto it = cache.find(xsd); it != cache.end())
        return it->second;
    auto compiled = compile(xsd, why);
    // A failure is not cached, so the next request compiles again and gets its own reason.
    if (compiled) {
        // The ninth distinct schema empties the cache and enters alone. Validations in progress
        // are unaffected, since they hold their own shared pointers.
        if (cache.size() >= cacheSize)
            cache.clear();
        cache.emplace(xsd, compiled);
    }
    return compiled;
}

} // namespace

bool validate(const QByteArray &xml, const QByteArray &xsd, QString *error)
{
    QString why;
    auto doc = Document::parse(xml, &why, true);
    if (!doc) {
        if (error)
            *error = why;
        return false;
    }
    return validate(*doc, xsd, error);
}

bool validate(const Document &doc, const QByteArray &xsd, QString *error)
{
    QString why;
    const auto fail = [&](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };
    const auto compiled = compiledSchema(xsd, why);
    if (!compiled)
        return fail(QStringLiteral("schema: ") + why);

    bool ok = false;
    // Each call makes its own validation context; only the compiled schema is shared between
    // threads.
    if (xmlSchemaValidCtxtPtr vctxt = xmlSchemaNewValidCtxt(compiled->schema)) {
        xmlSchemaSetValidStructuredErrors(vctxt, keepFirstError, &why);
        // 0 means valid, a positive value an error in the document, a negative one a failure
        // inside the library; both of the latter count as invalid.
        ok = xmlSchemaValidateDoc(vctxt, doc.doc()) == 0;
        xmlSchemaFreeValidCtxt(vctxt);
    } else {
        why = QStringLiteral("out of memory");
    }
    if (!ok)
        return fail(why.isEmpty() ? QStringLiteral("the document does not satisfy the schema") : why);
    return true;
}

// ------------------------------------------------------------- streaming

namespace {

// One schema checked during a streamed pass: the library's validator fed
// with the same events as the tree builder.
struct StreamCheck {
    // Keeps the schema alive for the validation context even if the cache is emptied during the
    // pass.
    std::shared_ptr<const CompiledSchema> schema;
    xmlSchemaValidCtxtPtr vctxt = nullptr;
    xmlSchemaSAXPlugPtr plug = nullptr;
    // Points into the plug, so it must not be used after unplugging. It stays null when the schema
    // or the context could not be made, which is why each handler tests it.
    xmlSAXHandlerPtr sax = nullptr; // the validator's own handlers
    void *data = nullptr;
    QString why;

    // Can be asked in the middle of a pass. A check that never got a validator counts as failed,
    // so it does not keep the parse running.
    bool failed() const { return !vctxt || !plug || xmlSchemaIsValid(vctxt) != 1; }
};

// Deriving from ParseReport lets the document-type and error handlers of the plain parse serve the
// streamed one unchanged.
struct StreamState : ParseReport {
    xmlParserCtxtPtr ctxt = nullptr;
    StreamHandler *handler = nullptr;
    std::vector<xmlNodePtr> streamed; // open elements whose children are handed over
    std::vector<StreamCheck> checks;
    // Characters not yet given to the validators: a long text reaches the
    // parser's handlers in small pieces, which the validators would join
    // one by one, in a time quadratic in its length.
    QByteArray text;
    // Tells a parse stopped on purpose from a malformed text, which would otherwise look alike.
    bool failedEverySchema = false;
};

// Must run before any other event is given to the validators, or they would see the text after the
// tag that follows it.
void giveTextToValidators(StreamState &s)
{
    if (s.text.isEmpty())
        return;
    for (StreamCheck &c : s.checks)
        if (c.sax)
            c.sax->characters(c.data, reinterpret_cast<const xmlChar *>(s.text.constData()), int(s.text.size()));
    s.text.resize(0);
}

// Hands the parser a text in memory a piece at a time.
struct TextReader {
    const char *data;
    qsizetype size;
    qsizetype at;

    static int read(void *context, char *buffer, int length)
    {
        auto *r = static_cast<TextReader *>(context);
        // At the end of the text this is 0, which the library takes as the end of input. For 10000
        // bytes and a buffer of 4000 the calls return 4000, 4000, 2000 and 0.
        const qsizetype n = std::min<qsizetype>(length, r->size - r->at);
        std::memcpy(buffer, r->data + r->at, size_t(n));
        r->at += n;
        return int(n);
    }
};

StreamState &stateOf(void *ctx)
{
    // reportOf yields the base part; the downcast holds because the stream handlers are installed
    // only on contexts that belong to a StreamState.
    return *static_cast<StreamState *>(reportOf(ctx));
}

// Hands the children of a streamed element over and frees them.  A last
// text or character-data node stays when the next characters may still be
// added to it.
void handOver(StreamState &s, xmlNodePtr parent, bool keepLastText)
{
    // Elements without a Document: they do not keep their nodes alive, so the handler must copy
    // what it needs and not store the child it receives.
    const Element owner(nullptr, parent);
    for (xmlNodePtr c = parent->children; c;) {
        xmlNodePtr next = c->next;
        if (!next && keepLastText && (c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE))
            break;
        s.handler->streamedChild(owner, Element(nullptr, c));
        xmlUnlinkNode(c);
        xmlFreeNode(c);
        c = next;
    }
}

void handOverCurrent(StreamState &s, bool keepLastText)
{
    // The innermost open element. While a child is still open this is the child or something
    // deeper, so a child leaves only once complete, at the next event in its parent. In
    // <list><i/><i/></list> the first i leaves when the second starts, the second when list ends.
    xmlNodePtr n = s.ctxt->node;
    if (n && std::find(s.streamed.begin(), s.streamed.end(), n) != s.streamed.end())
        handOver(s, n, keepLastText);
}

void stopWhenEverySchemaFailed(StreamState &s)
{
    // all_of is true for an empty list, so without this test a pass with no schemas would stop at
    // its first element.
    if (s.checks.empty() || s.failedEverySchema)
        return;
    if (std::all_of(s.checks.begin(), s.checks.end(), [](const StreamCheck &c) { return c.failed(); })) {
        s.failedEverySchema = true;
        xmlStopParser(s.ctxt);
    }
}

void streamStartElement(void *ctx, const xmlChar *localname, const xmlChar *prefix, const xmlChar *URI,
                        int nbNamespaces, const xmlChar **namespaces, int nbAttributes, int nbDefaulted,
                        const xmlChar **attributes)
{
    StreamState &s = stateOf(ctx);
    // Must come before the tree builder adds the new element, which would otherwise be handed over
    // and freed while still open.
    handOverCurrent(s, false);
    giveTextToValidators(s);
    xmlSAX2StartElementNs(ctx, localname, prefix, URI, nbNamespaces, namespaces, nbAttributes, nbDefaulted,
                          attributes);
    for (StreamCheck &c : s.checks)
        if (c.sax)
                c.sax->startElementNs(c.data, localname, prefix, URI, nbNamespaces, namespaces, nbAttributes,
                                  nbDefaulted, attributes);
    // The builder has made the new element the current one. The handler decides now, when the
    // element has its attributes but no children yet.
    if (xmlNodePtr n = s.ctxt->node; n && s.handler->streamChildren(Element(nullptr, n)))
        s.streamed.push_back(n);
    stopWhenEverySchemaFailed(s);
}

void streamEndElement(void *ctx, const xmlChar *localname, const xmlChar *prefix, const xmlChar *URI)
{
    StreamState &s = stateOf(ctx);
    giveTextToValidators(s);
    // Elements close in the reverse order of opening, so only the last entry can be the one that
    // ends here.
    if (xmlNodePtr n = s.ctxt->node; n && !s.streamed.empty() && s.streamed.back() == n) {
        // No more text can follow, so a last text node leaves as well. This precedes the builder's
        // end handler, which moves the current node back to the parent.
        handOver(s, n, false);
        s.streamed.pop_back();
    }
    xmlSAX2EndElementNs(ctx, localname, prefix, URI);
    for (StreamCheck &c : s.checks)
        if (c.sax)
            c.sax->endElementNs(c.data, localname, prefix, URI);
    stopWhenEverySchemaFailed(s);
}

void streamCharacters(void *ctx, const xmlChar *ch, int len)
{
    StreamState &s = stateOf(ctx);
    // The new characters may continue the last text node, so that one stays while finished
    // elements before it leave.
    handOverCurrent(s, true);
    xmlSAX2Characters(ctx, ch, len);
    // Only the validators need the collected text; without schemas nothing is gathered.
    if (!s.checks.empty())
        s.text.append(reinterpret_cast<const char *>(ch), len);
}

void streamCData(void *ctx, const xmlChar *value, int len)
{
    StreamState &s = stateOf(ctx);
    // A long section can arrive in several calls, which the builder joins to the last node; that
    // node must therefore still be there.
    handOverCurrent(s, true);
    giveTextToValidators(s);
    xmlSAX2CDataBlock(ctx, value, len);
    for (StreamCheck &c : s.checks)
        if (c.sax)
            c.sax->cdataBlock(c.data, value, len);
    stopWhenEverySchemaFailed(s);
}

// Comments are not passed to the validators, and waiting text is not flushed, so text on both
// sides of a comment reaches them joined.
void streamComment(void *ctx, const xmlChar *value)
{
    handOverCurrent(stateOf(ctx), false);
    xmlSAX2Comment(ctx, value);
}

void streamProcessingInstruction(void *ctx, const xmlChar *target, const xmlChar *data)
{
    handOverCurrent(stateOf(ctx), false);
    xmlSAX2ProcessingInstruction(ctx, target, data);
}

} // namespace

StreamResult parseStreamed(const QByteArray &bytes, const ParseLimits &limits, const QList<QByteArray> &schemas,
                           StreamHandler &handler)
{
    initLibrary();
    StreamResult result;
    // One entry per schema is made before anything can fail, so callers may index both lists by
    // schema whatever the outcome.
    for (qsizetype i = 0; i < schemas.size(); ++i) {
        result.valid << false;
        result.why << QString();
    }
    const auto fail = [&result](const QString &why) {
        result.error = why;
        return result;
    };
    if (bytes.isEmpty())
        return fail(QStringLiteral("the file is empty"));
    if (const QString why = beyondLimits(bytes, {std::min(limits.maxBytes, Document::maxFileSize),
                                                 limits.maxAttributesPerElement, limits.forceUtf8});
        !why.isEmpty())
        return fail(why);

    StreamState s;
    s.handler = &handler;
    // Sized once and not resized later: the library keeps the address of each entry's why, which a
    // reallocation would leave dangling.
    s.checks.resize(size_t(schemas.size()));
    for (qsizetype i = 0; i < schemas.size(); ++i) {
        StreamCheck &c = s.checks[size_t(i)];
        QString why;
        c.schema = compiledSchema(schemas[i], why);
        if (!c.schema) {
            // A schema that does not compile fails alone; the pass goes on for the others.
            c.why = QStringLiteral("schema: ") + why;
            continue;
        }
        c.vctxt = xmlSchemaNewValidCtxt(c.schema->schema);
        if (!c.vctxt)
            continue;
        xmlSchemaSetValidStructuredErrors(c.vctxt, keepFirstError, &c.why);
        // Plugged without handlers of ours: the validator's own handlers,
        // called below beside the tree builder's.
        c.plug = xmlSchemaSAXPlug(c.vctxt, &c.sax, &c.data);
    }

    // The parser reads the text in pieces as it goes (no copy of the whole);
    // the tree builder's handlers are wrapped so that streamed children
    // leave as they end.
    xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
    // The input buffer keeps a pointer to this local, so it must live until the context is freed.
    TextReader reader {bytes.constData(), bytes.size(), 0};
    xmlParserInputBufferPtr input =
        ctxt ? xmlParserInputBufferCreateIO(TextReader::read, nullptr, &reader, XML_CHAR_ENCODING_NONE) : nullptr;
    xmlParserInputPtr stream = input ? xmlNewIOInputStream(ctxt, input, XML_CHAR_ENCODING_NONE) : nullptr;
    if (!stream) {
        if (input)
            xmlFreeParserInputBuffer(input);
        xmlFreeParserCtxt(ctxt);
        for (StreamCheck &c : s.checks) {
            if (c.plug)
                xmlSchemaSAXUnplug(c.plug);
            xmlSchemaFreeValidCtxt(c.vctxt);
        }
        return fail(QStringLiteral("out of memory"));
    }
    // From here the context owns the stream and its buffer and frees both.
    inputPush(ctxt, stream);
    s.ctxt = ctxt;
    // The cast matters: reportOf turns the untyped pointer back into a ParseReport, so that exact
    // type must go in.
    ctxt->_private = static_cast<ParseReport *>(&s);
    int options = parseOptions;
    if (limits.forceUtf8)
        options |= XML_PARSE_IGNORE_ENC;
    xmlCtxtUseOptions(ctxt, options);
    xmlSAXHandlerPtr sax = ctxt->sax;
    sax->internalSubset = refuseDoctype;
    sax->serror = keepFirstParseError;
    sax->startElementNs = streamStartElement;
    sax->endElementNs = streamEndElement;
    sax->characters = streamCharacters;
    // White space the parser deems ignorable takes the same path as text, so the tree and the
    // validators get it as well.
    sax->ignorableWhitespace = streamCharacters;
    sax->cdataBlock = streamCData;
    sax->comment = streamComment;
    sax->processingInstruction = streamProcessingInstruction;
    xmlParseDocument(ctxt);
    // Text may still be waiting when the parse ended early; after a complete document the end of
    // the root has already delivered it.
    giveTextToValidators(s);

    xmlDocPtr doc = ctxt->myDoc;
    ctxt->myDoc = nullptr;
    // After a stop for failed schemas the reason stays empty: the caller then finds no document
    // and no error, only the reasons per schema.
    const QString why = s.failedEverySchema ? QString() : whyNotWellFormed(ctxt, s, doc);
    for (size_t i = 0; i < s.checks.size(); ++i) {
        StreamCheck &c = s.checks[i];
        // Read before the context is freed below. A malformed text makes each entry false, even
        // where the validator had found nothing wrong so far.
        result.valid[qsizetype(i)] = !s.failedEverySchema && why.isEmpty() && !c.failed();
        if (c.plug)
            xmlSchemaSAXUnplug(c.plug);
        xmlSchemaFreeValidCtxt(c.vctxt);
        if (!result.valid[qsizetype(i)])
            result.why[qsizetype(i)] = c.why.isEmpty() ? QStringLiteral("the document does not satisfy the schema")
                                                       : c.why;
    }
    xmlFreeParserCtxt(ctxt);
    if (!why.isEmpty() || s.failedEverySchema) {
        // The handler may have received children before the failure showed, so its results count
        // only if a document is returned.
        xmlFreeDoc(doc);
        result.error = why;
        return result;
    }
    // The tree returned lacks the children that were handed over; the streamed elements themselves
    // remain, with their attributes.
    dropIndentation(xmlDocGetRootElement(doc));
    result.doc = std::make_shared<Document>(Document::Token{}, doc);
    return result;
}

StreamResult parseStreamedFile(const QString &path, const ParseLimits &limits, const QList<QByteArray> &schemas,
                               StreamHandler &handler)
{
    const qint64 cap = std::min(limits.maxBytes, Document::maxFileSize);
    QByteArray bytes;
    StreamResult result;
    // The whole file is read into memory first; streaming saves the tree, not the text.
    if (!readBounded(path, cap, bytes, &result.error)) {
        for (qsizetype i = 0; i < schemas.size(); ++i) {
            result.valid << false;
            result.why << QString();
        }
        return result;
    }
    return parseStreamed(bytes, ParseLimits {cap, limits.maxAttributesPerElement, limits.forceUtf8}, schemas, handler);
}

} // namespace jov::platform::xml
