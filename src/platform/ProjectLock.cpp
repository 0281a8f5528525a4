/*
 * Keeps the advisory lock file as newline-terminated key=value lines. Take writes this process's
 * user, host, pid, time and a per-object UUID atomically. HeldByOther reads the file back, capped
 * at kMaxLockBytes, and ignores both this object's own lock and a lock whose process on this host
 * has ended. Release deletes the file only while it still carries this object's UUID, so a lock
 * another window has since taken is left alone.
 */
#include "platform/ProjectLock.h"

#include "platform/AtomicFile.h"
#include "platform/RegularFile.h"
#include "platform/FsPath.h"

#include <QCoreApplication>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QUuid>

#include <cerrno>

#include <pwd.h>
#include <signal.h>
#include <unistd.h>

namespace orvalen {
namespace {

// A lock file is a few short lines; anything longer is not one of ours.
constexpr std::uint64_t kMaxLockBytes = 4096;

// The instance UUID stays inside this file; callers only ever see the LockHolder.
struct LockContents {
    LockHolder Holder;
    QString Instance;
};

// The session's user name; where the environment does not say it (a service, a container), the
// account's name, and its number only for an account without an entry.
QString UserName()
{
    // The USER variable wins, so a session started under another name reports that name.
    const QByteArray user = qgetenv("USER");
    if (!user.isEmpty())
        return QString::fromLocal8Bit(user);
    passwd entry{};
    passwd* found = nullptr;
    // If the entry does not fit this buffer, getpwuid_r fails and the numeric uid below is used.
    char buffer[1024];
    if (::getpwuid_r(::getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found != nullptr
        && found->pw_name != nullptr && found->pw_name[0] != '\0')
        return QString::fromLocal8Bit(found->pw_name);
    return QString::number(::getuid());
}

QByteArray Encode(const LockContents& lock)
{
    QByteArray text;
    text += "user=" + lock.Holder.User.toUtf8() + "\n";
    text += "host=" + lock.Holder.Host.toUtf8() + "\n";
    text += "pid=" + QByteArray::number(lock.Holder.Pid) + "\n";
    text += "since=" + lock.Holder.Since.toString(Qt::ISODate).toUtf8() + "\n";
    text += "instance=" + lock.Instance.toUtf8() + "\n";
    return text;
}

std::optional<LockContents> ReadLock(const QString& path)
{
    QByteArray bytes;
    if (!ReadRegularFile(FsPath(path), bytes, kMaxLockBytes).Ok())
        return std::nullopt;
    LockContents lock;
    // Lines without '=' and unknown keys are skipped. The value is everything after the first '=',
    // so "host=a=b" gives "a=b", and a repeated key keeps its last value.
    for (const QByteArray& line : bytes.split('\n')) {
        const qsizetype eq = line.indexOf('=');
        if (eq < 0)
            continue;
        const QByteArray key = line.left(eq);
        const QString value = QString::fromUtf8(line.mid(eq + 1));
        if (key == "user")
            lock.Holder.User = value;
        else if (key == "host")
            lock.Holder.Host = value;
        else if (key == "pid")
            lock.Holder.Pid = value.toLongLong();
        else if (key == "since")
            lock.Holder.Since = QDateTime::fromString(value, Qt::ISODate);
        else if (key == "instance")
            lock.Instance = value;
    }
    // A missing or non-numeric pid parses as 0 and is refused here, as is an empty host, so such a
    // file reads as no lock at all. A missing user or since is accepted.
    if (lock.Holder.Pid <= 0 || lock.Holder.Host.isEmpty())
        return std::nullopt;
    return lock;
}

QString HostName()
{
    // Only size - 1 bytes are offered, so the zeroed last byte keeps a truncated name terminated.
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0)
        return QStringLiteral("localhost");
    return QString::fromLocal8Bit(name);
}

// Signal 0 only checks the pid. EPERM means the process exists under another user. errno is read
// only when kill has failed.
bool ProcessRuns(qint64 pid) { return ::kill(pid_t(pid), 0) == 0 || errno == EPERM; }

} // namespace

ProjectLock::ProjectLock()
    : Instance(QUuid::createUuid().toString(QUuid::WithoutBraces))
{
}

ProjectLock::~ProjectLock() { Release(); }

QString ProjectLock::LockPathFor(const QString& projectPath)
{
    const QFileInfo project(projectPath);
    // For example, "/data/site.krp" gives "/data/.site.krp.orvalen-lock". A relative path is
    // resolved against the current directory.
    return project.absoluteDir().filePath(QLatin1Char('.') + project.fileName() + QStringLiteral(".orvalen-lock"));
}

std::optional<LockHolder> ProjectLock::HeldByOther(const QString& projectPath) const
{
    const std::optional<LockContents> lock = ReadLock(LockPathFor(projectPath));
    if (!lock || lock->Instance == Instance)
        return std::nullopt;
    // The pid is checked only on this host; a lock from another host is always reported.
    if (lock->Holder.Host == HostName() && !ProcessRuns(lock->Holder.Pid))
        return std::nullopt;
    return lock->Holder;
}

bool ProjectLock::Take(const QString& projectPath)
{
    const QString path = LockPathFor(projectPath);
    // Taking the same project again skips Release and rewrites the file with a fresh time.
    if (path != Path)
        Release();
    LockContents lock;
    lock.Holder.User = UserName();
    lock.Holder.Host = HostName();
    lock.Holder.Pid = QCoreApplication::applicationPid();
    lock.Holder.Since = QDateTime::currentDateTime();
    lock.Instance = Instance;
    // On failure Path stays as Release left it: cleared when the project changed, kept when the
    // same lock was being rewritten.
    if (!WriteFileAtomically(path, Encode(lock)))
        return false;
    Path = path;
    return true;
}

void ProjectLock::Release()
{
    if (Path.isEmpty())
        return;
    // The file is re-read so that a lock another instance has taken over is not deleted.
    const std::optional<LockContents> lock = ReadLock(Path);
    if (lock && lock->Instance == Instance)
        QFile::remove(Path);
    Path.clear();
}

} // namespace orvalen
