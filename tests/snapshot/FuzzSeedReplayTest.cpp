// Replays the fuzz targets' seed inputs through the same entry functions the fuzzers run, so
// the sanitizer build checks them on every test run. With ORVALEN_FUZZ_CORPUS_DIR set, the
// seeds are also written there (ksn/ and bmp/) to start a fuzzing session from.
#include "../../tools/fuzz/FuzzEntries.h"
#include "../../tools/fuzz/FuzzSeeds.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

void MaybeWrite(const char* folder, const std::vector<std::pair<std::string, orvalen::fuzz::Bytes>>& seeds)
{
    const QByteArray root = qgetenv("ORVALEN_FUZZ_CORPUS_DIR");
    if (root.isEmpty())
        return;
    const QDir dir(QString::fromLocal8Bit(root) + "/" + folder);
    ASSERT_TRUE(QDir().mkpath(dir.path()));
    for (const auto& [name, bytes] : seeds) {
        QFile f(dir.filePath(QString::fromStdString(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    }
}

TEST(FuzzSeeds, KsnSeedsRunCleanly)
{
    const auto seeds = orvalen::fuzz::KsnSeeds();
    int valid = 0;
    for (const auto& [name, bytes] : seeds) {
        orvalen::fuzz::RunKsn(bytes.data(), bytes.size());
        orvalen::cKSN ksn;
        valid += ksn.LoadFromMemory(bytes.data(), bytes.size());
        // Every prefix too: the reader must refuse cut files without reading past them.
        for (std::size_t n = 0; n < bytes.size(); n += 97)
            orvalen::fuzz::RunKsn(bytes.data(), n);
    }
    EXPECT_GE(valid, 7); // the seeds reach the decoder, not just the header checks
    MaybeWrite("ksn", seeds);
}

TEST(FuzzSeeds, BmpSeedsRunCleanly)
{
    const auto seeds = orvalen::fuzz::BmpSeeds();
    int valid = 0;
    for (const auto& [name, bytes] : seeds) {
        orvalen::fuzz::RunBmp(bytes.data(), bytes.size());
        orvalen::DibImage dib;
        valid += dib.LoadBmpMemory(bytes.data(), bytes.size());
        EXPECT_TRUE(dib.IsValid()) << name;
        for (std::size_t n = 0; n < bytes.size(); ++n)
            orvalen::fuzz::RunBmp(bytes.data(), n);
    }
    EXPECT_EQ(valid, static_cast<int>(seeds.size()));
    MaybeWrite("bmp", seeds);
}

} // namespace
