#pragma once
// Date pickers show the date only but keep the time of day they were given, so showing and
// storing a date never changes it. Values are plain wall-clock times (no time zone).
class QDateTimeEdit;

namespace orvalen {

// Short numeric date in the locale's order with a four-digit year, a calendar pop-up, and the
// years 100 to 9999 that stored dates can hold.
void SetUpDatePicker(QDateTimeEdit* picker);

} // namespace orvalen
