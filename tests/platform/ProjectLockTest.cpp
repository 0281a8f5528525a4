// The advisory lock beside a project: who else holds it, what is stale, and that it goes again.
#include "platform/ProjectLock.h"

#include "TempDirTest.h"

#include <QCoreApplication>
#include <QFile>

#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace orvalen;

namespace {

// Reads this machine's host name into a zeroed buffer; passing one byte less than its size keeps a
// terminating zero even when the name is truncated, so the result can be compared with the host a
// lock records.
QString HostName()
{
    char name[256] = {};
    ::gethostname(name, sizeof name - 1);
    return QString::fromLocal8Bit(name);
}

// The id of a process of this host that has ended.
qint64 EndedProcess()
{
    // The child exits at once and waitpid reaps it, so the returned id belongs to no running
    // process here unless the system reuses it.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

class ProjectLockTest : public TempDirTest {};

TEST_F(ProjectLockTest, OtherLiveHoldersAreNamedStaleAndUnreadableLocksAreNot)
{
    const QString project = WriteFile("plant.KRP", "project");
    const QString lockPath = ProjectLock::LockPathFor(project);
    // The lock is a hidden file beside the project: a dot, the project's file name, then the lock
    // suffix.
    EXPECT_EQ(lockPath, PathOf(".plant.KRP.orvalen-lock"));
    const QByteArray since = "since=2026-03-01T08:15:00\n";
    struct Case {
        const char* What;
        QByteArray Lock; // none: no lock file
        bool Held;
    };
    // Only a readable lock whose holder may still be alive counts as held: a live pid on this
    // host, or any pid on another host, whose processes cannot be checked from here; a local
    // process that has ended and unparsable contents both read as no holder.
    const Case cases[] = {
        {"no lock", QByteArray(), false},
        {"a running process here", "user=ann\nhost=" + HostName().toUtf8() + "\npid=" +
             QByteArray::number(QCoreApplication::applicationPid()) + "\n" + since + "instance=other\n", true},
        {"an ended process here", "user=ann\nhost=" + HostName().toUtf8() + "\npid=" +
             QByteArray::number(EndedProcess()) + "\n" + since + "instance=other\n", false},
        {"another computer, whose processes cannot be seen", "user=bob\nhost=elsewhere.example\npid=" +
             QByteArray::number(EndedProcess()) + "\n" + since + "instance=other\n", true},
        {"not a lock", "garbage", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // Cleared first so that a case without lock contents sees no file left by the case before
        // it.
        QFile::remove(lockPath);
        if (!c.Lock.isNull())
            WriteFile(".plant.KRP.orvalen-lock", c.Lock);
        // A lock that has taken nothing, so any holder found in the file counts as another.
        const ProjectLock lock;
        const std::optional<LockHolder> holder = lock.HeldByOther(project);
        ASSERT_EQ(holder.has_value(), c.Held);
        if (holder) {
            EXPECT_EQ(holder->Since, QDateTime(QDate(2026, 3, 1), QTime(8, 15)));
        }
    }
}

TEST_F(ProjectLockTest, TakenLocksNameThisProcessMoveWithTheProjectAndGoWhenReleased)
{
    const QString first = WriteFile("first.KRP", "1");
    const QString second = WriteFile("second.KRP", "2");
    auto lock = std::make_unique<ProjectLock>();
    const ProjectLock otherWindow;
    ASSERT_TRUE(lock->Take(first));
    // A lock never reports its own file as held by another.
    EXPECT_FALSE(lock->HeldByOther(first)); // its own
    // A second ProjectLock in the same process counts as another window, so it sees the first
    // one's pid, host and user.
    const std::optional<LockHolder> holder = otherWindow.HeldByOther(first);
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->Pid, QCoreApplication::applicationPid());
    EXPECT_EQ(holder->Host, HostName());
    EXPECT_FALSE(holder->User.isEmpty());

    // Without USER in the environment the account's name is shown, not its number.
    const QByteArray user = qgetenv("USER");
    // Take rewrites the lock without USER set; USER is put back before the assertions so that a
    // failing ASSERT, which leaves the test at once, cannot leave the environment changed.
    qunsetenv("USER");
    const bool taken = lock->Take(first);
    const std::optional<LockHolder> unnamed = otherWindow.HeldByOther(first);
    if (!user.isEmpty())
        qputenv("USER", user);
    ASSERT_TRUE(taken);
    ASSERT_TRUE(unnamed);
    // The name is compared only when the account database knows this uid.
    if (const passwd* account = ::getpwuid(::getuid()); account != nullptr) {
        EXPECT_EQ(unnamed->User, QString::fromLocal8Bit(account->pw_name));
    }

    // Taking a second project removes the first project's lock file.
    ASSERT_TRUE(lock->Take(second)); // Save As: the lock moves
    EXPECT_FALSE(QFile::exists(ProjectLock::LockPathFor(first)));
    EXPECT_TRUE(QFile::exists(ProjectLock::LockPathFor(second)));
    lock.reset(); // closing releases it
    EXPECT_FALSE(QFile::exists(ProjectLock::LockPathFor(second)));
}

} // namespace
