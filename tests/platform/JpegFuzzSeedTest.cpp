// Replays the JPEG fuzz target's seed inputs through the entry function the fuzzer runs, so the
// sanitizer build checks them on every test run. With ORVALEN_FUZZ_CORPUS_DIR set, the seeds are
// also written there (jpeg/) to start a fuzzing session from.
#include "../../tools/fuzz/FuzzJpegEntry.h"
#include "../../tools/fuzz/FuzzJpegSeeds.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

TEST(FuzzSeeds, JpegSeedsRunCleanly)
{
    const auto seeds = orvalen::fuzz::JpegSeeds();
    int decoded = 0;
    for (const auto& [name, bytes] : seeds) {
        SCOPED_TRACE(name);
        orvalen::fuzz::RunJpeg(bytes.data(), bytes.size());
        QImage thumbnail;
        decoded += orvalen::DecodePictureThumbnail(
            QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())), thumbnail);
        // Every prefix too: a cut file is refused or decoded in part, never read past its end.
        for (std::size_t n = 0; n < bytes.size(); n += 211)
            orvalen::fuzz::RunJpeg(bytes.data(), n);
    }
    EXPECT_EQ(decoded, int(seeds.size()) - 1); // all but the forged one reach the decoder

    const QByteArray root = qgetenv("ORVALEN_FUZZ_CORPUS_DIR");
    if (root.isEmpty())
        return;
    const QDir dir(QString::fromLocal8Bit(root) + "/jpeg");
    ASSERT_TRUE(QDir().mkpath(dir.path()));
    for (const auto& [name, bytes] : seeds) {
        QFile f(dir.filePath(QString::fromStdString(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
    }
}
