#pragma once
// Writes the demo data set for new users: thermal snapshots in DIR/snapshots, a drawn photograph
// of each scene in DIR/photos (JPEG, a few BMP) and a company logo DIR/logo.png.
#include "SampleScene.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <vector>

namespace orvalen::samples {

struct SampleSetResult {
    QStringList Snapshots; // absolute paths, in scene order
    QStringList Photos;    // the matching photograph of each snapshot, same order
    QString Logo;
    QString Error;         // why writing stopped, when it did
};

// Creates the folders as needed and (over)writes every file. Returns false, with Error set, when
// a file cannot be written.
bool WriteSampleSet(const QString& dir, SampleSetResult* result = nullptr);

// The pieces, for tools and tests.
std::vector<std::uint8_t> SnapshotBytes(const SampleScene& scene);
// Temperatures in degrees Celsius of the scene as the camera sees it, 160 x 120, row 0 at the top.
std::vector<double> TemperatureField(const SampleScene& scene);
QImage DrawPhoto(const SampleScene& scene, int width = 640, int height = 480);
QImage DrawLogo();

} // namespace orvalen::samples
