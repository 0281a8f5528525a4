#include "pages/imageselect/ThumbnailPool.h"

#include <QThread>

#include <algorithm>

namespace orvalen {

namespace {

// Files begun ahead of the one taken, per worker: enough to keep every worker busy while the page
// applies a thumbnail, few enough that the decodes in hand stay small.
constexpr int kAheadPerThread = 4;

} // namespace

ThumbnailPool::ThumbnailPool(std::vector<ThumbnailJob> jobs, int threads)
    : Jobs(std::move(jobs)),
      Queue(int(Jobs.size()), kAheadPerThread * std::max(threads, 1), std::max(threads, 0), [this](int index) {
          const ThumbnailJob& job = Jobs[std::size_t(index)];
          return job.Kind == ThumbnailKind::Snapshot ? CheckSnapshotThumbnail(job.Path) : CheckPhotoThumbnail(job.Path);
      })
{
}

int ThumbnailPool::DefaultThreads() { return std::max(QThread::idealThreadCount(), 1); }

} // namespace orvalen
