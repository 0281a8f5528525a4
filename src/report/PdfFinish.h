#pragma once
// The last step of a report PDF: the PDF writer's file is read back with libqpdf and written out
// again with the document information, the mended text maps (PdfInfo.h) and, when asked, the
// survey's source files attached, so the report alone is enough to analyse the survey again.
#include "document/ReportProject.h"
#include "report/PdfInfo.h"
#include "report/PdfReport.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

class QIODevice;

namespace orvalen {

// The files a report carries: the project (projectBytes as projectName), then each inspection's
// snapshot once, named by its file name ("name (2).ksn" for a second file of the same name).
// Snapshots that cannot be read are left out and their paths added to unreadable.
std::vector<PdfAttachment> ReportAttachments(const ReportProject& project, const QString& projectName,
                                             const QByteArray& projectBytes, QStringList* unreadable);

// Reads the PDF at draftPath and writes it to out, finished. False with the reason in error when
// the draft cannot be read or out refuses the bytes.
bool FinishReportPdf(const QString& draftPath, QIODevice& out, const PdfInfo& info,
                     const std::vector<PdfAttachment>& attachments, QString* error);

} // namespace orvalen
