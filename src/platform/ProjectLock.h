#pragma once
// An advisory lock on a project file, as office programs keep one: a hidden file beside the project
// (".<name>.orvalen-lock") that says who has it open (user, host, process, since when). It only
// warns another window; it never stops a program from reading or writing the project (krptool
// never looks at it). A lock left by a process of this host that no longer runs is stale and is
// taken over without a word.
#include <QDateTime>
#include <QString>

#include <optional>

namespace orvalen {

struct LockHolder {
    QString User;
    QString Host;
    qint64 Pid = 0;
    QDateTime Since;
};

class ProjectLock {
public:
    ProjectLock();
    ~ProjectLock();
    ProjectLock(const ProjectLock&) = delete;
    ProjectLock& operator=(const ProjectLock&) = delete;

    static QString LockPathFor(const QString& projectPath);

    // Who else has the project open: none when there is no lock, when it is this object's own, or
    // when it is stale (a process of this host that has ended; an unreadable lock counts as stale).
    std::optional<LockHolder> HeldByOther(const QString& projectPath) const;

    // Takes the lock of the project (over any other lock: the user chose to open it anyway) and
    // gives up the one held before. False when the lock file cannot be written; the project is
    // then simply open without one.
    bool Take(const QString& projectPath);

    // Removes the lock file if it is still this object's own.
    void Release();

    // The lock file held, empty when none.
    const QString& HeldPath() const { return Path; }

private:
    QString Instance; // tells two windows of one process apart
    QString Path;
};

} // namespace orvalen
