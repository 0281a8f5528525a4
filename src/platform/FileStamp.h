#pragma once
// What a file on disk was when it was last read or written: enough to tell that someone else has
// written it since (another window, another computer, a copy over it).
#include <QFile>
#include <QString>

#include <sys/stat.h>

#include <cstdint>

namespace orvalen {

struct FileStamp {
    bool Exists = false;
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;
    std::int64_t Size = 0;
    std::int64_t ModifiedNs = 0;

    static FileStamp Of(const QString& path)
    {
        FileStamp stamp;
        struct stat st {};
        if (::stat(QFile::encodeName(path).constData(), &st) != 0)
            return stamp;
        stamp.Exists = true;
        stamp.Device = std::uint64_t(st.st_dev);
        stamp.Inode = std::uint64_t(st.st_ino);
        stamp.Size = std::int64_t(st.st_size);
        stamp.ModifiedNs = std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
        return stamp;
    }

    friend bool operator==(const FileStamp& a, const FileStamp& b)
    {
        return a.Exists == b.Exists && a.Device == b.Device && a.Inode == b.Inode && a.Size == b.Size
            && a.ModifiedNs == b.ModifiedNs;
    }
    friend bool operator!=(const FileStamp& a, const FileStamp& b) { return !(a == b); }
};

} // namespace orvalen
