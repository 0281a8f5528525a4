#pragma once
// What an inspection page prints from its snapshot (capture date and time, cursor temperatures,
// difference, emissivity, reflected temperature), as plain values, so the findings table and any
// other form of the report carry the same numbers.
#include "document/InspectionRecord.h"
#include "report/ReportLanguage.h"
#include "platform/TextLookup.h"

#include <QString>

#include <optional>

namespace orvalen {

class cKSN;
class DibImage;

// Opens a snapshot the way an inspection page needs it: valid, decoded, and rendered into thermal.
// False: the page is printed without it.
bool OpenReportSnapshot(const QString& path, cKSN& ksn, DibImage& thermal);

struct InspectionReadouts {
    // The cursor choices in effect: k > 0 names the snapshot's cursor k - 1, 0 none.
    int FirstChoice = 0;
    int SecondChoice = 0;
    // The snapshot's capture date and time as printed ("11th March 2025", "9.42 AM" in English).
    QString CaptureDate;
    QString CaptureTime;
    // Numbers as printed ("25.3", "-0.0", "---"; "25,3" in German), without the unit; empty where
    // nothing is printed.
    QString FirstTemperature;
    QString SecondTemperature;
    QString Difference;
    // The difference as a number in the unit (first minus second), when both cursors are chosen.
    std::optional<double> DifferenceValue;
    QString Emissivity; // "0.95"
    QString ReflectedTemperature;
    // The camera's own values beside corrected ones ("0.95", "20.0"); empty when not corrected.
    QString CameraEmissivity;
    QString CameraReflectedTemperature;
    QString UnitText; // "°C", "°F" or "K"

    QString WithUnit(const QString& number) const { return number.isEmpty() ? number : number + QLatin1Char(' ') + UnitText; }
    // "0.80 (camera 0.95)" for a corrected value, the value alone otherwise.
    static QString WithCamera(const QString& value, const QString& camera, const TextLookup& texts);
};

// Puts the snapshot in the chosen unit (0 Celsius, 1 Fahrenheit, else Kelvin) and reads the values
// for the record's cursor choices, with the inspection's corrected emissivity and reflected
// temperature where it has them, in the forms of the report's language (English forms by
// default, as the CSV files keep them). The snapshot is opened and decoded.
InspectionReadouts ReadInspectionReadouts(cKSN& ksn, const InspectionRecord& record, int temperatureUnit,
                                          const ReportLanguage& language = {});

// The snapshot's capture date and time in the forms of the report's language.
QString ReportCaptureDate(const cKSN& ksn, const ReportLanguage& language);
QString ReportCaptureTime(const cKSN& ksn, const ReportLanguage& language);

} // namespace orvalen
