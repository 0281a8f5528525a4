// Thumbnails made on worker threads come back in list order, each what checking that file alone
// gives, failures included, however many workers make them.
#include "TempDirTest.h"
#include "core/KsnWriter.h"
#include "core/PhotoFiles.h"

#include "pages/imageselect/ThumbnailPool.h"

#include <QFile>

#include <ostream>

using namespace orvalen;

namespace {

class ThumbnailPoolTest : public TempDirTest {
protected:
    // Display column x holds 2000 + 10·x, except column hotX, which holds 5000, and a cursor is
    // placed there at row 60. Example with hotX 20: columns 19, 20 and 21 hold 2190, 5000 and
    // 2210. A different hotX moves the peak, so two such snapshots give different thumbnails.
    QString Ksn(const QString& name, int hotX)
    {
        test::KsnWriter writer;
        writer.SetDisplaySamples([hotX](int x, int) { return std::int16_t(2000 + (x == hotX ? 3000 : 10 * x)); });
        writer.AddCursorAtDisplay(hotX, 60);
        const QString path = PathOf(name);
        EXPECT_TRUE(writer.WriteFile(QFile::encodeName(path).toStdString()));
        return path;
    }
};

// Pairs a job with the failure that checking its file alone must give.
struct Expected {
    ThumbnailJob Job;
    FileCheckFailure Failure;
};

} // namespace

TEST_F(ThumbnailPoolTest, ResultsComeInListOrderAsCheckingEachFileAloneGives)
{
    // Every outcome a page meets, kinds mixed, repeated so workers run ahead and finish out of order.
    const std::vector<Expected> table = {
        {{Ksn("a.ksn", 20), ThumbnailKind::Snapshot}, FileCheckFailure::None},
        {{WriteFile("b.jpg", test::EncodePicture(test::HalvesPicture(640, 480), "JPEG")), ThumbnailKind::Photo},
         FileCheckFailure::None},
        {{WriteFile("junk.ksn", "not a snapshot"), ThumbnailKind::Snapshot}, FileCheckFailure::SnapshotBitmapFailed},
        {{PathOf("missing.jpg"), ThumbnailKind::Photo}, FileCheckFailure::NotFound},
        {{Ksn("c.ksn", 140), ThumbnailKind::Snapshot}, FileCheckFailure::None},
        {{WriteFile("junk.jpg", "not a picture"), ThumbnailKind::Photo}, FileCheckFailure::JpegFailed},
        {{WriteFile("junk.bmp", "not a bitmap"), ThumbnailKind::Photo}, FileCheckFailure::InvalidImageBitmap},
        {{WriteFile("d.BMP", test::HalvesBmp(320, 240, Qt::green, Qt::red)), ThumbnailKind::Photo},
         FileCheckFailure::None},
        {{QString(), ThumbnailKind::Snapshot}, FileCheckFailure::EmptySnapshotName},
        {{QString(), ThumbnailKind::Photo}, FileCheckFailure::None},
    };
    // The table is added four times, giving 40 jobs in all. Empty paths differ by kind: an empty
    // snapshot name is a failure, while an empty photo path gives None.
    std::vector<ThumbnailJob> jobs;
    std::vector<FileThumbnail> alone;
    for (int round = 0; round < 4; ++round) {
        for (const Expected& e : table) {
            jobs.push_back(e.Job);
            // The reference results come from the same check functions, called one by one on this
            // thread and chosen by kind.
            alone.push_back(e.Job.Kind == ThumbnailKind::Snapshot ? CheckSnapshotThumbnail(e.Job.Path)
                                                                  : CheckPhotoThumbnail(e.Job.Path));
            // Each file's failure is checked against the table before any pool runs, so a wrong
            // table entry fails here and not as a pool mismatch.
            ASSERT_EQ(alone.back().Failure, e.Failure) << e.Job.Path.toStdString();
        }
    }
    // The two snapshots and the two photos differ, so a mix-up of files shows.
    ASSERT_NE(alone[0].Thumbnail, alone[4].Thumbnail);
    ASSERT_NE(alone[1].Thumbnail, alone[7].Thumbnail);

    // Each thread count gets a new pool built from the same job list, and 0 threads is one of the
    // cases checked.
    for (int threads : {0, 1, 2, 4}) {
        ThumbnailPool pool(jobs, threads);
        ASSERT_EQ(pool.Size(), int(jobs.size()));
        for (std::size_t i = 0; i < jobs.size(); ++i) {
            // NextIndex has to step through 0 to 39 in order, and TakeNext returns the result for
            // that index, whichever worker finished first.
            ASSERT_EQ(pool.NextIndex(), int(i));
            const FileThumbnail made = pool.TakeNext();
            EXPECT_EQ(made.Failure, alone[i].Failure) << "threads " << threads << ", file " << i;
            EXPECT_EQ(made.Thumbnail, alone[i].Thumbnail) << "threads " << threads << ", file " << i;
        }
        // Once every result has been taken, NextIndex stands at Size.
        EXPECT_EQ(pool.NextIndex(), pool.Size());
    }
}
