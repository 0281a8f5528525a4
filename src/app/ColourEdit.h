#pragma once
// Edit controls with their own text and background colours (COLORREF 0x00BBGGRR). The single-line
// form is cColourEdit; multi-line edits that colour their text use cColourTextEdit.
#include <QLineEdit>
#include <QPlainTextEdit>

#include <cstdint>

namespace orvalen {

QColor ColorFromColorref(std::uint32_t colorref);
std::uint32_t ColorrefFromColor(const QColor& color);

class cColourEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit cColourEdit(QWidget* parent = nullptr);

    void SetBackgroundColour(std::uint32_t colour);
    void SetTextColour(std::uint32_t colour);
    std::uint32_t BackgroundColour() const { return Background; }
    std::uint32_t TextColour() const { return Text; }

private:
    void ApplyColours();

    std::uint32_t Text;
    std::uint32_t Background;
};

class cColourTextEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit cColourTextEdit(QWidget* parent = nullptr);

    void SetBackgroundColour(std::uint32_t colour);
    void SetTextColour(std::uint32_t colour);
    std::uint32_t BackgroundColour() const { return Background; }
    std::uint32_t TextColour() const { return Text; }

private:
    void ApplyColours();

    std::uint32_t Text;
    std::uint32_t Background;
};

} // namespace orvalen
