// Build-time tool: scales the program's 256-pixel icon to the smaller sizes of the desktop icon
// theme (IN OUTDIR SIZE...; writes OUTDIR/SIZE.png).
#include <QImage>
#include <QString>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: orvalen_icon_sizes ICON.png OUTDIR SIZE...\n");
        return 2;
    }
    const QImage icon(QString::fromLocal8Bit(argv[1]));
    if (icon.isNull()) {
        std::fprintf(stderr, "orvalen_icon_sizes: cannot read %s\n", argv[1]);
        return 1;
    }
    for (int i = 3; i < argc; ++i) {
        const int size = QString::fromLatin1(argv[i]).toInt();
        const QString out = QString::fromLocal8Bit(argv[2]) + QStringLiteral("/%1.png").arg(size);
        if (size <= 0 || !icon.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).save(out)) {
            std::fprintf(stderr, "orvalen_icon_sizes: cannot write %s\n", qPrintable(out));
            return 1;
        }
    }
    return 0;
}
