// SPDX-License-Identifier: GPL-3.0-or-later
// Every picture asset: present, used, valid for QtSvg without a warning, drawn with the elements QtSvg
// supports, sized as the model says, opaque or transparent as its kind requires.
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QResource>
#include <QSvgRenderer>
#include <QTest>
#include <QXmlStreamReader>
#include <map>
#include <set>

#include "runtime/qt/pictures.h"
#include "runtime/qt/units.h"
#include "screens/screens.h"

using namespace smk;

namespace {

// Every asset the program refers to, with the first control that shows it.
std::map<QString, std::pair<const Asset*, QString>> referenced() {
    // Keyed by resource path, so several controls showing one file make one entry; the map's order
    // also sets the order of the data rows below.
    std::map<QString, std::pair<const Asset*, QString>> m;
    // The window icon is shown by no control, so it is entered by hand; without it the check for
    // files used by no control would flag icon.svg.
    m[QStringLiteral(":/icon.svg")] = {&screens::kWindowIcon, QStringLiteral("window icon")};
    for (const ScreenDef* s : screens::program().screens) {
        for (const Control& c : s->controls)
            if (c.Picture) {
                QString file = QString::fromUtf8(c.Picture->file.data(), static_cast<qsizetype>(c.Picture->file.size()));
                // try_emplace keeps the first control found for a file, so messages name the first
                // screen and control in program order.
                m.try_emplace(file, c.Picture, QString::fromUtf8(s->name.data(), static_cast<qsizetype>(s->name.size())) + "/" +
                                                   QString::fromUtf8(c.name.data(), static_cast<qsizetype>(c.name.size())));
            }
    }
    return m;
}

// Filled by collect while a renderer is being built and drawn; shared by all rows, so it is
// cleared before each use.
QStringList warnings;
// Keeps warning, critical and fatal messages and drops debug and info output, so only complaints
// make a row fail.
void collect(QtMsgType type, const QMessageLogContext&, const QString& msg) {
    if (type != QtDebugMsg && type != QtInfoMsg) warnings << msg;
}

}  // namespace

