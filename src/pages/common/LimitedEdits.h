#pragma once
// Edits whose length limit applies to typing only: a text put there by code (from a project file)
// is shown and kept in full, and the user may still shorten it. Multi-line texts are kept with
// CR LF line ends and shown with the toolkit's.
#include "ui/ColourEdit.h"

class QKeyEvent;
class QMimeData;

class QLineEdit;

namespace orvalen {

// Cuts typing or pasting that would make the text longer than maxChars (or longer than it already
// is, when code put a longer text there). setText is never cut.
void LimitTyping(QLineEdit* edit, int maxChars);
// Puts a text set by code into a line edit so that it shows from its start (setText alone leaves
// the cursor at the end, which scrolls a long text's beginning out of view).
void ShowTextFromStart(QLineEdit* edit, const QString& text);

// CR LF, lone CR and lone LF become the edit's line feed.
QString ToEditLineEnds(const QString& stored);
// The edit's line feeds become CR LF.
QString ToStoredLineEnds(const QString& shown);

// A multi-line colour edit with a typing limit counted in stored characters (a line break is the
// two characters CR LF, as the text is stored).
class LimitedTextEdit : public cColourTextEdit {
    Q_OBJECT
public:
    explicit LimitedTextEdit(QWidget* parent = nullptr);

    // 0: no limit.
    void SetTypingLimit(int maxChars);
    int TypingLimit() const { return Limit; }

    // Shows a stored text in full.
    void SetStoredText(const QString& stored);
    // The text to store: the one given to SetStoredText when the user has not changed the edit
    // since (so an untouched text is kept exactly), else the edit's text with CR LF line ends.
    QString StoredText() const;

    // Length of a shown text once stored.
    static int StoredLength(const QString& shown);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // What the stored length becomes when the selection is replaced by `shown`.
    int LengthAfterReplacing(const QString& shown) const;

    int Limit = 0;
    QString Stored;
    QString Shown;
};

} // namespace orvalen
