#pragma once
// PNG of a thermal picture for the Word report, written with libpng directly: Qt's writer tries
// every row filter on every row and offers no choice, which made encoding the slowest step of
// the document. Thermal pictures are enlarged blocks of few colours, so unfiltered rows at the
// fastest level pack them small in a fraction of the time.
#include <QByteArray>
#include <QImage>

namespace orvalen {

// The picture as an 8-bit RGB PNG; empty when it is null or libpng fails.
QByteArray ThermalPng(const QImage& image);

} // namespace orvalen
