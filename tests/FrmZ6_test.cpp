// SPDX-License-Identifier: GPL-3.0-or-later
// Exercise 6, the order of a morning: the check button judges the six fields, the verdict column
// keeps the last verdict, the keyboard reaches everything, and the story picture's squares lie
// under the fields.
#include <QApplication>
#include <QStyleHints>
#include <QTest>
#include <algorithm>
#include <array>

#include "runtime/qt/pictures.h"
#include "runtime/qt/units.h"
#include "ui_support.h"

using namespace smk;
using namespace smk::test;

namespace {

constexpr std::array<const char*, 6> kFields{"Text1", "Text2", "Text3", "Text4", "Text5", "Text6"};
const QStringList kRight{"6", "3", "2", "4", "5", "1"};
const std::u16string kCorrect = u"П р а в и л ь н о";
const std::u16string kWrong = u"Н е    п р а в и л ь н о";

// Fills the six fields by typing, each emptied first, then presses the check button with the mouse.
void fillAndCheck(Program& p, const QStringList& texts) {
    for (int i = 0; i < 6; ++i) {
        qt::Field* f = p.field("FrmZ6", kFields[static_cast<std::size_t>(i)]);
        f->clear();
        typeText(f, texts[i]);
    }
    QTest::mouseClick(p.button("FrmZ6", "Command3"), Qt::LeftButton);
}

std::u16string verdict(Program& p) { return p.caption("FrmZ6", "Label2"); }

QWidget* focus() { return QApplication::focusWidget(); }

// Horizontal bands of dark ink in a column of the image, top to bottom: one band per text line.
int inkBands(const QImage& img, const QRect& column) {
    int bands = 0;
    bool inBand = false;
    for (int y = column.top(); y <= column.bottom(); ++y) {
        bool ink = false;
        for (int x = column.left(); x <= column.right() && !ink; ++x) ink = qGray(img.pixel(x, y)) < 96;
        if (ink && !inBand) ++bands;
        inBand = ink;
    }
    return bands;
}

}  // namespace

class FrmZ6Test : public QObject {
    Q_OBJECT
private slots:
    void verdictOfTheSixFields_data() {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<bool>("right");
        QTest::newRow("the morning in order") << kRight << true;
        QTest::newRow("all empty") << QStringList{"", "", "", "", "", ""} << false;
        QTest::newRow("last one empty") << QStringList{"6", "3", "2", "4", "5", ""} << false;
        QTest::newRow("first one empty") << QStringList{"", "3", "2", "4", "5", "1"} << false;
        QTest::newRow("one different") << QStringList{"6", "3", "3", "4", "5", "1"} << false;
        QTest::newRow("two swapped") << QStringList{"6", "2", "3", "4", "5", "1"} << false;
        QTest::newRow("space before") << QStringList{"6", "3", "2", " 4", "5", "1"} << false;
        QTest::newRow("space after") << QStringList{"6", "3", "2", "4", "5", "1 "} << false;
        QTest::newRow("written twice") << QStringList{"66", "3", "2", "4", "5", "1"} << false;
        QTest::newRow("numbered as read") << QStringList{"1", "2", "3", "4", "5", "6"} << false;
    }
    void verdictOfTheSixFields() {
        QFETCH(QStringList, texts);
        QFETCH(bool, right);
        Program p;
        p.open("FrmZ6");
        QVERIFY(verdict(p).empty());
        fillAndCheck(p, texts);
        QCOMPARE(q(verdict(p)), q(right ? kCorrect : kWrong));
        // The check changes nothing in the fields.
        for (int i = 0; i < 6; ++i) QCOMPARE(p.field("FrmZ6", kFields[static_cast<std::size_t>(i)])->text(), texts[i]);
    }

