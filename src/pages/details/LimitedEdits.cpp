/*
 * Limits how many characters can be typed or pasted into a single-line edit and into a multi-line
 * colour text edit. The multi-line text is counted in stored form, where each line end takes two
 * characters (CR LF) although the edit shows one. ToEditLineEnds and ToStoredLineEnds convert
 * between the two forms. LimitedTextEdit keeps the stored text it was given together with what it
 * showed for it, so an unedited text comes back unchanged. Key presses and pastes are checked
 * against the limit before they reach the base edit; a text set by code may exceed the limit and
 * can then only shrink.
 */
#include "pages/details/LimitedEdits.h"

#include <QLineEdit>
#include <QKeyEvent>
#include <QMimeData>
#include <QPointer>
#include <QTextCursor>
#include <QValidator>

namespace orvalen {
namespace {

// Accepts any text not longer than the limit, and any text not longer than what the edit holds
// now: a longer text set by code can still be edited down, never made longer.
class TypingLimitValidator : public QValidator {
public:
    TypingLimitValidator(QLineEdit* edit, int maxChars)
        : QValidator(edit)
        , Edit(edit)
        , Max(maxChars)
    {
    }

    // Example: with Max 10 and the edit holding 14 characters set by code, deleting one gives 13,
    // which is accepted; typing one gives 15, which is Invalid, so the keystroke is rejected.
    State validate(QString& input, int&) const override
    {
        if (input.size() <= Max)
            return Acceptable;
        if (Edit && input.size() <= Edit->text().size())
            return Acceptable;
        return Invalid;
    }

private:
    QPointer<QLineEdit> Edit;
    int Max;
};

} // namespace

void LimitTyping(QLineEdit* edit, int maxChars)
{
    // The validator is parented to the edit, so it lives as long as the edit; if the edit is gone,
    // the QPointer is null and only the limit test applies.
    edit->setValidator(new TypingLimitValidator(edit, maxChars));
}

QString ToEditLineEnds(const QString& stored)
{
    QString shown = stored;
    // CR LF pairs are replaced before lone CRs, so "a\r\nb" becomes "a\nb" rather than "a\n\nb".
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

QString ToStoredLineEnds(const QString& shown)
{
    QString stored = shown;
    // Each LF becomes CR LF, so a shown text of n characters with k line ends is stored as n + k
    // characters, the count StoredLength gives.
    stored.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return stored;
}

LimitedTextEdit::LimitedTextEdit(QWidget* parent)
    : cColourTextEdit(parent)
{
    // Tab moves the focus instead of inserting a tab character.
    setTabChangesFocus(true);
}

void LimitedTextEdit::SetTypingLimit(int maxChars) { Limit = maxChars; }

int LimitedTextEdit::StoredLength(const QString& shown)
{
    // Example: "ab\ncd" is 5 characters shown and 6 stored.
    return static_cast<int>(shown.size() + shown.count(QLatin1Char('\n')));
}

void LimitedTextEdit::SetStoredText(const QString& stored)
{
    setPlainText(ToEditLineEnds(stored));
    Stored = stored;
    // Shown is read back from the edit rather than taken from the input, so StoredText compares
    // against exactly what toPlainText returns.
    Shown = toPlainText();
}

QString LimitedTextEdit::StoredText() const
{
    const QString shown = toPlainText();
    // An unedited text returns the stored form as given, lone CRs included; once it is edited,
    // every line end is stored as CR LF.
    return shown == Shown ? Stored : ToStoredLineEnds(shown);
}

int LimitedTextEdit::LengthAfterReplacing(const QString& shown) const
{
    QString selected = textCursor().selectedText();
    // selectedText marks line breaks with the Unicode paragraph separator; turning it into LF lets
    // StoredLength count each one as two.
    selected.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    // Example: a text of 20 stored characters with "x\ny" (4 stored) selected, replaced by "z",
    // gives 20 - 4 + 1 = 17.
    return StoredLength(toPlainText()) - StoredLength(selected) + StoredLength(shown);
}

void LimitedTextEdit::keyPressEvent(QKeyEvent* event)
{
    // Shortcuts with Ctrl or Alt, a read-only edit, and a limit of zero or less all go straight to
    // the base edit.
    if (Limit > 0 && !isReadOnly() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        QString typed = event->text();
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            typed = QStringLiteral("\n");
        // Only printable characters and line ends are checked; Backspace, the arrows and other
        // keys without printable text are never blocked.
        if ((!typed.isEmpty() && typed.at(0).isPrint()) || typed == QLatin1String("\n")) {
            const int current = StoredLength(toPlainText());
            const int after = LengthAfterReplacing(typed);
            // A key that does not lengthen the text, such as typing over a longer selection,
            // passes even above the limit; a blocked key is accepted so that it goes no further.
            if (after > Limit && after > current) {
                event->accept();
                return;
            }
        }
    }
    cColourTextEdit::keyPressEvent(event);
}

void LimitedTextEdit::insertFromMimeData(const QMimeData* source)
{
    if (Limit <= 0 || !source || !source->hasText()) {
        cColourTextEdit::insertFromMimeData(source);
        return;
    }
    // A paste is cut to what still fits, as a limited edit of the platform does.
    QString text = ToEditLineEnds(source->text());
    const int current = StoredLength(toPlainText());
    // room is how much the text, without its selection, may grow: up to the limit, or up to the
    // current length if that is larger. Example: limit 10 and a text of 8 with 2 selected gives 10
    // - 6 = 4.
    const int room = std::max(Limit, current) - LengthAfterReplacing(QString());
    int length = 0, keep = 0;
    while (keep < text.size()) {
        // A line end costs two stored characters, and copying stops at the first character that
        // does not fit: "ab\ncd" pasted into room 4 keeps "ab\n".
        const int weight = text.at(keep) == QLatin1Char('\n') ? 2 : 1;
        if (length + weight > room)
            break;
        length += weight;
        ++keep;
    }
    QTextCursor cursor = textCursor();
    // Inserting through the cursor replaces the selection.
    cursor.insertText(text.left(keep));
    setTextCursor(cursor);
    ensureCursorVisible();
}

} // namespace orvalen
