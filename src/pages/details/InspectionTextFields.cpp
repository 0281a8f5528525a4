/*
 * Builds the nine inspection text edits from one static table and moves text between them and the
 * record through the table's pointers to members. Each Edit in Edits pairs a table row with the
 * widget made for it, by index. Multi-line rows get a LimitedTextEdit in Text and the others a
 * QLineEdit in Line, so exactly one of the two is set after Build. Build must run before any other
 * method, since Field is set only there. Rows with a report cell are recoloured as their text
 * changes and after each Show.
 */
#include "pages/details/InspectionTextFields.h"

#include "pages/common/LimitedEdits.h"
#include "pages/common/Place.h"
#include "platform/GdiCanvas.h"
#include "ui/ColourEdit.h"
#include "ui/DialogUnits.h"

namespace orvalen {

const std::array<InspectionTextField, 9>& InspectionTextFieldTable()
{
    using R = InspectionRecord;
    // Rectangles are in dialog units and converted by DluRect in Build. The row order fixes the
    // order of Edits, and the first row must stay single-line because First returns its Line.
    static const std::array<InspectionTextField, 9> table = {{
        {"nameEdit", &R::Name, QRect(72, 174, 240, 12), 38, false, fit::Name, {}},
        {"operatorEdit", &R::Operator, QRect(72, 192, 162, 12), 38, false, fit::Operator, {}},
        {"locationEdit", &R::Location, QRect(72, 210, 162, 12), 38, false, fit::Location, {}},
        {"equipmentEdit", &R::Equipment, QRect(72, 228, 162, 12), 70, false, fit::Equipment, {}},
        {"commentEdit", &R::Comment, QRect(72, 246, 240, 66), 550, true, fit::Comment, {}},
        {"measuredLoadEdit", &R::MeasuredLoad, QRect(72, 330, 120, 12), 20, false, {}, {}},
        {"ratedLoadEdit", &R::RatedLoad, QRect(72, 348, 120, 12), 20, false, {}, {}},
        {"loadPercentEdit", &R::LoadPercent, QRect(72, 366, 42, 12), 8, false, {}, {}},
        {"faultActionEdit", &R::FaultAction, QRect(342, 244, 240, 66), 250, true, fit::FaultAction,
         fit::FaultActionComfortable},
    }};
    return table;
}

void InspectionTextEdits::Build(QWidget* page)
{
    const auto& table = InspectionTextFieldTable();
    for (std::size_t i = 0; i < table.size(); ++i) {
        Edit& edit = Edits[i];
        edit.Field = &table[i];
        const QRect rect = DluRect(edit.Field->Place.x(), edit.Field->Place.y(), edit.Field->Place.width(),
                                   edit.Field->Place.height());
        if (edit.Field->MultiLine) {
            edit.Text = Place(new LimitedTextEdit(page), edit.Field->ObjectName, rect);
            edit.Text->SetTypingLimit(edit.Field->TypingLimit);
            // The lambda copies edit, so the connect must follow the assignment above, or the copy
            // would hold a null widget.
            QObject::connect(edit.Text, &QPlainTextEdit::textChanged, edit.Text, [edit] { Colour(edit); });
        } else {
            // Only the texts the report fits into a cell change colour.
            edit.Line = Place(edit.Field->Cell ? new cColourEdit(page) : new QLineEdit(page), edit.Field->ObjectName, rect);
            LimitTyping(edit.Line, edit.Field->TypingLimit);
            if (edit.Field->Cell)
                QObject::connect(edit.Line, &QLineEdit::textChanged, edit.Line, [edit] { Colour(edit); });
        }
    }
}

void InspectionTextEdits::Colour(const Edit& edit)
{
    const InspectionTextField& field = *edit.Field;
    if (!field.Cell)
        return;
    const QString text = edit.Text ? edit.Text->toPlainText() : edit.Line->text();
    // Red when the text overflows the report cell, orange when it fits the cell but not the
    // comfortable size, black otherwise; only the fault action row has a comfortable size.
    const ColorRef colour = !TextFitsReport(text, *field.Cell)                             ? Rgb(255, 0, 0)
                            : field.Comfortable && !TextFitsReport(text, *field.Comfortable) ? Rgb(255, 90, 0)
                                                                                             : Rgb(0, 0, 0);
    if (edit.Text)
        edit.Text->SetTextColour(colour);
    else
        static_cast<cColourEdit*>(edit.Line)->SetTextColour(colour);
}

void InspectionTextEdits::Show(const InspectionRecord& record)
{
    for (const Edit& edit : Edits) {
        const QString& text = record.*(edit.Field->Member);
        if (edit.Text)
            edit.Text->SetStoredText(text);
        else
            ShowTextFromStart(edit.Line, text);
        // Colour runs even when the text did not change, because then no textChanged signal fires.
        Colour(edit);
    }
}

void InspectionTextEdits::Store(InspectionRecord& record) const
{
    for (const Edit& edit : Edits)
        record.*(edit.Field->Member) = edit.Text ? edit.Text->StoredText() : edit.Line->text();
}

void InspectionTextEdits::Clear()
{
    for (const Edit& edit : Edits) {
        if (edit.Text)
            edit.Text->SetStoredText(QString());
        else
            edit.Line->clear();
    }
}

QWidget* InspectionTextEdits::First() const { return Edits[0].Line; }

QLineEdit* InspectionTextEdits::Line(QString InspectionRecord::*member) const
{
    // A multi-line row's Line is null, so a match on it returns null, as an unknown member does.
    for (const Edit& edit : Edits)
        if (edit.Field->Member == member)
            return edit.Line;
    return nullptr;
}

} // namespace orvalen