    // Typing never judges; the verdict stays until the next press and then follows the fields.
    void verdictStaysUntilTheNextPress() {
        Program p;
        p.open("FrmZ6");
        qt::Field* last = p.field("FrmZ6", "Text6");
        for (int i = 0; i < 6; ++i) typeText(p.field("FrmZ6", kFields[static_cast<std::size_t>(i)]), kRight[i]);
        QVERIFY2(verdict(p).empty(), "typing alone gives no verdict");

        QTest::mouseClick(p.button("FrmZ6", "Command3"), Qt::LeftButton);
        QCOMPARE(q(verdict(p)), q(kCorrect));
        typeText(last, "1");  // "11" no longer fits, but nobody has pressed yet
        QCOMPARE(q(verdict(p)), q(kCorrect));
        QTest::mouseClick(p.button("FrmZ6", "Command3"), Qt::LeftButton);
        QCOMPARE(q(verdict(p)), q(kWrong));
        QTest::mouseClick(p.button("FrmZ6", "Command3"), Qt::LeftButton);
        QCOMPARE(q(verdict(p)), q(kWrong));
        QTest::keyClick(last, Qt::Key_Backspace);
        QCOMPARE(q(verdict(p)), q(kWrong));
        QTest::mouseClick(p.button("FrmZ6", "Command3"), Qt::LeftButton);
        QCOMPARE(q(verdict(p)), q(kCorrect));
    }

    // A child with only the keyboard: Tab from "Меню" through "Выход" and the six fields in reading
    // order to the check button, which Space and Enter press; one more Tab wraps to "Меню".
    void keyboardOnly() {
        Program p;
        p.open("FrmZ6");
        QApplication::setActiveWindow(p.window("FrmZ6"));
        QCOMPARE(focus(), p.button("FrmZ6", "Command2"));
        QTest::keyClick(focus(), Qt::Key_Tab);
        QCOMPARE(focus(), p.button("FrmZ6", "Command1"));
        for (int i = 0; i < 6; ++i) {
            QTest::keyClick(focus(), Qt::Key_Tab);
            QCOMPARE(focus(), p.field("FrmZ6", kFields[static_cast<std::size_t>(i)]));
            typeText(focus(), kRight[i]);
        }
        QTest::keyClick(focus(), Qt::Key_Tab);
        QCOMPARE(focus(), p.button("FrmZ6", "Command3"));
        QVERIFY(verdict(p).empty());
        QTest::keyClick(focus(), Qt::Key_Space);
        QCOMPARE(q(verdict(p)), q(kCorrect));

        // Presses further apart than a double press, which would answer once.
        const int apart = QGuiApplication::styleHints()->mouseDoubleClickInterval() + 20;
        p.field("FrmZ6", "Text1")->setText("5");
        QTest::qWait(apart);
        QTest::keyClick(p.button("FrmZ6", "Command3"), Qt::Key_Return);
        QCOMPARE(q(verdict(p)), q(kWrong));
        p.field("FrmZ6", "Text1")->setText("6");
        QTest::qWait(apart);
        QTest::keyClick(p.button("FrmZ6", "Command3"), Qt::Key_Enter);
        QCOMPARE(q(verdict(p)), q(kCorrect));

        QTest::keyClick(p.button("FrmZ6", "Command3"), Qt::Key_Tab);
        QCOMPARE(focus(), p.button("FrmZ6", "Command2"));
        QCOMPARE(p.visibleScreens(), std::vector<std::string>{"FrmZ6"});
    }

    // "Меню" only hides the exercise: opened again, its digits and its verdict are as they were.
    void stateSurvivesTheMenu() {
        Program p;
        Screen& first = p.open("FrmZ6");
        fillAndCheck(p, {"6", "3", "2", "4", "1", "5"});
        QCOMPARE(q(verdict(p)), q(kWrong));
        p.button("FrmZ6", "Command2")->click();
        QCOMPARE(p.visibleScreens(), std::vector<std::string>{"Main"});
        QCOMPARE(&p.open("FrmZ6"), &first);
        QCOMPARE(p.visibleScreens(), std::vector<std::string>{"FrmZ6"});
        QCOMPARE(q(verdict(p)), q(kWrong));
        QCOMPARE(p.field("FrmZ6", "Text5")->text(), QStringLiteral("1"));
        QCOMPARE(p.field("FrmZ6", "Text6")->text(), QStringLiteral("5"));
        QCOMPARE(p.field("FrmZ6", "Text1")->text(), QStringLiteral("6"));
    }

