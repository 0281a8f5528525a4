#include "platform/AtomicFile.h"

#include "platform/FdWriteDevice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvalen {
namespace {

std::optional<AtomicWriteFault>& Fault()
{
    static std::optional<AtomicWriteFault> fault;
    return fault;
}

// Passes writes through to the real file until its allowance is spent, then fails the file as a
// full disk would.
class FailingDevice : public QIODevice {
public:
    FailingDevice(FdWriteDevice& target, qint64 allowance, int errorNumber)
        : Target(target)
        , Allowance(allowance)
        , ErrorNumber(errorNumber)
    {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 length) override
    {
        const qint64 passed = std::min(length, Allowance);
        if (passed > 0 && Target.write(data, passed) != passed)
            return -1;
        Allowance -= passed;
        if (passed == length)
            return length;
        Target.Fail(ErrorNumber);
        setErrorString(Target.errorString());
        return -1;
    }

private:
    FdWriteDevice& Target;
    qint64 Allowance;
    int ErrorNumber;
};

// The temporary file of a save sits beside its target under a name no user file has:
// ".<target name>.orvalen-save." and six letters or digits. Only names of that form are ever
// removed, so a user's "plant.KRP.backup" is never taken for a leftover.
QString TemporaryPrefix(const QString& targetName)
{
    return QLatin1Char('.') + targetName + QStringLiteral(".orvalen-save.");
}

bool IsTemporaryOf(const QString& name, const QString& prefix)
{
    if (name.size() != prefix.size() + 6 || !name.startsWith(prefix))
        return false;
    return std::all_of(name.end() - 6, name.end(), [](QChar c) {
        return c.isDigit() || (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
    });
}

// Creates a new temporary file beside the target, never opening an existing one. Returns its
// descriptor, or -1 with errno set.
int OpenTemporary(QString& name, const QFileInfo& target)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    const QString prefix = target.absoluteDir().filePath(TemporaryPrefix(target.fileName()));
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = prefix;
        for (int i = 0; i < 6; ++i)
            name += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))]);
        const int fd = ::open(QFile::encodeName(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

// Makes a finished rename survive a power cut: the folder's entry is on disk only once the folder
// itself is synced.
int SyncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    int reason = 0;
    if (::fsync(fd) != 0 && errno != EINVAL) // some file systems cannot sync a folder; nothing to lose there
        reason = errno;
    ::close(fd);
    return reason;
}

// A save killed before its rename leaves its temporary file behind. Once a save of the same
// target has succeeded, such leftovers are stale; folders and links are never touched.
void RemoveStrayTemporaries(const QFileInfo& target)
{
    const QString prefix = TemporaryPrefix(target.fileName());
    QDir dir = target.absoluteDir();
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString& name : names) {
        if (IsTemporaryOf(name, prefix))
            QFile::remove(dir.filePath(name));
    }
}

} // namespace

void SetAtomicWriteFault(std::optional<AtomicWriteFault> fault) { Fault() = fault; }

QString WithReason(const QString& message, const QString& reason, const QString& separator)
{
    return reason.isEmpty() ? message : message + separator + reason;
}

bool WriteFileAtomically(const QString& path, const std::function<bool(QIODevice&)>& writer, QString* error)
{
    const std::optional<AtomicWriteFault> fault = Fault();
    auto fail = [error](int errorNumber) {
        if (error)
            *error = errorNumber != 0 ? qt_error_string(errorNumber) : QString();
        return false;
    };
    if (fault && fault->At == AtomicWriteFault::Stage::Open)
        return fail(fault->ErrorNumber);

    // Links are followed to the end of their chain (symLinkTarget goes one link at a time): the
    // file they name is replaced, every link stays. The bound is the system's own for a loop.
    QFileInfo target(path);
    for (int hops = 0; target.isSymLink() && hops < 40; ++hops)
        target = QFileInfo(target.symLinkTarget());
    if (target.isSymLink()) // a loop of links names no file to replace
        return fail(ELOOP);
    const QByteArray targetName = QFile::encodeName(target.absoluteFilePath());

    QString temporary;
    const int fd = OpenTemporary(temporary, target);
    if (fd < 0)
        return fail(errno);
    const QByteArray temporaryName = QFile::encodeName(temporary);
    auto discard = [&](int errorNumber) {
        ::close(fd);
        ::unlink(temporaryName.constData());
        return fail(errorNumber);
    };
    // The replacement keeps the owner, group and permissions of the file it replaces. The owner
    // first: changing it clears the set-user-id and set-group-id bits the mode then puts back.
    struct stat old {};
    if (::stat(targetName.constData(), &old) == 0 && S_ISREG(old.st_mode)) {
        if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
            // Only root may give a file away; anyone may keep their own file's group when they
            // belong to it. What cannot be kept stays the writer's, as a new file would.
            if (::fchown(fd, old.st_uid, old.st_gid) != 0)
                (void)::fchown(fd, uid_t(-1), old.st_gid);
        }
        if (::fchmod(fd, old.st_mode & 07777) != 0)
            return discard(errno);
    }

    FdWriteDevice file(fd);
    bool written = false;
    if (fault && fault->At == AtomicWriteFault::Stage::Write) {
        FailingDevice device(file, fault->AfterBytes, fault->ErrorNumber);
        written = writer(device);
    } else {
        written = writer(file);
    }
    // The data must be on disk before the new name points at it.
    if (file.Flush() && ::fsync(fd) != 0)
        file.Fail(errno);
    if (file.Failed())
        return discard(file.FailedErrorNumber());
    if (!written)
        return discard(0); // the writer gave up on its own and knows better why
    if (fault && fault->At == AtomicWriteFault::Stage::Commit)
        return discard(fault->ErrorNumber);
    if (::close(fd) != 0) {
        const int reason = errno;
        ::unlink(temporaryName.constData());
        return fail(reason);
    }
    if (::rename(temporaryName.constData(), targetName.constData()) != 0) {
        const int reason = errno;
        ::unlink(temporaryName.constData());
        return fail(reason);
    }
    if (const int reason = SyncFolder(target.absolutePath()))
        return fail(reason);
    RemoveStrayTemporaries(target);
    return true;
}

bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* error)
{
    return WriteFileAtomically(
        path, [&bytes](QIODevice& device) { return device.write(bytes) == bytes.size(); }, error);
}

} // namespace orvalen
