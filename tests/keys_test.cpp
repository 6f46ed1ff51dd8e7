// SPDX-License-Identifier: GPL-3.0-or-later
// Every exercise by keyboard alone, from the start of the program: Tab and Space open it from the
// menu, arrow keys and Space choose its candidates, Tab reaches its fields and buttons; the screen
// ends exactly as the same answers given with the mouse leave it. Also the ring, which a mouse user
// never sees, and a screen reader's press action on a choice.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QTest>

#include "runtime/actions.h"
#include "runtime/hittest.h"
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

const std::vector<Exercise>& exercises() {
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

// A key as the platform delivers it: to the window that has the keyboard, then to its focus widget.
void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QWindow* w = QGuiApplication::focusWindow();
    QVERIFY(w);
    QTest::keyClick(w, k, m);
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

// The colours of the pixels one pixel inside the left edge of a rectangle of a rendered window.
bool darkEdge(const QImage& img, const QRect& r) {
    for (int y = r.top() + r.height() / 4; y < r.bottom() - r.height() / 4; ++y)
        if (qGray(img.pixel(r.left() + 1, y)) > 40) return false;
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
        QTest::addColumn<int>("exercise");
        for (std::size_t i = 0; i < exercises().size(); ++i) QTest::newRow(exercises()[i].screen) << int(i);
    }
    void everyExerciseSolvedByKeyboardAsByMouse() {
        QFETCH(int, exercise);
        const Exercise& e = exercises()[static_cast<std::size_t>(exercise)];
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
    }

    // A mouse user sees nothing new: no ring after clicks, Tab or Space on buttons. The first arrow
    // key draws it around the first choice and takes the keyboard; Tab goes on to the button after
    // the one the choices were entered from, Shift+Tab back to it; the arrows start again where
    // they were left.
    void ringOnlyAfterTheFirstArrowAndTabLeadsBackToTheButtons() {
        Program p;
        p.open("FrmZ1");
        qt::ScreenWindow* w = p.window("FrmZ1");
        const Screen& s = p.screen("FrmZ1");
        p.clickControl("FrmZ1", "Label5");
        key(Qt::Key_Tab);
        key(Qt::Key_Tab);
        QVERIFY(!w->choosing() && w->selected() < 0);
        const QImage before = render(w);
        const int enteredFrom = s.focused();
        const QWidget* entered = QApplication::focusWidget();
        QCOMPARE(entered, w->widget(enteredFrom));

        key(Qt::Key_Right);
        const int first = s.def().find("Label4");
        QVERIFY(w->choosing() && w->selected() == first);
        QCOMPARE(QApplication::focusWidget(), w);
        const QImage ring = render(w);
        QVERIFY(darkEdge(ring, w->rectOf(first)));
        QVERIFY(!darkEdge(before, w->rectOf(first)));
        // Only the selected choice's rectangle changed.
        for (int y = 0; y < ring.height(); y += 3)
            for (int x = 0; x < ring.width(); x += 3)
                if (!w->rectOf(first).contains(x, y) && !entered->geometry().contains(x, y)) QCOMPARE(ring.pixel(x, y), before.pixel(x, y));

        key(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w->widget(nextFocus(s.def(), enteredFrom, true)));
        QVERIFY(!w->choosing());
        QVERIFY(!darkEdge(render(w), w->rectOf(first)));
        QWidget* afterTab = QApplication::focusWidget();
        key(Qt::Key_Down);
        QVERIFY(w->choosing() && w->selected() == first);  // back where it was, not moved
        key(Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), afterTab);
    }

    // A button reached by Tab wears the ring; the one that has the focus from the start keeps its
    // thin dotted mark.
    void buttonRingOnlyFromTheKeyboard() {
        Program p;
        p.open("FrmZ9");
        qt::ScreenWindow* w = p.window("FrmZ9");
        QWidget* first = QApplication::focusWidget();
        QVERIFY(first && first != w);
        const QRect r = first->geometry();
        QVERIFY(!darkEdge(render(w), r.adjusted(1, 1, -1, -1)));
        key(Qt::Key_Tab);
        key(Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), first);
        QVERIFY(darkEdge(render(w), r));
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
