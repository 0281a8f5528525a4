#include "pages/common/LimitedEdits.h"

#include <QLineEdit>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>

namespace orvalen {
namespace {

// Watches the user's edits only (never setText): an edit that makes the text longer than the limit,
// or longer than a text set by code was, loses the characters it inserted beyond that, as a
// limited edit of the platform cuts what is typed or pasted.
class TypingLimiter : public QObject {
public:
    TypingLimiter(QLineEdit* edit, int maxChars)
        : QObject(edit)
        , Edit(edit)
        , Max(maxChars)
        , Previous(edit->text().size())
    {
        connect(edit, &QLineEdit::textEdited, this, &TypingLimiter::OnEdited);
        // The edit's own text, not the signal's: after a cut the signal of the edit being cut still
        // carries the longer text.
        connect(edit, &QLineEdit::textChanged, this, [this] { Previous = Edit->text().size(); });
    }

private:
    void OnEdited(const QString& text)
    {
        const qsizetype allowed = std::max(Max, Previous);
        if (text.size() <= allowed)
            return;
        // What was inserted ends at the cursor.
        const qsizetype excess = text.size() - allowed;
        const qsizetype cursor = Edit->cursorPosition();
        const qsizetype from = std::max<qsizetype>(0, cursor - excess);
        QString cut = text;
        cut.remove(from, excess);
        Edit->setText(cut);
        Edit->setCursorPosition(static_cast<int>(from));
    }

    QLineEdit* Edit;
    qsizetype Max;
    qsizetype Previous;
};

} // namespace

void LimitTyping(QLineEdit* edit, int maxChars)
{
    new TypingLimiter(edit, maxChars);
}

void ShowTextFromStart(QLineEdit* edit, const QString& text)
{
    edit->setText(text);
    edit->setCursorPosition(0);
}

QString ToEditLineEnds(const QString& stored)
{
    QString shown = stored;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

QString ToStoredLineEnds(const QString& shown)
{
    QString stored = shown;
    stored.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return stored;
}

LimitedTextEdit::LimitedTextEdit(QWidget* parent)
    : cColourTextEdit(parent)
{
    setTabChangesFocus(true);
}

void LimitedTextEdit::SetTypingLimit(int maxChars) { Limit = maxChars; }

int LimitedTextEdit::StoredLength(const QString& shown)
{
    return static_cast<int>(shown.size() + shown.count(QLatin1Char('\n')));
}

void LimitedTextEdit::SetStoredText(const QString& stored)
{
    setPlainText(ToEditLineEnds(stored));
    Stored = stored;
    Shown = toPlainText();
}

QString LimitedTextEdit::StoredText() const
{
    const QString shown = toPlainText();
    return shown == Shown ? Stored : ToStoredLineEnds(shown);
}

int LimitedTextEdit::LengthAfterReplacing(const QString& shown) const
{
    QString selected = textCursor().selectedText();
    selected.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return StoredLength(toPlainText()) - StoredLength(selected) + StoredLength(shown);
}

void LimitedTextEdit::keyPressEvent(QKeyEvent* event)
{
    if (Limit > 0 && !isReadOnly() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        QString typed = event->text();
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            typed = QStringLiteral("\n");
        if ((!typed.isEmpty() && typed.at(0).isPrint()) || typed == QLatin1String("\n")) {
            const int current = StoredLength(toPlainText());
            const int after = LengthAfterReplacing(typed);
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
    const int room = std::max(Limit, current) - LengthAfterReplacing(QString());
    int length = 0, keep = 0;
    while (keep < text.size()) {
        const int weight = text.at(keep) == QLatin1Char('\n') ? 2 : 1;
        if (length + weight > room)
            break;
        length += weight;
        ++keep;
    }
    QTextCursor cursor = textCursor();
    cursor.insertText(text.left(keep));
    setTextCursor(cursor);
    ensureCursorVisible();
}

} // namespace orvalen
