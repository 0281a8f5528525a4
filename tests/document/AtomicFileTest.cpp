// Atomic file writing: the target is replaced only by a complete file, and a failed or abandoned
// write leaves the previous file and no temporary behind.
#include "platform/AtomicFile.h"

#include "TempDirTest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>

#include <cerrno>

using namespace orvalen;

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

class AtomicFileTest : public TempDirTest {
protected:
    QStringList Entries() const { return QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot); }
};

} // namespace

TEST_F(AtomicFileTest, CreatesAndReplacesTheWholeFile)
{
    const QString path = PathOf("out.krp");
    QString error;
    ASSERT_TRUE(WriteFileAtomically(path, QByteArray("a longer first content"), &error)) << error.toStdString();
    EXPECT_EQ(ReadAll(path), QByteArray("a longer first content"));
    ASSERT_TRUE(WriteFileAtomically(path, QByteArray("short")));
    EXPECT_EQ(ReadAll(path), QByteArray("short"));
    ASSERT_TRUE(WriteFileAtomically(path, QByteArray()));
    EXPECT_EQ(ReadAll(path), QByteArray());
    EXPECT_EQ(Entries(), QStringList{"out.krp"});
}

TEST_F(AtomicFileTest, ReplacingKeepsTheTargetsPermissionsAndLinks)
{
    const QString real = WriteFile("real.krp", "old");
    const QFileDevice::Permissions readable = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(real, readable));
    const QFileDevice::Permissions before = QFile::permissions(real);
    const QString link = PathOf("link.krp");
    ASSERT_TRUE(QFile::link(real, link));

    ASSERT_TRUE(WriteFileAtomically(link, QByteArray("new")));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(ReadAll(real), QByteArray("new"));
    EXPECT_EQ(QFile::permissions(real), before);

    // A link to a link: every link of the chain stays, the file at its end is replaced.
    const QString outer = PathOf("outer.krp");
    ASSERT_TRUE(QFile::link(link, outer));
    ASSERT_TRUE(WriteFileAtomically(outer, QByteArray("newer")));
    EXPECT_TRUE(QFileInfo(outer).isSymLink());
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(ReadAll(real), QByteArray("newer"));

    // A loop of links names no file: the write fails and the links stay as they were.
    const QString loop = PathOf("loop.krp");
    ASSERT_TRUE(QFile::link(loop, loop));
    QString error;
    EXPECT_FALSE(WriteFileAtomically(loop, QByteArray("lost"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(QFileInfo(loop).isSymLink());
}

TEST_F(AtomicFileTest, AbandonedWriteKeepsThePreviousFile)
{
    const QString path = WriteFile("report.pdf", "previous");
    QString error;
    const bool ok = WriteFileAtomically(
        path,
        [](QIODevice& device) {
            device.write("half of the new");
            return false;
        },
        &error);
    EXPECT_FALSE(ok);
    // The writer gave up with no device error: there is no system reason to report.
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(ReadAll(path), QByteArray("previous"));
    EXPECT_EQ(Entries(), QStringList{"report.pdf"});
}

TEST_F(AtomicFileTest, FailsWithAReasonWhenTheFolderCannotExist)
{
    const QString blocker = WriteFile("plain-file", "x");
    QString error;
    EXPECT_FALSE(WriteFileAtomically(blocker + "/out.krp", QByteArray("data"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(ReadAll(blocker), QByteArray("x"));
}

TEST_F(AtomicFileTest, InjectedFaultsFailWithTheSystemsReasonAndKeepThePreviousFile)
{
    struct Case {
        AtomicWriteFault Fault;
        const char* Reason;
    };
    const Case cases[] = {
        {{AtomicWriteFault::Stage::Open, EACCES, 0}, "Permission denied"},
        {{AtomicWriteFault::Stage::Write, ENOSPC, 0}, "No space left on device"},
        {{AtomicWriteFault::Stage::Write, ENOSPC, 5000}, "No space left on device"},
        {{AtomicWriteFault::Stage::Commit, EIO, 0}, "Input/output error"},
    };
    const QString path = WriteFile("plant.krp", "previous project");
    const QByteArray large(20000, 'n');
    for (const Case& c : cases) {
        SetAtomicWriteFault(c.Fault);
        QString error;
        EXPECT_FALSE(WriteFileAtomically(path, large, &error)) << c.Reason;
        EXPECT_EQ(error, c.Reason);
        // A writer that does not check its writes (as the PDF writer) fails the same way.
        QString unchecked;
        const bool ok = WriteFileAtomically(
            path,
            [&large](QIODevice& device) {
                for (int i = 0; i < large.size(); i += 1000)
                    device.write(large.constData() + i, 1000);
                return true;
            },
            &unchecked);
        EXPECT_FALSE(ok) << c.Reason;
        EXPECT_EQ(unchecked, c.Reason);
        SetAtomicWriteFault(std::nullopt);
        EXPECT_EQ(ReadAll(path), QByteArray("previous project")) << c.Reason;
        EXPECT_EQ(Entries(), QStringList{"plant.krp"}) << c.Reason;
    }
    // Without the fault the same write goes through.
    ASSERT_TRUE(WriteFileAtomically(path, large));
    EXPECT_EQ(ReadAll(path), large);
}
