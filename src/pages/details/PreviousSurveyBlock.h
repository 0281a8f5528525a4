#pragma once
// The details page's note of the previous survey, shown only while the project links one: for the
// inspection on screen, the matched previous inspection's date, ΔT, priority and fault text (read
// only), "new" when it matches none, or why the previous survey could not be read. Two lines in
// the free corner below the loads, so the page grows no wider and the note shows in the window's
// default size; each line is cut to fit, its whole text in its tooltip.
#include <QWidget>

#include <cstddef>
#include <optional>

class QLabel;

namespace orvalen {

class PreviousSurvey;

class PreviousSurveyBlock : public QWidget {
    Q_OBJECT
public:
    explicit PreviousSurveyBlock(QWidget* parent);

    // Shows what previous says of current inspection `current` (0-based; none: no inspection is
    // shown) in the unit; hidden without a link.
    void Show(const PreviousSurvey* previous, std::optional<std::size_t> current, int temperatureUnit);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Elide();

    QLabel* Summary = nullptr; // "Previous Survey:", date, ΔT and priority; or "new", or the problem
    QLabel* Fault = nullptr;
    QString SummaryText;
    QString FaultText;
};

} // namespace orvalen
