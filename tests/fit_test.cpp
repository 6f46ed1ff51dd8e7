// SPDX-License-Identifier: GPL-3.0-or-later
// Every screen on displays of other sizes and pixel ratios: run under several offscreen displays
// (a 1024 × 600 netbook, a large display, fractional device pixel ratios; see CMakeLists.txt).
#include <QApplication>
#include <QScreen>
#include <QTest>

#include "runtime/qt/convert.h"
#include "runtime/qt/pictures.h"
#include "runtime/qt/units.h"
#include "ui_support.h"

using namespace smk;
using namespace smk::test;

namespace {

// The smallest rectangle that holds every pixel where two pictures of one size differ.
QRect difference(const QImage& a, const QImage& b) {
    QRect r;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) r |= QRect(x, y, 1, 1);
    return r;
}

// The smallest rectangle that holds every pixel a picture paints.
QRect painted(const QImage& img) {
    QRect r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(img.pixel(x, y)) > 0) r |= QRect(x, y, 1, 1);
    return r;
}

std::vector<std::string> screenNames() {
    std::vector<std::string> v;
    for (const ScreenDef* s : screens::program().screens)
        if (s) v.emplace_back(s->name);
    return v;
}

}  // namespace

class FitTest : public QObject {
    Q_OBJECT
private slots:
    // Each window fits the available area, centred, scaled alike in both directions; on a display
    // large enough it keeps its exact size.
    void everyScreenFitsCentredAndUndistorted() {
        Program p;
        for (const std::string& name : screenNames()) {
            if (name != "Main") p.open(name);
            auto* w = p.window(name);
            QWidget* top = w->window();
            const ScreenDef& def = p.screen(name).def();
            const QRect area = w->screen()->availableGeometry();
            QCOMPARE(top->size(), w->size());  // the window has the screen's size
            QCOMPARE(w->pos(), QPoint(0, 0));
            const QSizeF exact(qt::px(def.ClientWidth), qt::px(def.ClientHeight));
            if (area.height() >= exact.height() + 48 && area.width() >= exact.width() + 16) {
                QCOMPARE(w->scale(), 1.0);
                QCOMPARE(w->size(), exact.toSize());
            } else {
                QVERIFY2(w->scale() < 1.0, name.c_str());
                QVERIFY2(top->frameGeometry().height() <= area.height() && top->frameGeometry().width() <= area.width(), name.c_str());
                QVERIFY(qAbs(w->width() - exact.width() * w->scale()) <= 1);
                QVERIFY(qAbs(w->height() - exact.height() * w->scale()) <= 1);
            }
            if (qt::platformPlacesWindows()) {  // on Wayland the compositor places windows
                QVERIFY2(qAbs(top->geometry().center().x() - area.center().x()) <= 1, name.c_str());
                QVERIFY2(qAbs(top->geometry().center().y() - area.center().y()) <= 1, name.c_str());
            }
            // Controls keep their places relative to each other: each widget stands where its twips put it.
            for (std::size_t i = 0; i < def.controls.size(); ++i)
                if (QWidget* child = w->widget(static_cast<int>(i))) QCOMPARE(child->geometry(), w->rectOf(static_cast<int>(i)));
            p.app.hideScreen(name);
            p.app.showScreen("Main");
        }
    }

