/*
 * Pairs the inspections of an older and a newer survey and judges each pair's change. MatchSurveys
 * runs two MatchBy passes over shared bookkeeping: location with equipment first, then name over
 * what is left. olderTaken and OlderOf keep any item from being paired twice. Older items still
 * free afterwards go to UnmatchedOlder. JudgeSurveyChange then classifies one pair from its two
 * differences.
 */
#include "analysis/SurveyChange.h"

#include <QHash>

#include <deque>
#include <functional>

namespace orvalen {

QString SurveyMatchText(const QString& text) { return text.simplified().toCaseFolded(); }

namespace {

// Pairs every unmatched newer item with the first unmatched older one of the same non-empty key.
// The older items wait in queues by key, so two surveys of thousands match in linear time.
void MatchBy(const std::vector<SurveyItem>& older, const std::vector<SurveyItem>& newer,
             const std::function<QString(const SurveyItem&)>& key, std::vector<bool>& olderTaken,
             SurveyMatches& matches)
{
    // The queues are rebuilt each pass from the older items not yet taken, in index order. That is
    // what pairs the first old item of a key with the first new one.
    QHash<QString, std::deque<std::size_t>> waiting;
    for (std::size_t o = 0; o < older.size(); ++o) {
        if (olderTaken[o])
            continue;
        QString k = key(older[o]);
        if (!k.isEmpty())
            waiting[k].push_back(o);
    }
    for (std::size_t n = 0; n < newer.size(); ++n) {
        // Newer items paired by the earlier pass are skipped, so the name pass sees only
        // leftovers.
        if (matches.OlderOf[n])
            continue;
        const QString wanted = key(newer[n]);
        // An empty key never matches, not even another empty key.
        if (wanted.isEmpty())
            continue;
        const auto queue = waiting.find(wanted);
        if (queue == waiting.end() || queue->empty())
            continue;
        const std::size_t o = queue->front();
        queue->pop_front();
        olderTaken[o] = true;
        matches.OlderOf[n] = o;
    }
}

} // namespace

SurveyMatches MatchSurveys(const std::vector<SurveyItem>& older, const std::vector<SurveyItem>& newer)
{
    SurveyMatches matches;
    matches.OlderOf.resize(newer.size());
    std::vector<bool> olderTaken(older.size(), false);
    // Location and equipment as one key; a tab cannot survive SurveyMatchText, so it keeps the two apart.
    MatchBy(older, newer,
            [](const SurveyItem& item) {
                const QString location = SurveyMatchText(item.Location);
                const QString equipment = SurveyMatchText(item.Equipment);
                // Empty only when both parts are. One empty part still makes a key: location "Bay
                // 3" with no equipment gives "bay 3\t".
                return location.isEmpty() && equipment.isEmpty() ? QString() : location + QLatin1Char('\t') + equipment;
            },
            olderTaken, matches);
    MatchBy(older, newer, [](const SurveyItem& item) { return SurveyMatchText(item.Name); }, olderTaken, matches);
    for (std::size_t o = 0; o < older.size(); ++o)
        if (!olderTaken[o])
            matches.UnmatchedOlder.push_back(o);
    return matches;
}

const char* SurveyChangeWord(SurveyChange change)
{
    switch (change) {
    case SurveyChange::New: return "new";
    case SurveyChange::Gone: return "gone";
    case SurveyChange::Worse: return "worse";
    case SurveyChange::Better: return "better";
    case SurveyChange::Same: return "same";
    case SurveyChange::RepairedStillHot: return "repaired-still-hot";
    case SurveyChange::NoReading: return "no-reading";
    }
    // Reached only by a value outside the listed changes; it gives the empty word.
    return "";
}

SurveyChange JudgeSurveyChange(std::optional<double> olderDifference, std::optional<double> newerDifference,
                               bool olderRepaired, double thresholdKelvin)
{
    if (!olderDifference || !newerDifference)
        return SurveyChange::NoReading;
    const double before = *olderDifference;
    const double now = *newerDifference;
    // Checked before worse and better. With before 20 and now 17, 17 > 16 makes it
    // repaired-still-hot, although the drop of 3 would otherwise count as better.
    if (olderRepaired && now > 0.8 * before)
        return SurveyChange::RepairedStillHot;
    // Comparisons are strict: with threshold 2, going from 10 to 12 is Same and from 10 to 12.5 is
    // Worse.
    if (now - before > thresholdKelvin)
        return SurveyChange::Worse;
    if (before - now > thresholdKelvin)
        return SurveyChange::Better;
    return SurveyChange::Same;
}

} // namespace orvalen
