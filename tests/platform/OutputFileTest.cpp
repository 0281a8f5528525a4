// Where an output may go: files are replaced atomically keeping who owns them, devices and FIFOs
// are written in place, everything else and every input is refused untouched.
#include "platform/OutputFile.h"

#include "OddFiles.h"
#include "SmallTmpfs.h"
#include "TempDirTest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <thread>

using namespace orvalen;

namespace {

class OutputFileTest : public TempDirTest {};

TEST_F(OutputFileTest, TargetsAreJudgedByWhatTheyAreAndWhetherTheyAreAnInput)
{
    // Next to one input file, each kind of path an output might name is built, so ExamineOutput
    // can be checked on all of them in one table.
    const QString input = WriteFile("input.ksn", "snapshot");
    const QString other = WriteFile("other.csv", "old table");
    const QString symlink = PathOf("link.csv");
    ASSERT_TRUE(QFile::link(input, symlink));
    const QString hardLink = PathOf("hard.csv");
    // A hard link has its own name but is the same file, so it must still be refused as the input.
    ASSERT_EQ(::link(QFile::encodeName(input).constData(), QFile::encodeName(hardLink).constData()), 0);
    const QString dangling = PathOf("dangling.csv");
    // The link's target does not exist, and the case table expects it to be treated as a new file,
    // not refused.
    ASSERT_TRUE(QFile::link(PathOf("nowhere.csv"), dangling));
    const QString fifo = PathOf("pipe.csv");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = PathOf("folder.csv");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString socketPath = PathOf("socket.csv");
    // Binding a Unix socket leaves a socket file at the path. strncpy leaves the last byte of the
    // zeroed address as the terminator.
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, QFile::encodeName(socketPath).constData(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

    struct Case {
        const char* Name;
        QString Path;
        OutputKind Kind;
        QString Reason;
    };
    // Regular files and new names are replaced. Character devices and FIFOs are written in place.
    // Folders, sockets, the input under any of its names, and a path below a regular file are
    // refused, each with its reason text. The last case's reason is the system's ENOTDIR message.
    const Case cases[] = {
        {"new name", PathOf("new.csv"), OutputKind::File, {}},
        {"other regular file", other, OutputKind::File, {}},
        {"dangling link", dangling, OutputKind::File, {}},
        {"the input", input, OutputKind::Refused, "is the same file as the input " + input},
        {"link to the input", symlink, OutputKind::Refused, "is the same file as the input " + input},
        {"hard link to the input", hardLink, OutputKind::Refused, "is the same file as the input " + input},
        {"character device", "/dev/null", OutputKind::InPlace, {}},
        {"fifo", fifo, OutputKind::InPlace, {}},
        {"folder", folder, OutputKind::Refused, "is a folder"},
        {"socket", socketPath, OutputKind::Refused, "is not a regular file"},
        {"below a file", other + "/x.csv", OutputKind::Refused, "Not a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The list of inputs includes a missing file, which must neither fail the examination nor
        // match anything.
        const OutputTarget target = ExamineOutput(c.Path, {PathOf("missing.ksn"), input});
        EXPECT_EQ(target.Kind, c.Kind);
        EXPECT_EQ(target.Reason(), c.Reason);
    }
    ::close(sock);
}

TEST_F(OutputFileTest, RefusedTargetsAreNotTouched)
{
    const QString input = WriteFile("input.krp", "the project");
    const QString link = PathOf("link.pdf");
    ASSERT_TRUE(QFile::link(input, link));
    for (const QString& path : {input, link}) {
        QString error;
        // Both the input and a symlink to it are refused before any byte is written.
        EXPECT_FALSE(WriteOutput(ExamineOutput(path, {input}), QByteArray("%PDF"), &error));
        EXPECT_EQ(error, "is the same file as the input " + input);
    }
    EXPECT_EQ(test::ContentsOf(input), QByteArray("the project"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    // Hidden entries are listed too, so a temporary file left behind by a refused write would show
    // up here.
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"input.krp", "link.pdf"}));
}

TEST_F(OutputFileTest, DevicesAndFifosAreWrittenInPlaceNeverReplaced)
{
    QString error;
    // /dev/null must still be a character device afterwards, which shows it was written and not
    // replaced by a regular file.
    EXPECT_TRUE(WriteOutput(ExamineOutput("/dev/null"), QByteArray(100000, 'x'), &error)) << error.toStdString();
    EXPECT_TRUE(S_ISCHR(test::ModeOf("/dev/null")));

    const QString fifo = PathOf("pipe.csv");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Nobody reads it: the window's way refuses at once instead of waiting.
    EXPECT_FALSE(WriteOutput(ExamineOutput(fifo), QByteArray("lost"), &error, false));
    // With the last argument false and no reader, the write fails at once. The error text is
    // ENXIO's, the error a non-blocking open of a FIFO gives when nothing reads it.
    EXPECT_EQ(error, "No such device or address");

    // With a reader, every byte goes through the FIFO, which stays one.
    const QByteArray bytes(300000, 'q');
    QByteArray received;
    // The reader's open blocks until the writer opens the FIFO. 300000 bytes is more than a
    // default Linux pipe buffer, so both sides must run at once.
    std::thread reader([&] {
        QFile f(fifo);
        if (f.open(QIODevice::ReadOnly))
            received = f.readAll();
    });
    EXPECT_TRUE(WriteOutput(ExamineOutput(fifo), bytes, &error)) << error.toStdString();
    // The reader is joined before its result is compared, because received is written on the other
    // thread.
    reader.join();
    EXPECT_EQ(received, bytes);
    EXPECT_TRUE(S_ISFIFO(test::ModeOf(fifo)));
}

TEST_F(OutputFileTest, ReplacingAFileKeepsItsOwnerGroupAndMode)
{
    // Only root can hand a file to another user and group.
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can make a file that belongs to someone else";
    const QString path = WriteFile("theirs.krp", "their project");
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), 4321, 8765), 0);
    // The mode 02640 includes the setgid bit. Masking with 07777 below checks that both that bit
    // and the permission bits survive the replacement.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 02640), 0);
    QString error;
    ASSERT_TRUE(WriteOutput(ExamineOutput(path), QByteArray("replaced"), &error)) << error.toStdString();
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_uid, 4321u);
    EXPECT_EQ(st.st_gid, 8765u);
    EXPECT_EQ(st.st_mode & 07777, 02640u);
    EXPECT_EQ(test::ContentsOf(path), QByteArray("replaced"));
}

