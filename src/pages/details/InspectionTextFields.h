#pragma once
// The nine typed texts of an inspection on the details page, as one table: where each edit sits,
// which record field it shows, how much may be typed and which report cell it must fit. The edits
// are made, limited, coloured, filled, stored and emptied from that table alone.
#include "document/InspectionRecord.h"
#include "report/TextFit.h"

#include <QRect>

#include <array>
#include <optional>

class QLineEdit;
class QWidget;

namespace orvalen {

class LimitedTextEdit;

struct InspectionTextField {
    const char* ObjectName;
    QString InspectionRecord::*Member;
    QRect Place; // dialog units
    int TypingLimit;
    bool MultiLine;
    std::optional<TextFit> Cell;       // red beyond it (the report cuts the text)
    std::optional<TextFit> Comfortable; // orange beyond it
};

const std::array<InspectionTextField, 9>& InspectionTextFieldTable();

// The edits made from the table on a page.
class InspectionTextEdits {
public:
    // Makes and places the edits on the page, with their typing limits and colour hooks.
    void Build(QWidget* page);
    // Fills the edits from a record (a text from a file is shown in full) and colours them.
    void Show(const InspectionRecord& record);
    void Store(InspectionRecord& record) const;
    void Clear();
    // The first edit, which takes the focus when an inspection is shown.
    QWidget* First() const;
    // The one-line edit of a record field (the loads, to follow their typing); null for none.
    QLineEdit* Line(QString InspectionRecord::*member) const;

private:
    struct Edit {
        const InspectionTextField* Field = nullptr;
        QLineEdit* Line = nullptr;
        LimitedTextEdit* Text = nullptr;
    };
    static void Colour(const Edit& edit);
    std::array<Edit, 9> Edits{};
};

} // namespace orvalen
