/*
 * Builds random ReportProject values from one seeded Mersenne Twister, so a seed gives the same
 * project as long as the order of draws stays the same. Project fills the title first. Then, for
 * each inspection, it adds one selection and one record, drawing from Text, Int, Date and Bit,
 * which all go through Pick or the generator itself. With finiteDates left true, dates whose days
 * come from random bits are redrawn until finite.
 */
#pragma once
// Random projects for round-trip tests: texts of every length form (including lone surrogates,
// non-BMP characters and CR LF), extreme integers, dates with any status.
#include "document/ReportProject.h"

#include <QString>

#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

namespace orvalen::testing {

class RandomProjectMaker {
public:
    explicit RandomProjectMaker(std::uint32_t seed, bool finiteDates = true) : Rng(seed), FiniteDates(finiteDates) {}

    // Adds a selection and a record for each inspection, keeping both lists the same length; a
    // count of zero or less gives none.
    ReportProject Project(int inspections)
    {
        ReportProject p;
        p.Title.LogoPath = Text();
        p.Title.Company = Text();
        p.Title.Author = Text();
        p.Title.HasDate = Bit();
        p.Title.ReportDate = Date();
        p.Title.GeneralComments = Text();
        for (int i = 0; i < inspections; ++i) {
            SelectionRecord s;
            s.SnapshotPath = Text();
            s.PhotoPath = Text();
            const int strokes = Pick(0, 5);
            for (int k = 0; k < strokes; ++k)
                s.Strokes.push_back({Int(), Int(), Int(), Int(), Int(), Int()});
            p.Selections.push_back(s);

            InspectionRecord r;
            for (QString* t : {&r.Name, &r.Operator, &r.Location, &r.Equipment, &r.Comment, &r.MeasuredLoad,
                               &r.RatedLoad, &r.LoadPercent, &r.FaultAction, &r.InspectedInitials,
                               &r.RepairedInitials, &r.ReinspectedInitials})
                *t = Text();
            r.Priority = Int();
            r.InspectedDate = Date();
            r.RepairedDate = Date();
            r.ReinspectedDate = Date();
            r.InspectedHasDate = Bit();
            r.RepairedHasDate = Bit();
            r.ReinspectedHasDate = Bit();
            r.FirstCursor = Int();
            r.SecondCursor = Int();
            p.Records.push_back(r);
        }
        return p;
    }

    QString Text()
    {
        // Lengths at the edges of the length forms, now and then; mostly short texts.
        static const int kEdges[] = {0, 1, 254, 255, 256, 0xFFFD, 0xFFFE, 0xFFFF, 0x10000};
        const int length = Pick(0, 9) == 0 ? kEdges[Pick(0, 8)] : Pick(0, 40);
        // For 0x10000, the 64-unit piece is repeated 65536 / 64 + 1 = 1025 times and cut to 65536
        // units.
        if (length > 300) { // long texts repeat a random piece, which is just as good and much faster
            QString piece = Text(64);
            return piece.repeated(length / 64 + 1).left(length);
        }
        return Text(length);
    }

    QString Text(int length)
    {
        QString s;
        s.reserve(length);
        // A step can add two units (CR LF or a surrogate pair) and overshoot by one. The truncate
        // cuts it back, which may split the pair and leave a lone half.
        while (s.size() < length) {
            switch (Pick(0, 9)) {
            case 0: s += QChar(char16_t(Pick(0, 0x1F))); break;                  // controls
            case 1: s += QStringLiteral("\r\n"); break;
            case 2: s += QChar(char16_t(Pick(0xD800, 0xDFFF))); break;         // a lone surrogate half
            case 3: s += QString::fromUcs4(std::u32string(1, char32_t(Pick(0x10000, 0x10FFFF))).data(), 1); break;
            case 4: s += QChar(char16_t(Pick(0x80, 0xFFFF))); break;           // anything in the BMP
            // The characters a JSON string writer treats specially, plus the apostrophe.
            case 5: s += QLatin1Char("\"\\/'"[Pick(0, 3)]); break;
            default: s += QChar(char16_t(Pick(0x20, 0x7E))); break;
            }
        }
        s.truncate(length);
        return s;
    }

    std::int32_t Int()
    {
        static const std::int32_t kEdges[] = {0, -1, 1, std::numeric_limits<std::int32_t>::min(),
                                              std::numeric_limits<std::int32_t>::max()};
        // One draw in four takes an edge value, the int32 minimum and maximum included. The rest
        // reinterpret the full 32-bit output.
        if (Pick(0, 3) == 0)
            return kEdges[Pick(0, 4)];
        return std::int32_t(Rng());
    }

    OleDateTime Date()
    {
        static const double kEdges[] = {0.0, -0.0, 39893.0, 39893.75, -1.25, -657434.0, 2958465.999988426,
                                        1e300, -1e-300, 4.9406564584124654e-324, 0.1};
        OleDateTime d;
        static const std::int32_t kStatus[] = {OleDateTime::Valid, OleDateTime::Invalid, OleDateTime::Null};
        // One status in five is any int32, so unknown statuses appear too.
        d.Status = Pick(0, 4) == 0 ? Int() : kStatus[Pick(0, 2)];
        if (Pick(0, 1) == 0) {
            d.Days = kEdges[Pick(0, 10)];
        } else {
            do {
                // Two 32-bit draws make 64 bits, copied into the double, so any bit pattern can
                // come out, NaN and infinities included.
                const std::uint64_t bits = (std::uint64_t(Rng()) << 32) | Rng();
                std::memcpy(&d.Days, &bits, sizeof bits);
            } while (FiniteDates && !std::isfinite(d.Days));
        }
        return d;
    }

    bool Bit() { return Pick(0, 1) == 1; }
    // Both ends are inclusive.
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(Rng); }

private:
    std::mt19937 Rng;
    bool FiniteDates;
};

} // namespace orvalen::testing
