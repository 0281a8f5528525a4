#pragma once
// The language a report is written in, and what follows from it besides the texts: the forms of
// its dates, times and numbers, and the CJK face its text falls back to.
//
// A report in English (the program's own texts or the US library) prints the forms it always has:
// "21st March 2009", "21st Mar 09", "9.42 AM", "25.3". A report in another language prints them as
// that language does (Qt's QLocale of it): its long date without the weekday (the cells are sized
// for "21st September 2009"), its short date, its short time, and its decimal separator in
// temperatures and emissivity. What the user typed (loads, texts) is printed as typed. The CSV
// files and krptool's machine output do not go through here and keep their forms.
//
// Chinese, Japanese and Korean draw many shared ideographs differently; the report's "Arial" has
// none of them, so its text falls back to the CJK face of the report's language (Noto Sans CJK SC,
// JP or KR). Other languages leave the choice to the system's font fallback.
#include "document/OleDateTime.h"
#include "platform/TextLookup.h"

#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTime>

#include <optional>

namespace orvalen {

class ReportLanguage {
public:
    // English forms.
    ReportLanguage() = default;
    // The language of a text table, by its tag (text 260: "GERMAN", "JAPANESE", ...); a table
    // without a known tag, "ENGLISH" and "USA" give English forms.
    static ReportLanguage OfTexts(const TextLookup& texts);
    static ReportLanguage OfTag(const QString& tag);

    bool IsEnglish() const { return !Locale.has_value(); }

    // The report's date: the title page's (long form) and the repair dates (short form). Empty
    // for a date that is not valid.
    QString Date(const OleDateTime& date, bool shortForm) const;
    // A snapshot's capture date (long form) and time; englishDate and englishTime are what the
    // snapshot itself says (empty when its fields are out of range, and then so is the result).
    QString CaptureDate(const QDate& date, const QString& englishDate) const;
    QString CaptureTime(const QTime& time, const QString& englishTime) const;
    // A number formatted with a decimal point ("25.3", "-0.0") with the language's separator.
    QString Number(const QString& formatted) const;
    // The same language with its numbers left with a decimal point, as the window's readouts are
    // (for a line the window shows beside them).
    ReportLanguage WithDecimalPoint() const;

    // Faces the report's fonts fall back to, in order, before the system's own fallback.
    QStringList FallbackFaces() const;

private:
    std::optional<QLocale> Locale;
    QString CjkFace;
    bool DecimalPoint = false;
};

} // namespace orvalen
