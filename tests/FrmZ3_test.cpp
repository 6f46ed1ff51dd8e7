// SPDX-License-Identifier: GPL-3.0-or-later
// Exercise 3, the picture sums, driven offscreen as a child would: the right picture of each
// equation fills its answer place and takes the four answer pictures away; nothing else reacts.
#include <QTest>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "runtime/qt/pictures.h"
#include "runtime/qt/units.h"
#include "ui_support.h"

using namespace smk;
using namespace smk::test;

namespace {

struct Problem {
    const char* right;
    const char* place;
    std::array<const char*, 4> answers;  // left to right
};

// The eight problems in reading order.
const Problem kProblems[] = {
    {"Image4", "Image6", {"Image2", "Image3", "Image4", "Image5"}},
    {"Image15", "Image12", {"Image13", "Image14", "Image15", "Image16"}},
    {"Image8", "Image7", {"Image8", "Image9", "Image10", "Image11"}},
    {"Image20", "Image17", {"Image18", "Image19", "Image20", "Image21"}},
    {"Image31", "Image27", {"Image31", "Image30", "Image29", "Image28"}},
    {"Image23", "Image26", {"Image25", "Image24", "Image23", "Image22"}},
    {"Image38", "Image37", {"Image41", "Image40", "Image39", "Image38"}},
    {"Image33", "Image36", {"Image32", "Image33", "Image34", "Image35"}},
};

// The screen's light blue as the window paints it.
QColor background() {
    Rgb c = resolve(0x00FFC0C0);
    return QColor(c.r, c.g, c.b);
}

// Every pixel of a control's rectangle (a pixel in from each edge), at a device pixel ratio.
std::vector<QRgb> pixelsOf(const QImage& img, const Control& c, qreal dpr) {
    QRect r = qt::controlRect(c);
    std::vector<QRgb> v;
    for (int y = qRound((r.top() + 1) * dpr); y < qRound((r.bottom() - 1) * dpr); ++y)
        for (int x = qRound((r.left() + 1) * dpr); x < qRound((r.right() - 1) * dpr); ++x)
            v.push_back(img.pixel(x, y) | 0xFF000000u);
    return v;
}

}  // namespace

class FrmZ3Test : public QObject {
    Q_OBJECT
private slots:
    void opensFresh() {
        Program p;
        p.open("FrmZ3");
        QCOMPARE(p.visibleScreens(), std::vector<std::string>{"FrmZ3"});
        QCOMPARE(p.window("FrmZ3")->windowTitle(), QStringLiteral("Задание 3"));
        for (const Problem& pr : kProblems) {
            for (const char* a : pr.answers) QVERIFY2(p.visible("FrmZ3", a), a);
            QVERIFY2(p.picture("FrmZ3", pr.place) == nullptr, pr.place);
            const bool shown = std::string_view(pr.place) == "Image7" || std::string_view(pr.place) == "Image17";
            QCOMPARE(p.visible("FrmZ3", pr.place), shown);
        }
    }

    // The right picture of one problem solves that problem and no other.
    void rightAnswer_data() {
        QTest::addColumn<int>("problem");
        for (int i = 0; i < 8; ++i) QTest::newRow(kProblems[i].right) << i;
    }
    void rightAnswer() {
        QFETCH(int, problem);
        const Problem& pr = kProblems[problem];
        Program p;
        Screen& s = p.open("FrmZ3");
        const auto before = p.snapshot("FrmZ3");

        p.clickControl("FrmZ3", pr.right);

        for (const char* a : pr.answers) QVERIFY2(!p.visible("FrmZ3", a), a);
        QVERIFY(p.visible("FrmZ3", pr.place));
        // The same asset as the clicked picture, not a copy; the clicked picture keeps it.
        QVERIFY(p.picture("FrmZ3", pr.place) != nullptr);
        QCOMPARE(p.picture("FrmZ3", pr.place), p.control("FrmZ3", pr.right).Picture);
        QCOMPARE(p.picture("FrmZ3", pr.right), p.control("FrmZ3", pr.right).Picture);

        // Nothing of the other problems moved.
        const auto after = p.snapshot("FrmZ3");
        for (std::size_t i = 0; i < after.size(); ++i) {
            const std::string_view name = s.def().controls[i].name;
            bool ours = name == pr.place;
            for (const char* a : pr.answers) ours = ours || name == a;
            if (!ours) QVERIFY2(after[i] == before[i], std::string(name).c_str());
        }

        // A second click on the same spot lands on the background; the filled place does nothing.
        p.clickControl("FrmZ3", pr.right);
        p.clickControl("FrmZ3", pr.place);
        QVERIFY(p.snapshot("FrmZ3") == after);
    }

