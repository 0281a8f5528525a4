#pragma once
// Last year's survey of the sample plant, "Sample 2024.KRP", which the sample project links as its
// previous survey: the same items a year earlier, so the comparison shows every kind of change (a
// finding repaired last year that is still hot, one that got worse, one better, unchanged ones, new
// and gone items and one without a reading).
#include "MakeSamples.h"

#include "document/ReportProject.h"

#include <QString>

namespace orvalen::samples {

inline const QString kPreviousSurveyName = QStringLiteral("Sample 2024.KRP");

// Writes DIR/previous (last year's snapshots) and DIR/Sample 2024.KRP for the sample set just
// written to DIR. False, with set->Error, when a file cannot be written.
bool WritePreviousSurvey(const QString& dir, SampleSetResult* set);

// Last year's project; previousSnapshots names the folder of its snapshots.
ReportProject PreviousSampleProject(const SampleSetResult& set, const QString& previousSnapshots);

} // namespace orvalen::samples
