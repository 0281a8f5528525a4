#include "platform/OutputFile.h"

#include "platform/AtomicFile.h"
#include "platform/FdWriteDevice.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvalen {

QString OutputTarget::Reason() const
{
    switch (Refusal) {
    case OutputRefusal::None: return QString();
    case OutputRefusal::Folder: return QStringLiteral("is a folder");
    case OutputRefusal::NotRegular: return QStringLiteral("is not a regular file");
    case OutputRefusal::SameAsInput: return QStringLiteral("is the same file as the input ") + Input;
    case OutputRefusal::Unreachable: return qt_error_string(ErrorNumber);
    }
    return QString();
}

OutputTarget ExamineOutput(const QString& path, const QStringList& inputs)
{
    OutputTarget target;
    target.Path = path;
    auto refuse = [&target](OutputRefusal why) {
        target.Kind = OutputKind::Refused;
        target.Refusal = why;
        return target;
    };
    struct stat out {};
    // stat follows links, so a link to an input is that input.
    if (::stat(QFile::encodeName(path).constData(), &out) != 0) {
        if (errno == ENOENT) {
            // A dangling link is made by the atomic write at the end of its chain; a missing file
            // is new. Neither is any input.
            return target;
        }
        target.ErrorNumber = errno;
        return refuse(OutputRefusal::Unreachable);
    }
    for (const QString& input : inputs) {
        struct stat in {};
        if (::stat(QFile::encodeName(input).constData(), &in) == 0 && in.st_dev == out.st_dev
            && in.st_ino == out.st_ino) {
            target.Input = input;
            return refuse(OutputRefusal::SameAsInput);
        }
    }
    if (S_ISREG(out.st_mode))
        return target;
    if (S_ISCHR(out.st_mode) || S_ISFIFO(out.st_mode)) {
        target.Kind = OutputKind::InPlace;
        return target;
    }
    return refuse(S_ISDIR(out.st_mode) ? OutputRefusal::Folder : OutputRefusal::NotRegular);
}

namespace {

bool WriteInPlace(const QString& path, const std::function<bool(QIODevice&)>& writer, QString* error,
                  bool waitForReader)
{
    auto fail = [error](int errorNumber) {
        if (error)
            *error = errorNumber != 0 ? qt_error_string(errorNumber) : QString();
        return false;
    };
    // No O_CREAT and no O_TRUNC: the node is written as it is, never made or emptied.
    const int flags = O_WRONLY | O_NOCTTY | O_CLOEXEC | (waitForReader ? 0 : O_NONBLOCK);
    int fd = -1;
    do {
        fd = ::open(QFile::encodeName(path).constData(), flags);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return fail(errno);
    struct stat st {};
    // The name may have been replaced since it was examined: only a device or FIFO is written here.
    if (::fstat(fd, &st) != 0 || !(S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode))) {
        ::close(fd);
        return fail(EINVAL);
    }
    if (!waitForReader) // the reader is there now; writes wait for it as usual
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    bool written = false;
    int reason = 0;
    {
        FdWriteDevice device(fd);
        written = writer(device);
        device.Flush();
        reason = device.FailedErrorNumber();
    }
    if (::close(fd) != 0 && reason == 0)
        reason = errno;
    if (reason != 0)
        return fail(reason);
    return written || fail(0);
}

} // namespace

bool WriteOutput(const OutputTarget& target, const std::function<bool(QIODevice&)>& writer, QString* error,
                 bool waitForReader)
{
    switch (target.Kind) {
    case OutputKind::Refused:
        if (error)
            *error = target.Reason();
        return false;
    case OutputKind::InPlace:
        return WriteInPlace(target.Path, writer, error, waitForReader);
    case OutputKind::File:
        break;
    }
    return WriteFileAtomically(target.Path, writer, error);
}

bool WriteOutput(const OutputTarget& target, const QByteArray& bytes, QString* error, bool waitForReader)
{
    return WriteOutput(
        target, [&bytes](QIODevice& device) { return device.write(bytes) == bytes.size(); }, error, waitForReader);
}

} // namespace orvalen
