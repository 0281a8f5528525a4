/*
 * Rebuilds inspection rows from a project's selections. One ThumbnailPool gets a job for every
 * snapshot, then one for every photograph, and TakeNext is called in that same order, so each
 * result lines up with its path. Every thumbnail is checked, and the first failure shows a message
 * (when there is one) and stops the load. Strokes and details records are set only once all images
 * are in.
 */
#include "pages/imageselect/ProjectLoader.h"

#include "document/ProjectFileCheck.h"
#include "pages/imageselect/BusyProgress.h"
#include "pages/models/InspectionRows.h"
#include "pages/imageselect/ThumbnailPool.h"
#include "ui/AppServices.h"
#include "ui/MessageSeam.h"
#include "TextIds.h"

namespace orvalen {

namespace {

// A plain function, so it can be passed to ToFileCheckResult and AbortingLoadMessage for loading
// texts.
QString Text(int id) { return LoadLocalString(id); }

} // namespace

ProjectLoader::ProjectLoader(InspectionRows& rows, QWidget* parent)
    : Rows(rows)
    , Parent(parent)
{
}

bool ProjectLoader::AddSnapshotRow(const QString& path, FileThumbnail checked)
{
    const FileCheckResult check = ToFileCheckResult(std::move(checked), path, Text, LanguageCodeInUse());
    if (!check.Ok) {
        // A failed check with an empty message stops the load without a message box.
        if (!check.Message.isEmpty())
            ShowMessage(check.Message, check.Icon, ButtonsOk);
        return false;
    }
    Rows.AppendSnapshotRow(path, Rows.AppendInspectionImage(check.Thumbnail));
    return true;
}

bool ProjectLoader::SetRowPhoto(const QString& path, int row, FileThumbnail checked)
{
    // A selection with no photograph succeeds and leaves the row without one.
    if (path.isEmpty())
        return true;
    const FileCheckResult check = ToFileCheckResult(std::move(checked), path, Text, LanguageCodeInUse());
    if (!check.Ok) {
        ShowMessage(check.Message, check.Icon, ButtonsOk);
        return false;
    }
    if (!Rows.SetRowPhoto(row, path, Rows.AppendInspectionImage(check.Thumbnail))) {
        ShowMessage(AbortingLoadMessage(ids::NoSelectionData, Text), IconError, ButtonsOk);
        return false;
    }
    return true;
}

bool ProjectLoader::Load(const std::vector<SelectionRecord>& selections, const std::vector<InspectionRecord>& records)
{
    const int count = int(selections.size());
    {
        // Two steps per selection: for example, 3 selections step 1–3 for snapshots and 4–6 for
        // photos. The braces close the progress dialog and the pool before strokes and records are
        // set.
        BusyProgress progress(Parent, Text(ids::LoadingProject), 2 * count);
        // Every snapshot before any photograph, as projects have always been loaded.
        std::vector<ThumbnailJob> jobs;
        for (const SelectionRecord& selection : selections)
            jobs.push_back({selection.SnapshotPath, ThumbnailKind::Snapshot});
        for (const SelectionRecord& selection : selections)
            jobs.push_back({selection.PhotoPath, ThumbnailKind::Photo});
        ThumbnailPool pool(std::move(jobs));
        for (int j = 0; j < count; ++j) {
            // The failed add short-circuits, so no step is taken. A false Step means the dialog
            // was cancelled, and the load stops with the rows added so far.
            if (!AddSnapshotRow(selections[j].SnapshotPath, pool.TakeNext()) || !progress.Step(j + 1))
                return false;
        }
        for (int j = 0; j < count; ++j) {
            // TakeNext runs even for an empty photo path, because that selection also has a job in
            // the pool; skipping it would hand the next row the wrong thumbnail.
            if (!SetRowPhoto(selections[j].PhotoPath, j, pool.TakeNext()) || !progress.Step(count + j + 1))
                return false;
        }
    }
    for (int j = 0; j < count; ++j)
        Rows.SetRowStrokes(j, selections[j].Strokes);

    // The reader refuses a project whose two counts differ: record j belongs to row j.
    for (int j = 0; j < count && j < int(records.size()); ++j)
        Rows.SetRowRecord(j, records[std::size_t(j)]);
    return true;
}

} // namespace orvalen
