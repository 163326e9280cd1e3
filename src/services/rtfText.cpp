/*
 * Turns RTF into plain text in one pass over the bytes, without building a document tree. 8-bit
 * characters gather in a byte buffer and are decoded together, while line ends, tabs and Unicode
 * characters go straight to the result, so the buffer is flushed before each of those to keep the
 * order. A stack of groups carries the state that a closing brace must restore. loadRtfFile adds
 * the file checks in front.
 */
#include "rtfText.h"

#include "platform/safeFiles.h"

#include <QFile>
#include <QStringDecoder>

#include <vector>

namespace jov::services {

namespace {

bool isSkippedDestination(const QByteArray &word)
{
    // These words open a destination even without a leading "\*", so they have to be known by
    // name.
    static const char *const names[] = {"fonttbl", "colortbl", "stylesheet", "info", "pict", "object",
                                        "header", "footer", "listtable", "listoverridetable", "generator",
                                        "themedata", "datastore", "latentstyles", "rsidtbl", "xmlnstbl"};
    for (const char *name : names)
        if (word == name)
            return true;
    return false;
}

} // namespace

QString rtfToPlainText(const QByteArray &rtf)
{
    if (rtf.size() > maxRtfBytes)
        return {};
    QString text;
    QByteArray bytes; // pending 8-bit text
    QStringDecoder cp1252("windows-1252");
    const auto flush = [&] {
        if (!bytes.isEmpty()) {
            // Falls back to Latin-1 when this Qt has no windows-1252 decoder; the two differ only
            // in 0x80 to 0x9F.
            text += cp1252.isValid() ? cp1252.decode(bytes) : QString::fromLatin1(bytes);
            bytes.clear();
        }
    };
    struct Group {
        bool skip = false;
        int unicodeSkip = 1;
    };
    std::vector<Group> groups{Group{}};
    int pendingSkip = 0; // characters after "\uN" still to drop
    const qsizetype n = rtf.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = rtf[i];
        Group &group = groups.back();
        if (c == '{') {
            if (groups.size() > 1000)
                return {};
            // The new group starts as a copy, so a skipped group's inner groups are skipped too.
            // The push may move the vector and leave group dangling, so the loop goes on at once.
            groups.push_back(group);
            continue;
        }
        if (c == '}') {
            // The outermost entry stays even after a surplus "}", as groups.back() needs one.
            if (groups.size() > 1)
                groups.pop_back();
            continue;
        }
        if (c == '\r' || c == '\n')
            continue;
        if (c != '\\') {
            if (pendingSkip > 0) {
                --pendingSkip;
                continue;
            }
            if (!group.skip)
                bytes.append(c);
            continue;
        }
        if (i + 1 >= n)
            break;
        const char next = rtf[i + 1];
        if (next == '\\' || next == '{' || next == '}') {
            if (!group.skip)
                bytes.append(next);
            ++i;
            continue;
        }
        if (next == '\'') {
            if (i + 3 < n) {
                bool ok = false;
                const int value = rtf.mid(i + 2, 2).toInt(&ok, 16);
                if (ok && pendingSkip > 0)
                    --pendingSkip;
                else if (ok && !group.skip)
                    bytes.append(char(value));
            }
            i += 3;
            continue;
        }
        if (next == '*') {
            group.skip = true;
            ++i;
            continue;
        }
        if (next == '~' || next == '_' || next == '-') {
            if (!group.skip && next != '-')
                bytes.append(next == '~' ? ' ' : '-');
            ++i;
            continue;
        }
        // A control word, an optional number and one optional blank.
        qsizetype j = i + 1;
        while (j < n && std::isalpha(static_cast<unsigned char>(rtf[j])))
            ++j;
        const QByteArray word = rtf.mid(i + 1, j - i - 1);
        qsizetype k = j;
        if (k < n && (rtf[k] == '-' || std::isdigit(static_cast<unsigned char>(rtf[k])))) {
            ++k;
            while (k < n && std::isdigit(static_cast<unsigned char>(rtf[k])))
                ++k;
        }
        const int number = rtf.mid(j, k - j).toInt();
        if (k < n && rtf[k] == ' ')
            ++k;
        // Stops one short because the loop adds one: after "\par " the next character read is the
        // one behind the blank.
        i = k - 1;
        if (word.isEmpty())
            continue;
        if (isSkippedDestination(word)) {
            group.skip = true;
        } else if (group.skip) {
            continue;
        } else if (word == "par" || word == "line" || word == "sect" || word == "page") {
            flush();
            text += u'\n';
        } else if (word == "tab") {
            flush();
            text += u'\t';
        } else if (word == "uc") {
            group.unicodeSkip = number;
        } else if (word == "u") {
            flush();
            text += QChar(char16_t(number < 0 ? number + 65536 : number));
            pendingSkip = group.unicodeSkip;
        }
    }
    flush();
    return text;
}

bool loadRtfFile(const QString &fileName, QString &text)
{
    QFile file;
    // The size is checked before anything is read into memory. On false, text keeps its former
    // value; a document nested too deeply still returns true, with an empty text.
    if (!jov::platform::openRegularFile(file, fileName) || file.size() > maxRtfBytes)
        return false;
    text = rtfToPlainText(file.readAll());
    return true;
}

} // namespace jov::services
