#pragma once
// Damages the text of a file at random: bytes changed, ranges removed or
// repeated, pieces of markup inserted, or the first character of an
// element's text replaced by a hexadecimal digit (which often keeps the
// file valid, so that the paths behind validation run too).
#include <QByteArray>

#include <iterator>
#include <random>
#include <span>

namespace fixture {

class FileMutator
{
public:
    FileMutator(unsigned seed, std::span<const char *const> pieces) : m_rng(seed), m_pieces(pieces) {}

    QByteArray mutate(QByteArray text)
    {
        // Often one digit only, so that many files stay loadable.
        const int count = pick(0, 1) ? pick(1, 3) : 0;
        if (count == 0)
            return changeDigit(text, pick(0, int(text.size()) - 1));
        for (int i = 0; i < count && !text.isEmpty(); ++i) {
            const qsizetype at = pick(0, int(text.size()) - 1);
            switch (pick(0, 4)) {
            case 0: // one byte changed
                text[at] = char(pick(0, 255));
                break;
            case 1: // a range removed
                text.remove(at, pick(1, 40));
                break;
            case 2: // a range repeated
                text.insert(at, text.mid(at, pick(1, 200)));
                break;
            case 3: // a piece of markup
                text.insert(at, m_pieces[size_t(pick(0, int(m_pieces.size()) - 1))]);
                break;
            default:
                text = changeDigit(text, at);
                break;
            }
        }
        return text;
    }

    // The first character of an element's text after `at` becomes a
    // hexadecimal digit.
    QByteArray changeDigit(QByteArray text, qsizetype at)
    {
        const qsizetype digit = text.indexOf('>', at);
        if (digit >= 0 && digit + 1 < text.size() && text[digit + 1] != '<')
            text[digit + 1] = "0123456789ABCDEF"[pick(0, 15)];
        return text;
    }

    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_rng); }

private:
    std::mt19937 m_rng;
    std::span<const char *const> m_pieces;
};

} // namespace fixture
