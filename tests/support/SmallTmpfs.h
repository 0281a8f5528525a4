#pragma once
// A small real file system that fills up: a tmpfs of a few kilobytes mounted on a folder for the
// life of the object. Mounting needs root and a system that allows it (a container may not);
// Mounted() is false then and Why() says what the system answered, for the test to skip with.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace orvalen::test {

class SmallTmpfs {
public:
    SmallTmpfs(const QString& folder, int kibibytes) : Folder(folder)
    {
        if (!QDir().mkpath(folder)) {
            Reason = "cannot make " + folder.toStdString();
            return;
        }
        const std::string options = "size=" + std::to_string(kibibytes) + "k";
        if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, options.c_str()) != 0) {
            Reason = std::string("mounting a tmpfs is not allowed here: ") + std::strerror(errno);
            return;
        }
        IsMounted = true;
    }
    ~SmallTmpfs()
    {
        if (IsMounted)
            ::umount2(QFile::encodeName(Folder).constData(), MNT_DETACH);
    }
    SmallTmpfs(const SmallTmpfs&) = delete;
    SmallTmpfs& operator=(const SmallTmpfs&) = delete;

    bool Mounted() const { return IsMounted; }
    const std::string& Why() const { return Reason; }
    QString PathOf(const QString& name) const { return QDir(Folder).filePath(name); }

private:
    QString Folder;
    bool IsMounted = false;
    std::string Reason;
};

} // namespace orvalen::test
