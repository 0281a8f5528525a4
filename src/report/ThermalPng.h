#pragma once
// PNG of a thermal picture for the Word report. The few bytes of the container (signature, header,
// data and end chunks) are written here and the rows are packed by libdeflate (Debian
// libdeflate-dev): zlib, whether through libpng or Qt's writer, took about three times as long for
// a larger result, and this was the slowest step of the document that the PDF does not share.
#include <QByteArray>
#include <QImage>

namespace orvalen {

// The picture as an 8-bit RGB PNG; empty when it is null or cannot be packed.
QByteArray ThermalPng(const QImage& image);

} // namespace orvalen
