#pragma once
// Thumbnails of the files of a folder scan or a project load, made on worker threads a few files
// ahead of the one the page takes, and taken in list order on the page's thread: the page applies
// them, and shows any message, in the order and at the moment it always has. Nothing here touches
// a widget or the text table: a failed check comes back as its reason (FileCheckFailure) and the
// page makes the message when that file's turn comes.
//
// Stopping early (Cancel, a failure) is destroying the pool: files not begun are dropped and those
// being made are waited for, so only a few decodes are ever held at once.
#include "document/ProjectFileCheck.h"
#include "platform/LookAheadQueue.h"

#include <QString>

#include <vector>

namespace orvalen {

enum class ThumbnailKind { Snapshot, Photo };

struct ThumbnailJob {
    QString Path;
    ThumbnailKind Kind = ThumbnailKind::Photo;
};

class ThumbnailPool {
public:
    // threads: worker threads; with 0 every file is made on the caller's thread as it is taken.
    explicit ThumbnailPool(std::vector<ThumbnailJob> jobs, int threads = DefaultThreads());

    int Size() const { return Queue.Size(); }
    // The index of the file the next TakeNext returns; Size() once all are taken.
    int NextIndex() const { return Queue.NextIndex(); }
    // The next file's thumbnail in list order (CheckSnapshotThumbnail or CheckPhotoThumbnail of
    // it), waiting for it when a worker is still making it. Only while NextIndex() < Size().
    FileThumbnail TakeNext() { return Queue.Take(); }

    // One worker per core.
    static int DefaultThreads();

private:
    const std::vector<ThumbnailJob> Jobs;
    LookAheadQueue<FileThumbnail> Queue; // after Jobs, which its workers read
};

} // namespace orvalen
