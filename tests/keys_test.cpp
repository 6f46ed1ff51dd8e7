// SPDX-License-Identifier: GPL-3.0-or-later
// Every exercise by keyboard alone, from the start of the program: Tab and Space open it from the
// menu, arrow keys and Space choose its candidates, Tab reaches its fields and buttons; the screen
// ends exactly as the same answers given with the mouse leave it. Also the ring, which a mouse user
// never sees, and a screen reader's press action on a choice.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QMessageBox>
#include <QStyleHints>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>
#include <algorithm>

#include "runtime/actions.h"
#include "runtime/hittest.h"
#include "runtime/input.h"
#include "runtime/qt/window.h"
#include "ui_support.h"

using namespace smk;
using namespace smk::test;

namespace {

// One answer: a candidate chosen, a text typed into a field, or a button pressed.
struct Answer {
    enum Kind { Choose, Type, Press } kind;
    const char* control;
    const char16_t* text = nullptr;
};
Answer choose(const char* c) { return {Answer::Choose, c}; }
Answer type(const char* f, const char16_t* t) { return {Answer::Type, f, t}; }
Answer press(const char* b) { return {Answer::Press, b}; }

struct Exercise {
    const char* screen;
    std::vector<Answer> answers;  // a wrong one first where the exercise has candidates
};

const std::vector<Exercise>& answerTable() {
    static const std::vector<Exercise> v = {
        {"FrmZ1", {choose("Label5"), choose("Label4"), choose("Label10"), choose("Label19"), choose("Label12"),
                   choose("Label22"), choose("Label14"), choose("Label25"), choose("Label37")}},
        {"FrmZ2", {choose("Image3"),  choose("Image2"),  choose("Image20"), choose("Image21"), choose("Image22"),
                   choose("Image23"), choose("Image7"),  choose("Image8"),  choose("Image10"), choose("Image11"),
                   choose("Image12"), choose("Image14"), choose("Image15"), choose("Image24"), choose("Image25"),
                   choose("Image26"), choose("Image27"), choose("Image29"), choose("Image30"), choose("Image31"),
                   choose("Image34"), choose("Image35"), choose("Image36"), choose("Image37"), choose("Image38"),
                   choose("Image39"), choose("Image40"), choose("Image43"), choose("Image44"), choose("Image45")}},
        {"FrmZ3", {choose("Image2"), choose("Image4"), choose("Image15"), choose("Image8"), choose("Image20"),
                   choose("Image31"), choose("Image23"), choose("Image38"), choose("Image33")}},
        {"FrmZ4", {type("Text1", u"шар"), type("Text2", u"заяц"), type("Text3", u"дом"), type("Text4", u"зонт"),
                   type("Text5", u"сыр"), type("Text6", u"сумка"), type("Text7", u"слон"), type("Text8", u"гриб"),
                   type("Text9", u"рак"), type("Text10", u"кошка")}},
        {"FrmZ5", {choose("Image4"), choose("Image3"), choose("Image5"), choose("Image7"), choose("Image8"),
                   choose("Image12"), choose("Image13"), choose("Image15"), choose("Image18")}},
        {"FrmZ6", {type("Text1", u"6"), type("Text2", u"3"), type("Text3", u"2"), type("Text4", u"4"),
                   type("Text5", u"5"), type("Text6", u"1"), press("Command3")}},
        {"FrmZ7", {choose("Image5"), choose("Image6"), choose("Image15"), choose("Image21")}},
        {"FrmZ8", {choose("Image2"), choose("Image1"), choose("Image4"), choose("Image6"), choose("Image7"),
                   choose("Image8"), choose("Image10"), choose("Image12"), choose("Image14"), choose("Image17"),
                   choose("Image18"), choose("Image19"), choose("Image20"), choose("Image22"), choose("Image24"),
                   choose("Image26"), choose("Image27"), choose("Image28"), choose("Image30"), choose("Image32")}},
        {"FrmZ9", {choose("Image3"), choose("Image5"), choose("Image7"), choose("Image14"), choose("Image16")}},
    };
    return v;
}

// The exercises as the program lists them, each with its answers; a screen the table does not know
// is a failure of the test, never a silent skip.
std::vector<const char*> exerciseNames() {
    std::vector<const char*> v;
    const ProgramDef& program = screens::program();
    for (const ScreenDef* s : program.screens.subspan(1)) v.push_back(s->name.data());
    return v;
}
const Exercise* answersFor(std::string_view screen) {
    for (const Exercise& e : answerTable())
        if (screen == e.screen) return &e;
    return nullptr;
}

// The keyboard's clock: each key comes a second after the one before unless told otherwise, so that
// no two presses of the tests count as a double press by accident.
Millis& keyClock() {
    static Millis t = 1'000'000;
    return t;
}

// A key event as the platform delivers it to the widget that has the keyboard, with its time.
void sendKey(QEvent::Type type, Qt::Key k, Qt::KeyboardModifiers m, bool repeat) {
    QWidget* to = QApplication::focusWidget();
    if (!to) to = QApplication::activeWindow();
    // A modal question has the keyboard, as the platform gives it, whether or not it is active yet.
    if (QWidget* m = QApplication::activeModalWidget()) to = m->focusWidget() ? m->focusWidget() : m;
    if (!to) return;
    const QString text = k == Qt::Key_Space ? QStringLiteral(" ") : k == Qt::Key_Return ? QStringLiteral("\r") : QString();
    QKeyEvent e(type, k, m, text, repeat);
    e.setTimestamp(static_cast<quint64>(keyClock()));
    QSpontaneKeyEvent::setSpontaneous(&e);
    QApplication::sendEvent(to, &e);
}

// A key pressed and released `after` milliseconds after the last one.
void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier, Millis after = 1000) {
    QVERIFY(QApplication::focusWidget() || QApplication::activeWindow());
    keyClock() += after;
    sendKey(QEvent::KeyPress, k, m, false);
    keyClock() += 20;
    sendKey(QEvent::KeyRelease, k, m, false);
}