    // Wrong answer pictures, the strips, the empty places, the heading, the dividers and the
    // background do nothing, however often they are clicked.
    void everythingElseDoesNothing() {
        Program p;
        p.open("FrmZ3");
        const auto before = p.snapshot("FrmZ3");
        for (int round = 0; round < 2; ++round) {
            for (const Problem& pr : kProblems)
                for (const char* a : pr.answers)
                    if (std::string_view(a) != pr.right) p.clickControl("FrmZ3", a);
            for (int i = 0; i < 8; ++i) p.clickControl("FrmZ3", "Image1", i);
            p.clickControl("FrmZ3", "Image7");
            p.clickControl("FrmZ3", "Image17");
            p.clickControl("FrmZ3", "Label2");
            p.clickAt("FrmZ3", 5160, 6000);   // the vertical divider
            p.clickAt("FrmZ3", 2000, 3120);   // a horizontal divider
            p.clickAt("FrmZ3", 4500, 2400);   // background beside the answer pictures
            // where the hidden answer places lie: the click reaches the background beneath
            p.clickControl("FrmZ3", "Image6");
            p.clickControl("FrmZ3", "Image36");
        }
        QVERIFY(p.snapshot("FrmZ3") == before);
        QCOMPARE(p.visibleScreens(), std::vector<std::string>{"FrmZ3"});
    }

    // The visible empty places draw nothing until their problem is solved; then the place shows
    // the picture stretched over its whole rectangle, white ground to the corners.
    void emptyPlacesDrawNothing_data() {
        QTest::addColumn<qreal>("dpr");
        QTest::newRow("scale 1") << qreal(1);
        QTest::newRow("scale 2") << qreal(2);
    }
    void emptyPlacesDrawNothing() {
        QFETCH(qreal, dpr);
        Program p;
        p.open("FrmZ3");
        const QRgb bg = background().rgb();
        {
            const QImage img = render(p.window("FrmZ3"), dpr);
            for (const char* place : {"Image7", "Image17"})
                for (QRgb px : pixelsOf(img, p.control("FrmZ3", place), dpr)) QCOMPARE(px, bg);
        }
        p.clickControl("FrmZ3", "Image8");
        p.clickControl("FrmZ3", "Image20");
        const QImage img = render(p.window("FrmZ3"), dpr);
        for (const char* place : {"Image7", "Image17"}) {
            const QRect r = qt::controlRect(p.control("FrmZ3", place));
            const QRgb white = qRgb(255, 255, 255);
            QCOMPARE(img.pixel(qRound((r.left() + 1) * dpr), qRound((r.top() + 1) * dpr)) | 0xFF000000u, white);
            QCOMPARE(img.pixel(qRound((r.right() - 1) * dpr), qRound((r.bottom() - 1) * dpr)) | 0xFF000000u, white);
            int coloured = 0;
            for (QRgb px : pixelsOf(img, p.control("FrmZ3", place), dpr)) coloured += px != white && px != bg;
            QVERIFY2(coloured > 100, place);
        }
        // The house's red roof and the green triangle show in their places.
        auto has = [&](const char* place, auto pred) {
            for (QRgb px : pixelsOf(img, p.control("FrmZ3", place), dpr))
                if (pred(QColor(px))) return true;
            return false;
        };
        QVERIFY(has("Image7", [](QColor c) { return c.red() > 200 && c.green() < 80 && c.blue() < 80; }));
        QVERIFY(has("Image17", [](QColor c) { return c.green() > 150 && c.red() < 100 && c.blue() < 120; }));
    }

    // Solved in any order, all eight leave eight finished equations and no answer pictures; the
    // screen keeps that state through "Меню" and the menu's task button.
    void allSolvedAndKeptThroughMenu() {
        Program p;
        Screen& s = p.open("FrmZ3");
        for (int i = 7; i >= 0; --i) p.clickControl("FrmZ3", kProblems[i].right);
        const auto solved = p.snapshot("FrmZ3");
        for (const Problem& pr : kProblems) {
            for (const char* a : pr.answers) QVERIFY2(!p.visible("FrmZ3", a), a);
            QVERIFY(p.visible("FrmZ3", pr.place));
            QCOMPARE(p.picture("FrmZ3", pr.place), p.control("FrmZ3", pr.right).Picture);
        }
        for (int i = 0; i < 8; ++i) QVERIFY(p.visible("FrmZ3", "Image1", i));

        p.button("FrmZ3", "Command1")->click();
        QCoreApplication::processEvents();
        QCOMPARE(p.visibleScreens(), std::vector<std::string>{"Main"});
        Screen& again = p.open("FrmZ3");
        QCOMPARE(&again, &s);
        QVERIFY(p.snapshot("FrmZ3") == solved);
    }

