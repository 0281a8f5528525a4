// Folder scans: which names a scan lists and in which order. Each listed file is opened and
// closed again once, which must never block on a special file named like a snapshot.
#include "TempDirTest.h"
#include "platform/FolderScan.h"

#include <gtest/gtest.h>

#include <QDir>

#include <sys/stat.h>

using namespace orvalen;

namespace {

class FolderScanTest : public TempDirTest {};

TEST_F(FolderScanTest, ListsReadableFilesByExtensionGroupThenNameIgnoringCase)
{
    for (const char* name : {"b.jpg", "A.BMP", "c.JPG", "a.jpg", ".hidden.jpg", "notes.txt", "x.jpgx"})
        WriteFile(QString::fromLatin1(name), "x");
    ASSERT_TRUE(QDir(Dir.path()).mkdir(QStringLiteral("folder.jpg")));
    ASSERT_EQ(::mkfifo(PathOf(QStringLiteral("pipe.jpg")).toLocal8Bit().constData(), 0600), 0);

    const struct {
        const char* Extensions;
        QStringList Names;
    } cases[] = {
        {"jpg,bmp", {"a.jpg", "b.jpg", "c.JPG", "A.BMP"}},
        {"bmp;jpg", {"A.BMP", "a.jpg", "b.jpg", "c.JPG"}},
        {"jpg##JPG", {"a.jpg", "b.jpg", "c.JPG", "a.jpg", "b.jpg", "c.JPG"}}, // twice: matched twice
        {"ksn", {}},
    };
    for (const auto& c : cases) {
        const FolderScanResult scan = ScanFolderFiles(Dir.path(), QString::fromLatin1(c.Extensions));
        EXPECT_TRUE(scan.Error.isEmpty()) << c.Extensions;
        EXPECT_EQ(scan.Names, c.Names) << c.Extensions;
    }
}

TEST_F(FolderScanTest, AFolderThatCannotBeListedGivesNoNamesAndNoError)
{
    const FolderScanResult scan = ScanFolderFiles(PathOf(QStringLiteral("missing")), QStringLiteral("ksn"));
    EXPECT_TRUE(scan.Names.isEmpty());
    EXPECT_TRUE(scan.Error.isEmpty());
}

} // namespace
