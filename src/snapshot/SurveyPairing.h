#pragma once
// Pairing the snapshots and photographs of a survey: one by one in list order, or by capture time.
// Times are naive wall-clock seconds (no time zone, no daylight saving): both clocks are read as
// the camera and the phone show them. krptool new --pair time and the image selection page's
// Pair by Time use the same rule.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace orvalen {

// The largest gap, in seconds, between a snapshot and a photograph paired by time, unless told otherwise.
constexpr std::int64_t kDefaultPairMaxGap = 120;

// Seconds since 2000-01-01 00:00:00 of a date and time taken as they are; a day, hour, minute or
// second beyond its range runs on into the next (31 April is 1 May), as the snapshot's date text
// reads it.
std::int64_t NaiveSeconds(int year, int month, int day, int hour, int minute, int second);

// An EXIF date and time, "YYYY:MM:DD HH:MM:SS"; none when the text is not one (cameras write
// blanks or zeros for an unknown time).
std::optional<std::int64_t> ParseExifDateTime(const std::string& text);

// The snapshot's capture time as its date and time fields read.
std::int64_t SnapshotCaptureTime(const std::filesystem::path& path);

// The photograph's EXIF DateTimeOriginal; none when the file has none (a BMP, a JPEG without EXIF).
std::optional<std::int64_t> PhotoCaptureTime(const std::string& path);

// The photograph index for each snapshot, -1 for none: photos in list order to snapshots in list
// order; extra snapshots get none, extra photos are left out.
std::vector<int> PairInOrder(int snapshotCount, int photoCount);

// The photograph index for each snapshot, -1 for none. A pair needs the photograph's time within
// maxGap seconds of the snapshot's (a gap equal to maxGap is inside); a photograph without a time
// never pairs. Pairs are made smallest gap first, each snapshot and each photograph used once; among
// equal gaps the photograph taken earlier goes first, then the one earlier in the list, then the
// snapshot earlier in the list.
std::vector<int> PairByTime(const std::vector<std::int64_t>& snapshotTimes,
                            const std::vector<std::optional<std::int64_t>>& photoTimes, std::int64_t maxGap);

} // namespace orvalen