// Each private slot runs as its own test, and a slot ending in _data feeds its namesake one row at
// a time.
class AssetTest : public QObject {
    Q_OBJECT
private slots:
    // Checks both directions: every referenced file exists among the resources, and every SVG
    // among the resources is referenced.
    void everyFileIsUsedAndEveryReferenceExists() {
        auto refs = referenced();
        std::set<QString> files;
        // Walks the whole resource tree from ":/" into subfolders, giving paths in the same
        // ":/..." form the references use.
        QDirIterator it(QStringLiteral(":/"), {QStringLiteral("*.svg")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) files.insert(it.next());
        for (const auto& [file, ref] : refs) QVERIFY2(files.count(file), qPrintable(file + " is missing (" + ref.second + ")"));
        for (const QString& f : files) QVERIFY2(refs.count(f), qPrintable(f + " is used by no control"));
    }

    // One row per referenced file, named by its path.
    void everyAssetFollowsTheRules_data() {
        QTest::addColumn<QString>("file");
        for (const auto& [file, ref] : referenced()) QTest::newRow(qPrintable(file)) << file;
    }

    void everyAssetFollowsTheRules() {
        QFETCH(QString, file);
        const Asset& asset = *referenced().at(file).first;
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray svg = f.readAll();

        // Only what QtSvg 6.4 draws; nothing it silently drops.
        static const std::set<QString> forbidden{"clipPath", "mask", "filter", "pattern", "marker", "text", "style",
                                                 "image", "foreignObject", "tspan", "symbol", "switch"};
        // The SVG is read as XML first, element by element, to check its structure before QtSvg
        // sees it.
        QXmlStreamReader xml(svg);
        bool root = true, firstShape = true;
        while (!xml.atEnd()) {
            // Only start tags matter; text, end tags and comments are skipped.
            if (xml.readNext() != QXmlStreamReader::StartElement) continue;
            const QString name = xml.name().toString();
            const auto attrs = xml.attributes();
            QVERIFY2(!forbidden.count(name), qPrintable(file + " uses <" + name + ">"));
            // The first element must be svg, with a viewBox equal to the asset's natural size:
            // width 40 and height 30 expect "0 0 40 30", and simplified() lets extra spaces pass.
            if (root) {
                root = false;
                QCOMPARE(name, QStringLiteral("svg"));
                const QString expected = QStringLiteral("0 0 %1 %2").arg(asset.width).arg(asset.height);
                QVERIFY2(attrs.value("viewBox").toString().simplified() == expected,
                         qPrintable(file + ": viewBox " + attrs.value("viewBox").toString() + ", natural size " + expected));
                continue;
            }
            // A radialGradient must give r as a plain number in user space; a percentage or other
            // gradient units fail the row.
            if (name == "radialGradient") {
                QVERIFY2(attrs.value("gradientUnits") == QStringLiteral("userSpaceOnUse") && attrs.hasAttribute("r") &&
                             !attrs.value("r").contains('%'),
                         qPrintable(file + ": radialGradient needs numeric r in userSpaceOnUse"));
            }
            static const std::set<QString> shapes{"rect", "circle", "ellipse", "path", "polygon", "polyline", "line", "use"};
            // Only the first drawn shape is checked: for an opaque asset it must be a rect
            // starting at or beyond the top left and at least as large as the viewBox. A missing x
            // or y reads as 0, so a rect without them still counts as starting at the origin.
            if (firstShape && shapes.count(name)) {
                firstShape = false;
                const bool ground = name == "rect" && attrs.value("x").toDouble() <= 0 && attrs.value("y").toDouble() <= 0 &&
                                    attrs.value("width").toDouble() >= asset.width && attrs.value("height").toDouble() >= asset.height;
                // A transparent drawing may still fill its frame (a square figure does), so only the
                // opaque kinds are held to a rule here.
                if (asset.opaque()) QVERIFY2(ground, qPrintable(file + ": an opaque picture starts with its full-size ground"));
            }
        }
        // Reached after the whole stream; malformed XML ends the loop with an error reported here.
        QVERIFY2(!xml.hasError(), qPrintable(file + ": " + xml.errorString()));

        warnings.clear();
        // The handler is swapped in only while the renderer is built and drawn, so messages QtSvg
        // raises for this file are caught.
        auto previous = qInstallMessageHandler(collect);
        QSvgRenderer renderer(file);
        const bool valid = renderer.isValid();
        // Drawn into a transparent 64x64 image, so any pixel the picture leaves unpainted keeps
        // alpha 0.
        QImage img(64, 64, QImage::Format_ARGB32);
        img.fill(Qt::transparent);
        {
            QPainter p(&img);
            renderer.render(&p, QRectF(0, 0, 64, 64));
        }
        // Restored before the checks, since a failing QVERIFY returns from the slot and would
        // otherwise leave collect installed.
        qInstallMessageHandler(previous);
        QVERIFY2(valid, qPrintable(file + " is not valid"));
        QVERIFY2(warnings.isEmpty(), qPrintable(file + ": " + warnings.join("; ")));

        // For opaque kinds every one of the 4096 pixels must be fully covered.
        if (asset.opaque()) {
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x)
                    QVERIFY2(qAlpha(img.pixel(x, y)) == 255, qPrintable(file + ": opaque picture lets the ground through"));
        }
    }

    // Every picture a screen shows at ratio 1 or 2 was rendered ahead of time by the build, and what
    // the program unpacks is exactly what it would render from the SVG.
    // An unstretched picture is seen whole: its rectangle is its natural size rounded up to whole pixels.
    void unstretchedPicturesFitTheirRectangle() {
        for (const ScreenDef* s : screens::program().screens)
            for (const Control& c : s->controls)
                if (c.kind == Kind::Image && c.Picture && !c.Stretch) {
                    // The natural size may be fractional; the rectangle must be at least that
                    // large but less than one unit more, e.g. natural width 40.3 needs a width
                    // from 40.3 up to below 41.3.
                    const QSizeF natural = qt::naturalSize(*c.Picture);
                    const QRectF r = qt::controlRectF(c);
                    QVERIFY2(r.width() >= natural.width() && r.width() - natural.width() < 1, c.name.data());
                    QVERIFY2(r.height() >= natural.height() && r.height() - natural.height() < 1, c.name.data());
                }
    }

