#pragma once
// Dialog templates are laid out in dialog units of an 8-point dialog font: 1.5 pixels per
// horizontal unit and 1.625 pixels per vertical unit, rounded as the window system rounds them.
#include <QRect>

#include <cmath>

namespace orvalen {

inline int DluToPixelsX(int units) { return static_cast<int>(std::lround(units * 6.0 / 4.0)); }
inline int DluToPixelsY(int units) { return static_cast<int>(std::lround(units * 13.0 / 8.0)); }

// A control rectangle given as x, y, width, height in dialog units.
inline QRect DluRect(int x, int y, int width, int height)
{
    const int left = DluToPixelsX(x);
    const int top = DluToPixelsY(y);
    return QRect(left, top, DluToPixelsX(x + width) - left, DluToPixelsY(y + height) - top);
}

} // namespace orvalen
