#pragma once
// The shell dialogs (file, colour) and "open this file in the desktop's viewer" go through seams,
// so tests can answer them. The program uses the real dialogs.
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

class QWidget;

namespace orvalen {

struct FileDialogRequest {
    bool Save = false;          // a save dialog (else open)
    QString Title;              // empty: the toolkit's default
    QString Directory;          // initial folder (may be empty)
    QString FileName;           // initial file name (may be empty)
    QStringList Filters;        // "Text (*.a *.b)" entries, in order
    int FilterIndex = 0;        // initially chosen filter
    QString DefaultSuffix;      // added (without dot) by the dialog to a typed name without one
    QStringList FilterSuffixes; // per filter: its own default suffix, used while it is chosen
    bool ConfirmOverwrite = true;
};

struct FileDialogResult {
    QString Path;               // absolute path of the chosen file
    int FilterIndex = 0;        // index of the filter chosen by the user
};

using FileDialogHandler = std::function<std::optional<FileDialogResult>(const FileDialogRequest&)>;
using ColourDialogHandler = std::function<std::optional<std::uint32_t>(std::uint32_t initialColorref)>;
using OpenFileHandler = std::function<bool(const QString& path)>;

// A file type of a file dialog: the numbered text in the language of the run, then the patterns
// ("*.jpg *.bmp") in brackets.
QString FileFilter(int textId, const QString& patterns);

// Shows the file dialog; nothing when the user cancels. The answer is the final path: the dialog
// has applied the default suffix (a test handler answers as the dialog would).
std::optional<FileDialogResult> GetFileName(QWidget* parent, const FileDialogRequest& request);
// Shows the colour dialog with an initial COLORREF (0x00BBGGRR); the chosen COLORREF or nothing.
std::optional<std::uint32_t> ChooseColour(QWidget* parent, std::uint32_t initialColorref);
// Opens a file in the desktop's default application for its type.
bool OpenInDesktopViewer(const QString& path);

// Test seams; an empty handler restores the real dialog. Each returns the previous handler.
FileDialogHandler SetFileDialogHandler(FileDialogHandler handler);
ColourDialogHandler SetColourDialogHandler(ColourDialogHandler handler);
OpenFileHandler SetOpenFileHandler(OpenFileHandler handler);

} // namespace orvalen
