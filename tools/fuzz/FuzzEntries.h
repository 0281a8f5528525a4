#pragma once
// The work one fuzz input goes through, shared by the libFuzzer targets and by the test that
// replays the seed corpus under the sanitizers.
#include "platform/GdiCanvas.h"
#include "snapshot/DibImage.h"
#include "snapshot/Ksn.h"
#include "snapshot/draw/KsnOverlays.h"

#include <QImage>
#include <QPainter>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace orvalen::fuzz {

// A snapshot as the program uses one: read, decode, range, render, every readout and text.
inline void RunKsn(const std::uint8_t* data, std::size_t size)
{
    cKSN ksn;
    ksn.LoadFromMemory(data, size);
    (void)ksn.GetDateText();
    (void)ksn.GetTimeText();
    if (!ksn.IsValid())
        return;
    ksn.SetPalette(MakePalette(ksn.SelectedPaletteKind()));
    ksn.DecodeImage(cKSN::kWidth, cKSN::kHeight);
    std::int32_t low = 0, high = 0;
    ksn.GetDisplayRange(low, high);
    const std::uint8_t* rgb = ksn.RenderRgb(low, high);
    if (rgb != nullptr) {
        DibImage dib;
        dib.CreateFromRgb(cKSN::kWidth, cKSN::kHeight, rgb);
        if (dib.Bits().size() != cKSN::kRgbSize)
            std::abort();
    }
    for (int i = 0; i < cKSN::kMaxCursors; ++i) {
        (void)ksn.GetCursorTemperature(i);
        (void)ksn.GetCursorDifference(i, (i + 1) % cKSN::kMaxCursors);
    }
}

// A BMP as the program uses one: loaded, drawn stretched, written back and read again.
inline void RunBmp(const std::uint8_t* data, std::size_t size)
{
    DibImage dib;
    if (!dib.LoadBmpMemory(data, size))
        return;
    if (dib.Bits().size() != static_cast<std::size_t>(dib.Stride()) * static_cast<std::size_t>(dib.Height()))
        std::abort();
    QImage target(32, 24, QImage::Format_RGB32);
    target.fill(0);
    {
        QPainter painter(&target);
        GdiCanvas dc(painter);
        DrawDib(dc, {0, 0, 32, 24}, dib);
    }
    const std::vector<std::uint8_t> again = dib.ToBmpBytes();
    DibImage copy;
    if (!copy.LoadBmpMemory(again.data(), again.size()) || copy.Bits() != dib.Bits())
        std::abort();
}

} // namespace orvalen::fuzz
