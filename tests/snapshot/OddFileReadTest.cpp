// The snapshot and BMP readers read regular files only, never blocking on a FIFO nor reading a
// device or a huge file through.
#include "OddFiles.h"
#include "TempDirTest.h"
#include "core/KsnWriter.h"
#include "snapshot/DibImage.h"
#include "snapshot/Ksn.h"

#include <gtest/gtest.h>

#include <memory>

using namespace orvalen;

namespace {

class OddFileRead : public TempDirTest {
protected:
    // Runs read on every odd file, releasing it with a test failure if it hangs on the FIFO.
    template <class Read>
    void ForEachOddFile(const QString& ext, Read read)
    {
        for (const test::OddFile& odd : test::MakeOddFiles(Dir.path(), ext)) {
            SCOPED_TRACE(odd.Kind);
            std::unique_ptr<test::FifoHangGuard> guard;
            if (odd.Kind == "fifo")
                guard = std::make_unique<test::FifoHangGuard>(odd.Path);
            read(std::filesystem::path(odd.Path.toStdString()));
            if (guard) {
                EXPECT_FALSE(guard->Released()) << "the reader blocked on the FIFO";
            }
        }
    }
};

TEST_F(OddFileRead, SnapshotReaderRefusesSpecialFiles)
{
    ForEachOddFile("ksn", [](const std::filesystem::path& path) {
        cKSN ksn;
        EXPECT_FALSE(ksn.Open(path));
        EXPECT_FALSE(ksn.IsValid());
    });
}

TEST_F(OddFileRead, SnapshotReaderReadsOnlyTheStartOfAHugeFile)
{
    // A good snapshot followed by gigabytes of holes: opened, its header read, but its length
    // does not match, so it is no snapshot. Reading it whole would take minutes and the memory.
    const std::vector<std::uint8_t> good = test::KsnWriter().Bytes();
    const QString path = PathOf("huge.ksn");
    ASSERT_TRUE(test::MakeSparseFile(path, 4ull << 30, QByteArray(reinterpret_cast<const char*>(good.data()), int(good.size()))));
    cKSN ksn;
    EXPECT_TRUE(ksn.Open(path.toStdString()));
    EXPECT_FALSE(ksn.IsValid());
    EXPECT_EQ(ksn.VersionMinor, 3); // the header was read
}

TEST_F(OddFileRead, BmpLoaderRefusesSpecialFilesAndHugeFiles)
{
    ForEachOddFile("bmp", [](const std::filesystem::path& path) {
        DibImage dib;
        EXPECT_FALSE(dib.LoadBmpFile(path));
        EXPECT_FALSE(dib.IsValid());
    });

    // A valid 1 x 1 picture, and the same padded with holes past the largest file the loader takes.
    QByteArray bmp(58, '\0');
    const auto put = [&bmp](int at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bmp[at + i] = char(v >> (8 * i));
    };
    bmp[0] = 'B';
    bmp[1] = 'M';
    put(10, 54);
    put(14, 40);
    put(18, 1);
    put(22, 1);
    put(26, 1 | (24 << 16));
    const QString small = PathOf("small.bmp");
    ASSERT_TRUE(test::MakeSparseFile(small, 58, bmp));
    EXPECT_TRUE(DibImage().LoadBmpFile(small.toStdString()));
    const QString huge = PathOf("huge.bmp");
    ASSERT_TRUE(test::MakeSparseFile(huge, DibImage::kMaxFileSize + 1, bmp));
    EXPECT_FALSE(DibImage().LoadBmpFile(huge.toStdString()));
}

} // namespace
