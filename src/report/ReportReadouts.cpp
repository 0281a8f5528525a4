#include "report/ReportReadouts.h"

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
    InspectionReadouts readouts;
    readouts.UnitText = QString::fromUtf8(unit.UnitText.c_str());
    readouts.FirstChoice = EffectiveCursorChoice(record.FirstCursor, ksn.CursorCount);
    readouts.SecondChoice = EffectiveCursorChoice(record.SecondCursor, ksn.CursorCount);
    if (readouts.FirstChoice > 0)
        readouts.FirstTemperature = number(ksn.GetCursorTemperature(readouts.FirstChoice - 1));
    if (readouts.SecondChoice > 0)
        readouts.SecondTemperature = number(ksn.GetCursorTemperature(readouts.SecondChoice - 1));
    // The report prints the difference as computed (a small negative one reads "-0.0").
    if (readouts.FirstChoice > 0 && readouts.SecondChoice > 0)
        readouts.Difference = number(ksn.GetCursorDifference(readouts.FirstChoice - 1, readouts.SecondChoice - 1));
    readouts.Emissivity = FormatText(QStringLiteral("%.2f"), {ksn.Emissivity / 100.0});
    readouts.ReflectedTemperature = number(unit.ReflectedTemperature);
    return readouts;
}

} // namespace orvalen
