// A save killed at any moment leaves the target with either its old or its new bytes, and the
// next successful save clears away whatever temporary file the killed one left.
#include "platform/AtomicFile.h"

#include "TempDirTest.h"

#include <QDir>
#include <QFile>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <thread>

using namespace orvalen;

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

QByteArray Pattern(qsizetype size, char seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char(seed + i % 251);
    return bytes;
}

class AtomicFileKillTest : public TempDirTest {
protected:
    QStringList Entries() const
    {
        return QDir(Dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }
};

TEST_F(AtomicFileKillTest, AKilledSaveLeavesTheOldOrTheNewFile)
{
    const QString target = PathOf("plant.KRP");
    const QByteArray before = Pattern(1 << 19, 'o');
    const QByteArray after = Pattern(2 << 20, 'n');

    auto resetTarget = [&] {
        QFile reset(target);
        return reset.open(QIODevice::WriteOnly | QIODevice::Truncate) && reset.write(before) == before.size();
    };
    auto startSave = [&] {
        const pid_t child = ::fork();
        if (child == 0)
            ::_exit(WriteFileAtomically(target, after) ? 0 : 3); // no destructors, no leak check
        return child;
    };

    // One save left to finish shows how long a child takes; kill moments are spread over about
    // twice that, so that they fall before, during and after its save.
    ASSERT_TRUE(resetTarget());
    const auto start = std::chrono::steady_clock::now();
    const pid_t first = startSave();
    ASSERT_GE(first, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(first, &status, 0), first);
    const auto saveTime = std::chrono::steady_clock::now() - start;
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_EQ(ReadAll(target), after);
    std::mt19937 random(2024);
    std::uniform_int_distribution<long long> moment(
        0, 2 * std::chrono::duration_cast<std::chrono::microseconds>(saveTime).count());

    int oldSeen = 0, newSeen = 0;
    for (int round = 0; round < 24; ++round) {
        ASSERT_TRUE(resetTarget());
        const pid_t child = startSave();
        ASSERT_GE(child, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        ::kill(child, SIGKILL);
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << round;

        const QByteArray now = ReadAll(target);
        if (now == before)
            ++oldSeen;
        else if (now == after)
            ++newSeen;
        else
            FAIL() << "round " << round << ": the target holds " << now.size() << " bytes of neither";
    }
    std::printf("killed saves: %d left the old file, %d the new one\n", oldSeen, newSeen);

    ASSERT_TRUE(WriteFileAtomically(target, before));
    EXPECT_EQ(ReadAll(target), before);
    EXPECT_EQ(Entries(), QStringList{"plant.KRP"});
}

TEST_F(AtomicFileKillTest, ASuccessfulSaveRemovesOnlyItsOwnLeftovers)
{
    const QString target = WriteFile("plant.KRP", "old");
    // What a killed save of this target leaves, and names that only look alike: a user's own
    // "plant.KRP.backup" or "plant.KRP.AbCdEf" is never taken for a leftover.
    const QStringList leftovers{".plant.KRP.orvalen-save.AbCdEf", ".plant.KRP.orvalen-save.x1y2z3",
                                ".plant.KRP.orvalen-save.ZZZZZZ"};
    const QStringList others{"plant.KRP.backup", "plant.KRP.AbCdEf", ".plant.KRP.AbCdEf",
                             ".plant.KRP.orvalen-save.AbCdE", ".plant.KRP.orvalen-save.AbCdEfG",
                             ".plant.KRP.orvalen-save.ab-cd_", ".other.KRP.orvalen-save.AbCdEf",
                             ".plant.krp.orvalen-save.AbCdEf", "plant.KRP.orvalen-save.AbCdEf"};
    for (const QString& name : leftovers + others)
        WriteFile(name, "x");
    ASSERT_TRUE(QDir(Dir.path()).mkdir(".plant.KRP.orvalen-save.Folder"));
    ASSERT_TRUE(QFile::link(PathOf("plant.KRP.backup"), PathOf(".plant.KRP.orvalen-save.Linked")));

    ASSERT_TRUE(WriteFileAtomically(target, QByteArray("new")));
    EXPECT_EQ(ReadAll(target), QByteArray("new"));
    QStringList expected =
        others + QStringList{"plant.KRP", ".plant.KRP.orvalen-save.Folder", ".plant.KRP.orvalen-save.Linked"};
    expected.sort();
    QStringList entries = Entries();
    entries.sort();
    EXPECT_EQ(entries, expected);

    // A failed save removes nothing.
    WriteFile(".plant.KRP.orvalen-save.Stayed", "x");
    EXPECT_FALSE(WriteFileAtomically(target, [](QIODevice&) { return false; }));
    EXPECT_TRUE(QFile::exists(PathOf(".plant.KRP.orvalen-save.Stayed")));
}

} // namespace
