#include "platform/FdWriteDevice.h"

#include <cerrno>

#include <unistd.h>

namespace orvalen {
namespace {

// Small writes (the PDF writer's are a few bytes each) are gathered up to this before they go to
// the system.
constexpr qint64 kBufferBytes = 64 * 1024;

} // namespace

FdWriteDevice::FdWriteDevice(int fd)
    : Fd(fd)
{
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

FdWriteDevice::~FdWriteDevice() = default;

void FdWriteDevice::Fail(int errorNumber)
{
    if (ErrorNumber == 0) {
        ErrorNumber = errorNumber != 0 ? errorNumber : EIO;
        setErrorString(qt_error_string(ErrorNumber));
    }
}

bool FdWriteDevice::WriteAll(const char* data, qint64 length)
{
    while (length > 0) {
        const ssize_t written = ::write(Fd, data, std::size_t(length));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            // A write that takes nothing without saying why is a full device.
            Fail(written < 0 ? errno : ENOSPC);
            return false;
        }
        data += written;
        length -= written;
    }
    return true;
}

bool FdWriteDevice::Flush()
{
    if (Failed())
        return false;
    const bool ok = WriteAll(Buffer.constData(), Buffer.size());
    Buffer.clear();
    return ok;
}

qint64 FdWriteDevice::writeData(const char* data, qint64 length)
{
    if (Failed())
        return -1;
    if (Buffer.size() + length > kBufferBytes && !Flush())
        return -1;
    if (length >= kBufferBytes)
        return WriteAll(data, length) ? length : -1;
    Buffer.append(data, length);
    return length;
}

} // namespace orvalen
