// SPDX-License-Identifier: GPL-3.0-or-later
// The windows of the runtime and the menu, driven offscreen as a child would.
#include <QApplication>
#include <QRawFont>
#include <QTest>
#include <algorithm>
#include <set>

#include "runtime/qt/fonts.h"
#include "runtime/qt/pictures.h"
#include "runtime/qt/units.h"
#include "runtime/actions.h"
#include "runtime/input.h"
#include "runtime/hittest.h"
#include "ui_support.h"

using namespace smk;
using namespace smk::test;

class UiTest : public QObject {
    Q_OBJECT
private slots:
    void menuStartsAloneCentred() {
        Program p;
        QCOMPARE(p.visibleScreens(), std::vector<std::string>{"Main"});
        QWidget* w = p.window("Main")->window();
        QCOMPARE(w->windowTitle(), QStringLiteral("Главное меню"));
        QCOMPARE(w->size(), QSize(697, 671));  // 10455 × 10065 twips
        QCOMPARE(p.window("Main")->geometry(), w->rect());
        // The window's own icon, every size the SVG rendered (the build keeps them unpacked in place).
        QCOMPARE(w->windowIcon().availableSizes().size(), qsizetype{std::size(qt::kIconSizes)});
        for (int side : qt::kIconSizes)
            QVERIFY2(w->windowIcon().pixmap(QSize(side, side), 1.0).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied) ==
                         qt::renderPicture(screens::kWindowIcon, QSize(side, side)),
                     qPrintable(QString::number(side)));
        if (!qt::platformPlacesWindows()) return;  // on Wayland the compositor places windows
        const QRect area = w->screen()->availableGeometry();
        QVERIFY(qAbs(w->geometry().center().x() - area.center().x()) <= 1);
        if (area.height() >= w->frameGeometry().height())
            QVERIFY(qAbs(w->geometry().center().y() - area.center().y()) <= 1);
    }

    void enterOrSpaceRightAfterStartAsks_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    // The keyboard starts on «Выход»: the first Enter or Space asks before ending the program, and
    // Escape stays on the menu.
    void enterOrSpaceRightAfterStartAsks() {
        QFETCH(int, key);
        Program p;
        QCOMPARE(QApplication::focusWidget(), p.button("Main", "Command10"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        stayAtTheExitQuestion(p);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(p.visibleScreens(), std::vector<std::string>{"Main"});
    }

    // Children double-click: a double click anywhere on a task button opens its exercise exactly as
    // one click does; the second press acts on nothing in the exercise that now lies beneath it.
    void doubleClickOnATaskButtonOnlyOpens() {
        Program p;
        qt::ScreenWindow* menuPage = p.window("Main");
        QWidget* top = menuPage->window();
        const ScreenDef& menu = p.screen("Main").def();
        for (const ScreenDef* def : screens::program().screens.subspan(1)) {
            const std::string name(def->name);
            std::vector<Program::Seen> fresh;
            for (const Control& c : def->controls) fresh.push_back({c.Visible, std::u16string(c.Caption), c.Picture, {}});
            const QRect r = menuPage->rectOf(menu.find(menu.handlerRunning(actions::open, name)->control));
            for (int y = r.top(); y <= r.bottom(); y += 5)  // every fifth row and seventh column
                for (int x = r.left(); x <= r.right(); x += 7) {
                    const QPoint at = menuPage->mapTo(top, QPoint(x, y));
                    QTest::mouseDClick(top->windowHandle(), Qt::LeftButton, {}, at);
                    QCOMPARE(p.visibleScreens(), std::vector<std::string>{name});
                    QVERIFY2(p.snapshot(name) == fresh, qPrintable(QString("%1 at %2,%3").arg(name.c_str()).arg(x).arg(y)));
                    p.button(name, def->handlerRunning(actions::menu)->control)->click();
                }
        }
    }

    // Tab walks the menu's buttons in the table's focus order and wraps to the first.
    void tabRunsThroughTheTaskButtonsAndWraps() {
        Program p;
        const ScreenDef& menu = p.screen("Main").def();
        std::vector<int> order = focusOrder(menu);
        const auto first = std::find(order.begin(), order.end(), openingFocus(menu));
        QVERIFY(first != order.end());
        std::rotate(order.begin(), first + 1, order.end());  // from the first focus onwards
        for (int i : order) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), p.button("Main", menu.control(i).name));
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        const Control& last = menu.control(order[order.size() - 2]);
        QCOMPARE(QApplication::focusWidget(), p.button("Main", last.name));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);  // a task button by keyboard
        QCOMPARE(p.visibleScreens(), std::vector<std::string>{std::string(menu.handler(last.name, Event::Click)->target)});
    }

    void picturesOfTheMenuDoNothingButtonsAboveThemWin() {
        Program p;
        p.clickControl("Main", "Image1");
        p.clickControl("Main", "Image2");
        p.clickAt("Main", 9000, 1500);  // the sun, below the exit button
        p.clickAt("Main", 3000, 3000);  // the white ground
        QCOMPARE(p.visibleScreens(), std::vector<std::string>{"Main"});
        QVERIFY(!p.app.ended());
        // The boy's picture reaches under the first task button: the button takes the click.
        p.clickAt("Main", 5000, 500);
        QCOMPARE(p.visibleScreens(), std::vector<std::string>{"FrmZ1"});
    }

    void anExerciseComesBackAsItWasLeft() {
        Program p;
        p.open("FrmZ1");
        auto* first = p.window("FrmZ1");
        p.clickControl("FrmZ1", "Label4");
        QCOMPARE(p.caption("FrmZ1", "Label3"), u"БЕРЛОГА");
        QWidget* top = p.window("FrmZ1")->window();
        top->move(top->pos() + QPoint(40, 30));  // moved by the child
        const QPoint moved = top->pos();
        p.button("FrmZ1", "Command2")->click();  // "Меню"
        QCOMPARE(p.visibleScreens(), std::vector<std::string>{"Main"});
        p.open("FrmZ1");
        QCOMPARE(p.window("FrmZ1"), first);
        QCOMPARE(p.window("FrmZ1")->window(), top);
        QCOMPARE(top->pos(), moved);
        QCOMPARE(p.caption("FrmZ1", "Label3"), u"БЕРЛОГА");
        QVERIFY(!p.visible("FrmZ1", "Label4"));
    }

    // A click is a press and a release over the same control; other pointer buttons do nothing.
    void pressAndReleaseMustMeetOnOneControl() {
        Program p;
        p.open("FrmZ1");
        auto* w = p.window("FrmZ1");
        const QPoint right(4900 / 15, 2580 / 15), wrong(7100 / 15, 2580 / 15);  // "БЕРЛОГА", "ДЕРЕВО"
        QTest::mousePress(w, Qt::LeftButton, {}, right);
        QTest::mouseRelease(w, Qt::LeftButton, {}, wrong);
        QTest::mousePress(w, Qt::LeftButton, {}, wrong);
        QTest::mouseRelease(w, Qt::LeftButton, {}, right);
        QTest::mouseClick(w, Qt::RightButton, {}, right);
        QTest::mouseClick(w, Qt::MiddleButton, {}, right);
        QVERIFY(p.caption("FrmZ1", "Label3").empty());
        // A double click: press, release, then a second press (delivered as a double click) and release.
        QTest::mouseClick(w, Qt::LeftButton, {}, right);
        QTest::mouseDClick(w, Qt::LeftButton, {}, right);  // the second press finds bare ground
        QTest::mouseRelease(w, Qt::LeftButton, {}, right);
        QCOMPARE(p.caption("FrmZ1", "Label3"), u"БЕРЛОГА");
        QVERIFY(!p.visible("FrmZ1", "Label4"));
    }

    void closingThroughTheFrame() {
        Program p;
        p.open("FrmZ1");
        p.clickControl("FrmZ1", "Label10");
        p.window("FrmZ1")->window()->close();  // like "Меню": hidden with its state
        QCOMPARE(p.visibleScreens(), std::vector<std::string>{"Main"});
        p.open("FrmZ1");
        QCOMPARE(p.caption("FrmZ1", "Label7"), u"ЦВЕТОК");
        p.button("FrmZ1", "Command2")->click();
        p.window("Main")->window()->close();  // like "Выход"
        QVERIFY(p.app.ended());
        QVERIFY(p.visibleScreens().empty());
    }

    void exitEndsWithOtherScreensHidden() {
        Program p;
        p.open("FrmZ1");
        QTest::mouseClick(p.button("FrmZ1", "Command1"), Qt::LeftButton);
        QVERIFY(p.app.ended());
        QVERIFY(p.visibleScreens().empty());
    }

    // Where drawing order or colour decides: the white ground, the faces of graphical buttons, the
    // transparent surroundings of the menu's pictures, at scale 1 and 2.
    void menuPixels_data() {
        QTest::addColumn<qreal>("dpr");
        QTest::newRow("scale 1") << 1.0;
        QTest::newRow("scale 2") << 2.0;
    }
    void menuPixels() {
        QFETCH(qreal, dpr);
        Program p;
        const QImage img = render(p.window("Main"), dpr);
        QCOMPARE(pixelAt(img, 6000, 1000), QColor(Qt::white));          // ground between the buttons and the boy
        QCOMPARE(pixelAt(img, 300, 2200), QColor(0x00, 0xFF, 0x00));    // face of "Задание 3", bright green
        QCOMPARE(pixelAt(img, 300, 8100), QColor(0xFF, 0x80, 0x00));    // face of "Задание 9", orange
        QCOMPARE(pixelAt(img, 8685, 585), QColor(0xFF, 0xFF, 0x80));    // "Выход" lies over the sun
        QCOMPARE(pixelAt(img, 6760, 2360), QColor(Qt::white));          // sun's corner between two rays
        QCOMPARE(pixelAt(img, 9780, 5000), QColor(Qt::white));          // right edge of the boy's rectangle
    }

    void exerciseButtonFacesFollowTheirStyle() {
        Program p;
        p.open("FrmZ1");
        const QImage img = render(p.window("FrmZ1"), 1.0);
        QCOMPARE(pixelAt(img, 3840 + 60, 9720 + 60), QColor(0xC0, 0xC0, 0xC0));  // graphical, light grey
        QCOMPARE(pixelAt(img, 1500, 2700), QColor(0x80, 0xFF, 0x80));            // row 1 label, light green
        QCOMPARE(pixelAt(img, 0, 2600), QColor(0x00, 0xC0, 0x00));              // row frame: left edge
    }

    // Every text the program shows, in every font it uses, has its glyphs: no box, no fallback face.
    void everyCaptionHasItsGlyphs() {
        Program p;
        std::map<const FontDef*, std::set<char16_t>> needed;
        const std::u16string alphabet = u"АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя0123456789";
        for (const ScreenDef* s : screens::program().screens) {
            for (const Control& c : s->controls) {
                if (!c.Font) continue;
                for (char16_t ch : c.Caption) needed[c.Font].insert(ch);
                for (char16_t ch : alphabet) needed[c.Font].insert(ch);  // typed answers and written verdicts
            }
        }
        for (const auto& [font, chars] : needed) {
            QRawFont raw = QRawFont::fromFont(qt::qfont(*font));
            QVERIFY(raw.isValid());
            for (char16_t ch : chars) {
                if (ch == u' ') continue;
                QVERIFY2(raw.supportsCharacter(QChar(ch)),
                         qPrintable(QString("%1 lacks %2 (%3)").arg(raw.familyName()).arg(QChar(ch)).arg(int(ch))));
            }
        }
    }

    // Twips and points become pixels by rounding to the nearest, never by cutting off the fraction:
    // the cases lie just past a half pixel, where cutting off gives one pixel less, or short of one.
    void roundingToPixels_data() {
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("width");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QRect>("rect");
        QTest::newRow("8 twips: 0.53 px") << 8 << 23 << 1.0 << QRect(1, 1, 1, 1);
        QTest::newRow("7 twips: 0.47 px") << 7 << 22 << 1.0 << QRect(0, 0, 2, 2);
        QTest::newRow("whole pixels") << 3960 << 1935 << 1.0 << QRect(264, 264, 129, 129);
        QTest::newRow("at a fit scale") << 1000 << 1000 << 0.763 << QRect(51, 51, 51, 51);
        QTest::newRow("at scale 0.9") << 2430 << 2500 << 0.9 << QRect(146, 146, 150, 150);
    }
    void roundingToPixels() {
        QFETCH(int, left);
        QFETCH(int, width);
        QFETCH(double, scale);
        QFETCH(QRect, rect);
        Control c{};
        c.Left = c.Top = left;
        c.Width = c.Height = width;
        QCOMPARE(qt::controlRect(c, scale), rect);
    }
    void roundingFontSizes() {
        struct Case {
            std::uint32_t size;  // points × 10000
            double scale;
            int pixels;
        };
        const Case cases[] = {
            {142500, 1.0, 19}, {157500, 1.0, 21},   // 14.25 and 15.75 pt: whole pixels
            {110000, 1.0, 15}, {100000, 1.0, 13},   // 11 pt is 14.67 px, 10 pt 13.33 px
            {157500, 0.9, 19}, {142500, 0.8, 15},   // 18.9 and 15.2 px
            {120000, 0.763, 12}, {10000, 0.1, 1},   // 12.2 px; never under one pixel
        };
        for (const Case& k : cases) {
            const FontDef f{"Comic Sans MS", k.size};
            QCOMPARE(k.scale == 1.0 ? qt::fontPixels(f) : qt::fontPixels(f, k.scale), k.pixels);
        }
        QCOMPARE(qt::fontPixels(fonts::Comic1575, 0.74), 16);  // 15.54 px
        QCOMPARE(qt::pxRound(23), 2);                            // 1.53 px
    }
    // The other way, a point to twips: the centre of the device pixel under it decides, as it decides
    // whether the pixel is painted. A control 3960 to 5895 twips drawn at 0.822 covers pixels 217 to
    // 322, and pixel 323, whose left edge lies inside the control, is painted as the ground.
    void pixelsToTwips() {
        QCOMPARE(qt::twipsAt(0), 7);
        QCOMPARE(qt::twipsAt(10), 157);
        QCOMPARE(qt::twipsAt(10.9), 157);              // within the same pixel
        QCOMPARE(qt::twipsAt(10.25, 1.0, 2.0), 153);   // the device pixel 20 of a dense screen
        QVERIFY(qt::twipsAt(322, 0.822) < 5895);
        QVERIFY(qt::twipsAt(323, 0.822) >= 5895);
        QVERIFY(qt::twipsAt(217, 0.822) >= 3960);
        QVERIFY(qt::twipsAt(216, 0.822) < 3960);
    }
};

QTEST_MAIN(UiTest)
#include "ui_test.moc"
