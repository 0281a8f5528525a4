#include "pages/common/DatePicker.h"

#include <QDateTimeEdit>
#include <QLocale>

namespace orvalen {
namespace {

// The locale's short date format when it is numeric; a two-digit year cannot be edited back into
// the right century, and month names do not fit the narrow pickers.
QString PickerDateFormat()
{
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    if (format.contains(QStringLiteral("MMM")))
        return QStringLiteral("dd/MM/yyyy");
    if (!format.contains(QStringLiteral("yyyy")))
        format.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return format;
}

} // namespace

void SetUpDatePicker(QDateTimeEdit* picker)
{
    picker->setTimeSpec(Qt::UTC);
    picker->setDisplayFormat(PickerDateFormat());
    picker->setCalendarPopup(true);
    picker->setDateTimeRange(QDateTime(QDate(100, 1, 1), QTime(0, 0), Qt::UTC),
                             QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999), Qt::UTC));
}

} // namespace orvalen
