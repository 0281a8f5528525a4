// The Word report's thermal pictures must come back pixel for pixel: every colour stands for a
// measured temperature.
#include "report/ThermalPng.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <vector>

using namespace orvalen;

namespace {

// Enlarged blocks of a gradient with a mark drawn over them, as a thermal half looks.
QImage ThermalLike(QSize size, QImage::Format format)
{
    QImage image(size, format);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb((x / 7) * 5 % 256, (y / 7) * 3 % 256, (x + y) / 7 % 256));
    QPainter painter(&image);
    painter.setPen(QPen(Qt::green, 3));
    painter.drawEllipse(QRect(QPoint(0, 0), size / 2));
    return image;
}

// Noise, which does not pack: its data goes out in more than one chunk.
QImage Noise(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    quint32 seed = 12345;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            seed = seed * 1103515245u + 12345u;
            image.setPixel(x, y, qRgb(int(seed >> 24), int(seed >> 16) & 0xFF, int(seed >> 8) & 0xFF));
        }
    return image;
}

} // namespace

TEST(ThermalPng, PicturesComeBackPixelForPixel)
{
    const struct {
        QSize Size;
        QImage::Format Format;
    } cases[] = {
        {{1140, 830}, QImage::Format_RGB32},
        {{1, 1}, QImage::Format_RGB32},
        {{333, 17}, QImage::Format_RGB888}, // rows not a multiple of four bytes long
        {{64, 48}, QImage::Format_ARGB32},
    };
    std::vector<QImage> pictures;
    for (const auto& c : cases)
        pictures.push_back(ThermalLike(c.Size, c.Format));
    pictures.push_back(Noise({700, 600}));
    for (const QImage& picture : pictures) {
        const QByteArray png = ThermalPng(picture);
        ASSERT_TRUE(png.startsWith("\x89PNG\r\n\x1a\n")) << picture.width();
        const QImage back = QImage::fromData(png, "PNG");
        ASSERT_EQ(back.size(), picture.size());
        EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), picture.convertToFormat(QImage::Format_RGB32)) << picture.width();
    }
}

TEST(ThermalPng, ANullPictureGivesNoBytes)
{
    EXPECT_TRUE(ThermalPng(QImage()).isEmpty());
}
