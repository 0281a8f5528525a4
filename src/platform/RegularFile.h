#pragma once
// Reading a file a user named: only regular files are read, and never more than the reader can
// use. A FIFO, a device or a folder named by mistake must neither block the program nor feed it
// endless bytes, and a huge file is refused from its length before any of it is read.
//
// Plain POSIX and header-only, so the plain C++ snapshot layer reads through it as well as the
// Qt-based layers above it.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

namespace orvalen {

enum class FileReadStatus {
    Ok,
    OpenFailed, // missing, no permission...: the system's error says which
    NotRegular, // a folder, FIFO, socket or device
    TooLarge,   // longer than the caller's maximum; nothing was read
    ReadFailed, // an input/output error while reading
};

struct FileReadInfo {
    FileReadStatus Status = FileReadStatus::OpenFailed;
    std::uint64_t Length = 0; // of the whole file, when it was opened
    int SystemError = 0;      // errno of a failed open or read
    bool IsFolder = false;    // NotRegular: a folder (rather than a FIFO, socket or device)

    bool Ok() const { return Status == FileReadStatus::Ok; }
    // Why the read failed, in English ("is a folder", "is not a regular file", "No such file or
    // directory").
    std::string Reason() const
    {
        switch (Status) {
        case FileReadStatus::Ok:
            return {};
        case FileReadStatus::NotRegular:
            return IsFolder ? "is a folder" : "is not a regular file";
        case FileReadStatus::TooLarge:
            return "file too large";
        case FileReadStatus::OpenFailed:
        case FileReadStatus::ReadFailed:
            break;
        }
        return SystemError != 0 ? std::strerror(SystemError) : "cannot be read";
    }
};

// Reads the first min(length, prefixLimit) bytes of the regular file at path into bytes (a
// std::vector<std::uint8_t>, std::string or QByteArray). A file longer than maxLength is refused
// (TooLarge) before anything is read. A file that shrinks while it is read yields what it still
// held; one that grows is read only to the length it had when opened.
template <class Buffer>
FileReadInfo ReadRegularFile(const std::filesystem::path& path, Buffer& bytes, std::uint64_t maxLength,
                             std::uint64_t prefixLimit = UINT64_MAX)
{
    FileReadInfo info;
    bytes.resize(0);
    struct stat st {};
    // Refuse special files before opening them (opening a device can have effects of its own)...
    if (::stat(path.c_str(), &st) != 0) {
        info.SystemError = errno;
        return info;
    }
    if (!S_ISREG(st.st_mode)) {
        info.Status = FileReadStatus::NotRegular;
        info.IsFolder = S_ISDIR(st.st_mode);
        return info;
    }
    // ...and again on the descriptor, since the name may have been replaced in between. O_NONBLOCK
    // makes opening a FIFO return at once instead of waiting for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        info.SystemError = errno;
        return info;
    }
    struct Closer {
        int Fd;
        ~Closer() { ::close(Fd); }
    } closer{fd};
    if (::fstat(fd, &st) != 0) {
        info.SystemError = errno;
        return info;
    }
    if (!S_ISREG(st.st_mode)) {
        info.Status = FileReadStatus::NotRegular;
        info.IsFolder = S_ISDIR(st.st_mode);
        return info;
    }
    info.Length = static_cast<std::uint64_t>(st.st_size);
    if (info.Length > maxLength) {
        info.Status = FileReadStatus::TooLarge;
        return info;
    }
    const std::uint64_t wanted = info.Length < prefixLimit ? info.Length : prefixLimit;
    bytes.resize(static_cast<decltype(bytes.size())>(wanted));
    char* out = reinterpret_cast<char*>(bytes.data());
    std::uint64_t done = 0;
    while (done < wanted) {
        const ssize_t got = ::read(fd, out + done, static_cast<std::size_t>(wanted - done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            info.Status = FileReadStatus::ReadFailed;
            info.SystemError = errno;
            bytes.resize(0);
            return info;
        }
        if (got == 0)
            break;
        done += static_cast<std::uint64_t>(got);
    }
    bytes.resize(static_cast<decltype(bytes.size())>(done));
    info.Status = FileReadStatus::Ok;
    return info;
}

// Whether a file could be read, and why not, without reading it: ReadRegularFile of nothing.
inline FileReadInfo ProbeRegularFile(const std::filesystem::path& path)
{
    std::string none;
    return ReadRegularFile(path, none, UINT64_MAX, 0);
}

} // namespace orvalen
