#include "platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include <unistd.h>

namespace orvalen {
namespace {

std::optional<AtomicWriteFault>& Fault()
{
    static std::optional<AtomicWriteFault> fault;
    return fault;
}

// Passes writes through to the real file until its allowance is spent, then refuses them as a
// full disk would.
class FailingDevice : public QIODevice {
public:
    FailingDevice(QIODevice& target, qint64 allowance, int errorNumber)
        : Target(target)
        , Allowance(allowance)
        , ErrorNumber(errorNumber)
    {
        open(QIODevice::WriteOnly);
    }
    bool Failed() const { return HasFailed; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 length) override
    {
        const qint64 passed = std::min(length, Allowance);
        if (passed > 0 && Target.write(data, passed) != passed)
            return Fail();
        Allowance -= passed;
        return passed < length ? Fail() : length;
    }

private:
    qint64 Fail()
    {
        HasFailed = true;
        setErrorString(qt_error_string(ErrorNumber));
        return -1;
    }

    QIODevice& Target;
    qint64 Allowance;
    int ErrorNumber;
    bool HasFailed = false;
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

// Creates a new temporary file beside the target, never opening an existing one.
bool OpenTemporary(QFile& file, const QFileInfo& target)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    const QString prefix = target.absoluteDir().filePath(TemporaryPrefix(target.fileName()));
    for (int attempt = 0; attempt < 100; ++attempt) {
        QString name = prefix;
        for (int i = 0; i < 6; ++i)
            name += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))]);
        file.setFileName(name);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return true;
        if (QFileInfo::exists(name))
            continue;
        return false; // the folder refuses it: the reason is in file.errorString()
    }
    return false;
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
    auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    if (fault && fault->At == AtomicWriteFault::Stage::Open)
        return fail(qt_error_string(fault->ErrorNumber));

    // Links are followed to the end of their chain (symLinkTarget goes one link at a time): the
    // file they name is replaced, every link stays. The bound is the system's own for a loop.
    QFileInfo target(path);
    for (int hops = 0; target.isSymLink() && hops < 40; ++hops)
        target = QFileInfo(target.symLinkTarget());
    if (target.isSymLink()) // a loop of links names no file to replace
        return fail(qt_error_string(ELOOP));

    QFile file;
    if (!OpenTemporary(file, target))
        return fail(file.errorString());
    const QString temporary = file.fileName();
    auto discard = [&](const QString& reason) {
        file.close();
        QFile::remove(temporary);
        return fail(reason);
    };
    // The replacement keeps the permissions of the file it replaces.
    if (target.exists())
        file.setPermissions(QFile::permissions(target.filePath()));

    bool written = false;
    QString deviceError;
    if (fault && fault->At == AtomicWriteFault::Stage::Write) {
        FailingDevice device(file, fault->AfterBytes, fault->ErrorNumber);
        written = writer(device) && !device.Failed();
        if (device.Failed())
            deviceError = device.errorString();
    } else {
        written = writer(file) && file.error() == QFileDevice::NoError;
    }
    // The data must be on disk before the new name points at it.
    if (written && (!file.flush() || ::fsync(file.handle()) != 0) && deviceError.isEmpty())
        deviceError = file.error() != QFileDevice::NoError ? file.errorString() : qt_error_string(errno);
    if (file.error() != QFileDevice::NoError && deviceError.isEmpty())
        deviceError = file.errorString();
    if (!written || !deviceError.isEmpty())
        return discard(deviceError);
    if (fault && fault->At == AtomicWriteFault::Stage::Commit)
        return discard(qt_error_string(fault->ErrorNumber));
    file.close();
    if (::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target.absoluteFilePath()).constData())
        != 0) {
        const int reason = errno;
        QFile::remove(temporary);
        return fail(qt_error_string(reason));
    }
    RemoveStrayTemporaries(target);
    return true;
}

bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* error)
{
    return WriteFileAtomically(
        path, [&bytes](QIODevice& device) { return device.write(bytes) == bytes.size(); }, error);
}

} // namespace orvalen
