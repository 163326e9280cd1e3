/*
 * Fills the placeholders of a text in one pass from left to right. The scan copies plain stretches
 * as they are, parseSpec reads the placeholder at a percent sign, convert turns the chosen
 * argument into text according to the type letter, and the scan then pads the result to the width.
 * A placeholder that cannot be read or an argument that cannot be converted falls back to text, so
 * no step reports an error to the caller. Nothing is kept between calls.
 */
#include "textFormat.h"

#include "applicationTexts.h"

#include <QLocale>

#include <cmath>
#include <limits>
#include <optional>

namespace {

// One placeholder as written: %[index:][-][width][.precision]type
struct Spec
{
    // -1 when the placeholder names no position; formatText then takes the argument after the last
    // one addressed.
    int index = -1; // explicit argument position
    bool leftAlign = false;
    int width = 0;
    // -1 means not written, which differs from 0: "%.0s" gives an empty text, "%s" the whole one.
    int precision = -1;
    QChar type;
    qsizetype end = 0; // position after the placeholder
};

// Reads digits at pos; no value when there are none (or too many).
std::optional<int> readNumber(const QString &f, qsizetype &pos)
{
    const qsizetype start = pos;
    int value = 0;
    // isDigit() also accepts the digits of other scripts, for which subtracting '0' would give
    // nonsense; hence the ASCII limit.
    while (pos < f.size() && f.at(pos).isDigit() && f.at(pos).unicode() < 128) {
        // A fifth digit fails with pos already moved, which is how parseSpec tells "too many
        // digits" from "no digits". The largest value is 9999, so the sum cannot overflow.
        if (pos - start >= 4) // no sensible text needs more
            return std::nullopt;
        value = value * 10 + (f.at(pos).unicode() - '0');
        ++pos;
    }
    if (pos == start)
        return std::nullopt;
    return value;
}

std::optional<Spec> parseSpec(const QString &f, qsizetype percent)
{
    Spec spec;
    qsizetype pos = percent + 1;
    qsizetype save = pos;
    // A leading number is a position only when a colon follows. In "%5d" the 5 is read here, no
    // colon is found, and pos goes back so that the same digit is read again as the width.
    if (auto n = readNumber(f, pos); n && pos < f.size() && f.at(pos) == QLatin1Char(':')) {
        spec.index = *n;
        ++pos;
    } else {
        pos = save;
    }
    if (pos < f.size() && f.at(pos) == QLatin1Char('-')) {
        spec.leftAlign = true;
        ++pos;
    }
    save = pos;
    if (auto n = readNumber(f, pos))
        spec.width = *n;
    else if (pos != save)
        return std::nullopt;
    if (pos < f.size() && f.at(pos) == QLatin1Char('.')) {
        ++pos;
        auto n = readNumber(f, pos);
        // A point without digits, as in "%.f", makes the whole placeholder plain text.
        if (!n)
            return std::nullopt;
        spec.precision = *n;
    }
    if (pos >= f.size())
        return std::nullopt;
    // Upper-case type letters are accepted too; convert relies on getting the lower-case one.
    const QChar type = f.at(pos).toLower();
    if (type != QLatin1Char('s') && type != QLatin1Char('d') && type != QLatin1Char('u')
        && type != QLatin1Char('x') && type != QLatin1Char('f'))
        return std::nullopt;
    spec.type = type;
    spec.end = pos + 1;
    return spec;
}

// Expects a number written with a point and without group separators, as QString::number gives it.
QString localised(QString number)
{
    const QString point = QLocale().decimalPoint();
    if (point != QLatin1String("."))
        number.replace(QLatin1Char('.'), point);
    return number;
}

std::optional<long long> asInteger(const TextArg &arg)
{
    switch (arg.kind()) {
    case TextArg::Kind::Integer:
        return arg.integer();
    case TextArg::Kind::Real:
        // 9.2e18 lies just below 2^63, so the cast below stays within long long; infinities and
        // NaN are turned away as well. The cast cuts towards zero: -2.7 gives -2.
        if (!std::isfinite(arg.real()) || std::fabs(arg.real()) >= 9.2e18)
            return std::nullopt;
        return static_cast<long long>(arg.real());
    case TextArg::Kind::Text: {
        bool ok = false;
        const long long value = arg.text().trimmed().toLongLong(&ok);
        if (ok)
            return value;
        return std::nullopt;
    }
    }
    return std::nullopt;
}

std::optional<double> asReal(const TextArg &arg)
{
    switch (arg.kind()) {
    case TextArg::Kind::Integer:
        return double(arg.integer());
    case TextArg::Kind::Real:
        return arg.real();
    case TextArg::Kind::Text: {
        bool ok = false;
        const QString text = arg.text().trimmed();
        // The form with a point is tried first, then that of the default locale, so "1.5" is read
        // under a comma locale as well as "1,5".
        double value = text.toDouble(&ok);
        if (!ok)
            value = QLocale().toDouble(text, &ok);
        if (ok)
            return value;
        return std::nullopt;
    }
    }
    return std::nullopt;
}

QString asText(const TextArg &arg)
{
    switch (arg.kind()) {
    case TextArg::Kind::Text:
        return arg.text();
    case TextArg::Kind::Integer:
        return QString::number(arg.integer());
    case TextArg::Kind::Real:
        // 15 significant digits hide the binary rounding of a double: 0.1 gives "0.1".
        return localised(QString::number(arg.real(), 'g', 15));
    }
    return QString();
}

QString withMinimumDigits(QString digits, int precision)
{
    // The sign is not counted as a digit and stays in front of the zeros: -5 with precision 3
    // gives "-005".
    const bool negative = digits.startsWith(QLatin1Char('-'));
    const qsizetype count = digits.size() - (negative ? 1 : 0);
    if (precision > count)
        digits.insert(negative ? 1 : 0, QString(precision - count, QLatin1Char('0')));
    return digits;
}

QString convert(const Spec &spec, const TextArg &arg)
{
    switch (spec.type.unicode()) {
    case 's': {
        const QString text = asText(arg);
        // For a text the precision is a maximum length: "%.3s" cuts "abcdef" to "abc".
        return spec.precision >= 0 ? text.left(spec.precision) : text;
    }
    case 'd':
    case 'u': {
        const auto value = asInteger(arg);
        if (!value)
            return asText(arg);
        return withMinimumDigits(QString::number(*value), spec.precision);
    }
    case 'x': {
        const auto value = asInteger(arg);
        if (!value)
            return asText(arg);
        // Negative numbers in the two's complement of their natural width.
        const bool fits32 = *value >= std::numeric_limits<int>::min() && *value <= std::numeric_limits<int>::max();
        // The step through 32 bits keeps small negatives short: -1 gives FFFFFFFF, while
        // -2147483649 no longer fits and gives FFFFFFFF7FFFFFFF.
        const quint64 bits = fits32 ? quint64(quint32(qint32(*value))) : quint64(*value);
        return withMinimumDigits(QString::number(bits, 16).toUpper(), spec.precision);
    }
    case 'f': {
        const auto value = asReal(arg);
        if (!value)
            return asText(arg);
        // Two decimals unless a precision is given, and at most 18.
        return localised(QString::number(*value, 'f', spec.precision >= 0 ? qMin(spec.precision, 18) : 2));
    }
    }
    return asText(arg);
}

} // namespace