// A key held down for `ms`: the platform repeats it every 30 ms after half a second.
void hold(Qt::Key k, Millis ms) {
    keyClock() += 1000;
    sendKey(QEvent::KeyPress, k, Qt::NoModifier, false);
    for (Millis t = 500; t < ms; t += 30) {
        keyClock() += t == 500 ? 500 : 30;
        sendKey(QEvent::KeyRelease, k, Qt::NoModifier, true);
        sendKey(QEvent::KeyPress, k, Qt::NoModifier, true);
    }
    keyClock() += 30;
    sendKey(QEvent::KeyRelease, k, Qt::NoModifier, false);
}

bool isExitWidget(qt::ScreenWindow* w, QWidget* focus) {
    const ScreenDef& def = w->liveScreen().def();
    for (std::size_t i = 0; i < def.controls.size(); ++i)
        if (w->widget(static_cast<int>(i)) == focus) return isExit(def, static_cast<int>(i));
    return false;
}

// Tab until `target` has the keyboard; fails after a whole round of the screen's controls.
void tabTo(QWidget* target) {
    for (int i = 0; i < 40 && QApplication::focusWidget() != target; ++i) key(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), target);
}

// Right until the selection is on `control`; fails after a whole round of the choices.
void arrowTo(qt::ScreenWindow* w, int control) {
    for (int i = 0; i < 60 && !(w->choosing() && w->selected() == control); ++i) key(Qt::Key_Right);
    QVERIFY(w->choosing() && w->selected() == control);
}

void byMouse(Program& p, const Exercise& e) {
    p.open(e.screen);
    for (const Answer& a : e.answers) {
        switch (a.kind) {
        case Answer::Choose: p.clickControl(e.screen, a.control); break;
        case Answer::Type: {
            qt::Field* f = p.field(e.screen, a.control);
            QTest::mouseClick(f, Qt::LeftButton);
            typeText(f, QString::fromUtf16(a.text));
            break;
        }
        case Answer::Press: QTest::mouseClick(p.button(e.screen, a.control), Qt::LeftButton); break;
        }
    }
}

