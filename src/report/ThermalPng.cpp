#include "report/ThermalPng.h"

#include <QtEndian>

#include <libdeflate.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace orvalen {

namespace {

// On thermal pictures as fast as the fastest level and a fifth smaller.
constexpr int kLevel = 4;
// Packed rows go out in data chunks of at most this many bytes (a chunk's length is 31 bits).
constexpr qsizetype kChunkData = qsizetype(1) << 20;

void PutBigEndian(QByteArray& out, quint32 v)
{
    const quint32 stored = qToBigEndian(v);
    out.append(reinterpret_cast<const char*>(&stored), sizeof stored);
}

// Length, type, data, and the CRC of type and data.
void PutChunk(QByteArray& out, const char* type, const char* data, qsizetype size)
{
    PutBigEndian(out, quint32(size));
    const qsizetype start = out.size();
    out.append(type, 4);
    if (size > 0)
        out.append(data, size);
    PutBigEndian(out, quint32(libdeflate_crc32(0, out.constData() + start, std::size_t(4 + size))));
}

// One per thread: pictures are packed on the report's worker threads.
libdeflate_compressor* Compressor()
{
    thread_local const std::unique_ptr<libdeflate_compressor, void (*)(libdeflate_compressor*)> compressor(
        libdeflate_alloc_compressor(kLevel), libdeflate_free_compressor);
    return compressor.get();
}

} // namespace

QByteArray ThermalPng(const QImage& image)
{
    libdeflate_compressor* compressor = Compressor();
    if (image.isNull() || compressor == nullptr)
        return {};
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    const qsizetype rowBytes = qsizetype(rgb.width()) * 3;
    // Every row unfiltered (filter byte 0): a row repeated from the one above (most are, the
    // snapshot's pixels being blocks) is one long match, and runs within rows are matched too.
    QByteArray rows(rgb.height() * (rowBytes + 1), '\0');
    for (int y = 0; y < rgb.height(); ++y)
        std::memcpy(rows.data() + y * (rowBytes + 1) + 1, rgb.constScanLine(y), std::size_t(rowBytes));
    const std::size_t bound = libdeflate_zlib_compress_bound(compressor, std::size_t(rows.size()));
    QByteArray packed(qsizetype(bound), Qt::Uninitialized);
    const std::size_t packedSize = libdeflate_zlib_compress(compressor, rows.constData(), std::size_t(rows.size()),
                                                            packed.data(), bound);
    if (packedSize == 0)
        return {};

    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    QByteArray header;
    PutBigEndian(header, quint32(rgb.width()));
    PutBigEndian(header, quint32(rgb.height()));
    header.append("\x08\x02\x00\x00\x00", 5); // 8 bits, RGB, deflate, adaptive filtering, not interlaced
    PutChunk(png, "IHDR", header.constData(), header.size());
    for (qsizetype at = 0; at < qsizetype(packedSize); at += kChunkData)
        PutChunk(png, "IDAT", packed.constData() + at, std::min(kChunkData, qsizetype(packedSize) - at));
    PutChunk(png, "IEND", nullptr, 0);
    return png;
}

} // namespace orvalen
