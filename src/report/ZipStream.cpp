#include "report/ZipStream.h"

#include <QIODevice>

#include <minizip/zip.h>

#include <limits>

namespace orvalen {

namespace {

// minizip's file functions over a QIODevice; the Output is the "file name" it opens.
voidpf Open(voidpf, const void* output, int) { return const_cast<void*>(output); }

QIODevice& DeviceOf(voidpf stream) { return *static_cast<ZipStream::Output*>(stream)->Device; }

uLong Read(voidpf, voidpf stream, void* buffer, uLong size)
{
    const qint64 read = DeviceOf(stream).read(static_cast<char*>(buffer), qint64(size));
    return read < 0 ? 0 : uLong(read);
}

// A failed write is noted here and minizip is told it went through: minizip keeps an entry's
// directory record only once the entry's header is written, and loses it (unfreed) when that
// write fails. Nothing more goes to the device after a failure.
uLong Write(voidpf, voidpf stream, const void* buffer, uLong size)
{
    auto* output = static_cast<ZipStream::Output*>(stream);
    if (!output->Failed)
        output->Failed = output->Device->write(static_cast<const char*>(buffer), qint64(size)) != qint64(size);
    return size;
}

ZPOS64_T Tell(voidpf, voidpf stream) { return ZPOS64_T(DeviceOf(stream).pos()); }

long Seek(voidpf, voidpf stream, ZPOS64_T offset, int origin)
{
    QIODevice& device = DeviceOf(stream);
    qint64 to = qint64(offset);
    if (origin == ZLIB_FILEFUNC_SEEK_CUR)
        to += device.pos();
    else if (origin == ZLIB_FILEFUNC_SEEK_END)
        to += device.size();
    return device.seek(to) ? 0 : -1;
}

int Close(voidpf, voidpf) { return 0; } // the device is its owner's to close

int Error(voidpf, voidpf) { return 0; } // failures show in the counts the calls return

} // namespace

ZipStream::ZipStream(QIODevice& device)
{
    Out.Device = &device;
    zlib_filefunc64_def io{Open, Read, Write, Tell, Seek, Close, Error, nullptr};
    Zip = device.isWritable() && !device.isSequential() ? zipOpen2_64(&Out, APPEND_STATUS_CREATE, nullptr, &io) : nullptr;
    Failed = Zip == nullptr;
}

ZipStream::~ZipStream()
{
    if (Zip)
        zipClose(static_cast<zipFile>(Zip), nullptr);
}

bool ZipStream::Add(const QString& name, const QByteArray& bytes, bool compress)
{
    if (!Ok())
        return false;
    auto* zip = static_cast<zipFile>(Zip);
    const bool large = bytes.size() >= qsizetype(std::numeric_limits<std::uint32_t>::max());
    zip_fileinfo info{};
    // Bit 11: the name is UTF-8.
    Failed = zipOpenNewFileInZip4_64(zip, name.toUtf8().constData(), &info, nullptr, 0, nullptr, 0, nullptr,
                                     compress ? Z_DEFLATED : 0, compress ? 1 : 0, 0, -MAX_WBITS, DEF_MEM_LEVEL,
                                     Z_DEFAULT_STRATEGY, nullptr, 0, 0, 1 << 11, large ? 1 : 0)
        != ZIP_OK;
    // In pieces minizip's unsigned length takes.
    constexpr qsizetype kPiece = 1 << 30;
    for (qsizetype at = 0; !Failed && at < bytes.size(); at += kPiece) {
        const qsizetype length = std::min(kPiece, bytes.size() - at);
        Failed = zipWriteInFileInZip(zip, bytes.constData() + at, unsigned(length)) != ZIP_OK;
    }
    Failed = zipCloseFileInZip(zip) != ZIP_OK || Failed;
    return Ok();
}

bool ZipStream::Finish()
{
    if (!Zip)
        return false;
    const bool closed = zipClose(static_cast<zipFile>(Zip), nullptr) == ZIP_OK;
    Zip = nullptr;
    return closed && Ok();
}

} // namespace orvalen
