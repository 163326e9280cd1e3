#pragma once
// A small XML layer over libxml2: parse a document, walk and edit its
// elements, write it back, and validate a text against an XML schema.
//
// Documents are parsed the way the program's file formats expect:
// - blank text between elements (indentation) is dropped, so that
//   serialising an element gives the same text whatever the file's layout;
// - a document type declaration is refused (no DTD, no entity tricks);
// - nothing is ever fetched from the network.
#include <QByteArray>
#include <QString>

#include <QList>

#include <memory>

struct _xmlDoc;
struct _xmlNode;

namespace jov::platform::xml {

class Document;
class StreamHandler;
struct StreamResult;

// Bounds of a file that comes from outside the program.  The library takes
// time quadratic in the number of attributes of one element, so a file whose
// elements carry more than its schemas allow is refused before it is parsed.
struct ParseLimits {
    qint64 maxBytes = 64 * 1024 * 1024;
    int maxAttributesPerElement = 0; // 0: no bound
    bool forceUtf8 = false;          // the text is UTF-8 whatever it declares
};

// True when no start tag of the text carries more than `limit` attributes
// (namespace declarations count).  One pass over the bytes, stopping at the
// first tag over the bound; comments, processing instructions, CDATA sections
// and quoted values are skipped.
bool attributesWithin(const QByteArray &bytes, int limit);

// True when a text (UTF-8, without byte-order mark) can be an XML
// document at all: it starts, after blanks, with '<' and holds none of the
// control characters that XML never allows.  Tells a file of another kind
// from a damaged document before any other check.
bool looksLikeXml(const QByteArray &text);

// A handle on one element.  It keeps its document alive; a default-made
// handle is null and every read on it gives an empty result.
class Element
{
public:
    Element() = default;
    Element(std::shared_ptr<Document> doc, _xmlNode *node);

    bool isNull() const { return m_node == nullptr; }
    explicit operator bool() const { return m_node != nullptr; }

    QString name() const;
    // An element (not text, a comment or another kind of node) of that name.
    bool isElement(const char *name) const;
    // Text of blanks only (spaces, tabs, line breaks): the indentation that
    // a parsed document drops between elements.
    bool isBlankText() const;
    // The parent element; null at the root.
    Element parent() const;
    // True when no earlier sibling element has the same name.
    bool isFirstOfItsName() const;

    // First child element of that name, and the next sibling of that name.
    Element firstChild(const char *name) const;
    Element nextSibling(const char *name) const;
    int childCount(const char *name) const;

    // Text content (all text below the element).
    QString text() const;
    QByteArray textBytes() const; // UTF-8
    void setText(const QString &text);

    bool hasAttribute(const char *name) const;
    QString attribute(const char *name) const;
    void setAttribute(const char *name, const QString &value);

    // Adds a child element at the end of the children.
    Element appendChild(const char *name) const;
    Element appendChild(const char *name, const QString &text) const;
    // A new element of that name placed right after this one.
    Element insertSiblingAfter(const char *name) const;
    // The child of that name, appended when there is none.
    Element ensureChild(const char *name) const;

    // The element as the library writes it, without formatting: names,
    // attributes in document order with double quotes, the content.
    QByteArray serialize() const;

    _xmlNode *node() const { return m_node; }
    const std::shared_ptr<Document> &document() const { return m_doc; }

private:
    std::shared_ptr<Document> m_doc;
    _xmlNode *m_node = nullptr;
};

class Document : public std::enable_shared_from_this<Document>
{
    struct Token {};
    friend StreamResult parseStreamed(const QByteArray &, const ParseLimits &, const QList<QByteArray> &,
                                      StreamHandler &);

public:
    Document(Token, _xmlDoc *doc);
    ~Document();
    Document(const Document &) = delete;
    Document &operator=(const Document &) = delete;

    // Largest file parseFile reads.
    static constexpr qint64 maxFileSize = 64 * 1024 * 1024;

    // A new document (XML version 1.0) with an empty root element.
    static std::shared_ptr<Document> create(const char *rootName);
    // Parses bytes; the encoding is taken from the text unless forceUtf8.
    // Null with *error set when the text is not a well-formed document.
    static std::shared_ptr<Document> parse(const QByteArray &bytes, QString *error = nullptr,
                                           bool forceUtf8 = false);
    static std::shared_ptr<Document> parseFile(const QString &path, QString *error = nullptr);
    // The same within the given bounds: a larger file is not read, a text
    // with too many attributes on one element is not parsed.
    static std::shared_ptr<Document> parse(const QByteArray &bytes, const ParseLimits &limits,
                                           QString *error = nullptr);
    static std::shared_ptr<Document> parseFile(const QString &path, const ParseLimits &limits,
                                               QString *error = nullptr);

    Element root();

    // The whole document with its XML declaration, in UTF-8; formatted
    // puts one element per line with its children indented.
    QByteArray toBytes(bool formatted) const;

    _xmlDoc *doc() const { return m_doc; }

private:
    _xmlDoc *m_doc;
};

// Reading a large document in one pass with bounded memory.  The tree is
// built as Document::parse builds it, except below the elements a handler
// chooses: their children are handed over one at a time, each once it is
// complete, and freed at once, so that a long run of lines never stands in
// memory.  The document is validated against the given schemas during the
// same pass (as validate would find), and the pass stops as soon as it
// fails every one of them.
class StreamHandler
{
public:
    virtual ~StreamHandler() = default;
    // An element has started (its attributes and its earlier siblings are
    // complete, its children are not): true hands its children over.
    virtual bool streamChildren(const Element &element) = 0;
    // A complete child (element, text, comment...) of such an element, in
    // document order, indentation included (a parsed document would drop it
    // once the element has an element child); the handles are valid during
    // the call only.
    virtual void streamedChild(const Element &parent, const Element &child) = 0;
};

struct StreamResult {
    // The document without the children handed over; null when the text is
    // not a well-formed document, or when it failed every schema.
    std::shared_ptr<Document> doc;
    QString error;        // why the text is not a well-formed document
    QList<bool> valid;    // per schema
    QList<QString> why;   // per schema: the first complaint, when invalid
};

StreamResult parseStreamed(const QByteArray &bytes, const ParseLimits &limits, const QList<QByteArray> &schemas,
                           StreamHandler &handler);
StreamResult parseStreamedFile(const QString &path, const ParseLimits &limits, const QList<QByteArray> &schemas,
                               StreamHandler &handler);

// Validates an XML text against an XML Schema text.  True when the text
// parses and satisfies the schema; otherwise false, with the first reason
// in *error when given.
bool validate(const QByteArray &xml, const QByteArray &xsd, QString *error = nullptr);
// Validates a document already parsed (no second parse); same result.
bool validate(const Document &doc, const QByteArray &xsd, QString *error = nullptr);

} // namespace jov::platform::xml
