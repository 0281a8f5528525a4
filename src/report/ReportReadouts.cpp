/*
 * Turns an opened snapshot and its inspection record into the strings an inspection page prints.
 * ReadInspectionReadouts first applies the unit rule to the snapshot. It then builds a temperature
 * field from the effective parameters, reads the chosen cursors, the difference, the emissivity
 * and the reflected temperature, and passes every number through the language's separator. Capture
 * date and time go through ReportLanguage, with the snapshot's own English text as the fallback.
 */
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
    // Short-circuit order: an empty path fails without opening anything, decoding runs only on a
    // valid snapshot, and the thermal picture is rendered from the path again into `thermal`.
    return !path.isEmpty() && ksn.Open(FsPath(path)) && ksn.IsValid()
        && ksn.DecodeImage(cKSN::kWidth, cKSN::kHeight) && RenderSnapshotToDib(FsPath(path), thermal)
        && thermal.IsValid();
}

QString ReportCaptureDate(const cKSN& ksn, const ReportLanguage& language)
{
    // Out-of-range days roll over into the next month, as the snapshot's own text does.
    const QDate date = QDate(ksn.CaptureYear, ksn.CaptureMonth, 1).addDays(ksn.CaptureDay - 1);
    // For day 30 of February 2025, the date is 1 February plus 29 days, which is 3 March. An
    // out-of-range month makes the QDate invalid, and then the snapshot's English text is printed.
    return language.CaptureDate(date, QString::fromStdString(ksn.GetDateText()));
}

QString ReportCaptureTime(const cKSN& ksn, const ReportLanguage& language)
{
    // Out-of-range fields make the QTime invalid, and then the snapshot's own time text is kept.
    return language.CaptureTime(QTime(ksn.CaptureHour, ksn.CaptureMinute, ksn.CaptureSecond),
                                QString::fromStdString(ksn.GetTimeText()));
}

InspectionReadouts ReadInspectionReadouts(cKSN& ksn, const InspectionRecord& record, int temperatureUnit,
                                          const ReportLanguage& language)
{
    // Must run before the field is built and before unit.ReflectedTemperature is read below, so
    // every value is in the chosen unit.
    const UnitReading unit = ApplyUnitRule(ksn, temperatureUnit);
    const auto number = [&language](double value) {
        return language.Number(QString::fromStdString(FormatTemperatureNumber(value)));
    };
    // The same readouts as the snapshot's own cursor temperatures when nothing is corrected.
    const MeasurementParameters parameters = EffectiveParameters(ksn, record.Extras);
    const TemperatureField field(ksn, parameters);
    InspectionReadouts readouts;
    readouts.CaptureDate = ReportCaptureDate(ksn, language);
    readouts.CaptureTime = ReportCaptureTime(ksn, language);
    readouts.UnitText = QString::fromUtf8(unit.UnitText.c_str());
    readouts.FirstChoice = EffectiveCursorChoice(record.FirstCursor, ksn.CursorCount);
    readouts.SecondChoice = EffectiveCursorChoice(record.SecondCursor, ksn.CursorCount);
    // An unchosen cursor reads 0, and its printed string stays empty.
    const float first = readouts.FirstChoice > 0 ? field.Cursor(readouts.FirstChoice - 1) : 0.0f;
    const float second = readouts.SecondChoice > 0 ? field.Cursor(readouts.SecondChoice - 1) : 0.0f;
    if (readouts.FirstChoice > 0)
        readouts.FirstTemperature = number(first);
    if (readouts.SecondChoice > 0)
        readouts.SecondTemperature = number(second);
    // The report prints the difference as computed (a small negative one reads "-0.0").
    if (readouts.FirstChoice > 0 && readouts.SecondChoice > 0) {
        // Computed in float and only then widened, so DifferenceValue is the very number that is
        // printed. For example, 25.30 minus 25.34 prints "-0.0".
        readouts.Difference = number(static_cast<float>(first - second));
        readouts.DifferenceValue = static_cast<double>(static_cast<float>(first - second));
    }
    readouts.Emissivity = language.Number(FormatText(QStringLiteral("%.2f"), {parameters.Emissivity}));
    const QString reflected = number(unit.ReflectedTemperature);
    // The camera's value is divided by 100 and printed with two decimals, so 95 gives "0.95".
    if (record.Extras.Emissivity)
        readouts.CameraEmissivity = language.Number(FormatText(QStringLiteral("%.2f"), {ksn.Emissivity / 100.0}));
    // When corrected, the corrected value in the unit becomes the printed one and the snapshot's
    // value becomes the camera's. Otherwise the snapshot's value is printed and
    // CameraReflectedTemperature stays empty.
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
    // An empty camera value gives the value alone; otherwise the CorrectedFromCamera text is
    // filled with both values.
    return camera.isEmpty() ? value : FormatText(texts(ids::CorrectedFromCamera), {value, camera});
}

} // namespace orvalen
