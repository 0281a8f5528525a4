/*
 * Turns a POSIX locale name into a Windows-style locale id. It strips the codeset and modifier,
 * looks the lowercased language up in a fixed table of primary ids, and picks the sublanguage from
 * the uppercased territory. UserLocaleId feeds the first non-empty of three environment variables
 * through that parsing, and falls back to English (United States).
 */
#include "platform/UserLocaleId.h"

#include <QByteArray>
#include <QHash>

namespace orvalen {
namespace {

// The sublanguage sits above the low 10 bits: MakeLcid(0x07, 3) is (3 << 10) | 7 = 0x0C07.
constexpr std::uint32_t MakeLcid(std::uint32_t primary, std::uint32_t sub) { return (sub << 10) | primary; }
constexpr std::uint32_t kEnglishUs = MakeLcid(0x09, 1);

struct PrimaryLanguage {
    std::uint32_t Id;
    // Sublanguages by country; a country not listed (or none) gives sublanguage 1.
    QHash<QString, std::uint32_t> Countries;
};

// The table is built once, on the first call, and shared after that. "nb", "no" and "nn" share
// primary id 0x14, and only "nn" maps territory NO to sublanguage 2.
const QHash<QString, PrimaryLanguage>& Languages()
{
    static const QHash<QString, PrimaryLanguage> table = {
        {"ar", {0x01, {}}},
        {"bg", {0x02, {}}},
        {"ca", {0x03, {}}},
        {"zh", {0x04, {{"TW", 1}, {"CN", 2}, {"HK", 3}, {"SG", 4}, {"MO", 5}}}},
        {"cs", {0x05, {}}},
        {"da", {0x06, {}}},
        {"de", {0x07, {{"DE", 1}, {"CH", 2}, {"AT", 3}, {"LU", 4}, {"LI", 5}}}},
        {"el", {0x08, {}}},
        {"en", {0x09, {{"US", 1}, {"GB", 2}, {"AU", 3}, {"CA", 4}, {"NZ", 5}, {"IE", 6}, {"ZA", 7}, {"JM", 8},
                       {"BZ", 10}, {"TT", 11}, {"ZW", 12}, {"PH", 13}, {"IN", 16}, {"MY", 17}, {"SG", 18}}}},
        {"es", {0x0A, {{"ES", 3}, {"MX", 2}, {"GT", 4}, {"CR", 5}, {"PA", 6}, {"DO", 7}, {"VE", 8}, {"CO", 9},
                       {"PE", 10}, {"AR", 11}, {"EC", 12}, {"CL", 13}, {"UY", 14}}}},
        {"fi", {0x0B, {}}},
        {"fr", {0x0C, {{"FR", 1}, {"BE", 2}, {"CA", 3}, {"CH", 4}, {"LU", 5}, {"MC", 6}}}},
        {"he", {0x0D, {}}},
        {"hu", {0x0E, {}}},
        {"is", {0x0F, {}}},
        {"it", {0x10, {{"IT", 1}, {"CH", 2}}}},
        {"ja", {0x11, {}}},
        {"ko", {0x12, {}}},
        {"nl", {0x13, {{"NL", 1}, {"BE", 2}}}},
        {"nb", {0x14, {}}},
        {"no", {0x14, {}}},
        {"nn", {0x14, {{"NO", 2}}}},
        {"pl", {0x15, {}}},
        {"pt", {0x16, {{"BR", 1}, {"PT", 2}}}},
        {"ro", {0x18, {}}},
        {"ru", {0x19, {}}},
        {"hr", {0x1A, {}}},
        {"sk", {0x1B, {}}},
        {"sq", {0x1C, {}}},
        {"sv", {0x1D, {{"SE", 1}, {"FI", 2}}}},
        {"th", {0x1E, {}}},
        {"tr", {0x1F, {}}},
        {"ur", {0x20, {}}},
        {"id", {0x21, {}}},
        {"uk", {0x22, {}}},
        {"be", {0x23, {}}},
        {"sl", {0x24, {}}},
        {"et", {0x25, {}}},
        {"lv", {0x26, {}}},
        {"lt", {0x27, {}}},
        {"fa", {0x29, {}}},
        {"vi", {0x2A, {}}},
        {"hi", {0x39, {}}},
    };
    return table;
}

} // namespace

std::uint32_t LocaleIdFromPosixName(const QString& name)
{
    // language[_territory][.codeset][@modifier]
    QString base = name.section(QLatin1Char('@'), 0, 0).section(QLatin1Char('.'), 0, 0);
    if (base.isEmpty() || base == QLatin1String("C") || base == QLatin1String("POSIX"))
        return kEnglishUs;
    const QString language = base.section(QLatin1Char('_'), 0, 0).toLower();
    // A name with no territory gives an empty country, which matches no table entry and so takes
    // sublanguage 1.
    const QString country = base.section(QLatin1Char('_'), 1, 1).toUpper();
    const auto it = Languages().constFind(language);
    if (it == Languages().constEnd())
        return MakeLcid(0x00, 1); // neutral language: unknown to us, default sublanguage
    // For example, "es_MX.UTF-8" gives primary 0x0A and sublanguage 2, so (2 << 10) | 0x0A =
    // 0x080A; "es" alone gives 0x040A.
    return MakeLcid(it->Id, it->Countries.value(country, 1));
}

std::uint32_t UserLocaleId()
{
    // An empty variable counts as unset, so a blank LC_ALL does not hide LANG.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QByteArray value = qgetenv(variable);
        if (!value.isEmpty())
            return LocaleIdFromPosixName(QString::fromLocal8Bit(value));
    }
    return kEnglishUs;
}

} // namespace orvalen
