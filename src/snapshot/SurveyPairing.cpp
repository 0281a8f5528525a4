/*
 * Turns the capture times of both sources into naive seconds since 2000-01-01 and pairs snapshots
 * with photographs. Snapshot times come from the cKSN date fields and photograph times from the
 * EXIF DateTimeOriginal tag read through libexif. Both go through NaiveSeconds, so the two clocks
 * are compared on one scale. PairInOrder pairs by index alone. PairByTime collects every
 * snapshot-photograph candidate within maxGap, sorts them, and accepts them greedily, using each
 * snapshot and each photograph at most once.
 */
#include "snapshot/SurveyPairing.h"

#include "snapshot/Ksn.h"

#include <libexif/exif-data.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <tuple>

namespace orvalen {

namespace {

// Days from 1970-01-01 of a proleptic Gregorian date; linear in the day, so a day past the end of
// its month counts on into the next.
std::int64_t DaysFromCivil(std::int64_t y, std::int64_t m, std::int64_t d)
{
    // Months past December (or before January) move the year first.
    y += (m - 1) >= 0 ? (m - 1) / 12 : -((12 - m) / 12);
    // Example: month 14 first adds a year above and then becomes 2, so 2023-14-01 reads as
    // 2024-02-01. Month 0 becomes December of the year before.
    m = ((m - 1) % 12 + 12) % 12 + 1;
    // January and February count as the end of the year before, so the leap day falls last in the
    // shifted year.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the day count from 0000-03-01 to 1970-01-01, so 1970-01-01 returns 0.
    return era * 146097 + doe - 719468;
}

bool Digits(const std::string& text, std::size_t at, std::size_t count, int& value)
{
    value = 0;
    // ParseExifDateTime checks that the text holds at least 19 characters before calling here, so
    // each index read is in range.
    for (std::size_t i = at; i < at + count; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

struct ExifDataDeleter {
    void operator()(ExifData* data) const { exif_data_unref(data); }
};

} // namespace

std::int64_t NaiveSeconds(int year, int month, int day, int hour, int minute, int second)
{
    // Subtracting two day counts takes the 1970 origin out. For example, 2000-01-02 00:00:01 gives
    // 86401.
    const std::int64_t days = DaysFromCivil(year, month, day) - DaysFromCivil(2000, 1, 1);
    return days * 86400 + std::int64_t(hour) * 3600 + std::int64_t(minute) * 60 + second;
}

std::optional<std::int64_t> ParseExifDateTime(const std::string& text)
{
    // "YYYY:MM:DD HH:MM:SS", possibly followed by the terminating null the tag's count includes.
    if (text.size() < 19 || text[4] != ':' || text[7] != ':' || text[10] != ' ' || text[13] != ':' || text[16] != ':')
        return std::nullopt;
    int year, month, day, hour, minute, second;
    if (!Digits(text, 0, 4, year) || !Digits(text, 5, 2, month) || !Digits(text, 8, 2, day) || !Digits(text, 11, 2, hour)
        || !Digits(text, 14, 2, minute) || !Digits(text, 17, 2, second))
        return std::nullopt;
    // Each field is checked only against its own range. Day 31 of a 30-day month passes and runs
    // on into the next month, and second 60 counts as the next minute's second 0.
    if (year == 0 || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60)
        return std::nullopt;
    return NaiveSeconds(year, month, day, hour, minute, second);
}

std::int64_t SnapshotCaptureTime(const std::filesystem::path& path)
{
    const cKSN ksn(path);
    return NaiveSeconds(ksn.CaptureYear, ksn.CaptureMonth, ksn.CaptureDay, ksn.CaptureHour, ksn.CaptureMinute,
                        ksn.CaptureSecond);
}

std::optional<std::int64_t> PhotoCaptureTime(const std::string& path)
{
    // The deleter unrefs the EXIF data on every return path.
    const std::unique_ptr<ExifData, ExifDataDeleter> data(exif_data_new_from_file(path.c_str()));
    if (!data)
        return std::nullopt;
    ExifEntry* entry = exif_content_get_entry(data->ifd[EXIF_IFD_EXIF], EXIF_TAG_DATE_TIME_ORIGINAL);
    if (entry == nullptr || entry->format != EXIF_FORMAT_ASCII || entry->data == nullptr)
        return std::nullopt;
    // The string takes entry->size bytes, which can include the terminating null. Only the first
    // 19 characters are examined.
    return ParseExifDateTime(std::string(reinterpret_cast<const char*>(entry->data), entry->size));
}

std::vector<int> PairInOrder(int snapshotCount, int photoCount)
{
    // A negative snapshot count gives an empty result.
    std::vector<int> pairs(static_cast<std::size_t>(std::max(snapshotCount, 0)), -1);
    for (int i = 0; i < snapshotCount && i < photoCount; ++i)
        pairs[static_cast<std::size_t>(i)] = i;
    return pairs;
}

std::vector<int> PairByTime(const std::vector<std::int64_t>& snapshotTimes,
                            const std::vector<std::optional<std::int64_t>>& photoTimes, std::int64_t maxGap)
{
    // Snapshots by time, so each photograph finds those within reach by binary search.
    std::vector<int> byTime(snapshotTimes.size());
    for (std::size_t i = 0; i < byTime.size(); ++i)
        byTime[i] = static_cast<int>(i);
    // The stable sort keeps snapshots with equal times in list order, so the window scan below
    // visits tied snapshots by index.
    std::stable_sort(byTime.begin(), byTime.end(), [&](int a, int b) { return snapshotTimes[a] < snapshotTimes[b]; });

    // (gap size, photo time, photo index, snapshot index): sorting these is the order pairs are made in.
    std::vector<std::tuple<std::int64_t, std::int64_t, int, int>> candidates;
    for (std::size_t p = 0; p < photoTimes.size(); ++p) {
        if (!photoTimes[p])
            continue;
        const std::int64_t t = *photoTimes[p];
        // lower_bound finds the first snapshot at or after t - maxGap. The loop then walks on
        // while the snapshot time is at most t + maxGap, so both ends of the window are inclusive.
        auto it = std::lower_bound(byTime.begin(), byTime.end(), t - maxGap,
                                   [&](int s, std::int64_t value) { return snapshotTimes[s] < value; });
        for (; it != byTime.end() && snapshotTimes[*it] <= t + maxGap; ++it) {
            const std::int64_t gap = t - snapshotTimes[*it];
            // Example: a photograph at 1000, maxGap 120, and snapshots at 870, 900 and 1130. The
            // 870 snapshot lies before 880 and is never visited, 900 gives gap 100, and 1130 lies
            // past 1120 and ends the scan.
            candidates.emplace_back(gap < 0 ? -gap : gap, t, static_cast<int>(p), *it);
        }
    }
    // Tuples compare field by field, so equal gaps fall to the photograph time, then the
    // photograph index, then the snapshot index.
    std::sort(candidates.begin(), candidates.end());

    std::vector<int> pairs(snapshotTimes.size(), -1);
    std::vector<bool> photoUsed(photoTimes.size(), false);
    for (const auto& [gap, time, photo, snapshot] : candidates) {
        // A candidate is skipped once a smaller-gap candidate has taken its snapshot or its
        // photograph. Each pair is fixed as soon as it is accepted, with no later rearranging.
        if (pairs[static_cast<std::size_t>(snapshot)] >= 0 || photoUsed[static_cast<std::size_t>(photo)])
            continue;
        pairs[static_cast<std::size_t>(snapshot)] = photo;
        photoUsed[static_cast<std::size_t>(photo)] = true;
    }
    return pairs;
}

} // namespace orvalen
