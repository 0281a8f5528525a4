/*
 * Builds CSV text. CsvField may first put a single quote before a formula-like text that is not a
 * plain number. It then wraps the field in double quotes, doubling any inner ones, only when the
 * field holds a comma, quote, CR or LF. AppendCsvRow passes each field through CsvField, joins
 * them with commas and appends the row as UTF-8 ending in CR LF.
 */
#include "platform/CsvRow.h"

#include <QRegularExpression>

namespace orvalen {
namespace {

bool StartsLikeFormula(const QString& text)
{
    if (text.isEmpty())
        return false;
    const QChar c = text.front();
    return c == QLatin1Char('=') || c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('@')
        || c == QLatin1Char('\t') || c == QLatin1Char('\r');
}

// A plain decimal number, signed or not, with "." or "," as its decimal separator and an optional
// exponent: nothing a spreadsheet could run.
bool IsPlainNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+([.,]\\d*)?|[.,]\\d+)([eE][+-]?\\d+)?$"));
    return number.match(text).hasMatch();
}

} // namespace

QString CsvField(const QString& text, CsvTexts mode)
{
    QString field = text;
    // Neutralising comes before quoting, so "-12.5" stays as it is, while "=A1,B1" becomes '=A1,B1
    // and is then quoted because of its comma.
    if (mode == CsvTexts::Neutralised && StartsLikeFormula(field) && !IsPlainNumber(field))
        field.prepend(QLatin1Char('\''));
    if (!field.contains(QLatin1Char(',')) && !field.contains(QLatin1Char('"')) && !field.contains(QLatin1Char('\r'))
        && !field.contains(QLatin1Char('\n')))
        return field;
    field.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + field + QLatin1Char('"');
}

void AppendCsvRow(QByteArray& csv, const QStringList& fields, CsvTexts mode)
{
    QStringList row;
    row.reserve(fields.size());
    for (const QString& field : fields)
        row << CsvField(field, mode);
    csv.append(row.join(QLatin1Char(',')).toUtf8());
    csv.append("\r\n");
}

} // namespace orvalen