    // Both verdicts and the check button's caption stand one letter per line, every letter seen.
    void oneLetterPerLine_data() {
        QTest::addColumn<qreal>("dpr");
        QTest::newRow("scale 1") << 1.0;
        QTest::newRow("scale 2") << 2.0;
    }
    void oneLetterPerLine() {
        QFETCH(qreal, dpr);
        Program p;
        p.open("FrmZ6");
        const Control& column = p.control("FrmZ6", "Label2");
        const Control& check = p.control("FrmZ6", "Command3");
        QWidget* w = p.window("FrmZ6");

        QCOMPARE(inkBands(render(w, dpr), deviceRect(column, dpr)), 0);
        QCOMPARE(inkBands(render(w, dpr), deviceRect(check, dpr).adjusted(4, 4, -4, -4)), 8);  // П р о в е р к а

        fillAndCheck(p, kRight);
        QCOMPARE(inkBands(render(w, dpr), deviceRect(column, dpr)), 9);  // П р а в и л ь н о
        fillAndCheck(p, {"", "", "", "", "", ""});
        QCOMPARE(inkBands(render(w, dpr), deviceRect(column, dpr)), 11);  // Н е | п р а в и л ь н о
    }

    // The story picture's yellow squares lie exactly under the six fields: at the size the screen
    // shows the picture, each field's centre is yellow and no yellow shows beyond the fields.
    void squaresLieUnderTheFields_data() { oneLetterPerLine_data(); }
    void squaresLieUnderTheFields() {
        QFETCH(qreal, dpr);
        Program p;
        p.open("FrmZ6");
        const Control& ic = p.control("FrmZ6", "Image1");
        QVERIFY(p.picture("FrmZ6", "Image1"));
        const QImage pic = qt::picture(*p.picture("FrmZ6", "Image1"), qt::controlRectF(ic).size(), dpr);
        const QPoint origin = deviceRect(ic, dpr).topLeft();
        auto yellow = [](QRgb c) { return qRed(c) > 235 && qGreen(c) > 235 && qBlue(c) < 60; };

        std::vector<QRect> fields;
        for (const char* name : kFields) {
            const QRect r = deviceRect(p.control("FrmZ6", name), dpr).translated(-origin);
            QVERIFY2(yellow(pic.pixel(r.center())), name);
            fields.push_back(r.adjusted(-1, -1, 1, 1));
        }
        int stray = 0;
        for (int y = 0; y < pic.height(); ++y)
            for (int x = 0; x < pic.width(); ++x)
                if (yellow(pic.pixel(x, y)) &&
                    std::none_of(fields.begin(), fields.end(), [&](const QRect& r) { return r.contains(x, y); }))
                    ++stray;
        QCOMPARE(stray, 0);
    }

    // The suns of the story picture, as the screen stretches it: the bedroom's rising sun stays
    // inside its window, and the sun in the kitchen's window comes out round, not a tenth wider than
    // high, as the faces, balls and the basin drawn the same way.
    void sunsStayInTheirWindowsAndRound_data() { oneLetterPerLine_data(); }
    void sunsStayInTheirWindowsAndRound() {
        QFETCH(qreal, dpr);
        Program p;
        Screen& s = p.open("FrmZ6");
        const int image = s.def().find("Image1");
        const Asset& story = *s.state(image).picture;
        const QSizeF shown = qt::controlRectF(s.def().controls[static_cast<std::size_t>(image)]).size();
        auto sun = [](QRgb c) { return std::abs(qRed(c) - 0xff) <= 12 && std::abs(qGreen(c) - 0xd5) <= 12 && std::abs(qBlue(c) - 0x4f) <= 12; };
        // A part of the picture given in picture units, in pixels of a rendering.
        auto pixels = [&](const QImage& pic, const QRectF& units) {
            const double kx = pic.width() / double(story.width), ky = pic.height() / double(story.height);
            return QRectF(units.x() * kx, units.y() * ky, units.width() * kx, units.height() * ky);
        };
        // Whatever a test says, in the pixels of a part: their bounding box.
        auto box = [](const QImage& pic, const QRectF& part, auto test) {
            QRect b;
            const QRect whole = part.toAlignedRect();
            for (int y = whole.top(); y <= whole.bottom(); ++y)
                for (int x = whole.left(); x <= whole.right(); ++x)
                    if (test(pic.pixel(x, y))) b |= QRect(x, y, 1, 1);
            return b;
        };

        const QImage pic = qt::picture(story, shown, dpr);
        const QRect bedroomSun = box(pic, pixels(pic, QRectF(8199, 14382, 17109 - 8199, 21057 - 14382)), sun);
        const QRectF window = pixels(pic, QRectF(9400, 14900, 2000, 1800));
        QVERIFY2(bedroomSun.width() > 10 * dpr, "the bedroom has its sun");
        QVERIFY2(window.adjusted(-0.5, -0.5, 0.5, 0.5).contains(QRectF(bedroomSun)),
                 qPrintable(QStringLiteral("the sun reaches %1..%2 down, the window %3..%4")
                                .arg(bedroomSun.top()).arg(bedroomSun.bottom()).arg(window.top()).arg(window.bottom())));

        // Roundness is measured larger, at four times the ratio asked, on the kitchen's sun: its disc
        // with its dark outline, in a square around it that the window's frame and bars leave free
        // of dark ink.
        const QImage big = qt::picture(story, shown, 4 * dpr);
        const QRect disc = box(big, pixels(big, QRectF(1200, 15100, 900, 900)),
                               [&](QRgb c) { return sun(c) || qGray(c) < 100; });
        const double aspect = disc.width() / double(disc.height());
        QVERIFY2(disc.height() > 40 * dpr && std::abs(aspect - 1.0) < 0.03,
                 qPrintable(QStringLiteral("the kitchen's sun is %1 x %2 pixels").arg(disc.width()).arg(disc.height())));
    }

