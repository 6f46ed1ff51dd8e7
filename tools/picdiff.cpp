// SPDX-License-Identifier: GPL-3.0-or-later
// Compares two pictures pixel for pixel, for the reference pictures of the screens.
//
// usage: picdiff REFERENCE.png ACTUAL.png [DIFF.png]
//          Exit 0 when the two are the same size and every pixel is equal. Otherwise says how many
//          pixels differ, in which rectangle, and the first few of them with both colours; DIFF.png
//          then shows the reference faded to grey with every differing pixel in red.
//        picdiff --near LEVELS REFERENCE.png ACTUAL.png [DIFF.png]
//          For pictures of one screen by two rasterisers, which shade edges and glyphs differently: a
//          pixel counts as differing only where the other picture has no pixel within one pixel of it
//          whose channels are all within LEVELS of its own (both ways). ACTUAL may be larger (a
//          browser's viewport): its top-left part of REFERENCE's size is compared. The first line
//          says "unmatched COUNT TOTAL SOLID": SOLID counts the differing pixels whose eight
//          neighbours differ too, which shading along an edge or a glyph seldom gives and a missing,
//          moved or recoloured area always does. Exit 0 when COUNT is 0.
//        picdiff --pack FILE.png
//          Writes FILE.png again with the strongest compression (same pixels, fewer bytes).
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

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

// Whether some pixel of `b` within one pixel of (x, y) has every channel within `levels` of `c`.
bool matched(QRgb c, const QImage& b, int x, int y, int levels) {
    for (int yy = std::max(0, y - 1); yy <= std::min(b.height() - 1, y + 1); ++yy) {
        const auto* line = reinterpret_cast<const QRgb*>(b.constScanLine(yy));
        for (int xx = std::max(0, x - 1); xx <= std::min(b.width() - 1, x + 1); ++xx) {
            const QRgb o = line[xx];
            if (std::abs(qRed(o) - qRed(c)) <= levels && std::abs(qGreen(o) - qGreen(c)) <= levels &&
                std::abs(qBlue(o) - qBlue(c)) <= levels)
                return true;
        }
    }
    return false;
}

int near(int levels, const char* refPath, const char* gotPath, const char* diffPath) {
    const QImage ref = load(refPath), whole = load(gotPath);
    if (ref.isNull() || whole.isNull()) {
        std::fprintf(stderr, "picdiff: cannot read %s\n", ref.isNull() ? refPath : gotPath);
        return 2;
    }
    if (whole.width() < ref.width() || whole.height() < ref.height()) {
        const long long all = static_cast<long long>(ref.width()) * ref.height();
        std::printf("unmatched %lld %lld %lld\n%s: %d x %d pixels, smaller than the reference's %d x %d\n", all, all, all,
                    gotPath, whole.width(), whole.height(), ref.width(), ref.height());
        return 1;
    }
    const QImage got = whole.copy(0, 0, ref.width(), ref.height());
    QImage diff = ref.convertToFormat(QImage::Format_Grayscale8).convertToFormat(QImage::Format_ARGB32);
    {
        QPainter p(&diff);
        p.fillRect(diff.rect(), QColor(255, 255, 255, 170));
    }
    long long count = 0;
    QRect box;
    const int w = ref.width(), h = ref.height();
    std::vector<char> off(static_cast<std::size_t>(w) * h, 0);
    for (int y = 0; y < h; ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(ref.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(got.constScanLine(y));
        auto* d = reinterpret_cast<QRgb*>(diff.scanLine(y));
        for (int x = 0; x < w; ++x) {
            if (matched(a[x], got, x, y, levels) && matched(b[x], ref, x, y, levels)) continue;
            ++count;
            off[static_cast<std::size_t>(y) * w + x] = 1;
            box |= QRect(x, y, 1, 1);
            d[x] = qRgb(255, 0, 0);
        }
    }
    long long solid = 0;
    for (int y = 1; y + 1 < h; ++y)
        for (int x = 1; x + 1 < w; ++x) {
            bool all = true;
            for (int dy = -1; dy <= 1 && all; ++dy)
                for (int dx = -1; dx <= 1 && all; ++dx) all = off[static_cast<std::size_t>(y + dy) * w + x + dx];
            solid += all;
        }
    std::printf("unmatched %lld %lld %lld\n", count, static_cast<long long>(w) * h, solid);
    if (count == 0) return 0;
    std::printf("%s: %lld pixels have no match in the reference within 1 pixel and %d levels, within %d,%d to %d,%d\n",
                gotPath, count, levels, box.left(), box.top(), box.right(), box.bottom());
    if (diffPath) diff.save(QString::fromLocal8Bit(diffPath));
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--pack") == 0) return pack(argv[2]);
    if ((argc == 5 || argc == 6) && std::strcmp(argv[1], "--near") == 0)
        return near(std::atoi(argv[2]), argv[3], argv[4], argc == 6 ? argv[5] : nullptr);
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: picdiff REFERENCE.png ACTUAL.png [DIFF.png] | picdiff --near LEVELS REFERENCE.png ACTUAL.png [DIFF.png] | picdiff --pack FILE.png\n");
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