QString formatText(const QString &format, std::initializer_list<TextArg> args)
{
    const TextArg *const argv = args.begin();
    const int argc = int(args.size());
    QString out;
    out.reserve(format.size() + 16);
    int next = 0;
    qsizetype pos = 0;
    while (pos < format.size()) {
        const qsizetype percent = format.indexOf(QLatin1Char('%'), pos);
        if (percent < 0) {
            out += QStringView(format).mid(pos);
            break;
        }
        out += QStringView(format).mid(pos, percent - pos);
        if (percent + 1 < format.size() && format.at(percent + 1) == QLatin1Char('%')) {
            out += QLatin1Char('%');
            pos = percent + 2;
            continue;
        }
        const std::optional<Spec> spec = parseSpec(format, percent);
        if (!spec) {
            // Not a placeholder: the percent sign is plain text.
            out += QLatin1Char('%');
            // Only the percent sign is consumed; the characters after it are scanned again as
            // ordinary text.
            pos = percent + 1;
            continue;
        }
        const int argIndex = spec->index >= 0 ? spec->index : next;
        // A named position also moves the sequence: in "%1:s %s" the second placeholder takes
        // argument 2.
        next = argIndex + 1;
        if (argIndex >= argc) {
            out += QStringView(format).mid(percent, spec->end - percent);
        } else {
            const QString value = convert(*spec, argv[argIndex]);
            // The width is a minimum: longer values are not cut, shorter ones are filled with
            // spaces.
            if (value.size() >= spec->width)
                out += value;
            else if (spec->leftAlign)
                out += value.leftJustified(spec->width);
            else
                out += value.rightJustified(spec->width);
        }
        pos = spec->end;
    }
    return out;
}

QString formatApplicationString(int index, std::initializer_list<TextArg> args)
{
    return formatText(getApplicationString(index), args);
}
