#include "platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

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

// A save killed between naming its temporary file and renaming it over the target leaves that file
// behind as "<target name>." and six letters. Once a save of the same target has succeeded, such
// leftovers are stale; only names of exactly that form are removed, never folders or links.
void RemoveStrayTemporaries(const QString& path)
{
    const QFileInfo target(path);
    const QString prefix = target.fileName() + QLatin1Char('.');
    QDir dir = target.absoluteDir();
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString& name : names) {
        if (name.size() != prefix.size() + 6 || !name.startsWith(prefix))
            continue;
        const bool letters = std::all_of(name.end() - 6, name.end(), [](QChar c) {
            return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
        });
        if (letters)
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

    QSaveFile file(path);
    // Never fall back to writing the target in place: that is exactly what this function avoids.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());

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
    if (file.error() != QFileDevice::NoError)
        deviceError = file.errorString();
    if (!written) {
        file.cancelWriting();
        return fail(deviceError);
    }
    if (fault && fault->At == AtomicWriteFault::Stage::Commit) {
        file.cancelWriting();
        return fail(qt_error_string(fault->ErrorNumber));
    }
    if (!file.commit())
        return fail(file.errorString());
    RemoveStrayTemporaries(path);
    return true;
}

bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* error)
{
    return WriteFileAtomically(
        path, [&bytes](QIODevice& device) { return device.write(bytes) == bytes.size(); }, error);
}

} // namespace orvalen
