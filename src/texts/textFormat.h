#pragma once
// Filling the placeholders of an application text: %s (text), %d (whole
// number), %x (whole number in upper-case hexadecimal), %f with an optional
// precision such as %.1f (decimal number, with the decimal separator of the
// default locale), and %% for the percent sign. A placeholder may name its
// argument by position (%1:s, counted from 0) and carry a width (%5d, %-5s,
// %05d).
//
// A language file may word a text with placeholders that do not match the
// caller's arguments. Such a text is never refused: a placeholder without
// an argument stays as it is written, spare arguments are ignored, and an
// argument of another kind is converted (a number for %s gives its decimal
// text; a text for %d gives its number when it reads as one, else the text
// itself).
#include <QString>

#include <concepts>
#include <initializer_list>

class TextArg
{
public:
    enum class Kind { Text, Integer, Real };

    TextArg(const QString &text) : m_kind(Kind::Text), m_text(text) {}
    TextArg(const char *text) : m_kind(Kind::Text), m_text(QString::fromUtf8(text)) {}
    TextArg(QLatin1String text) : m_kind(Kind::Text), m_text(text) {}
    template <std::integral T>
    TextArg(T value) : m_kind(Kind::Integer), m_integer(static_cast<long long>(value))
    {
    }
    template <std::floating_point T>
    TextArg(T value) : m_kind(Kind::Real), m_real(static_cast<double>(value))
    {
    }

    Kind kind() const { return m_kind; }
    const QString &text() const { return m_text; }
    long long integer() const { return m_integer; }
    double real() const { return m_real; }

private:
    Kind m_kind;
    QString m_text;
    long long m_integer = 0;
    double m_real = 0;
};

// The format with its placeholders filled from the arguments.
QString formatText(const QString &format, std::initializer_list<TextArg> args);

// The application text of that index, filled.
QString formatApplicationString(int index, std::initializer_list<TextArg> args);
