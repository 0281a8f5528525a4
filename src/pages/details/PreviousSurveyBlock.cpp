/*
 * Shows a note of the previous survey as two selectable labels, a summary line and a fault line,
 * and hides itself unless a linked previous survey is given. Show builds the full texts from what
 * the previous survey reports for the inspection on screen. Elide then fits each text to the
 * current width, and resizeEvent fits them again, while the full texts stay in the members and the
 * tooltips.
 */
#include "pages/details/PreviousSurveyBlock.h"

#include "TextIds.h"
#include "report/PreviousSurvey.h"
#include "report/ReportLanguage.h"
#include "ui/AppServices.h"

#include <QLabel>
#include <QVBoxLayout>

namespace orvalen {

PreviousSurveyBlock::PreviousSurveyBlock(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("previousSurveyBlock"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Summary = new QLabel(this);
    Summary->setObjectName(QStringLiteral("previousSurveySummary"));
    Fault = new QLabel(this);
    Fault->setObjectName(QStringLiteral("previousSurveyFault"));
    for (QLabel* label : {Summary, Fault}) {
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        layout->addWidget(label);
    }
    // The block stays hidden until Show is given a linked previous survey.
    hide();
}

void PreviousSurveyBlock::Show(const PreviousSurvey* previous, std::optional<std::size_t> current, int temperatureUnit)
{
    if (!previous || !previous->IsLinked()) {
        hide();
        return;
    }
    // Both texts are cleared first, so with no current inspection the block shows two empty lines,
    // and an unmatched inspection leaves the fault line empty.
    SummaryText.clear();
    FaultText.clear();
    if (current) {
        // The same text lookup supplies the wording of the finding and the report language that
        // formats it.
        const TextLookup texts = [](int id) { return LoadLocalString(id); };
        const PreviousSurvey::Finding finding =
            previous->Describe(*current, temperatureUnit, texts, ReportLanguage::OfTexts(texts).WithDecimalPoint());
        const QString caption = LoadLocalString(ids::PreviousSurveyCaption) + QStringLiteral(": ");
        if (!finding.Matched) {
            SummaryText = caption + finding.Status;
        } else {
            // The date, then label and value pairs on one line; an empty value shows as a dash.
            const auto value = [](const QString& text) { return text.isEmpty() ? QStringLiteral("\u2014") : text; };
            SummaryText = caption + value(finding.Inspected) + QStringLiteral("   ") + LoadLocalString(ids::TemperatureRise)
                + QStringLiteral(": ") + value(finding.Difference) + QStringLiteral("   ") + LoadLocalString(ids::Priority)
                + QStringLiteral(": ") + value(finding.Priority);
            // Line ends in the fault text become spaces, so the fault fits the single line the
            // label shows.
            FaultText = QString(finding.Fault).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        }
    }
    Elide();
    show();
}

void PreviousSurveyBlock::resizeEvent(QResizeEvent* event)
{
    // The base handler runs first; eliding afterwards fits both lines to the new width.
    QWidget::resizeEvent(event);
    Elide();
}

void PreviousSurveyBlock::Elide()
{
    // One line each: the whole text in the tooltip, never a wider page.
    const int width = std::max(0, contentsRect().width() - 4);
    // Elision always starts from the full texts kept in the members, not from the label's current
    // text, so a wider block shows more text again.
    Summary->setText(Summary->fontMetrics().elidedText(SummaryText, Qt::ElideRight, width));
    Summary->setToolTip(SummaryText);
    Fault->setText(Fault->fontMetrics().elidedText(FaultText, Qt::ElideRight, width));
    Fault->setToolTip(FaultText);
}

} // namespace orvalen
