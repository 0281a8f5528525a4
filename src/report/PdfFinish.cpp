/*
 * Finishes a drafted report PDF with libqpdf. FinishReportPdf loads the draft, replaces its
 * document information, rewrites each font's ToUnicode map through MapRadicalsToIdeographs, embeds
 * the attachments and streams the result through DevicePipeline to a QIODevice. ReportAttachments
 * builds the attachment list beforehand from the project bytes and each distinct snapshot file,
 * and gives every attachment a name that is unique regardless of case. A libqpdf error or a
 * refused device write arrives as an exception, which FinishReportPdf turns into false and an
 * error text.
 */
#include "report/PdfFinish.h"

#include "platform/FsPath.h"
#include "platform/RegularFile.h"

#include <QFileInfo>
#include <QIODevice>
#include <QSet>

#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFEFStreamObjectHelper.hh>
#include <qpdf/QPDFEmbeddedFileDocumentHelper.hh>
#include <qpdf/QPDFFileSpecObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <set>
#include <stdexcept>

namespace orvalen {
namespace {

// A snapshot is a few tens of kilobytes; anything near this is not one.
constexpr std::uint64_t kMaxAttachedSnapshot = 64 * 1024 * 1024;

// Passes the finished PDF to the output device; a refused write stops the writer.
class DevicePipeline : public Pipeline {
public:
    explicit DevicePipeline(QIODevice& device)
        : Pipeline("report output", nullptr), Device(device)
    {
    }
    // Throwing is how a short or failed device write reaches FinishReportPdf: the exception leaves
    // QPDFWriter::write and is caught there, so the error text is the device's own.
    void write(unsigned char const* data, size_t length) override
    {
        const qint64 wanted = static_cast<qint64>(length);
        if (Device.write(reinterpret_cast<const char*>(data), wanted) != wanted)
            throw std::runtime_error(Device.errorString().toStdString());
    }
    // There is nothing to flush, because every block has already gone to the device in write.
    void finish() override {}

private:
    QIODevice& Device;
};

std::string Utf8(const QString& text) { return text.toUtf8().toStdString(); }

// Builds a PDF date string: D:yyyyMMddHHmmss followed by the zone, which is Z at UTC and otherwise
// a sign, hours and minutes with apostrophes. An offset of +19800 s gives 330 minutes and the
// suffix +05'30'; -3600 s gives -01'00'.
std::string DateString(const QDateTime& time)
{
    const int offset = time.offsetFromUtc();
    const int minutes = std::abs(offset) / 60;
    const QString zone = offset == 0 ? QStringLiteral("Z")
                                     : QStringLiteral("%1%2'%3'")
                                           .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                                           .arg(minutes / 60, 2, 10, QLatin1Char('0'))
                                           .arg(minutes % 60, 2, 10, QLatin1Char('0'));
    return Utf8(QStringLiteral("D:") + time.toString(QStringLiteral("yyyyMMddHHmmss")) + zone);
}

// Empty texts and an invalid creation date are left out rather than written as empty entries. The
// new dictionary replaces whatever /Info the draft had, so the draft's own title and creator
// survive only if info gives them again.
void SetInfo(QPDF& pdf, const PdfInfo& info)
{
    QPDFObjectHandle dictionary = QPDFObjectHandle::newDictionary();
    const std::pair<const char*, const QString*> texts[] = {
        {"/Title", &info.Title}, {"/Author", &info.Author}, {"/Subject", &info.Subject}, {"/Creator", &info.Creator}};
    for (const auto& [key, text] : texts)
        if (!text->isEmpty())
            dictionary.replaceKey(key, QPDFObjectHandle::newUnicodeString(Utf8(*text)));
    if (info.Created.isValid())
        dictionary.replaceKey("/CreationDate", QPDFObjectHandle::newString(DateString(info.Created)));
    pdf.getTrailer().replaceKey("/Info", pdf.makeIndirectObject(dictionary));
}

// Every font's text map that names radicals for ideographs, redefined with the ideographs.
void MendTextMaps(QPDF& pdf)
{
    // A ToUnicode stream shared by several fonts or pages is rewritten only once; seen holds the
    // object and generation numbers already handled.
    std::set<QPDFObjGen> seen;
    for (QPDFObjectHandle page : pdf.getAllPages()) {
        QPDFObjectHandle fonts = page.getKey("/Resources").getKey("/Font");
        if (!fonts.isDictionary())
            continue;
        for (const std::string& name : fonts.getKeys()) {
            QPDFObjectHandle map = fonts.getKey(name).getKey("/ToUnicode");
            if (!map.isStream() || !seen.insert(map.getObjGen()).second)
                continue;
            // Generalized decoding undoes the stream's filters, such as Flate, so the map is read
            // as text. The replacement is stored with a null filter and null parameters, that is,
            // unfiltered.
            const std::shared_ptr<Buffer> data = map.getStreamData(qpdf_dl_generalized);
            const QByteArray fixed = MapRadicalsToIdeographs(
                QByteArray(reinterpret_cast<const char*>(data->getBuffer()), static_cast<qsizetype>(data->getSize())));
            // An empty result means either nothing changed or the map was not understood, and in
            // both cases the stream stays as it was.
            if (!fixed.isEmpty())
                map.replaceStreamData(fixed.toStdString(), QPDFObjectHandle::newNull(), QPDFObjectHandle::newNull());
        }
    }
}

void Attach(QPDF& pdf, const std::vector<PdfAttachment>& attachments)
{
    QPDFEmbeddedFileDocumentHelper files(pdf);
    for (const PdfAttachment& attachment : attachments) {
        const std::string name = Utf8(attachment.FileName);
        QPDFEFStreamObjectHelper stream = QPDFEFStreamObjectHelper::createEFStream(pdf, attachment.Bytes.toStdString());
        // Names arrive unique from ReportAttachments, so no attachment replaces an earlier one of
        // the same name.
        files.replaceEmbeddedFile(name, QPDFFileSpecObjectHelper::createFileSpec(pdf, name, stream));
    }
}

} // namespace

std::vector<PdfAttachment> ReportAttachments(const ReportProject& project, const QString& projectName,
                                             const QByteArray& projectBytes, QStringList* unreadable)
{
    std::vector<PdfAttachment> attachments;
    QSet<QString> names;
    // Case-folded names already used. A clash gets " (k)" before the suffix, with k counting up
    // from 2: a second "Scan.ksn" beside "scan.KSN" becomes "Scan (2).ksn", and a third becomes
    // "Scan (3).ksn". completeBaseName keeps earlier dots, so "a.b.ksn" becomes "a.b (2).ksn".
    const auto add = [&](const QString& fileName, QByteArray bytes) {
        QString name = fileName;
        const QFileInfo parts(fileName);
        for (int k = 2; names.contains(name.toCaseFolded()); ++k)
            name = QStringLiteral("%1 (%2)%3")
                       .arg(parts.completeBaseName())
                       .arg(k)
                       .arg(parts.suffix().isEmpty() ? QString() : QLatin1Char('.') + parts.suffix());
        names.insert(name.toCaseFolded());
        attachments.push_back({name, std::move(bytes)});
    };
    // The project goes first, so its name is never the one renamed.
    add(projectName, projectBytes);
    QSet<QString> attached;
    for (const SelectionRecord& selection : project.Selections) {
        const QString& path = selection.SnapshotPath;
        // Paths are compared exactly, so one snapshot used by several inspections is attached
        // once. A path that fails to read is also marked, so it appears in unreadable only once.
        if (path.isEmpty() || attached.contains(path))
            continue;
        attached.insert(path);
        QByteArray bytes;
        // kMaxAttachedSnapshot is passed as the read's limit; any failed read leaves this snapshot
        // out and continues with the rest.
        if (!ReadRegularFile(FsPath(path), bytes, kMaxAttachedSnapshot).Ok()) {
            if (unreadable)
                unreadable->append(path);
            continue;
        }
        add(QFileInfo(path).fileName(), std::move(bytes));
    }
    return attachments;
}

bool FinishReportPdf(const QString& draftPath, QIODevice& out, const PdfInfo& info,
                     const std::vector<PdfAttachment>& attachments, QString* error)
{
    try {
        // Each step below may throw. Nothing reaches out before writer.write starts, but a failure
        // during writing leaves out holding part of the file.
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        pdf.processFile(draftPath.toLocal8Bit().constData());
        SetInfo(pdf, info);
        MendTextMaps(pdf);
        Attach(pdf, attachments);
        DevicePipeline pipeline(out);
        QPDFWriter writer(pdf);
        writer.setOutputPipeline(&pipeline);
        writer.setDeterministicID(true); // the same report gives the same file, apart from its date
        writer.write();
        return true;
    } catch (const std::exception& e) {
        if (error)
            *error = QString::fromLocal8Bit(e.what());
        return false;
    }
}

} // namespace orvalen
