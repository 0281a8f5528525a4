/*
 * Routes the file dialog, the colour dialog and "open in the desktop's viewer" through three
 * function-local static handlers. When a handler is set, it answers; otherwise the real Qt dialog
 * or QDesktopServices call runs. Each Set function swaps in the new handler with std::exchange and
 * returns the old one, so a test can put it back. The real file dialog keeps its default suffix in
 * step with the chosen filter. The colour dialog converts between a 0x00BBGGRR value and QColor.
 */
#include "ui/DialogSeams.h"

#include "ui/AppServices.h"

#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QUrl>

namespace orvalen {
namespace {

// Each handler is a function-local static, built on first use. An empty std::function means the
// real dialog or call is used.
FileDialogHandler& FileHandler()
{
    static FileDialogHandler handler;
    return handler;
}
ColourDialogHandler& ColourHandler()
{
    static ColourDialogHandler handler;
    return handler;
}
OpenFileHandler& OpenHandler()
{
    static OpenFileHandler handler;
    return handler;
}

// A filter's own suffix wins when it is not empty. For example, with FilterSuffixes {"krp", ""}
// and DefaultSuffix "jpg": index 0 gives krp, index 1 gives jpg, and -1 gives jpg.
// QStringList::value gives an empty string past the end, so the suffix list may be shorter than
// the filter list.
QString DefaultSuffixFor(const FileDialogRequest& request, int filterIndex)
{
    const QString own = filterIndex >= 0 ? request.FilterSuffixes.value(filterIndex) : QString();
    return own.isEmpty() ? request.DefaultSuffix : own;
}

std::optional<FileDialogResult> RealFileDialog(QWidget* parent, const FileDialogRequest& request)
{
    QFileDialog dialog(parent, request.Title);
    dialog.setAcceptMode(request.Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilters(request.Filters);
    // An out-of-range FilterIndex leaves the dialog's first filter chosen.
    if (request.FilterIndex >= 0 && request.FilterIndex < request.Filters.size())
        dialog.selectNameFilter(request.Filters.at(request.FilterIndex));
    if (!request.Directory.isEmpty())
        dialog.setDirectory(request.Directory);
    if (!request.FileName.isEmpty())
        dialog.selectFile(request.FileName);
    if (!request.ConfirmOverwrite)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // The dialog adds the default suffix itself, so its own checks (the overwrite question, a file
    // that must exist) see the name that is really used. Desktop dialogs ask about the typed name
    // and would let "plant" replace plant.KRP unasked: use Qt's own dialog.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setDefaultSuffix(DefaultSuffixFor(request, request.FilterIndex));
    // The lambda holds references to dialog and request. It runs only while exec() below is
    // running, so both are still in scope. indexOf gives -1 for an unknown filter, which
    // DefaultSuffixFor turns into DefaultSuffix.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, &request](const QString& filter) {
        dialog.setDefaultSuffix(DefaultSuffixFor(request, static_cast<int>(request.Filters.indexOf(filter))));
    });
    // An accepted dialog with no selected file is treated like a cancel.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    FileDialogResult result;
    result.Path = dialog.selectedFiles().constFirst();
    // indexOf gives -1 if the chosen filter text is not in the list, and that is clamped to 0.
    result.FilterIndex = std::max<int>(0, request.Filters.indexOf(dialog.selectedNameFilter()));
    return result;
}

} // namespace

QString FileFilter(int textId, const QString& patterns)
{
    return LoadLocalString(textId) + QStringLiteral(" (") + patterns + QLatin1Char(')');
}

std::optional<FileDialogResult> GetFileName(QWidget* parent, const FileDialogRequest& request)
{
    // When a handler is set, it replaces the dialog entirely and parent is not used.
    return FileHandler() ? FileHandler()(request) : RealFileDialog(parent, request);
}

std::optional<std::uint32_t> ChooseColour(QWidget* parent, std::uint32_t initialColorref)
{
    if (ColourHandler())
        return ColourHandler()(initialColorref);
    // A COLORREF keeps red in the low byte. For example, 0x00336699 gives red 0x99, green 0x66 and
    // blue 0x33.
    const QColor initial(initialColorref & 0xFF, (initialColorref >> 8) & 0xFF, (initialColorref >> 16) & 0xFF);
    const QColor chosen = QColorDialog::getColor(initial, parent);
    // QColorDialog::getColor returns an invalid colour when the user cancels.
    if (!chosen.isValid())
        return std::nullopt;
    return static_cast<std::uint32_t>(chosen.red()) | (static_cast<std::uint32_t>(chosen.green()) << 8)
        | (static_cast<std::uint32_t>(chosen.blue()) << 16);
}

bool OpenInDesktopViewer(const QString& path)
{
    if (OpenHandler())
        return OpenHandler()(path);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

FileDialogHandler SetFileDialogHandler(FileDialogHandler handler)
{
    return std::exchange(FileHandler(), std::move(handler));
}

ColourDialogHandler SetColourDialogHandler(ColourDialogHandler handler)
{
    return std::exchange(ColourHandler(), std::move(handler));
}

OpenFileHandler SetOpenFileHandler(OpenFileHandler handler)
{
    return std::exchange(OpenHandler(), std::move(handler));
}

} // namespace orvalen