void byKeys(Program& p, const Exercise& e) {
    const ScreenDef& menu = p.screen("Main").def();
    tabTo(p.button("Main", menu.handlerRunning(actions::open, e.screen)->control));
    key(Qt::Key_Space);
    QVERIFY(QTest::qWaitForWindowActive(p.window(e.screen)));
    qt::ScreenWindow* w = p.window(e.screen);
    for (const Answer& a : e.answers) {
        switch (a.kind) {
        case Answer::Choose:
            arrowTo(w, p.screen(e.screen).def().find(a.control));
            // Tab from the choices goes on to the buttons, never to «Выход»; an arrow comes back.
            key(Qt::Key_Tab);
            QVERIFY(!isExitWidget(w, QApplication::focusWidget()));
            key(Qt::Key_Up);
            QCOMPARE(w->selected(), p.screen(e.screen).def().find(a.control));
            key(Qt::Key_Space);
            break;
        case Answer::Type: {
            qt::Field* f = p.field(e.screen, a.control);
            tabTo(f);
            typeText(f, QString::fromUtf16(a.text));
            break;
        }
        case Answer::Press:
            tabTo(p.button(e.screen, a.control));
            key(Qt::Key_Space);
            break;
        }
    }
}

// The ring around a rectangle of a widget rendered at scale 1: past a gap of 2 pixels a dark band of
// 2, then a light one of 2, at the middle of each side.
bool ringAround(const QImage& img, const QRect& r) {
    // A side beyond the edge of the window is cut off there, and not looked at.
    auto off = [&](int x, int y) { return !img.rect().contains(x, y); };
    auto dark = [&](int x, int y) { return off(x, y) || qGray(img.pixel(x, y)) < 40; };
    auto light = [&](int x, int y) {
        if (off(x, y)) return true;
        const QColor c = img.pixelColor(x, y);
        return c.red() > 200 && c.green() > 200 && c.blue() < 60;
    };
    const QPoint m = r.center();
    return dark(r.left() - 3, m.y()) && light(r.left() - 5, m.y()) && dark(r.right() + 3, m.y()) && light(r.right() + 5, m.y()) &&
           dark(m.x(), r.top() - 3) && light(m.x(), r.top() - 5) && dark(m.x(), r.bottom() + 3) && light(m.x(), r.bottom() + 5);
}
// The area a ring around `r` may change.
QRect ringArea(const QRect& r) { return r.adjusted(-6, -6, 6, 6); }
bool samePixels(const QImage& a, const QImage& b, const QRect& r) {
    for (int y = std::max(0, r.top()); y <= std::min(a.height() - 1, r.bottom()); ++y)
        for (int x = std::max(0, r.left()); x <= std::min(a.width() - 1, r.right()); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) return false;
    return true;
}

// What screen readers are told, while the test runs.
std::vector<std::pair<QAccessible::Event, QString>>& heard() {
    static std::vector<std::pair<QAccessible::Event, QString>> v;
    return v;
}
void listen(QAccessibleEvent* e) {
    QAccessibleInterface* i = e->accessibleInterface();
    heard().emplace_back(e->type(), i ? i->text(QAccessible::Name) : QString());
}

}  // namespace

class KeysTest : public QObject {
    Q_OBJECT
private slots:
    void everyExerciseSolvedByKeyboardAsByMouse_data() {
        QTest::addColumn<QString>("screen");
        for (const char* name : exerciseNames()) QTest::newRow(name) << QString::fromLatin1(name);
    }
    // The same answers by keyboard as by mouse leave the screen the same; after the last one, and after
    // Tab from the choices before it, the keyboard is never on «Выход».
    void everyExerciseSolvedByKeyboardAsByMouse() {
        QFETCH(QString, screen);
        const Exercise* found = answersFor(screen.toStdString());
        if (!found) QFAIL("no answers for this screen");
        const Exercise& e = *found;
        std::vector<Program::Seen> start, mouse;
        {
            Program p;
            p.open(e.screen);
            start = p.snapshot(e.screen);
        }
        {
            Program p;
            byMouse(p, e);
            mouse = p.snapshot(e.screen);
        }
        QVERIFY(mouse != start);
        Program p;
        byKeys(p, e);
        if (QTest::currentTestFailed()) return;
        QVERIFY(p.snapshot(e.screen) == mouse);
        qt::ScreenWindow* w = p.window(e.screen);
        QVERIFY(!isExitWidget(w, QApplication::focusWidget()));
        QVERIFY(!p.app.ended());
        // No choice left (exercise 3): the keyboard is on «Меню».
        const ScreenDef& def = p.screen(e.screen).def();
        if (e.answers.front().kind == std::decay_t<decltype(e.answers.front())>::Choose && stepChoice(p.screen(e.screen), -1, Step::Right) < 0)
            QCOMPARE(QApplication::focusWidget(), w->widget(def.find(def.handlerRunning(actions::menu)->control)));
    }

