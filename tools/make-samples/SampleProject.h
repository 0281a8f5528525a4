#pragma once
// The sample project "Sample.KRP": the demo snapshots and photographs paired into a filled-in
// site survey (names, operators, locations, loads, faults, priorities, repair dates, pen marks,
// cursor choices) with the demo logo on its title page. Paths in it are absolute, so it opens
// from anywhere as long as the samples stay where make-samples wrote them.
#include "MakeSamples.h"

#include "document/ReportProject.h"

#include <QString>

namespace orvalen::samples {

// The project for a written sample set (snapshot i paired with photograph i).
ReportProject SampleProject(const SampleSetResult& set);

// Writes DIR/Sample.KRP for the sample set just written to DIR. False, with set->Error, when the
// file cannot be written.
bool WriteSampleProject(const QString& dir, SampleSetResult* set);

} // namespace orvalen::samples
