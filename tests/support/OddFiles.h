#pragma once
// Files a reader must refuse without reading them: a FIFO nobody writes to (a blocking open or
// read would wait forever), a folder, a device that never ends, and a sparse file far longer
// than any reader needs (it takes no disk space).
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace orvalen::test {

struct OddFile {
    std::string Kind; // for test messages
    QString Path;
};

// A FIFO and a folder made inside dir (named after the extension ext), and /dev/zero.
inline std::vector<OddFile> MakeOddFiles(const QString& dir, const QString& ext)
{
    const QString fifo = QDir(dir).filePath(QStringLiteral("pipe.") + ext);
    const QString folder = QDir(dir).filePath(QStringLiteral("folder.") + ext);
    // A file that could not be made would let every "refused" check pass for the wrong reason.
    if (::mkfifo(fifo.toLocal8Bit().constData(), 0600) != 0)
        ADD_FAILURE() << "cannot make the FIFO " << fifo.toStdString();
    if (!QDir().mkpath(folder))
        ADD_FAILURE() << "cannot make the folder " << folder.toStdString();
    return {{"fifo", fifo}, {"folder", folder}, {"device", QStringLiteral("/dev/zero")}};
}

// The whole of a file, or "<missing>".
inline QByteArray ContentsOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The type and permission bits of a path itself (a link is a link); 0 when there is none.
inline mode_t ModeOf(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode : 0;
}

// A file of `length` bytes that starts with head and holds nothing else on disk.
inline bool MakeSparseFile(const QString& path, std::uint64_t length, const QByteArray& head = {})
{
    const int fd = ::open(path.toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0)
        return false;
    const bool ok = ::write(fd, head.constData(), std::size_t(head.size())) == head.size() &&
                    ::ftruncate(fd, off_t(length)) == 0;
    return ::close(fd) == 0 && ok;
}

// Turns a hang on a FIFO into a test failure: if a reader is still stuck on the FIFO after a
// generous while, the guard opens its writing end once and closes it, so the reader sees the end
// of the file and returns, and Released() tells the test it had been stuck.
class FifoHangGuard {
public:
    explicit FifoHangGuard(const QString& fifo) : Path(fifo.toLocal8Bit().toStdString())
    {
        Watchdog = std::thread([this] {
            std::unique_lock<std::mutex> lock(Mutex);
            while (!Done) {
                if (Wake.wait_for(lock, std::chrono::seconds(20), [this] { return Done; }))
                    return;
                // Succeeds only while somebody has the FIFO open for reading.
                const int fd = ::open(Path.c_str(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {
                    WasReleased = true;
                    ::close(fd);
                }
            }
        });
    }
    ~FifoHangGuard()
    {
        {
            std::lock_guard<std::mutex> lock(Mutex);
            Done = true;
        }
        Wake.notify_all();
        Watchdog.join();
    }
    FifoHangGuard(const FifoHangGuard&) = delete;
    FifoHangGuard& operator=(const FifoHangGuard&) = delete;

    bool Released() const { return WasReleased; }

private:
    std::string Path;
    std::mutex Mutex;
    std::condition_variable Wake;
    bool Done = false;
    std::atomic<bool> WasReleased{false};
    std::thread Watchdog;
};

} // namespace orvalen::test
