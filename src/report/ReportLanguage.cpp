/*
 * Maps a text table's language tag to a Qt locale and a CJK fallback face, then formats dates,
 * capture times and numbers in that locale. When no tag matched, Locale stays empty and every
 * method falls back to the English ordinal date or returns the snapshot's own text unchanged.
 * OfTexts and OfTag build the value, the formatting methods read its Locale, and WithDecimalPoint
 * copies it with Number switched off.
 */
#include "report/ReportLanguage.h"

#include "TextIds.h"
#include "report/ReportText.h"

#include <QRegularExpression>

namespace orvalen {
namespace {

struct TagForms {
    const char* Tag;
    QLocale::Language Language;
    QLocale::Territory Territory;
    const char* CjkFace;
};

// Only these eight tags get a locale; any other tag, such as "ENGLISH" or "USA", leaves Locale
// empty. An empty CjkFace adds no fallback face.
constexpr TagForms kTags[] = {
    {"GERMAN", QLocale::German, QLocale::Germany, ""},
    {"FRENCH", QLocale::French, QLocale::France, ""},
    {"SPANISH", QLocale::Spanish, QLocale::Spain, ""},
    {"ITALIAN", QLocale::Italian, QLocale::Italy, ""},
    {"CHINESE", QLocale::Chinese, QLocale::China, "Noto Sans CJK SC"},
    {"JAPANESE", QLocale::Japanese, QLocale::Japan, "Noto Sans CJK JP"},
    {"KOREAN", QLocale::Korean, QLocale::SouthKorea, "Noto Sans CJK KR"},
    {"PORTUGUESE", QLocale::Portuguese, QLocale::Brazil, ""},
};

// The language's long date format without its weekday ("dddd, d. MMMM yyyy" -> "d. MMMM yyyy",
// "yyyy年M月d日dddd" -> "yyyy年M月d日").
QString LongDateWithoutWeekday(const QLocale& locale)
{
    // Removes "dddd" with an optional comma and any spaces after it. The expression is static so
    // it is compiled only once. trimmed drops whatever space is left at either end.
    static const QRegularExpression weekday(QStringLiteral("d{4},?\\s*"));
    return locale.dateFormat(QLocale::LongFormat).remove(weekday).trimmed();
}

} // namespace

ReportLanguage ReportLanguage::OfTexts(const TextLookup& texts)
{
    // A null lookup gives English forms without asking it for a tag.
    return texts ? OfTag(texts(ids::LanguageTag).trimmed()) : ReportLanguage();
}

ReportLanguage ReportLanguage::OfTag(const QString& tag)
{
    ReportLanguage language;
    for (const TagForms& t : kTags) {
        // The match ignores case, so "german" also matches. The loop does not break, but the tags
        // are distinct, so at most one entry applies.
        if (tag.compare(QLatin1String(t.Tag), Qt::CaseInsensitive) == 0) {
            language.Locale = QLocale(t.Language, t.Territory);
            language.CjkFace = QString::fromUtf8(t.CjkFace);
        }
    }
    return language;
}

QString ReportLanguage::Date(const OleDateTime& date, bool shortForm) const
{
    // English forms: "21st March 2009" for the long form and "21st Mar 09" for the short one.
    if (!Locale)
        return FormatOrdinalDate(date, shortForm);
    const QDate d = date.Date();
    if (!d.isValid())
        return QString();
    return shortForm ? Locale->toString(d, QLocale::ShortFormat) : Locale->toString(d, LongDateWithoutWeekday(*Locale));
}

QString ReportLanguage::CaptureDate(const QDate& date, const QString& englishDate) const
{
    // An empty englishDate (the snapshot's fields were out of range) is returned as it is, so the
    // result is empty in every language. An invalid QDate also keeps the snapshot's English text.
    if (!Locale || englishDate.isEmpty() || !date.isValid())
        return englishDate;
    return Locale->toString(date, LongDateWithoutWeekday(*Locale));
}

QString ReportLanguage::CaptureTime(const QTime& time, const QString& englishTime) const
{
    if (!Locale || englishTime.isEmpty() || !time.isValid())
        return englishTime;
    return Locale->toString(time, QLocale::ShortFormat);
}

QString ReportLanguage::Number(const QString& formatted) const
{
    // WithDecimalPoint keeps "25.3" as it is. Otherwise every point is replaced, so German prints
    // "25,3".
    if (!Locale || DecimalPoint)
        return formatted;
    QString number = formatted;
    return number.replace(QLatin1Char('.'), Locale->decimalPoint());
}

ReportLanguage ReportLanguage::WithDecimalPoint() const
{
    ReportLanguage language = *this;
    language.DecimalPoint = true;
    return language;
}

QStringList ReportLanguage::FallbackFaces() const
{
    return CjkFace.isEmpty() ? QStringList() : QStringList{CjkFace};
}

} // namespace orvalen
