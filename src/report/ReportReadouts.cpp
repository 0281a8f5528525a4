#include "report/ReportReadouts.h"

#include "TextIds.h"
#include "analysis/TemperatureField.h"
#include "platform/FormatText.h"
#include "platform/FsPath.h"
#include "report/ReportPictures.h"
#include "snapshot/DibImage.h"
#include "snapshot/Ksn.h"
#include "snapshot/Readouts.h"
#include "snapshot/RenderSnapshot.h"

namespace orvalen {

bool OpenReportSnapshot(const QString& path, cKSN& ksn, DibImage& thermal)
{
    return !path.isEmpty() && ksn.Open(FsPath(path)) && ksn.IsValid()
        && ksn.DecodeImage(cKSN::kWidth, cKSN::kHeight) && RenderSnapshotToDib(FsPath(path), thermal)
        && thermal.IsValid();
}

InspectionReadouts ReadInspectionReadouts(cKSN& ksn, const InspectionRecord& record, int temperatureUnit)
{
    const UnitReading unit = ApplyUnitRule(ksn, temperatureUnit);
    const auto number = [](double value) { return QString::fromStdString(FormatTemperatureNumber(value)); };
    // The same readouts as the snapshot's own cursor temperatures when nothing is corrected.
    const MeasurementParameters parameters = EffectiveParameters(ksn, record.Extras);
    const TemperatureField field(ksn, parameters);
    InspectionReadouts readouts;
    readouts.UnitText = QString::fromUtf8(unit.UnitText.c_str());
    readouts.FirstChoice = EffectiveCursorChoice(record.FirstCursor, ksn.CursorCount);
    readouts.SecondChoice = EffectiveCursorChoice(record.SecondCursor, ksn.CursorCount);
    const float first = readouts.FirstChoice > 0 ? field.Cursor(readouts.FirstChoice - 1) : 0.0f;
    const float second = readouts.SecondChoice > 0 ? field.Cursor(readouts.SecondChoice - 1) : 0.0f;
    if (readouts.FirstChoice > 0)
        readouts.FirstTemperature = number(first);
    if (readouts.SecondChoice > 0)
        readouts.SecondTemperature = number(second);
    // The report prints the difference as computed (a small negative one reads "-0.0").
    if (readouts.FirstChoice > 0 && readouts.SecondChoice > 0)
        readouts.Difference = number(static_cast<float>(first - second));
    readouts.Emissivity = FormatText(QStringLiteral("%.2f"), {parameters.Emissivity});
    const QString reflected = number(unit.ReflectedTemperature);
    if (record.Extras.Emissivity)
        readouts.CameraEmissivity = FormatText(QStringLiteral("%.2f"), {ksn.Emissivity / 100.0});
    if (record.Extras.ReflectedTemperature) {
        readouts.ReflectedTemperature =
            number(ReflectedTemperatureInUnit(*record.Extras.ReflectedTemperature, temperatureUnit));
        readouts.CameraReflectedTemperature = reflected;
    } else {
        readouts.ReflectedTemperature = reflected;
    }
    return readouts;
}

QString InspectionReadouts::WithCamera(const QString& value, const QString& camera, const TextLookup& texts)
{
    return camera.isEmpty() ? value : FormatText(texts(ids::CorrectedFromCamera), {value, camera});
}

} // namespace orvalen
