#pragma once
// A write-only QIODevice over a file descriptor that checks every write and keeps the error number
// of the first one that failed. QFile buffers and, when its buffer cannot be flushed, may report a
// short write without a reason, or none at all to a writer that does not look (QPdfWriter); here
// the first failed write fails every later one, so a writer can never leave a gap in a file and
// carry on.
#include <QIODevice>
#include <QString>

namespace orvalen {

class FdWriteDevice : public QIODevice {
public:
    // The descriptor stays the caller's; it is not closed here.
    explicit FdWriteDevice(int fd);
    ~FdWriteDevice() override;

    // Writes what is still buffered. False once any write failed.
    bool Flush();
    bool Failed() const { return ErrorNumber != 0; }
    // errno of the first failed write (0: none).
    int FailedErrorNumber() const { return ErrorNumber; }
    // Makes every later write fail with this error number (a fault on purpose, or a caller's own).
    void Fail(int errorNumber);

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 length) override;

private:
    bool WriteAll(const char* data, qint64 length);

    int Fd;
    int ErrorNumber = 0;
    QByteArray Buffer;
};

} // namespace orvalen