    // Clicks land exactly: every right word of the first exercise, as it is painted,
    // is drawn, fills its blank from the last pixel painted at its edge, and a click on the first pixel
    // beyond any of its edges goes to the ground.
    void clicksLandExactly() {
        Program p;
        p.open("FrmZ1");
        const std::pair<const char*, const char*> rows[] = {{"Label4", "Label3"},   {"Label10", "Label7"},
                                                            {"Label19", "Label28"}, {"Label12", "Label26"},
                                                            {"Label22", "Label29"}, {"Label14", "Label27"},
                                                            {"Label25", "Label30"}, {"Label37", "Label34"}};
        auto* w = p.window("FrmZ1");
        const ScreenDef& def = p.screen("FrmZ1").def();
        auto click = [w](QPoint at) {
            auto [target, local] = widgetAt(w, at);
            QTest::mouseClick(target, Qt::LeftButton, {}, local);
        };
        for (const auto& [right, blank] : rows) {
            const Control& c = def.controls[static_cast<std::size_t>(def.find(right))];
            const QRect r = w->rectOf(def.find(right));
            // Whether the device pixel at a point of the window is painted as the word's ground.
            const QImage shot = w->grab().toImage();
            const qreal dpr = shot.devicePixelRatio();
            auto painted = [&](QPoint at) {
                return shot.pixelColor(QPoint(int(at.x() * dpr), int(at.y() * dpr))) == qt::qcolor(c.backColor());
            };
            const QPoint outwards[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
            // Each edge at a point the text, centred and short of the ends, does not reach.
            const QPoint edges[] = {{r.left(), r.center().y()}, {r.right(), r.center().y()},
                                    {r.left() + 3, r.top()}, {r.left() + 3, r.bottom()}};
            QPoint lastPainted[4];
            for (int k = 0; k < 4; ++k) {
                // Out from just inside the edge, clear of the text, to the last point painted as the
                // word: on its edge or, on a display whose points cover several device pixels, within a
                // point of it. The first point beyond is the ground.
                QPoint at = edges[k] - 2 * outwards[k];
                QVERIFY2(painted(at), right);
                while (painted(at + outwards[k])) at += outwards[k];
                lastPainted[k] = at;
                QVERIFY2((at - edges[k]).manhattanLength() <= 1, right);
                const QPoint beyond = at + outwards[k];
                click(beyond);
                QVERIFY2(p.caption("FrmZ1", blank).empty() && p.visible("FrmZ1", right),
                         qPrintable(QStringLiteral("%1 took a click at %2,%3, beyond its edge %4,%5 to %6,%7")
                                        .arg(right).arg(beyond.x()).arg(beyond.y())
                                        .arg(r.left()).arg(r.top()).arg(r.right()).arg(r.bottom())));
            }
            // The last point painted at its right edge is the word's.
            const QPoint last = lastPainted[1];
            click(last);
            QVERIFY2(!p.caption("FrmZ1", blank).empty(), blank);
        }
        // The task buttons of the menu at their drawn places.
        p.button("FrmZ1", "Command2")->click();
        p.clickAt("Main", 240 + 5535 / 2, 8040 + 615 / 2);
        QCOMPARE(p.visibleScreens(), std::vector<std::string>{"FrmZ9"});
    }

    // Pictures are rendered at the device's own pixel ratio, fractional ones included, so nothing is
    // scaled a second time on the way to the screen.
    // At a fractional scale (a page fitted to a 1024 × 600 display) a picture is drawn whole: the last
    // row and column of its pixels, partly beyond its control's rectangle, keep exercise 5's circles'
    // rim on the right and at the bottom.
    void picturesKeepTheirRimAtFractionalScales() {
        Program p;
        Screen& s = p.open("FrmZ5");
        qt::ScreenWindow* w = p.window("FrmZ5");
        w->setScale(0.763);
        const qreal dpr = w->devicePixelRatioF();
        for (const char* name : {"Image4", "Image6", "Image10", "Image12", "Image18"}) {
            const Control& c = s.def().control(s.def().find(name));
            const QImage shown = render(w, dpr);
            s.setVisible(name, false);
            const QImage hidden = render(w, dpr);
            s.setVisible(name, true);
            const QImage picture = qt::picture(*c.Picture, qt::drawnSize(c, *c.Picture), dpr * w->scale());
            QCOMPARE(difference(shown, hidden).size(), painted(picture).size());
        }
    }

    void picturesAreRenderedForTheDevice() {
        Program p;
        auto* w = p.window("Main");
        const qreal dpr = w->devicePixelRatioF();
        const QImage shot = w->grab().toImage();
        QCOMPARE(shot.size(), (QSizeF(w->size()) * dpr).toSize());
        // The face of "Задание 3" is one clean colour right up to its edges.
        const QRect face = w->rectOf(p.screen("Main").def().find("Command3")).adjusted(3, 3, -3, -3);
        QCOMPARE(shot.pixelColor(int(face.left() * dpr) + 1, int(face.center().y() * dpr)), QColor(0, 255, 0));
    }
};

QTEST_MAIN(FitTest)
#include "fit_test.moc"
