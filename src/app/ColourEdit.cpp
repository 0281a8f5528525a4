/*
 * Gives a single-line and a multi-line edit their own text and background colours, held as
 * COLORREF values and converted to and from QColor. Each edit starts with the application
 * palette's active Text and Base colours; each setter stores one colour, then ApplyTo writes both
 * into the edit's palette.
 */
#include "app/ColourEdit.h"

#include <QApplication>
#include <QPalette>

namespace orvalen {
namespace {

std::uint32_t SystemColour(QPalette::ColorRole role)
{
    return ColorrefFromColor(QApplication::palette().color(QPalette::Active, role));
}

template <typename Edit>
void ApplyTo(Edit* edit, std::uint32_t text, std::uint32_t background)
{
    QPalette palette = edit->palette();
    // Setting every group keeps the colours the same whether the edit is focused, unfocused or
    // disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Text, ColorFromColorref(text));
        palette.setColor(group, QPalette::Base, ColorFromColorref(background));
    }
    edit->setPalette(palette);
    edit->update();
}

} // namespace

QColor ColorFromColorref(std::uint32_t colorref)
{
    // For example, 0x00336699 gives red 0x99, green 0x66, blue 0x33; the top byte is ignored.
    return QColor(colorref & 0xFF, (colorref >> 8) & 0xFF, (colorref >> 16) & 0xFF);
}

std::uint32_t ColorrefFromColor(const QColor& color)
{
    // Alpha is dropped, so the top byte is always zero.
    return static_cast<std::uint32_t>(color.red()) | (static_cast<std::uint32_t>(color.green()) << 8)
        | (static_cast<std::uint32_t>(color.blue()) << 16);
}

// The palette itself stays unchanged until a setter runs.
cColourEdit::cColourEdit(QWidget* parent)
    : QLineEdit(parent)
    , Text(SystemColour(QPalette::Text))
    , Background(SystemColour(QPalette::Base))
{
}

void cColourEdit::SetBackgroundColour(std::uint32_t colour)
{
    Background = colour;
    ApplyColours();
}

void cColourEdit::SetTextColour(std::uint32_t colour)
{
    Text = colour;
    ApplyColours();
}

void cColourEdit::ApplyColours() { ApplyTo(this, Text, Background); }

cColourTextEdit::cColourTextEdit(QWidget* parent)
    : QPlainTextEdit(parent)
    , Text(SystemColour(QPalette::Text))
    , Background(SystemColour(QPalette::Base))
{
}

void cColourTextEdit::SetBackgroundColour(std::uint32_t colour)
{
    Background = colour;
    ApplyColours();
}

void cColourTextEdit::SetTextColour(std::uint32_t colour)
{
    Text = colour;
    ApplyColours();
}

void cColourTextEdit::ApplyColours() { ApplyTo(this, Text, Background); }

} // namespace orvalen
