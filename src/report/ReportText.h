#pragma once
// Texts of the report: the numbered texts it uses, the date form it prints and the inspection
// heading.
#include "document/OleDateTime.h"

#include <QString>

#include <functional>

namespace orvalen {

// Looks up a numbered text in the language of the run (LoadLocalString in the program, the
// chosen language module in krptool).
using TextLookup = std::function<QString(int id)>;

namespace ids {
constexpr int Company = 138;
constexpr int Author = 139;
constexpr int Date = 140;
constexpr int GeneralComments = 142;
constexpr int ThermalSnapshot = 149;
constexpr int VisualImage = 150;
constexpr int InspectionName = 160;
constexpr int Operator = 161;
constexpr int Location = 162;
constexpr int Equipment = 163;
constexpr int Comment = 164;
constexpr int MeasuredLoad = 165;
constexpr int RatedLoad = 166;
constexpr int LoadPercent = 167;
constexpr int TemperatureUnits = 172;
constexpr int Cursor = 176;
constexpr int Difference = 177;
constexpr int Emissivity = 178;
constexpr int ReflectedTemp = 179;
constexpr int FaultRecommendedAction = 180;
constexpr int RepairPriority = 181;
constexpr int PriorityScale = 182;
constexpr int Inspected = 184;
constexpr int Repaired = 185;
constexpr int Reinspected = 186;
constexpr int Initials = 187;
constexpr int ReportTitle = 189;
constexpr int Contents = 190;
constexpr int Description = 191;
constexpr int PageNo = 192;
constexpr int Inspection = 193;
constexpr int Summary = 194;
constexpr int Snapshot = 195;
constexpr int Time = 196;
constexpr int TemperatureMeasurements = 197;
constexpr int MeasurementParameters = 198;
constexpr int RepairAction = 199;
constexpr int Action = 200;
constexpr int InspNo = 201;
constexpr int FaultAction = 202;
constexpr int Priority = 203;
constexpr int AllFiles = 216;
constexpr int CouldNotOpenKsn = 217;
constexpr int NoReportsSelected = 220;
constexpr int DefaultReportName = 221;
constexpr int PdfFiles = 287;
constexpr int ErrorSavingPdf = 291;
constexpr int PageOf = 298;
constexpr int WritingReport = 57350;
// Column heads of the findings table.
constexpr int FirstCursor = 57380;
constexpr int SecondCursor = 57381;
} // namespace ids

// "21st March 2009" (long form) or "21st Mar 09" (short form); English month names, as the
// report has always printed them. Empty for a date that is not valid.
QString FormatOrdinalDate(const OleDateTime& date, bool shortForm);

// "Inspection 3 - Pump 4", or "Inspection 3" when the name is empty; index is 0-based.
QString InspectionHeading(const TextLookup& texts, int index, const QString& name);

} // namespace orvalen
