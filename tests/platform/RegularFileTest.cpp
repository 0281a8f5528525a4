// The bounded reader of regular files: its limits at their edges, and the reasons it gives.
#include "OddFiles.h"
#include "TempDirTest.h"

#include "platform/RegularFile.h"

#include <cerrno>
#include <string>
#include <vector>

using namespace orvalen;

class RegularFileTest : public TempDirTest {};

TEST_F(RegularFileTest, LimitsAtTheirEdges)
{
    const QByteArray ten("0123456789");
    const std::filesystem::path path = WriteFile("ten.bin", ten).toStdString();
    struct Case {
        std::uint64_t Max, Prefix;
        FileReadStatus Status;
        std::string Bytes;
    };
    // Max is the largest whole file accepted and Prefix the most bytes returned; a file over Max
    // gives no bytes but still reports its length, and a prefix read still reports the full length
    // of 10.
    const Case cases[] = {
        {10, UINT64_MAX, FileReadStatus::Ok, "0123456789"}, // exactly the maximum is taken
        {9, UINT64_MAX, FileReadStatus::TooLarge, ""},
        {UINT64_MAX, 4, FileReadStatus::Ok, "0123"}, // a prefix, with the whole length known
        {UINT64_MAX, 10, FileReadStatus::Ok, "0123456789"},
        {UINT64_MAX, 0, FileReadStatus::Ok, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Max) + " " + std::to_string(c.Prefix));
        // Starts non-empty so that every case, including the empty results, shows the read
        // replaces the output.
        std::string bytes = "stale";
        const FileReadInfo info = ReadRegularFile(path, bytes, c.Max, c.Prefix);
        EXPECT_EQ(info.Status, c.Status);
        EXPECT_EQ(bytes, c.Bytes);
        // Every case here ends Ok or TooLarge, so each expects the whole length of 10.
        EXPECT_EQ(info.Length, c.Status == FileReadStatus::Ok || c.Status == FileReadStatus::TooLarge ? 10u : 0u);
    }
}

TEST_F(RegularFileTest, RefusalsSayWhy)
{
    std::vector<std::uint8_t> bytes;
    FileReadInfo missing = ReadRegularFile(PathOf("missing").toStdString(), bytes, 100);
    EXPECT_EQ(missing.Status, FileReadStatus::OpenFailed);
    // The errno of the failed open is kept, and Reason turns it into the system's text.
    EXPECT_EQ(missing.SystemError, ENOENT);
    EXPECT_EQ(missing.Reason(), "No such file or directory");

    // Each non-regular entry MakeOddFiles creates is refused with no bytes, and a folder gets its
    // own wording.
    for (const test::OddFile& odd : test::MakeOddFiles(Dir.path(), "bin")) {
        SCOPED_TRACE(odd.Kind);
        const FileReadInfo info = ReadRegularFile(odd.Path.toStdString(), bytes, 100);
        EXPECT_EQ(info.Status, FileReadStatus::NotRegular);
        EXPECT_EQ(info.Reason(), odd.Kind == "folder" ? "is a folder" : "is not a regular file");
        EXPECT_TRUE(bytes.empty());
    }

    const QString sparse = PathOf("sparse.bin");
    // A sparse file of 3 GiB takes little disk; against a 1 GiB limit it is refused by size, and
    // its full length is still reported.
    ASSERT_TRUE(test::MakeSparseFile(sparse, 3ull << 30, "head"));
    const FileReadInfo big = ReadRegularFile(sparse.toStdString(), bytes, 1ull << 30);
    EXPECT_EQ(big.Status, FileReadStatus::TooLarge);
    EXPECT_EQ(big.Length, 3ull << 30);
    EXPECT_EQ(big.Reason(), "file too large");
}
