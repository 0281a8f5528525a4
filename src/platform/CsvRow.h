#pragma once
// Rows of the CSV files the program writes for spreadsheets: fields quoted where RFC 4180 needs it,
// rows joined with commas and ended with CR LF.
//
// A spreadsheet runs a cell that starts with "=", "+", "-" or "@" as a formula (and some take a
// leading tab or carriage return the same way), so a finding typed as "=HYPERLINK(...)" would run
// on the reader's machine. Such a text gets a single quote in front, which spreadsheets show as
// text; a cell that is a plain number ("-12.5", "+3") is left alone. CsvTexts::Raw keeps every
// text exactly as it is.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace orvalen {

enum class CsvTexts {
    Neutralised, // formula-like texts made harmless
    Raw,         // texts exactly as given
};

// One field: neutralised as the mode says, then quoted if it holds a comma, quote, CR or LF.
QString CsvField(const QString& text, CsvTexts mode);

// Appends the fields as one UTF-8 row ending in CR LF.
void AppendCsvRow(QByteArray& csv, const QStringList& fields, CsvTexts mode);

} // namespace orvalen
