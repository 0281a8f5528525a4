#pragma once
// Rebuilding the inspection rows from a project file: every snapshot and photograph is opened
// again and made into a thumbnail, the pen strokes are copied into the rows, and the details
// records are replaced by the project's. The first file that is missing or unreadable stops the
// load with its message; a long load shows a progress dialog with Cancel. The thumbnails are made
// on every core a few files ahead (ThumbnailPool) and applied in order, so each message still
// comes when its file's turn does.
#include "document/InspectionRecord.h"
#include "document/ProjectFileCheck.h"
#include "document/SelectionRecord.h"

#include <QString>

#include <vector>

class QWidget;

namespace orvalen {

class InspectionRows;

class ProjectLoader {
public:
    // The progress dialog is modal to parent's window.
    ProjectLoader(InspectionRows& rows, QWidget* parent);

    // Appends the project's rows to the (emptied) rows, then replaces the details records. False
    // when it stopped at a file (its message shown) or was cancelled: the rows added so far stay
    // and the records are not touched.
    bool Load(const std::vector<SelectionRecord>& selections, const std::vector<InspectionRecord>& records);

    // The steps, given the file's check (made ahead on a worker thread), each showing its one
    // message on failure.
    bool AddSnapshotRow(const QString& path, FileThumbnail checked);
    bool SetRowPhoto(const QString& path, int row, FileThumbnail checked);

private:
    InspectionRows& Rows;
    QWidget* Parent;
};

} // namespace orvalen
