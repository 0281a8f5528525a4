#include "platform/FolderScan.h"

#include "platform/FsPath.h"

#include <QFile>
#include <QRegularExpression>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace orvalen {

namespace {

FolderLister& CurrentLister()
{
    static FolderLister lister;
    return lister;
}

// Opened and closed again at once, with a bare descriptor: a scan does this for every file, and
// QFile's machinery costs more than the open itself. O_NONBLOCK keeps a name that became a FIFO
// since the listing from blocking.
bool OpensForReading(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

} // namespace

QStringList SplitExtensionList(const QString& extensions)
{
    static const QRegularExpression separators(QStringLiteral("[,;#]"));
    return extensions.split(separators, Qt::SkipEmptyParts);
}

FolderListing ListFolderFiles(const QString& folder)
{
    namespace fs = std::filesystem;
    FolderListing listing;
    std::error_code ec;
    fs::directory_iterator it(FsPath(folder), ec);
    if (ec)
        return listing;
    listing.Opened = true;
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec)
            break;
        const QString name = QFile::decodeName(QByteArray::fromStdString(it->path().filename().string()));
        if (name.startsWith(QLatin1Char('.')))
            continue;
        std::error_code statError;
        // Regular files only (links followed): folders are skipped, and a FIFO or device named
        // like a picture must never block the program when it is opened.
        if (!it->is_regular_file(statError))
            continue;
        listing.Files.append(name);
    }
    if (ec)
        listing.Error = QString::fromStdString(ec.message());
    return listing;
}

FolderLister SetFolderListerForTests(FolderLister lister)
{
    return std::exchange(CurrentLister(), std::move(lister));
}

FolderScanResult ScanFolderFiles(const QString& folder, const QString& extensions)
{
    FolderScanResult result;
    const FolderListing listing = CurrentLister() ? CurrentLister()(folder) : ListFolderFiles(folder);
    if (!listing.Error.isEmpty()) {
        result.Error = listing.Error;
        return result;
    }
    if (!listing.Opened)
        return result;
    QStringList files = listing.Files;
    // Name order ignoring case within one extension (what users of the program always saw); the
    // exact comparison only breaks ties so the order never depends on the file system.
    std::sort(files.begin(), files.end(), [](const QString& a, const QString& b) {
        const int c = QString::compare(a, b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    for (const QString& extension : SplitExtensionList(extensions)) {
        const QString suffix = QLatin1Char('.') + extension;
        for (const QString& name : files) {
            if (name.endsWith(suffix, Qt::CaseInsensitive) && OpensForReading(JoinPath(folder, name)))
                result.Names.append(name);
        }
    }
    return result;
}

} // namespace orvalen
