#pragma once
// The colour bar beside the details page's thermal picture: the picture's palette from its high
// end (top) to its low end, with the two temperatures in the page's unit beside it (and in its
// tooltip, high first).
#include "analysis/InspectionPicture.h"

#include <QWidget>

#include <optional>

namespace orvalen {

class ColourBar : public QWidget {
public:
    using QWidget::QWidget;

    // The picture's palette and range in the unit (0 Celsius, 1 Fahrenheit, 2 Kelvin); none
    // leaves the bar empty.
    void Show(const std::optional<InspectionPicture>& picture, int unit);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    std::optional<PaletteKind> Palette;
    QString High;
    QString Low;
};

} // namespace orvalen