    // Nothing drawn inside a frame reaches past it: the windows' cross-bars end under their frames,
    // and the white band on the ball in the box under the ball's outline. Looked at eight times
    // larger than the screen shows the picture, where a rounded end that pokes out by a third of a
    // pixel at scale 2 is several pixels wide.
    void barsAndBandsStayInsideTheirFrames() {
        Program p;
        Screen& s = p.open("FrmZ6");
        const int image = s.def().find("Image1");
        const Asset& story = *s.state(image).picture;
        const QSizeF shown = qt::controlRectF(s.def().controls[static_cast<std::size_t>(image)]).size();
        const QImage pic = qt::picture(story, shown, 8.0);
        const double kx = pic.width() / double(story.width), ky = pic.height() / double(story.height);
        auto near = [](QRgb c, QRgb want) {
            return std::abs(qRed(c) - qRed(want)) <= 12 && std::abs(qGreen(c) - qGreen(want)) <= 12 &&
                   std::abs(qBlue(c) - qBlue(want)) <= 12;
        };
        // The pixels of a part (picture units) whose centres `where` accepts and that look like `colour`.
        auto count = [&](const QRectF& units, QRgb colour, auto where) {
            int n = 0;
            const QRect whole = QRectF(units.x() * kx, units.y() * ky, units.width() * kx, units.height() * ky).toAlignedRect();
            for (int y = whole.top(); y <= whole.bottom(); ++y)
                for (int x = whole.left(); x <= whole.right(); ++x)
                    if (where((x + 0.5) / kx, (y + 0.5) / ky) && near(pic.pixel(x, y), colour)) ++n;
            return n;
        };
        const QRgb bar = qRgb(0xe0, 0xc0, 0x96);
        const QRectF windows[] = {{5900, 7300, 1500, 1700}, {800, 14900, 1700, 1600}, {9400, 14900, 2000, 1800}};
        for (const QRectF& w : windows) {
            // Their frames are 70 units wide on the window's edge: beyond 35 units out is the wall.
            const QRectF frame = w.adjusted(-35, -35, 35, 35);
            const QRectF around = frame.adjusted(-120, -120, 120, 120);
            const int stray = count(around, bar, [&](double x, double y) { return !frame.adjusted(-5, -5, 5, 5).contains(x, y); });
            QVERIFY2(stray == 0, qPrintable(QStringLiteral("%1 pixels of the cross-bars beyond the frame of the window at %2,%3")
                                                .arg(stray).arg(w.x()).arg(w.y())));
            QVERIFY2(count(w, bar, [](double, double) { return true; }) > 100, "the window has its cross-bars");
        }
        // The ball: an ellipse around 1200,3250 of radii 472 and 520, outlined 70 units wide.
        auto beyondBall = [](double x, double y) {
            const double dx = (x - 1200) / (472 + 35 + 5), dy = (y - 3250) / (520 + 35 + 5);
            return dx * dx + dy * dy > 1;
        };
        const int white = count(QRectF(600, 2650, 1200, 700), qRgb(255, 255, 255), beyondBall);
        QVERIFY2(white == 0, qPrintable(QStringLiteral("%1 pixels of the ball's band beyond its outline").arg(white)));
        QVERIFY2(count(QRectF(728, 2730, 944, 600), qRgb(255, 255, 255), [](double, double) { return true; }) > 100,
                 "the ball has its white band");
    }
};

QTEST_MAIN(FrmZ6Test)
#include "FrmZ6_test.moc"
