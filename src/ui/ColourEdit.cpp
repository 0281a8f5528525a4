/*
 * Converts between COLORREF values and QColor, and colours an edit by setting the text and base
 * roles of its QPalette.
 */
#include "ui/ColourEdit.h"

#include <QApplication>
#include <QPalette>

namespace orvalen {

QColor ColorFromColorref(std::uint32_t colorref)
{
    // Red is in the low byte. For example, 0x00FF8000 gives red 0x00, green 0x80 and blue 0xFF.
    return QColor(colorref & 0xFF, (colorref >> 8) & 0xFF, (colorref >> 16) & 0xFF);
}

std::uint32_t ColorrefFromColor(const QColor& color)
{
    // Alpha is dropped, so the top byte is always zero.
    return static_cast<std::uint32_t>(color.red()) | (static_cast<std::uint32_t>(color.green()) << 8)
        | (static_cast<std::uint32_t>(color.blue()) << 16);
}

std::uint32_t SystemTextColour()
{
    return ColorrefFromColor(QApplication::palette().color(QPalette::Active, QPalette::Text));
}

std::uint32_t SystemBackgroundColour()
{
    return ColorrefFromColor(QApplication::palette().color(QPalette::Active, QPalette::Base));
}

void ApplyEditColours(QWidget* edit, std::uint32_t text, std::uint32_t background)
{
    QPalette palette = edit->palette();
    // Setting all three colour groups keeps the colours when the window loses focus or the edit is
    // disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Text, ColorFromColorref(text));
        palette.setColor(group, QPalette::Base, ColorFromColorref(background));
    }
    edit->setPalette(palette);
    edit->update();
}

} // namespace orvalen
