// SPDX-License-Identifier: GPL-3.0-or-later
// Exercise 9, complete the matrix: the right candidate fills its matrix, the others do nothing.
#include <QApplication>
#include <QTest>

#include "runtime/qt/units.h"
#include "ui_support.h"

using namespace smk;
using namespace smk::test;

namespace {

constexpr std::string_view kScreen = "FrmZ9";

bool near(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) <= 12 && std::abs(a.green() - b.green()) <= 12 && std::abs(a.blue() - b.blue()) <= 12;
}
QByteArray describe(const QColor& c) { return c.name().toLatin1(); }

const QColor kWhite{"#ffffff"}, kRed{"#e53935"}, kLightBlue{"#7fd0ff"}, kPink{"#ff8cc6"}, kDot{"#ffe600"};

// A point of an empty cell, as an offset in twips from the centre of its image.
struct Probe {
    const char* image;
    int dx, dy;
    QColor before, after;
};

const std::vector<std::string> kCandidates = {"Image3", "Image4", "Image5", "Image6", "Image7", "Image8",
                                              "Image12", "Image13", "Image14", "Image15", "Image16", "Image17"};
const std::vector<std::string> kCells = {"Image2", "Image9", "Image10", "Image18", "Image19"};

}  // namespace

Q_DECLARE_METATYPE(std::vector<std::string>)
Q_DECLARE_METATYPE(std::vector<Probe>)

class FrmZ9Test : public QObject {
    Q_OBJECT
private slots:
    // The right candidate of each matrix: the cells it fills (with which candidate's picture),
    // the three candidates it hides, and what the filled cells show on the screen.
    void rightCandidateCompletesItsMatrix_data() {
        QTest::addColumn<QString>("candidate");
        QTest::addColumn<std::vector<std::string>>("fills");  // cell, source, cell, source ...
        QTest::addColumn<std::vector<std::string>>("hides");
        QTest::addColumn<std::vector<Probe>>("probes");
        QTest::newRow("rings") << "Image5" << std::vector<std::string>{"Image2", "Image5"}
                               << std::vector<std::string>{"Image3", "Image4", "Image5"}
                               << std::vector<Probe>{{"Image2", 0, 0, kWhite, kRed}};
        // The star matrix has two empty cells: the triangle goes into row 1, column 2 and the
        // circle into row 2, column 3, so that every row and column holds each figure once.
        QTest::newRow("star-triangle-circle")
            << "Image7" << std::vector<std::string>{"Image9", "Image7", "Image10", "Image6"}
            << std::vector<std::string>{"Image6", "Image7", "Image8"}
            << std::vector<Probe>{{"Image9", 0, 0, kWhite, kLightBlue}, {"Image10", 0, 0, kWhite, kRed}};
        QTest::newRow("dice") << "Image14" << std::vector<std::string>{"Image18", "Image14"}
                              << std::vector<std::string>{"Image12", "Image13", "Image14"}
                              << std::vector<Probe>{{"Image18", 0, 0, kWhite, kDot}};
        // Pink on the left, light blue on the right: the near miss has them the other way round.
        QTest::newRow("two-coloured triangles")
            << "Image16" << std::vector<std::string>{"Image19", "Image16"}
            << std::vector<std::string>{"Image15", "Image16", "Image17"}
            << std::vector<Probe>{{"Image19", -110, 80, kWhite, kPink}, {"Image19", 110, 80, kWhite, kLightBlue}};
    }
    void rightCandidateCompletesItsMatrix() {
        QFETCH(QString, candidate);
        QFETCH(std::vector<std::string>, fills);
        QFETCH(std::vector<std::string>, hides);
        QFETCH(std::vector<Probe>, probes);
        Program p;
        p.open(kScreen);
        auto probeAt = [&](const Probe& pr) {
            const Control& c = p.control(kScreen, pr.image);
            return pixelAt(render(p.window(kScreen)), c.Left + c.Width / 2 + pr.dx, c.Top + c.Height / 2 + pr.dy);
        };
        for (const Probe& pr : probes) QVERIFY2(near(probeAt(pr), pr.before), describe(probeAt(pr)));

        p.clickControl(kScreen, candidate.toStdString());

        for (std::size_t i = 0; i < fills.size(); i += 2) {
            QVERIFY(p.control(kScreen, fills[i + 1]).Picture != nullptr);
            QCOMPARE(p.picture(kScreen, fills[i]), p.control(kScreen, fills[i + 1]).Picture);
        }
        for (const std::string& c : kCandidates) {
            const bool hidden = std::find(hides.begin(), hides.end(), c) != hides.end();
            QVERIFY2(p.visible(kScreen, c) != hidden, c.c_str());
        }
        for (const std::string& c : kCells) {  // the other matrices stay open
            bool filled = false;
            for (std::size_t i = 0; i < fills.size(); i += 2) filled |= fills[i] == c;
            if (!filled) QVERIFY2(p.picture(kScreen, c) == nullptr, c.c_str());
        }
        for (const Probe& pr : probes) QVERIFY2(near(probeAt(pr), pr.after), describe(probeAt(pr)));
    }

