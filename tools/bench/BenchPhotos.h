#pragma once
// Camera-like photographs and snapshots for the benchmarks, made once into $ORVALEN_BENCH_DIR
// (default: a folder under /tmp) and reused by later runs and by the other benchmarks:
//   photos/photoNNN.jpg   12-megapixel JPEGs as an editor saves them: no EXIF thumbnail
//   camera/photoNNN.jpg   the same photos as a camera writes them: a 160 x 120 EXIF thumbnail
//   Snapshots(dir, n)     snapshots with a hot spot in a different place each, two cursors
#include "core/ExifPhotos.h"
#include "core/KsnWriter.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

#include <cmath>
#include <cstdlib>

namespace bench {

inline QString BenchDir()
{
    const QByteArray env = qgetenv("ORVALEN_BENCH_DIR");
    return env.isEmpty() ? QStringLiteral("/tmp/orvalen-bench-thumbnails") : QString::fromLocal8Bit(env);
}

// A 4000 x 3000 picture with the detail of a photograph: gradients, shapes and sensor noise, so
// the JPEG is about as large as a camera's.
inline QImage MakePhoto(int k)
{
    QImage image(4000, 3000, QImage::Format_RGB32);
    QRandomGenerator rng(1234 + k);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int n = int(rng.bounded(24));
            line[x] = qRgb((x / 16 + k * 7 + n) & 0xFF, (y / 12 + n) & 0xFF, ((x + y) / 28 + 3 * n) & 0xFF);
        }
    }
    QPainter painter(&image);
    for (int s = 0; s < 30; ++s) {
        painter.setBrush(QColor::fromHsv(int(rng.bounded(360)), 160, 200));
        painter.drawEllipse(int(rng.bounded(3600)), int(rng.bounded(2600)), 200 + int(rng.bounded(900)),
                            200 + int(rng.bounded(700)));
    }
    return image;
}

inline QString PhotoName(int k) { return QStringLiteral("photo%1.jpg").arg(k, 3, 10, QLatin1Char('0')); }

// `count` photographs without an EXIF thumbnail.
inline QStringList Photos(int count)
{
    const QString dir = BenchDir() + QStringLiteral("/photos");
    QDir().mkpath(dir);
    QStringList paths;
    for (int k = 0; k < count; ++k) {
        const QString path = dir + QLatin1Char('/') + PhotoName(k);
        if (!QFile::exists(path) && !MakePhoto(k).save(path, "JPEG", 90))
            std::abort();
        paths << path;
    }
    return paths;
}

// The same photographs with a 160 x 120 EXIF thumbnail of themselves, as cameras write them.
inline QStringList CameraPhotos(int count)
{
    const QStringList plain = Photos(count);
    const QString dir = BenchDir() + QStringLiteral("/camera");
    QDir().mkpath(dir);
    QStringList paths;
    for (int k = 0; k < count; ++k) {
        const QString path = dir + QLatin1Char('/') + PhotoName(k);
        if (!QFile::exists(path)) {
            QFile in(plain[k]);
            if (!in.open(QIODevice::ReadOnly))
                std::abort();
            const QByteArray jpeg = in.readAll();
            QImageReader reader(plain[k]);
            reader.setScaledSize(QSize(160, 120));
            QByteArray thumbnail;
            QBuffer buffer(&thumbnail);
            buffer.open(QIODevice::WriteOnly);
            if (!reader.read().save(&buffer, "JPEG", 85))
                std::abort();
            QFile out(path);
            if (!out.open(QIODevice::WriteOnly) || out.write(orvalen::test::WithExifThumbnail(jpeg, thumbnail, 1)) <= 0)
                std::abort();
        }
        paths << path;
    }
    return paths;
}

// `count` snapshots dir/IR_NNNN.ksn, each with its hot spot (and a cursor on it) further right.
inline QStringList Snapshots(const QString& dir, int count)
{
    QDir().mkpath(dir);
    QStringList paths;
    for (int k = 0; k < count; ++k) {
        const QString path = dir + QStringLiteral("/IR_%1.ksn").arg(k, 4, 10, QLatin1Char('0'));
        if (!QFile::exists(path)) {
            const int hotX = 20 + (6 * k) % 120;
            orvalen::test::KsnWriter writer;
            writer.SetDisplaySamples([hotX](int x, int y) {
                const double dx = x - hotX, dy = y - 60;
                return static_cast<std::int16_t>(2200 + 8 * y + 2500 * std::exp(-(dx * dx + dy * dy) / 300.0));
            });
            writer.AddCursorAtDisplay(hotX, 60);
            writer.AddCursorAtDisplay(140, 100);
            if (!writer.WriteFile(QFile::encodeName(path).toStdString()))
                std::abort();
        }
        paths << path;
    }
    return paths;
}

} // namespace bench