    // The car's doors and their handles are drawn over its body, in the strip, in the three car
    // answers and in the filled answer place. Between the wheel arches, below the windows, the body
    // shows the dark door seams and the two dark red handles; painted under the body, neither shows.
    void carDoorsAndHandlesShow_data() {
        QTest::addColumn<qreal>("dpr");
        QTest::newRow("scale 1") << 1.0;
        QTest::newRow("scale 2") << 2.0;
    }
    void carDoorsAndHandlesShow() {
        QFETCH(qreal, dpr);
        Program p;
        p.open("FrmZ3");
        QWidget* w = p.window("FrmZ3");
        // That band of each picture, as fractions of its width and height.
        struct Band {
            const char* image;
            int index;
            QRectF part;
        };
        const Band bands[] = {{"Image1", 6, QRectF(QPointF(0.127, 0.4495), QPointF(0.277, 0.523))},
                              {"Image32", kNoIndex, QRectF(QPointF(0.311, 0.463), QPointF(0.691, 0.5106))},
                              {"Image33", kNoIndex, QRectF(QPointF(0.316, 0.468), QPointF(0.703, 0.5167))},
                              {"Image34", kNoIndex, QRectF(QPointF(0.298, 0.4745), QPointF(0.640, 0.529))},
                              {"Image36", kNoIndex, QRectF(QPointF(0.316, 0.468), QPointF(0.703, 0.5167))}};
        auto count = [&](const Band& b, auto pred) {
            const QImage img = render(w, dpr);
            const QRectF r = qt::controlRectF(p.control("FrmZ3", b.image, b.index));
            const QRectF band(r.left() + b.part.left() * r.width(), r.top() + b.part.top() * r.height(),
                              b.part.width() * r.width(), b.part.height() * r.height());
            int n = 0;  // whole device pixels inside the band
            for (int y = qCeil(band.top() * dpr); y < qFloor(band.bottom() * dpr); ++y)
                for (int x = qCeil(band.left() * dpr); x < qFloor(band.right() * dpr); ++x) n += pred(img.pixel(x, y));
            return n;
        };
        // On the red body (229, 57, 53) a seam darkens red alone, towards the outline's grey (58, 58, 58);
        // a handle darkens red and green, towards its dark red (142, 27, 27).
        auto seam = [](QRgb v) { return qRed(v) < 170 && qGreen(v) >= 50 && qGreen(v) < 80 && qBlue(v) < 80; };
        auto handle = [](QRgb v) { return qRed(v) > 100 && qGreen(v) < 50 && qBlue(v) < 50; };
        p.clickControl("FrmZ3", "Image32");  // a wrong answer: the three car answers stay
        for (const Band& b : bands) {
            if (std::string_view(b.image) == "Image36") p.clickControl("FrmZ3", "Image33");
            QVERIFY2(count(b, seam) >= 2 * dpr, qPrintable(QStringLiteral("%1: %2 seam pixels").arg(b.image).arg(count(b, seam))));
            QVERIFY2(count(b, handle) >= 2 * dpr, qPrintable(QStringLiteral("%1: %2 handle pixels").arg(b.image).arg(count(b, handle))));
        }
    }

    // The first sum's leaf grows on a short stalk: the stalk's brown, round ends included, stands about
    // a third as high as the apple's red (no more than two fifths), as the screen shows the strip.
    void leafOnAShortStalk() {
        Program p;
        Screen& s = p.open("FrmZ3");
        const Control& strip = p.control("FrmZ3", "Image1", 0);
        const QImage pic = qt::picture(*s.state(s.def().find("Image1", 0)).picture, qt::controlRectF(strip).size(), 4.0);
        auto height = [&](auto colour) {
            int top = pic.height(), bottom = -1;
            for (int y = 0; y < pic.height(); ++y)
                for (int x = 0; x < pic.width(); ++x)
                    if (colour(pic.pixel(x, y))) top = std::min(top, y), bottom = std::max(bottom, y);
            return bottom - top + 1;
        };
        auto near = [](QRgb c, int r, int g, int b) {
            return std::abs(qRed(c) - r) <= 12 && std::abs(qGreen(c) - g) <= 12 && std::abs(qBlue(c) - b) <= 12;
        };
        const int apple = height([&](QRgb c) { return near(c, 0xe5, 0x30, 0x30); });
        const int stalk = height([&](QRgb c) { return near(c, 0x7a, 0x4a, 0x1e); });
        QVERIFY2(apple > 100 && stalk > 0 && stalk * 5 <= apple * 2,
                 qPrintable(QStringLiteral("the stalk is %1 pixels high, the apple %2").arg(stalk).arg(apple)));
    }

    // A problem left half done is found as it was: wrong clicks changed nothing, one solved stays.
    void partialStateKeptThroughMenu() {
        Program p;
        p.open("FrmZ3");
        p.clickControl("FrmZ3", "Image32");
        p.clickControl("FrmZ3", "Image33");
        p.clickControl("FrmZ3", "Image2");
        const auto left = p.snapshot("FrmZ3");
        p.button("FrmZ3", "Command1")->click();
        p.open("FrmZ3");
        QVERIFY(p.snapshot("FrmZ3") == left);
        QVERIFY(p.visible("FrmZ3", "Image2"));
        QVERIFY(!p.visible("FrmZ3", "Image33"));
        QCOMPARE(p.picture("FrmZ3", "Image36"), p.control("FrmZ3", "Image33").Picture);
    }
};

QTEST_MAIN(FrmZ3Test)
#include "FrmZ3_test.moc"
