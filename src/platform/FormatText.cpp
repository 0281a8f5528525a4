/*
 * Formats a printf-like text in one pass over the format, handing out arguments in order. Each
 * recognised specifier takes the next argument and prints it according to its conversion letter. A
 * doubled percent sign gives one percent sign. An unknown conversion, or a specifier with no
 * argument left, is copied as written, and a specifier cut off by the end of the format is copied
 * together with the rest.
 */
#include "platform/FormatText.h"

#include <cmath>
#include <vector>

namespace orvalen {
namespace {

QString AsText(const QVariant& value)
{
    // A double given to %s prints with six decimals, so 2.5 becomes "2.500000".
    if (value.typeId() == QMetaType::Double)
        return QString::number(value.toDouble(), 'f', 6);
    return value.toString();
}

QString AsInteger(const QVariant& value)
{
    if (value.typeId() == QMetaType::LongLong)
        return QString::number(value.toLongLong());
    if (value.typeId() == QMetaType::Double) {
        const double d = value.toDouble();
        if (!std::isfinite(d))
            return QString::number(d);
        // Fractions are cut toward zero, so -2.7 prints as "-2"; infinities and NaN skip the cast
        // and keep QString::number's text.
        return QString::number(static_cast<qlonglong>(std::trunc(d)));
    }
    return value.toString();
}

QString AsFixed(const QVariant& value, int precision)
{
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::LongLong)
        return QString::number(value.toDouble(), 'f', precision);
    return value.toString();
}

} // namespace

QString FormatText(const QString& format, std::initializer_list<FormatArg> args)
{
    const std::vector<FormatArg> list(args);
    std::size_t next = 0;
    QString out;
    out.reserve(format.size() + 16);
    const qsizetype n = format.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = format.at(i);
        if (c != QLatin1Char('%') || i + 1 >= n) {
            out += c;
            continue;
        }
        if (format.at(i + 1) == QLatin1Char('%')) {
            out += QLatin1Char('%');
            ++i;
            continue;
        }
        // Parse %[-0+ ]*[width][.precision][l|h]*conversion
        qsizetype j = i + 1;
        // Flags and width are only skipped to reach the conversion letter; they never change the
        // output, so "%5d" of 3 prints "3".
        while (j < n && QStringLiteral("-+ 0#").contains(format.at(j)))
            ++j;
        while (j < n && format.at(j).isDigit())
            ++j;
        int precision = -1;
        if (j < n && format.at(j) == QLatin1Char('.')) {
            ++j;
            precision = 0;
            while (j < n && format.at(j).isDigit()) {
                // The precision is capped at 64, so "%.999f" prints 64 decimals and a long run of
                // digits cannot overflow.
                precision = std::min(precision * 10 + format.at(j).digitValue(), 64);
                ++j;
            }
        }
        while (j < n && (format.at(j) == QLatin1Char('l') || format.at(j) == QLatin1Char('h')))
            ++j;
        if (j >= n) {
            out += format.mid(i);
            break;
        }
        const QChar conversion = format.at(j);
        const QString specifier = format.mid(i, j - i + 1);
        const bool known = QStringLiteral("sdiufFgG").contains(conversion);
        // An unknown conversion uses up no argument, so in "%x %d" with one argument the %d still
        // receives it.
        if (!known || next >= list.size()) {
            out += specifier; // nothing to put there: keep the specifier as written
        } else {
            const QVariant& value = list[next++].Get();
            if (conversion == QLatin1Char('s'))
                out += AsText(value);
            else if (conversion == QLatin1Char('d') || conversion == QLatin1Char('i') || conversion == QLatin1Char('u'))
                out += AsInteger(value);
            else
                out += AsFixed(value, precision < 0 ? 6 : precision);
        }
        i = j;
    }
    return out;
}

} // namespace orvalen
