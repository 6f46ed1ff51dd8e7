// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui_support.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>

#include "runtime/actions.h"
#include "runtime/qt/units.h"

namespace smk::test {

// Starts the app and waits for the menu window to become active; if it never does, the constructor
// only warns and the test goes on, so later focus checks may fail instead.
Program::Program() {
    app.start();
    if (!QTest::qWaitForWindowActive(window("Main"))) qWarning("the menu did not become active");
}

// Finds the start screen's handler that runs `actions::open` with this exercise's name and clicks
// that handler's button through Qt, so the press takes the same path as a real one.
Screen& Program::open(std::string_view name) {
    // The menu's task button whose handler opens the exercise.
    const ScreenDef& menu = screen(app.startScreen()).def();
    button(menu.name, menu.handlerRunning(actions::open, name)->control)->click();
    // The wait is skipped when the host has no window under this name; the screen is returned
    // either way.
    if (auto* w = window(name); w && !QTest::qWaitForWindowActive(w)) qWarning("the exercise did not become active");
    return screen(name);
}

// Yields null when the widget at that control is not a `QPushButton`; `field` below behaves the
// same way for `qt::Field`.
QPushButton* Program::button(std::string_view s, std::string_view control) {
    return qobject_cast<QPushButton*>(window(s)->widget(screen(s).def().find(control)));
}

qt::Field* Program::field(std::string_view s, std::string_view control) {
    return qobject_cast<qt::Field*>(window(s)->widget(screen(s).def().find(control)));
}

// `childAt` gives the deepest child under the point; when the point lies on bare window, the
// window itself takes the press, and the point is mapped into the chosen widget's own coordinates.
std::pair<QWidget*, QPoint> widgetAt(QWidget* window, QPoint pt) {
    QWidget* child = window->childAt(pt);
    QWidget* target = child ? child : window;
    return {target, target->mapFrom(window, pt)};
}

namespace {
// A click at a point of a window goes to the widget that lies there.
void clickWindowAt(QWidget* w, QPoint pt) {
    auto [target, local] = widgetAt(w, pt);
    QTest::mouseClick(target, Qt::LeftButton, {}, local);
}
}  // namespace

// The control's rectangle comes from the window in its own coordinates, and its centre is clicked.
void Program::clickControl(std::string_view s, std::string_view control, int index) {
    clickWindowAt(window(s), window(s)->rectOf(screen(s).def().find(control, index)).center());
}

// `pointOf` turns the twip coordinates into a point of the window before the click.
void Program::clickAt(std::string_view s, std::int32_t x, std::int32_t y) { clickWindowAt(window(s), window(s)->pointOf(x, y)); }

bool Program::visible(std::string_view s, std::string_view control, int index) {
    return screen(s).state(screen(s).def().find(control, index)).visible;
}

std::u16string Program::caption(std::string_view s, std::string_view control, int index) {
    return screen(s).state(screen(s).def().find(control, index)).caption;
}

const Asset* Program::picture(std::string_view s, std::string_view control, int index) {
    return screen(s).state(screen(s).def().find(control, index)).picture;
}

const Control& Program::control(std::string_view s, std::string_view name, int index) {
    const ScreenDef& def = screen(s).def();
    return def.controls[static_cast<std::size_t>(def.find(name, index))];
}

// One entry per control, in the table's order, so two snapshots of the same screen compare element
// by element.
std::vector<Program::Seen> Program::snapshot(std::string_view s) {
    std::vector<Seen> v;
    const Screen& live = screen(s);
    for (std::size_t i = 0; i < live.def().controls.size(); ++i) {
        const LiveControl& c = live.state(static_cast<int>(i));
        v.push_back({c.visible, c.caption, c.picture, c.text});
    }
    return v;
}

// A screen counts only if the app lists it as visible and the host's window for it is actually
// shown.
std::vector<std::string> Program::visibleScreens() {
    std::vector<std::string> v;
    for (Screen* s : app.visible()) {
        if (auto* w = host.window(*s); w && w->isVisible()) v.emplace_back(s->def().name);
    }
    return v;
}

void typeText(QWidget* w, const QString& text) {
    // Each character goes as its own key click with `Key_unknown` and the character as text, so no
    // key code is needed.
    for (QChar ch : text) QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), {});
}

// The length is passed explicitly, so the view needs no terminator.
QString q(std::u16string_view s) { return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size())); }

QImage render(QWidget* w, qreal dpr) {
    // The image is sized in device pixels: a 697 × 671 widget at `dpr` 2 gives 1394 × 1342.
    QImage img((w->size() * dpr), QImage::Format_ARGB32);
    // With the ratio set, `render` paints in logical coordinates, and the transparent fill leaves
    // unpainted areas see-through.
    img.setDevicePixelRatio(dpr);
    img.fill(Qt::transparent);
    w->render(&img);
    return img;
}

QColor pixelAt(const QImage& img, double x, double y) {
    const qreal dpr = img.devicePixelRatio();
    // Twips are divided by `kTwipsPerPixel` to get logical pixels, then multiplied by the ratio
    // for device pixels; the cast truncates, which picks the pixel that contains the point.
    return img.pixelColor(static_cast<int>(x / qt::kTwipsPerPixel * dpr), static_cast<int>(y / qt::kTwipsPerPixel * dpr));
}

QRect deviceRect(const Control& c, qreal dpr) {
    const QRectF r = qt::controlRectF(c);
    // `toAlignedRect` gives the smallest whole-pixel rectangle that covers the scaled one.
    return QRectF(r.topLeft() * dpr, r.size() * dpr).toAlignedRect();
}

void stayAtTheExitQuestion(const Program& p) {
    QWidget* question = QApplication::activeModalWidget();
    // A failed `QVERIFY` returns only from this helper, which is why callers check
    // `QTest::currentTestFailed()` afterwards.
    QVERIFY2(qobject_cast<QMessageBox*>(question), "«Выход» by the keyboard asks first");
    QVERIFY(!p.app.ended());
    QTest::keyClick(question, Qt::Key_Escape);
    // `QTRY_VERIFY` polls, processing events, until the question has closed.
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QVERIFY(!p.app.ended());
}

}  // namespace smk::test