    // Wrong candidates, the cells, the wide pictures, the title and the ground do nothing, before
    // and after the matrices are done; so do the bare places of the hidden candidates.
    void otherClicksChangeNothing() {
        Program p;
        p.open(kScreen);
        const std::vector<std::string> inert = {"Image3", "Image4", "Image8", "Image12", "Image13", "Image15",
                                                "Image17", "Image2", "Image9", "Image10", "Image18", "Image19",
                                                "Image1", "Image11", "Label1"};
        const auto start = p.snapshot(kScreen);
        for (const std::string& c : inert) {
            p.clickControl(kScreen, c);
            QVERIFY2(p.snapshot(kScreen) == start, c.c_str());
        }
        p.clickAt(kScreen, 5400, 9800);  // the ground between two candidates
        QVERIFY(p.snapshot(kScreen) == start);

        for (const char* right : {"Image5", "Image7", "Image14", "Image16"}) p.clickControl(kScreen, right);
        const auto done = p.snapshot(kScreen);
        for (const std::string& c : kCandidates) {
            p.clickControl(kScreen, c);  // hidden now: the click falls on the ground
            QVERIFY2(p.snapshot(kScreen) == done, c.c_str());
        }
        for (const std::string& c : kCells) {
            p.clickControl(kScreen, c);
            QVERIFY2(p.snapshot(kScreen) == done, c.c_str());
        }
        for (const std::string& c : kCandidates) QVERIFY2(!p.visible(kScreen, c), c.c_str());
    }

    // The second press of a double click falls on the ground where the candidate was.
    void doubleClickOnRightCandidateActsOnce() {
        Program once, twice;
        once.open(kScreen);
        twice.open(kScreen);
        once.clickControl(kScreen, "Image7");
        const Control& c = twice.control(kScreen, "Image7");
        // What the window system delivers for a double click: press, release, double-click press, release.
        QWidget* w = twice.window(kScreen);
        const QPoint at = qt::controlRect(c).center();
        QTest::mouseClick(w, Qt::LeftButton, {}, at);
        QTest::mouseDClick(w, Qt::LeftButton, {}, at);
        QTest::mouseRelease(w, Qt::LeftButton, {}, at);
        QVERIFY(twice.snapshot(kScreen) == once.snapshot(kScreen));
        QCOMPARE(twice.visibleScreens(), std::vector<std::string>{"FrmZ9"});
    }

    // "Меню" hides the screen with its state; the task button brings the same screen back.
    void stateSurvivesTheMenu() {
        Program p;
        Screen& s = p.open(kScreen);
        p.clickControl(kScreen, "Image14");
        p.clickControl(kScreen, "Image7");
        const auto before = p.snapshot(kScreen);
        p.button(kScreen, "Command2")->click();
        QCOMPARE(p.visibleScreens(), std::vector<std::string>{"Main"});
        Screen& again = p.open(kScreen);
        QCOMPARE(&again, &s);
        QCOMPARE(p.visibleScreens(), std::vector<std::string>{"FrmZ9"});
        QVERIFY(p.snapshot(kScreen) == before);
        QCOMPARE(p.picture(kScreen, "Image10"), p.control(kScreen, "Image6").Picture);
        QVERIFY(p.visible(kScreen, "Image5"));  // the rings are still open
        QCOMPARE(p.picture(kScreen, "Image2"), nullptr);
    }

