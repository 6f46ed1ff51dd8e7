// SPDX-License-Identifier: GPL-3.0-or-later
// Compares two pictures pixel for pixel, for the reference pictures of the screens.
//
// usage: picdiff REFERENCE.png ACTUAL.png [DIFF.png]
//          Exit 0 when the two are the same size and every pixel is equal. Otherwise says how many
//          pixels differ, in which rectangle, and the first few of them with both colours; DIFF.png
//          then shows the reference faded to grey with every differing pixel in red.
//        picdiff --pack FILE.png
//          Writes FILE.png again with the strongest compression (same pixels, fewer bytes).
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <cstdio>
#include <cstring>

namespace {

QImage load(const char* path) {
    QImage image(QString::fromLocal8Bit(path));
    return image.isNull() ? image : image.convertToFormat(QImage::Format_ARGB32);
}

QString rgb(QRgb c) { return QColor::fromRgba(c).name(QColor::HexArgb); }

int pack(const char* path) {
    QImage image(QString::fromLocal8Bit(path));
    if (image.isNull() || !image.save(QString::fromLocal8Bit(path), "PNG", 0)) {
        std::fprintf(stderr, "picdiff: cannot pack %s\n", path);
        return 2;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--pack") == 0) return pack(argv[2]);
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: picdiff REFERENCE.png ACTUAL.png [DIFF.png] | picdiff --pack FILE.png\n");
        return 2;
    }
    const QImage ref = load(argv[1]), got = load(argv[2]);
    if (ref.isNull() || got.isNull()) {
        std::fprintf(stderr, "picdiff: cannot read %s\n", ref.isNull() ? argv[1] : argv[2]);
        return 2;
    }
    const char* diffPath = argc == 4 ? argv[3] : nullptr;
    if (ref.size() != got.size()) {
        std::printf("%s: %d x %d pixels, the reference %d x %d\n", argv[2], got.width(), got.height(), ref.width(),
                    ref.height());
        if (diffPath) got.save(QString::fromLocal8Bit(diffPath));
        return 1;
    }

    // The differing pixels, the rectangle around them and the first few.
    long count = 0;
    QRect box;
    QImage diff = ref.convertToFormat(QImage::Format_Grayscale8).convertToFormat(QImage::Format_ARGB32);
    {
        QPainter p(&diff);
        p.fillRect(diff.rect(), QColor(255, 255, 255, 170));  // faded, so that the red stands out
    }
    for (int y = 0; y < ref.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(ref.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(got.constScanLine(y));
        auto* d = reinterpret_cast<QRgb*>(diff.scanLine(y));
        for (int x = 0; x < ref.width(); ++x) {
            if (a[x] == b[x]) continue;
            if (++count <= 5)
                std::printf("  pixel %d,%d: %s, the reference %s\n", x, y, qPrintable(rgb(b[x])), qPrintable(rgb(a[x])));
            box |= QRect(x, y, 1, 1);
            d[x] = qRgb(255, 0, 0);
        }
    }
    if (count == 0) return 0;
    std::printf("%s: %ld pixels differ from the reference, within %d,%d to %d,%d (%d x %d)\n", argv[2], count,
                box.left(), box.top(), box.right(), box.bottom(), box.width(), box.height());
    if (diffPath) diff.save(QString::fromLocal8Bit(diffPath));
    return 1;
}