TEST_F(OutputFileTest, AFullFileSystemFailsWithItsReasonAndKeepsTheOldFile)
{
    // The small file system holds the 36 KiB file but cannot also take a 48 KiB replacement
    // written next to it.
    test::SmallTmpfs disk(PathOf("full"), 64);
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Why();
    const QString path = disk.PathOf("old.pdf");
    const QByteArray old(36 * 1024, 'o');
    ASSERT_TRUE(WriteOutput(ExamineOutput(path), old, nullptr));
    const QByteArray larger(48 * 1024, 'n');
    // One checked write, and many small writes whose results nobody looks at (as the PDF writer's).
    const std::function<bool(QIODevice&)> writers[] = {
        [&](QIODevice& device) { return device.write(larger) == larger.size(); },
        [&](QIODevice& device) {
            // This writer ignores each write's result and reports success, so WriteOutput must
            // find the failure on its own.
            for (int i = 0; i < larger.size(); i += 512)
                device.write(larger.constData() + i, 512);
            return true;
        },
    };
    // For both writers: the ENOSPC text is reported, the old bytes are unchanged, and no temporary
    // file is left in the folder.
    for (const auto& writer : writers) {
        QString error;
        EXPECT_FALSE(WriteOutput(ExamineOutput(path), writer, &error));
        EXPECT_EQ(error, "No space left on device");
        EXPECT_EQ(test::ContentsOf(path), old);
        EXPECT_EQ(QDir(disk.PathOf(".")).entryList(QDir::Files | QDir::Hidden), QStringList{"old.pdf"});
    }
}

} // namespace