    // A placed figure sits in the middle of its cell and comes out as large as the same figure
    // elsewhere in its matrix, in its own proportions (a circle round). Cells are found by walking from the empty image to the grid lines
    // above the figures; the other cells of a matrix lie a whole cell (and a line) away.
    void placedFiguresMatchTheirMatrix_data() {
        QTest::addColumn<qreal>("dpr");
        QTest::newRow("scale 1") << 1.0;
        QTest::newRow("scale 2") << 2.0;
    }
    void placedFiguresMatchTheirMatrix() {
        QFETCH(qreal, dpr);
        Program p;
        Screen& s = p.open(kScreen);
        for (const char* right : {"Image5", "Image7", "Image14", "Image16"}) p.clickControl(kScreen, right);
        const QImage img = render(p.window(kScreen), dpr);
        auto gridLine = [&](int x, int y) {
            const QColor c = img.pixelColor(x, y);
            return c.red() < 215 && std::abs(c.red() - c.green()) < 12 && std::abs(c.green() - c.blue()) < 12;
        };
        auto whiteRun = [&](QPoint from, QPoint step) {  // the last white pixel before a grid line
            QPoint at = from;
            while (!gridLine(at.x() + step.x(), at.y() + step.y())) at += step;
            return at;
        };
        auto figure = [&](const QRect& cell) {  // the bounding box of everything not white in a cell
            QRect box;
            const int in = qRound(3 * dpr);
            for (int y = cell.top() + in; y <= cell.bottom() - in; ++y)
                for (int x = cell.left() + in; x <= cell.right() - in; ++x)
                    if (qMin(qRed(img.pixel(x, y)), qMin(qGreen(img.pixel(x, y)), qBlue(img.pixel(x, y)))) < 235)
                        box |= QRect(x, y, 1, 1);
            return box;
        };
        struct Placed {
            const char* image;
            std::vector<QPoint> same;  // cells of the same figure, in columns and rows from the placed one
            bool round;                // a circle, drawn in its own proportions: as wide as high
        };
        const Placed placed[] = {{"Image2", {{1, -2}, {-1, -1}}, true},    // ring C
                                 {"Image9", {{-1, 1}, {0, 2}}, false},     // triangle
                                 {"Image10", {{0, -1}, {-2, 1}}, true},    // circle
                                 {"Image18", {{1, -1}, {2, 1}}, false},    // die with five dots
                                 {"Image19", {{1, -1}, {-1, 1}}, false}};  // pink and light-blue triangle
        for (const Placed& pl : placed) {
            const Control& c = s.def().controls[static_cast<std::size_t>(s.def().find(pl.image))];
            const QRectF r = qt::controlRectF(c);
            const QPoint centre = (r.center() * dpr).toPoint();
            const int above = qRound((r.top() + 1) * dpr), beside = qRound((r.left() + 1) * dpr);
            const QRect cell(QPoint(whiteRun({centre.x(), above}, {-1, 0}).x(), whiteRun({beside, centre.y()}, {0, -1}).y()),
                             QPoint(whiteRun({centre.x(), above}, {1, 0}).x(), whiteRun({beside, centre.y()}, {0, 1}).y()));
            const QRect mine = figure(cell);
            const QByteArray what = QByteArray(pl.image) + " cell " + QByteArray::number(cell.x()) + "," +
                                    QByteArray::number(cell.y()) + " " + QByteArray::number(cell.width()) + "x" +
                                    QByteArray::number(cell.height()) + ", figure " + QByteArray::number(mine.x()) + "," +
                                    QByteArray::number(mine.y()) + " " + QByteArray::number(mine.width()) + "x" +
                                    QByteArray::number(mine.height());
            QVERIFY2(std::abs(mine.center().x() - cell.center().x()) <= dpr, what.constData());
            QVERIFY2(std::abs(mine.center().y() - cell.center().y()) <= dpr, what.constData());
            if (pl.round) QVERIFY2(std::abs(mine.width() - mine.height()) <= dpr, what.constData());
            const QSize pitch = cell.size() + QSize(qRound(2 * dpr), qRound(2 * dpr));
            for (const QPoint& d : pl.same) {
                const QRect other = figure(cell.translated(d.x() * pitch.width(), d.y() * pitch.height()));
                const QByteArray also = what + " against " + QByteArray::number(other.width()) + "x" +
                                        QByteArray::number(other.height());
                QVERIFY2(std::abs(other.width() - mine.width()) <= dpr, also.constData());
                QVERIFY2(std::abs(other.height() - mine.height()) <= dpr, also.constData());
            }
        }
    }

    // The title takes no focus: "Меню" has it first, and Tab moves on to "Выход".
    void focusStartsOnMenu() {
        Program p;
        p.open(kScreen);
        QWidget* menu = p.button(kScreen, "Command2");
        QWidget* exit = p.button(kScreen, "Command1");
        QCOMPARE(p.window(kScreen)->focusWidget(), menu);
        QTest::keyClick(p.window(kScreen)->focusWidget(), Qt::Key_Tab);
        QCOMPARE(p.window(kScreen)->focusWidget(), exit);
    }
};

QTEST_MAIN(FrmZ9Test)
#include "FrmZ9_test.moc"
