#pragma once
// Edit controls with their own text and background colours (COLORREF 0x00BBGGRR). The single-line
// form is cColourEdit; multi-line edits that colour their text use cColourTextEdit.
#include <QLineEdit>
#include <QPlainTextEdit>

#include <cstdint>

namespace orvalen {

QColor ColorFromColorref(std::uint32_t colorref);
std::uint32_t ColorrefFromColor(const QColor& color);

// Applies a text and a background colour to an edit's palette and repaints it.
void ApplyEditColours(QWidget* edit, std::uint32_t text, std::uint32_t background);
// The system's window-text and window colours, an edit's colours until it is told otherwise.
std::uint32_t SystemTextColour();
std::uint32_t SystemBackgroundColour();

// The colour state shared by both edit kinds.
template <typename Edit>
class ColourEditColours {
public:
    void SetBackgroundColour(std::uint32_t colour)
    {
        Background = colour;
        ApplyEditColours(static_cast<Edit*>(this), Text, Background);
    }
    void SetTextColour(std::uint32_t colour)
    {
        Text = colour;
        ApplyEditColours(static_cast<Edit*>(this), Text, Background);
    }
    std::uint32_t BackgroundColour() const { return Background; }
    std::uint32_t TextColour() const { return Text; }

private:
    std::uint32_t Text = SystemTextColour();
    std::uint32_t Background = SystemBackgroundColour();
};

class cColourEdit : public QLineEdit, public ColourEditColours<cColourEdit> {
    Q_OBJECT
public:
    explicit cColourEdit(QWidget* parent = nullptr) : QLineEdit(parent) {}
};

class cColourTextEdit : public QPlainTextEdit, public ColourEditColours<cColourTextEdit> {
    Q_OBJECT
public:
    explicit cColourTextEdit(QWidget* parent = nullptr) : QPlainTextEdit(parent) {}
};

} // namespace orvalen