    // A mouse user sees nothing new: no ring after clicks. The first arrow key draws it around the
    // first choice and takes the keyboard; Tab goes on to the button after the one the choices were
    // entered from, Shift+Tab back to it; the arrows start again where they were left.
    void ringOnlyAfterTheFirstArrowAndTabLeadsBackToTheButtons() {
        Program p;
        p.open("FrmZ1");
        qt::ScreenWindow* w = p.window("FrmZ1");
        const Screen& s = p.screen("FrmZ1");
        p.clickControl("FrmZ1", "Label5");
        const int first = s.def().find("Label4");
        QVERIFY(!ringAround(render(w), w->rectOf(first)));
        key(Qt::Key_Tab);
        key(Qt::Key_Tab);
        QVERIFY(!w->choosing() && w->selected() < 0);
        const QImage before = render(w);
        const int enteredFrom = s.focused();
        const QWidget* entered = QApplication::focusWidget();
        QCOMPARE(entered, w->widget(enteredFrom));
        QVERIFY(ringAround(before, entered->geometry()));

        key(Qt::Key_Right);
        QVERIFY(w->choosing() && w->selected() == first);
        QCOMPARE(QApplication::focusWidget(), w);
        const QImage ring = render(w);
        QVERIFY(ringAround(ring, w->rectOf(first)));
        QVERIFY(samePixels(ring, before, w->rectOf(first)));  // the choice keeps its own pixels
        // Only the rings changed.
        for (int y = 0; y < ring.height(); y += 3)
            for (int x = 0; x < ring.width(); x += 3)
                if (!ringArea(w->rectOf(first)).contains(x, y) && !ringArea(entered->geometry()).contains(x, y))
                    QCOMPARE(ring.pixel(x, y), before.pixel(x, y));

        key(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w->widget(leaveChoices(s.def(), enteredFrom, true)));
        QVERIFY(!w->choosing());
        QVERIFY(!ringAround(render(w), w->rectOf(first)));
        QWidget* afterTab = QApplication::focusWidget();
        key(Qt::Key_Down);
        QVERIFY(w->choosing() && w->selected() == first);  // back where it was, not moved
        key(Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), w->widget(leaveChoices(s.def(), enteredFrom, false)));
        QVERIFY(afterTab);
    }

    // A button or field wears the ring while the keyboard is in use, from the moment a screen opened by
    // the keyboard shows; a press of the pointer puts it away, and the focused button shows its thin
    // dotted mark again, as it does for a child who only uses the mouse.
    void buttonAndFieldRingWhileTheKeyboardIsInUse() {
        Program p;
        p.open("FrmZ9");
        qt::ScreenWindow* w = p.window("FrmZ9");
        QWidget* first = QApplication::focusWidget();
        QVERIFY(first && first != w);
        QVERIFY(!ringAround(render(w), first->geometry()));
        key(Qt::Key_Tab);
        key(Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), first);
        QVERIFY(ringAround(render(w), first->geometry()));
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(2, 2));
        QVERIFY(!ringAround(render(w), first->geometry()));

        // Opened by the keyboard: the ring is there at once. Tab into a filled field selects its
        // text, so that typing replaces it.
        Program k;
        const ScreenDef& menu = k.screen("Main").def();
        tabTo(k.button("Main", menu.handlerRunning(actions::open, "FrmZ6")->control));
        key(Qt::Key_Space);
        qt::ScreenWindow* six = k.window("FrmZ6");
        QVERIFY(QTest::qWaitForWindowActive(six));
        QWidget* opening = QApplication::focusWidget();
        QVERIFY(opening && ringAround(render(six), opening->geometry()));
        qt::Field* f = k.field("FrmZ6", "Text1");
        tabTo(f);
        QVERIFY(ringAround(render(six), f->geometry()));
        typeText(f, QStringLiteral("5"));
        key(Qt::Key_Tab);
        key(Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), f);
        typeText(f, QStringLiteral("4"));
        QCOMPARE(f->text(), QStringLiteral("4"));
    }

    // The ring around every choice of exercise 5 (its circles among them) and exercise 2's smallest
    // shape leaves the choice's own pixels as they are, at scale 1 and 2.
    void ringKeepsTheChoicesOwnPixels_data() {
        QTest::addColumn<QString>("screen");
        QTest::newRow("FrmZ5") << QStringLiteral("FrmZ5");
        QTest::newRow("FrmZ2") << QStringLiteral("FrmZ2");
    }
    void ringKeepsTheChoicesOwnPixels() {
        QFETCH(QString, screen);
        const std::string name = screen.toStdString();
        Program p;
        p.open(name);
        qt::ScreenWindow* w = p.window(name);
        const Screen& s = p.screen(name);
        std::vector<int> choices = choicesInOrder(s);
        if (name == "FrmZ2") {  // the smallest shape only
            auto area = [&](int c) { return std::int64_t{s.def().control(c).Width} * s.def().control(c).Height; };
            choices = {*std::min_element(choices.begin(), choices.end(), [&](int a, int b) { return area(a) < area(b); })};
            QVERIFY(w->rectOf(choices[0]).width() <= 12);
        }
        const QImage plain = render(w), plain2 = render(w, 2.0);
        for (int c : choices) {
            arrowTo(w, c);
            const QRect r = w->rectOf(c);
            const QImage img = render(w);
            QVERIFY2(ringAround(img, r), s.def().control(c).name.data());
            QVERIFY2(samePixels(img, plain, r), s.def().control(c).name.data());
            const QImage img2 = render(w, 2.0);
            QVERIFY2(samePixels(img2, plain2, QRect(r.topLeft() * 2, r.size() * 2)), s.def().control(c).name.data());
            // Twice as thick at device pixel ratio 2: dark just outside the gap.
            QVERIFY(qGray(img2.pixel(2 * r.left() - 5, 2 * r.center().y())) < 40);
        }
    }

    // Exercise 8: the butterfly selected and Space held for three seconds, or pressed twice 80 ms
    // apart, answers once, exactly as one click on it.
    void aHeldOrDoubledSpaceAnswersOnce() {
        const char* screen = "FrmZ8";
        const char* right = "Image1";
        std::vector<Program::Seen> once;
        {
            Program p;
            p.open(screen);
            p.clickControl(screen, right);
            once = p.snapshot(screen);
        }
        for (bool held : {true, false}) {
            Program p;
            p.open(screen);
            qt::ScreenWindow* w = p.window(screen);
            arrowTo(w, p.screen(screen).def().find(right));
            if (held) {
                hold(Qt::Key_Space, 3000);
            } else {
                key(Qt::Key_Space);
                key(Qt::Key_Space, Qt::NoModifier, 80);
            }
            QVERIFY2(p.snapshot(screen) == once, held ? "held" : "doubled");
            // A press after the double-click interval answers again.
            const int next = w->selected();
            QVERIFY(next >= 0);
            key(Qt::Key_Space, Qt::NoModifier, QGuiApplication::styleHints()->mouseDoubleClickInterval() + 10);
            QVERIFY(p.snapshot(screen) != once);
        }
    }

    // The menu's arrows: Down goes down its column and Up up, stopping at the ends; neither reaches
    // «Выход», nor does Left or Right.
    void theMenusArrowsFollowItsColumn() {
        Program p;
        const ScreenDef& menu = p.screen("Main").def();
        std::vector<QWidget*> column;  // top to bottom, as drawn
        for (std::size_t i = 0; i < menu.controls.size(); ++i)
            if (menu.controls[i].kind == Kind::CommandButton && !isExit(menu, int(i))) column.push_back(p.window("Main")->widget(int(i)));
        std::sort(column.begin(), column.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
        QCOMPARE(column.size(), std::size_t{9});
        column.back()->setFocus(Qt::OtherFocusReason);
        for (std::size_t i = column.size() - 1; i > 0; --i) {
            key(Qt::Key_Up);
            QCOMPARE(QApplication::focusWidget(), column[i - 1]);
        }
        key(Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), column.front());
        for (Qt::Key k : {Qt::Key_Left, Qt::Key_Right}) {
            key(k);
            QCOMPARE(QApplication::focusWidget(), column.front());
        }
        for (std::size_t i = 1; i < column.size(); ++i) {
            key(Qt::Key_Down);
            QCOMPARE(QApplication::focusWidget(), column[i]);
        }
        key(Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), column.back());
        QVERIFY(!p.app.ended());
    }

    // Exercise 2 after some shapes are gone: every arrow goes where the screen's rules say, and Right
    // walks through every shape still shown, none skipped.
    void exercise2ArrowsAfterHidingShapes() {
        Program p;
        p.open("FrmZ2");
        qt::ScreenWindow* w = p.window("FrmZ2");
        Screen& s = p.screen("FrmZ2");
        for (const char* gone : {"Image2", "Image20", "Image7", "Image10", "Image24", "Image34", "Image43"})
            p.clickControl("FrmZ2", gone);
        key(Qt::Key_Right);
        const std::vector<int> shown = choicesInOrder(s);
        QVERIFY(shown.size() > 10);
        std::vector<int> walked;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            walked.push_back(w->selected());
            key(Qt::Key_Right);
        }
        QCOMPARE(w->selected(), walked.front());
        std::sort(walked.begin(), walked.end());
        std::vector<int> expected = shown;
        std::sort(expected.begin(), expected.end());
        QVERIFY(walked == expected);
        for (int from : shown) {
            for (auto [k, step] : {std::pair{Qt::Key_Up, Step::Up}, {Qt::Key_Down, Step::Down}, {Qt::Key_Left, Step::Left}, {Qt::Key_Right, Step::Right}}) {
                arrowTo(w, from);
                key(k);
                QCOMPARE(w->selected(), stepChoice(s, from, step));
            }
        }
    }

    // A double click on a task button opens its exercise as one click does: the second press reaches
    // nothing there, and the focus and caret stay where the screen puts them.
    void aDoubleClickOpensAsOneClick_data() {
        QTest::addColumn<QString>("screen");
        for (const char* name : exerciseNames()) QTest::newRow(name) << QString::fromLatin1(name);
    }
    void aDoubleClickOpensAsOneClick() {
        QFETCH(QString, screen);
        const std::string name = screen.toStdString();
        // The two presses as the platform delivers them to the program window, 120 ms apart, where the
        // pointer stays on the display while the window may move to take the exercise's size.
        Program q;
        const Handler* opens = q.screen("Main").def().handlerRunning(actions::open, name);
        if (!opens) QFAIL("no menu button opens this screen");
        QWidget* top = q.window("Main")->window();
        QWindow* win = top->windowHandle();
        QVERIFY(win);
        QWidget* b = q.button("Main", opens->control);
        const QPoint global = b->mapToGlobal(b->rect().center());
        Millis t = 5'000'000;
        auto mouse = [&](QEvent::Type type, Millis after) {
            t += after;
            const QPointF local = win->mapFromGlobal(global);
            QMouseEvent e(type, local, local, global, Qt::LeftButton, type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                          Qt::NoModifier);
            e.setTimestamp(static_cast<quint64>(t));
            QApplication::sendEvent(win, &e);
        };
        mouse(QEvent::MouseButtonPress, 0);
        mouse(QEvent::MouseButtonRelease, 60);
        const std::vector<Program::Seen> opened = q.snapshot(name);
        mouse(QEvent::MouseButtonPress, 60);
        mouse(QEvent::MouseButtonRelease, 60);
        qt::ScreenWindow* w = q.window(name);
        QVERIFY(w && w->isVisible());
        const Screen& s = q.screen(name);
        QCOMPARE(s.focused(), openingFocus(s.def()));
        QCOMPARE(QApplication::focusWidget(), w->widget(openingFocus(s.def())));
        QVERIFY(q.snapshot(name) == opened);
        for (std::size_t i = 0; i < s.def().controls.size(); ++i)
            if (auto* f = qobject_cast<qt::Field*>(w->widget(int(i)))) QCOMPARE(f->cursorPosition(), 0);
    }

    // The first Space on a screen that opens with the keyboard on «Выход» (the menu at start, exercises
    // 2, 3 and 7) asks before it ends the program; the first Space on any screen ends nothing.
    void noFirstKeyEndsTheProgram() {
        int onExit = 0;
        for (const char* name : [] {
                 std::vector<const char*> all{"Main"};
                 for (const char* e : exerciseNames()) all.push_back(e);
                 return all;
             }()) {
            Program q;
            if (std::string_view(name) != "Main") q.open(name);
            qt::ScreenWindow* w = q.window(name);
            QVERIFY2(QApplication::focusWidget() && w->isAncestorOf(QApplication::focusWidget()), name);
            if (!isExitWidget(w, QApplication::focusWidget())) continue;
            ++onExit;
            key(Qt::Key_Space);
            stayAtTheExitQuestion(q);
            if (QTest::currentTestFailed()) return;
        }
        QCOMPARE(onExit, 4);
    }

    // «Выход» by Enter or Space, or by a screen reader's press, asks first: staying is the default and
    // Escape's answer. A click of the mouse ends the program at once.
    void exitByKeyboardAsksFirst() {
        Program p;
        p.open("FrmZ7");
        QPushButton* exit = p.button("FrmZ7", "Command1");
        tabTo(exit);
        key(Qt::Key_Return);
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        QCOMPARE(box->text(), q(exitQuestion().text));
        QCOMPARE(box->windowIcon().cacheKey(), exit->window()->windowIcon().cacheKey());  // the program's icon
        QVERIFY(!p.app.ended());
        QCOMPARE(box->defaultButton()->text(), q(exitQuestion().stay));
        key(Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QVERIFY(!p.app.ended());
        QTRY_COMPARE(QApplication::focusWidget(), exit);

        key(Qt::Key_Space);
        box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        key(Qt::Key_Return);  // the default: stay
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QVERIFY(!p.app.ended());

        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(exit);
        QVERIFY(a && a->actionInterface());
        a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_VERIFY(QApplication::activeModalWidget());
        box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        QVERIFY(!p.app.ended());
        for (QAbstractButton* b : box->buttons())
            if (b->text() == q(exitQuestion().leave)) b->click();
        QVERIFY(p.app.ended());

        Program m;
        m.open("FrmZ7");
        QTest::mouseClick(m.button("FrmZ7", "Command1"), Qt::LeftButton);
        QVERIFY(m.app.ended());
    }

    // A screen reader's press on a choice is a click on it: a wrong one gives what a wrong click
    // gives. The selection is the accessible focus and is announced as the arrows reach it.
    void pressActionAndAccessibleFocus() {
        Program p;
        p.open("FrmZ2");
        qt::ScreenWindow* w = p.window("FrmZ2");
        const Screen& s = p.screen("FrmZ2");
        QAccessible::installUpdateHandler(listen);
        QAccessible::setActive(true);
        heard().clear();
        QAccessibleInterface* root = QAccessible::queryAccessibleInterface(w);
        auto childFor = [&](std::string_view name) -> QAccessibleInterface* {
            const QRect r = w->rectOf(s.def().find(name));
            const QRect global(w->mapToGlobal(r.topLeft()), r.size());
            for (int i = 0; i < root->childCount(); ++i)
                if (QAccessibleInterface* c = root->child(i); c && c->rect() == global && c->role() == QAccessible::Graphic)
                    return c;
            return nullptr;
        };
        QAccessibleInterface* wrong = childFor("Image3");
        QVERIFY(wrong && wrong->actionInterface());
        QCOMPARE(wrong->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
        QVERIFY(wrong->state().focusable && !wrong->state().focused);
        wrong->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(p.caption("FrmZ2", "Label2"), u"Ой-ой");
        QVERIFY(p.visible("FrmZ2", "Image3"));
        QAccessibleInterface* right = childFor("Image2");
        QVERIFY(right && right->actionInterface());
        right->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(p.caption("FrmZ2", "Label2"), u"Молодец");
        QVERIFY(!p.visible("FrmZ2", "Image2"));
        // A picture that is no choice offers nothing.
        QAccessibleInterface* instruction = nullptr;
        for (int i = 0; i < root->childCount(); ++i)
            if (QAccessibleInterface* c = root->child(i); c && c->role() == QAccessible::StaticText && !c->actionInterface()) instruction = c;
        QVERIFY(instruction);

        heard().clear();
        key(Qt::Key_Right);
        const int selected = w->selected();
        QVERIFY(selected >= 0);
        const QString name = q(spokenName(s, selected));
        // The offscreen platform has no accessibility bridge, so events reach no one there.
        if (QAccessible::isActive())
            QVERIFY(std::find(heard().begin(), heard().end(), std::pair{QAccessible::Focus, name}) != heard().end());
        QCOMPARE(root->focusChild()->text(QAccessible::Name), name);
        QVERIFY(root->focusChild()->state().focused);
        QAccessible::setActive(false);
        QAccessible::installUpdateHandler(nullptr);
    }
};

QTEST_MAIN(KeysTest)
#include "keys_test.moc"