    void prerenderedPicturesAreTheSvgRendered() {
        // SMK_PRERENDER is a build setting; with it off the test is skipped rather than failed.
        if (!SMK_PRERENDER) QSKIP("this build renders no pictures ahead of time (configured with SMK_PRERENDER=OFF)");
        for (const ScreenDef* s : screens::program().screens)
            for (const Control& c : s->controls)
                if (c.Picture)
                    for (qreal dpr : {1.0, 2.0}) {
                        // For each picture at ratio 1 and 2, the raster's resource path is derived
                        // from its drawn size in pixels, and that resource must exist.
                        const QString path = qt::prerenderedPath(*c.Picture, qt::pixelSize(qt::drawnSize(c, *c.Picture), dpr));
                        QVERIFY2(QResource(path).isValid(), qPrintable(path + " was not rendered ahead of time"));
                    }

        const auto refs = referenced();
        int compared = 0;
        // The second half goes the other way: every stored raster is decoded and checked against
        // its SVG.
        QDirIterator it(QStringLiteral(":/rasters"), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const qsizetype at = path.lastIndexOf(QLatin1Char('@'));
            // The text after ":/rasters/" (10 characters) up to the last '@' names the SVG, e.g.
            // ":/rasters/a/b.svg@80x60" gives ":/a/b.svg" and the size 80 by 60.
            const QString file = QStringLiteral(":/") + path.mid(10, at - 10);  // after ":/rasters/"
            const QStringList wh = path.mid(at + 1).split(QLatin1Char('x'));
            QVERIFY2(refs.count(file) && wh.size() == 2, qPrintable(path));
            const Asset& asset = *refs.at(file).first;
            const QSize pixels(wh[0].toInt(), wh[1].toInt());
            const QByteArray raw = QResource(path).uncompressedData();
            // The data must be exactly 4 bytes per pixel, e.g. 80x60 needs 19200 bytes; it is then
            // read in place as premultiplied ARGB with no header.
            QCOMPARE(raw.size(), qsizetype{pixels.width()} * pixels.height() * 4);
            const QImage stored(reinterpret_cast<const uchar*>(raw.constData()), pixels.width(), pixels.height(),
                                pixels.width() * 4, QImage::Format_ARGB32_Premultiplied);
            // The stored raster must equal a fresh render pixel for pixel, and what picture()
            // hands back at ratio 1 must equal it too.
            QVERIFY2(stored == qt::renderPicture(asset, pixels), qPrintable(path + " differs from its SVG rendered now"));
            const QImage unpacked = qt::picture(asset, QSizeF(pixels), 1.0);
            QVERIFY2(unpacked.convertToFormat(QImage::Format_ARGB32_Premultiplied) == stored, qPrintable(path + " unpacked wrongly"));
            ++compared;
        }
        // Keeps an empty or nearly empty raster folder from passing with nothing compared.
        QVERIFY(compared > 100);
    }

    // A screen's pictures are unpacked side by side into memory they share: each must come out
    // whole and apart from its neighbours, at both ratios.
    void picturesUnpackedTogetherAreEachTheirOwn() {
        // Per ratio and screen, all shown pictures are prerendered together, then each is fetched
        // and compared with its own fresh render, so one spilling into another's memory shows as a
        // mismatch.
        for (qreal dpr : {1.0, 2.0})
            for (const ScreenDef* s : screens::program().screens) {
                std::vector<std::pair<const Asset*, QSizeF>> shown;
                for (const Control& c : s->controls)
                    if (c.Picture) shown.emplace_back(c.Picture, qt::drawnSize(c, *c.Picture));
                qt::prerender(shown, dpr);
                for (const auto& [asset, size] : shown) {
                    const QImage img = qt::picture(*asset, size, dpr);
                    QVERIFY2(img.convertToFormat(QImage::Format_ARGB32_Premultiplied) ==
                                 qt::renderPicture(*asset, qt::pixelSize(size, dpr)),
                             asset->file.data());
                }
            }
    }

    // The program draws from a cache: the same size comes back without rendering again.
    void picturesAreCachedPerSize() {
        // Two calls with the same asset, size and ratio must give the same cacheKey; 40x30 at
        // ratio 2 comes back as 80x60 pixels with the ratio recorded.
        QImage a = qt::picture(screens::kWindowIcon, QSizeF(40, 30), 2.0);
        QImage b = qt::picture(screens::kWindowIcon, QSizeF(40, 30), 2.0);
        QCOMPARE(a.cacheKey(), b.cacheKey());
        QCOMPARE(a.size(), QSize(80, 60));
        QCOMPARE(a.devicePixelRatio(), 2.0);
    }
};

// Builds the main function that runs every private slot of AssetTest.
QTEST_MAIN(AssetTest)
#include "asset_test.moc"
