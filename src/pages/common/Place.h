#pragma once
// Pages build their controls from dialog templates: each control gets its template name (tests and
// the pages find controls by it) and its rectangle.
#include <QRect>
#include <QString>

namespace orvalen {

template <typename Widget>
Widget* Place(Widget* widget, const char* name, const QRect& rect)
{
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(rect);
    return widget;
}

} // namespace orvalen
