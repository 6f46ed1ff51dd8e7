// SPDX-License-Identifier: GPL-3.0-or-later
// The program window on a real display server, X11 (Xvfb) or Wayland (Weston), each started by
// tests/window_test.sh at a given size and scale: one window for every screen, never none between
// them, never moved, every button on the screen, full screen drawn scaled and clickable.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include "runtime/actions.h"
#include "screens/screens.h"
#include "runtime/qt/units.h"
#include "ui_support.h"

#if SMK_HAVE_XCB
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#endif

using namespace smk;
using namespace smk::test;

namespace {

// Room taken by the compositor's own panel on Weston's desktop shell, which a client is not told of.
constexpr int kWestonPanel = 32;

bool wayland() { return !qt::platformPlacesWindows(); }

// Watches one native window: whether it was ever hidden or lost its surface.
class Watch : public QObject {
public:
    explicit Watch(QWindow* w) : w_(w) {
        w->installEventFilter(this);
        connect(w, &QWindow::visibleChanged, this, [this](bool v) { hidden_ += v ? 0 : 1; });
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::PlatformSurface &&
            static_cast<QPlatformSurfaceEvent*>(e)->surfaceEventType() == QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed)
            ++lost_;
        return QObject::eventFilter(o, e);
    }
    int hidden() const { return hidden_; }
    int surfacesLost() const { return lost_; }

private:
    QWindow* w_;
    int hidden_ = 0, lost_ = 0;
};

// The visible top-level native windows of the process.
int visibleWindows() {
    int n = 0;
    for (QWindow* w : QGuiApplication::topLevelWindows())
        if (w->isVisible() && w->type() != Qt::ToolTip && w->type() != Qt::Popup) ++n;
    return n;
}

// The process's writable shared memory (on X11: the window's backing store, shared with the X
// server), one line per mapping: its place and its file.
QStringList sharedMemory() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) return {};
    QStringList shared;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const QList<QByteArray> f = line.simplified().split(' ');
        if (f.size() >= 5 && f[1] == "rw-s") shared << QString::fromLatin1(f[0] + ' ' + f[4]);
    }
    return shared;
}

// Lets the display server and the window settle after a change.
void settle(QWidget* top) {
    QTRY_VERIFY_WITH_TIMEOUT(top->windowHandle()->isExposed(), 5000);
    QTest::qWait(50);
}

QPoint centreOf(const QRect& r) { return r.topLeft() + QPoint(r.width() / 2, r.height() / 2); }

// Clicks at a point of the program window as the display server delivers it, to whatever lies there.
void clickWindow(QWidget* top, QPoint at) { QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, at); }

// Where a control is drawn, in the program window's coordinates.
QPoint drawnCentre(Program& p, std::string_view screen, std::string_view control) {
    qt::ScreenWindow* page = p.window(screen);
    return page->mapTo(page->window(), page->rectOf(p.screen(screen).def().find(control)).center());
}

// The compositor's output as it shows it, or a null image (Wayland: Weston started with --debug lets
// any client take it).
QImage screenshot() {
    QTemporaryDir dir;
    QProcess shooter;
    shooter.setWorkingDirectory(dir.path());
    shooter.start(QStringLiteral("weston-screenshooter"), {});
    if (!shooter.waitForFinished(10000)) return {};
    const QStringList shots = QDir(dir.path()).entryList({QStringLiteral("*.png")});
    return shots.isEmpty() ? QImage() : QImage(dir.filePath(shots.first())).convertToFormat(QImage::Format_RGB32);
}

// The desktop below the compositor's panel, and the panel's left half (its right half shows a clock).
QImage belowPanel(const QImage& shot) {
    const int panel = int(kWestonPanel * QGuiApplication::primaryScreen()->devicePixelRatio());
    return shot.copy(0, panel, shot.width(), shot.height() - panel);
}
QImage panel(const QImage& shot) {
    return shot.copy(0, 0, shot.width() / 2, int(kWestonPanel * QGuiApplication::primaryScreen()->devicePixelRatio()));
}

// Whether two pictures of the compositor's output show the same: pixels alike within the little
// the compositor's blending of the desktop's background varies from one frame to the next, all but
// the few of the title bar's text, which the window's decoration does not always place alike. A
// window moved, or drawn inside a full screen surround, differs in far more.
bool alike(const QImage& a, const QImage& b) {
    if (a.size() != b.size() || a.isNull()) return false;
    qsizetype differ = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            if (qAbs(qRed(p[x]) - qRed(q[x])) > 8 || qAbs(qGreen(p[x]) - qGreen(q[x])) > 8 || qAbs(qBlue(p[x]) - qBlue(q[x])) > 8)
                ++differ;
    }
    return differ * 200 < qsizetype(a.width()) * a.height();
}

// The name of an exercise's "Меню" button.
std::string_view menuButtonOf(Screen& s) { return s.def().handlerRunning(actions::menu)->control; }
// The menu's task button that opens an exercise.
std::string_view openerOf(Program& p, std::string_view exercise) {
    return p.screen("Main").def().handlerRunning(actions::open, exercise)->control;
}

#if SMK_HAVE_XCB
// A client of the X server of its own, as a window manager or a desktop's task bar is.
class XClient {
public:
    XClient() : c_(xcb_connect(nullptr, nullptr)) {}
    ~XClient() { xcb_disconnect(c_); }
    bool ok() const { return !xcb_connection_has_error(c_); }
    // What the close box asks of a window: WM_DELETE_WINDOW, sent through the server.
    void requestClose(WId window) {
        xcb_client_message_event_t e{};
        e.response_type = XCB_CLIENT_MESSAGE;
        e.format = 32;
        e.window = static_cast<xcb_window_t>(window);
        e.type = atom("WM_PROTOCOLS");
        e.data.data32[0] = atom("WM_DELETE_WINDOW");
        e.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(c_, 0, e.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&e));
        xcb_flush(c_);
    }

    // A press and release of the primary button at a point of a window, as the server sends them.
    void click(WId window, QPoint at, xcb_timestamp_t time) {
        press(window, at, time);
        release(window, at, time + 50);
    }
    void press(WId window, QPoint at, xcb_timestamp_t time) { button(XCB_BUTTON_PRESS, window, at, time); }
    void release(WId window, QPoint at, xcb_timestamp_t time) { button(XCB_BUTTON_RELEASE, window, at, time); }

private:
    void button(std::uint8_t type, WId window, QPoint at, xcb_timestamp_t time) {
        xcb_button_press_event_t e{};
        e.response_type = type;
        e.detail = 1;
        e.time = time;
        e.root = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
        e.event = static_cast<xcb_window_t>(window);
        e.event_x = static_cast<std::int16_t>(at.x());
        e.event_y = static_cast<std::int16_t>(at.y());
        // Where on the display, as the server says of every press it sends.
        if (xcb_translate_coordinates_reply_t* r = xcb_translate_coordinates_reply(
                c_, xcb_translate_coordinates(c_, e.event, e.root, e.event_x, e.event_y), nullptr)) {
            e.root_x = r->dst_x;
            e.root_y = r->dst_y;
            std::free(r);
        }
        e.same_screen = 1;
        e.state = type == XCB_BUTTON_RELEASE ? XCB_BUTTON_MASK_1 : 0;
        xcb_send_event(c_, 0, e.event, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&e));
        xcb_flush(c_);
    }
    xcb_atom_t atom(const char* name) {
        xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, std::strlen(name), name), nullptr);
        const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(r);
        return a;
    }
    xcb_connection_t* c_;
};
#endif

std::vector<std::string> exercises() {
    std::vector<std::string> v;
    for (const ScreenDef* s : screens::program().screens)
        if (s && s->name != "Main") v.emplace_back(s->name);
    return v;
}

}  // namespace

class WindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        qInfo("platform %s, screen %dx%d at ratio %.2f, available %dx%d", qPrintable(QGuiApplication::platformName()),
              QGuiApplication::primaryScreen()->size().width(), QGuiApplication::primaryScreen()->size().height(),
              QGuiApplication::primaryScreen()->devicePixelRatio(),
              QGuiApplication::primaryScreen()->availableGeometry().width(),
              QGuiApplication::primaryScreen()->availableGeometry().height());
    }

    // A dock matches the window to the desktop entry's icon by its X11 class.
    void x11ClassIsTheDesktopEntrys() {
        if (wayland()) QSKIP("X11 only: on Wayland the desktop file name is the application's id");
        QApplication::setApplicationName(QStringLiteral("smekalka"));  // as main does
        Program p;
        QWidget* top = p.window("Main")->window();
        settle(top);
        QProcess xprop;
        xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(top->winId()), QStringLiteral("WM_CLASS")});
        QVERIFY(xprop.waitForFinished());
        const QStringList cls = QString::fromUtf8(xprop.readAllStandardOutput()).section('=', 1).split(',');  // instance, class
        QCOMPARE(cls.size(), 2);
        QFile entry(QStringLiteral(SMK_DESKTOP_FILE));
        QVERIFY(entry.open(QIODevice::ReadOnly));
        QString wmClass;
        for (const QString& line : QString::fromUtf8(entry.readAll()).split('\n'))
            if (line.startsWith(QLatin1String("StartupWMClass="))) wmClass = line.section('=', 1);
        QCOMPARE(cls[1].trimmed().remove('"'), wmClass);
    }

    // Every exercise opened from the menu and left again: one native window all along, never
    // hidden, never replaced, titled and sized after the screen shown, and where the platform lets
    // a client place windows, keeping its centre. On X11 its backing store keeps the shared memory
    // it was first given, large enough for every page: none is made anew, larger, on the way.
    void oneSteadyWindowAcrossTheSwitches() {
        Program p;
        QWidget* top = p.window("Main")->window();
        settle(top);
        const QStringList memory = sharedMemory();
        if (!wayland()) QVERIFY(!memory.isEmpty());
        QWindow* native = top->windowHandle();
        const WId id = native->winId();
        Watch watch(native);
        const QPoint centre = centreOf(top->geometry());
        int switches = 0;
        auto check = [&](std::string_view name) {
            ++switches;
            settle(top);
            QCOMPARE(visibleWindows(), 1);
            QCOMPARE(top->windowHandle(), native);
            QCOMPARE(native->winId(), id);
            QCOMPARE(watch.hidden(), 0);
            QCOMPARE(watch.surfacesLost(), 0);
            QCOMPARE(p.visibleScreens(), std::vector<std::string>{std::string(name)});
            QCOMPARE(top->windowTitle(), q(p.screen(name).def().Caption));
            QTRY_COMPARE(top->size(), p.window(name)->size());
            QCOMPARE(p.window(name)->geometry(), top->rect());
            if (!wayland()) {
                QCOMPARE(sharedMemory(), memory);
                const QPoint moved = centreOf(top->geometry()) - centre;
                QVERIFY2(qAbs(moved.x()) <= 1 && qAbs(moved.y()) <= 1, std::string(name).c_str());
            }
        };
        for (const std::string& name : exercises()) {
            p.button("Main", openerOf(p, name))->click();
            check(name);
            p.button(name, menuButtonOf(p.screen(name)))->click();
            check("Main");
        }
        QVERIFY(switches >= 10);
    }

    // The close box right after an exercise opened acts as its «Меню», every time: fifty close
    // requests through the X server, each one bringing the menu back to the same native window,
    // never hidden in between, and the next click on the menu opening its exercise.
    void closeBoxBringsTheMenuBack() {
        if (wayland()) QSKIP("X11 only: a Wayland client cannot send another its close request");
#if SMK_HAVE_XCB
        XClient x;
        QVERIFY(x.ok());
        Program p;
        QWidget* top = p.window("Main")->window();
        settle(top);
        QWindow* native = top->windowHandle();
        const WId id = native->winId();
        Watch watch(native);
        struct Closes : QObject {
            int count = 0;
            bool eventFilter(QObject*, QEvent* e) override {
                count += e->type() == QEvent::Close;
                return false;
            }
        } closes;
        top->installEventFilter(&closes);
        const std::vector<std::string> walk{"FrmZ3", "FrmZ1", "FrmZ5", "FrmZ3", "FrmZ7", "FrmZ3", "FrmZ2", "FrmZ3"};
        // Milliseconds the program runs between the click and the close request; -1: the close
        // follows once the exercise is shown.
        const int delays[] = {-1, 0, 1, 5, 20, 50};
        for (int k = 0; k < 50; ++k) {
            const std::string& name = walk[static_cast<std::size_t>(k) % walk.size()];
            const int delay = delays[static_cast<std::size_t>(k) % std::size(delays)];
            const QPointF at = QPointF(drawnCentre(p, "Main", openerOf(p, name))) * top->devicePixelRatio();
            // Clicks 150 ms apart, by the server's clock: the walk comes back to exercise 3 from the
            // same place on the menu at once, which is no double click with the close box between.
            x.click(top->winId(), at.toPoint(), static_cast<xcb_timestamp_t>(150 * (k + 1)));
            if (delay < 0) QTRY_COMPARE(p.visibleScreens(), std::vector<std::string>{name});
            else if (delay > 0) QTest::qWait(delay);
            x.requestClose(top->winId());
            QTRY_COMPARE_WITH_TIMEOUT(closes.count, k + 1, 5000);
            const QString what = QStringLiteral("close request %1, on %2, %3 ms after the click")
                                     .arg(k + 1).arg(QString::fromStdString(name)).arg(delay);
            QVERIFY2(p.visibleScreens() == std::vector<std::string>{"Main"}, qPrintable(what));
            QVERIFY2(top->isVisible() && watch.hidden() == 0 && watch.surfacesLost() == 0, qPrintable(what));
            QCOMPARE(top->windowHandle(), native);
            QCOMPARE(native->winId(), id);
            QCOMPARE(top->windowTitle(), q(p.screen("Main").def().Caption));
            // And the display server shows the menu at its own size, not what was drawn before.
            QTRY_COMPARE_WITH_TIMEOUT(top->size(), p.window("Main")->size(), 5000);
            auto shows = [&] {
                const QImage menu = top->grab().toImage().convertToFormat(QImage::Format_RGB32);
                return top->screen()->grabWindow(top->winId()).toImage().convertToFormat(QImage::Format_RGB32) == menu;
            };
            QTRY_VERIFY2_WITH_TIMEOUT(shows(), qPrintable(what), 5000);
        }
#else
        QSKIP("built without the X client library (libxcb1-dev)");
#endif
    }

    // A close request as the window first shows, before it is mapped: the menu's «Выход».
    void closeAsTheWindowFirstShows() {
        if (wayland()) QSKIP("X11 only: a Wayland client cannot send another its close request");
#if SMK_HAVE_XCB
        XClient x;
        QVERIFY(x.ok());
        qt::QtHost host;
        App app(host, screens::program());
        app.start();
        x.requestClose(host.programWindow()->winId());
        QTRY_VERIFY_WITH_TIMEOUT(app.ended(), 5000);
        QVERIFY(!host.programWindow()->isVisible());
#else
        QSKIP("built without the X client library (libxcb1-dev)");
#endif
    }

    // A close request between the press on an exercise's right answer and its release: the menu
    // comes back and the release, landing on it, answers nothing on the exercise now hidden.
    void closeBetweenPressAndRelease() {
        if (wayland()) QSKIP("X11 only: a Wayland client cannot send another its close request");
#if SMK_HAVE_XCB
        XClient x;
        QVERIFY(x.ok());
        Program p;
        QWidget* top = p.window("Main")->window();
        settle(top);
        xcb_timestamp_t time = 1000;
        int tried = 0;
        for (const std::string& name : exercises()) {
            x.click(top->winId(), (QPointF(drawnCentre(p, "Main", openerOf(p, name))) * top->devicePixelRatio()).toPoint(), time += 1000);
            QTRY_COMPARE(p.visibleScreens(), std::vector<std::string>{name});
            settle(top);
            Screen& ex = p.screen(name);
            int right = -1;
            for (const Handler& h : ex.def().handlers) {
                const int c = ex.def().find(h.control);
                if (h.answer == Answer::Right && h.event == Event::Click && !p.window(name)->widget(c) && ex.state(c).visible) {
                    right = c;
                    break;
                }
            }
            if (right < 0) {  // answered by typing or by buttons only
                ex.closeBox();
                continue;
            }
            ++tried;
            const auto before = p.snapshot(name);
            const QPoint at = (QPointF(drawnCentre(p, name, ex.def().controls[static_cast<std::size_t>(right)].name)) *
                               top->devicePixelRatio()).toPoint();
            x.press(top->winId(), at, time += 1000);
            x.requestClose(top->winId());
            QTRY_COMPARE(p.visibleScreens(), std::vector<std::string>{"Main"});
            x.release(top->winId(), at, time += 50);
            QTest::qWait(100);
            QCOMPARE(p.visibleScreens(), std::vector<std::string>{"Main"});
            QVERIFY2(!ex.chosen(right), name.c_str());
            QVERIFY2(p.snapshot(name) == before, name.c_str());
        }
        QVERIFY(tried >= 3);
#else
        QSKIP("built without the X client library (libxcb1-dev)");
#endif
    }

    // Full screen and back, twice in a row, from a normal window and from a maximised one: the
    // compositor shows the window again as it was, where it was, its panel back (Wayland, where
    // the window waits for the compositor's answer before it draws at its new size).
    void fullScreenAndBackLeavesTheDesktopAsItWas() {
        if (!wayland()) QSKIP("Wayland: the compositor's output is taken by Weston's screenshooter");
        Program p;
        QWidget* top = p.window("Main")->window();
        settle(top);
        const QSize natural = top->size();
        QTest::qWait(300);
        const QImage before = screenshot();
        QVERIFY(!before.isNull());
        for (int round = 0; round < 2; ++round) {
            QTest::keyClick(top->windowHandle(), Qt::Key_F11);
            QTRY_COMPARE_WITH_TIMEOUT(top->size(), top->screen()->geometry().size(), 5000);
            settle(top);
            QTest::keyClick(top->windowHandle(), Qt::Key_F11);
            QTRY_COMPARE_WITH_TIMEOUT(top->size(), natural, 5000);
            settle(top);
            QTRY_VERIFY_WITH_TIMEOUT(alike(belowPanel(screenshot()), belowPanel(before)), 5000);
        }
        // Maximised, full screen, back, restored: where it was.
        top->showMaximized();
        QTRY_VERIFY_WITH_TIMEOUT(top->width() > natural.width() + 50, 5000);
        settle(top);
        QTest::keyClick(top->windowHandle(), Qt::Key_F11);
        QTRY_COMPARE_WITH_TIMEOUT(top->size(), top->screen()->geometry().size(), 5000);
        settle(top);
        QTest::keyClick(top->windowHandle(), Qt::Key_F11);
        QTRY_VERIFY_WITH_TIMEOUT(top->size() != top->screen()->geometry().size(), 5000);
        settle(top);
        top->showNormal();
        QTRY_COMPARE_WITH_TIMEOUT(top->size(), natural, 5000);
        settle(top);
        QTRY_VERIFY_WITH_TIMEOUT(alike(belowPanel(screenshot()), belowPanel(before)), 5000);
    }

    // Another screen opened in full screen: back from it, the window takes that screen's size and
    // the compositor shows it as a normal window, its panel back.
    void backFromFullScreenOnAnotherScreen() {
        if (!wayland()) QSKIP("Wayland: the compositor's output is taken by Weston's screenshooter");
        Program p;
        QWidget* top = p.window("Main")->window();
        settle(top);
        QTest::qWait(300);
        const QImage before = screenshot();
        QVERIFY(!before.isNull());
        QTest::keyClick(top->windowHandle(), Qt::Key_F11);
        QTRY_COMPARE_WITH_TIMEOUT(top->size(), top->screen()->geometry().size(), 5000);
        settle(top);
        p.button("Main", openerOf(p, "FrmZ2"))->click();
        settle(top);
        QTest::keyClick(top->windowHandle(), Qt::Key_F11);
        qt::ScreenWindow* page = p.window("FrmZ2");
        QTRY_VERIFY_WITH_TIMEOUT(top->size() != top->screen()->geometry().size(), 5000);
        settle(top);
        QTRY_COMPARE(top->size(), page->size());
        QCOMPARE(page->geometry(), top->rect());
        QTRY_VERIFY_WITH_TIMEOUT(alike(panel(screenshot()), panel(before)), 5000);
    }

    // On Wayland, where the compositor alone places the window and never brings it back onto the
    // display, no screen makes the window larger than the menu it opened with: a larger screen is
    // drawn a little smaller, whole, filling the window; a smaller one at its own size.
    void noScreenOutgrowsTheWindowOnWayland() {
        if (!wayland()) QSKIP("Wayland only: on X11 the window is moved back onto the display");
        Program p;
        QWidget* top = p.window("Main")->window();
        settle(top);
        const QSize room = top->size();
        bool drawnSmaller = false;
        for (const std::string& name : exercises()) {
            p.button("Main", openerOf(p, name))->click();
            settle(top);
            qt::ScreenWindow* page = p.window(name);
            QTRY_COMPARE(top->size(), page->size());
            QVERIFY2(top->width() <= room.width() && top->height() <= room.height(), name.c_str());
            QCOMPARE(page->geometry(), top->rect());
            const double own = p.host.programWindow()->fitScale(page->liveScreen().def());
            if (page->sizeAt(own).width() <= room.width() && page->sizeAt(own).height() <= room.height())
                QCOMPARE(page->scale(), own);
            else
                drawnSmaller = true;
            p.button(name, menuButtonOf(p.screen(name)))->click();
            settle(top);
        }
        QVERIFY(drawnSmaller);  // «Задание 2» is taller than the menu, «Задание 4» wider
    }

    // On a display too small for a screen, the window opens smaller, so that the window with its
    // title bar, and every button in it, lies on the display (on Wayland: beside the compositor's
    // panel, wherever the compositor puts the window).
    void everyButtonLiesOnTheDisplay() {
        Program p;
        QWidget* top = p.window("Main")->window();
        for (const std::string& name : [] { auto v = exercises(); v.insert(v.begin(), "Main"); return v; }()) {
            if (name != "Main") p.button("Main", openerOf(p, name))->click();
            settle(top);
            QTRY_COMPARE(top->size(), p.window(name)->size());
            const QRect screen = top->screen()->geometry();
            const QRect frame = top->frameGeometry();
            if (wayland()) {
                QVERIFY2(frame.height() + kWestonPanel <= screen.height() && frame.width() <= screen.width(), name.c_str());
            } else {
                QVERIFY2(top->screen()->availableGeometry().contains(frame), name.c_str());
            }
            const ScreenDef& def = p.screen(name).def();
            for (std::size_t i = 0; i < def.controls.size(); ++i) {
                QWidget* w = p.window(name)->widget(int(i));
                if (!w) continue;
                // Some buttons reach a few pixels beyond their screen's edge, as they always did: what
                // is within the screen's client area is within the window.
                const QRect inWindow(w->mapTo(top, QPoint()), w->size());
                QCOMPARE(inWindow & top->rect(), inWindow & p.window(name)->geometry());
                QVERIFY2(top->rect().contains(inWindow.center()), (name + " " + std::string(def.controls[i].name)).c_str());
                if (!wayland()) QVERIFY(screen.contains(QRect(w->mapToGlobal(QPoint()), w->size()) & top->geometry()));
            }
            if (name != "Main") p.window(name)->closeBox();
        }
    }

    // Maximised, the window draws its screen as large as fits; back to normal, at its own size.
    void maximisedIsScaled() {
        Program p;
        QWidget* top = p.window("Main")->window();
        settle(top);
        const QSize natural = top->size();
        const double scale = p.window("Main")->scale();
        top->showMaximized();
        QTRY_VERIFY_WITH_TIMEOUT(top->width() > natural.width() + 50, 5000);
        settle(top);
        qt::ScreenWindow* menu = p.window("Main");
        QVERIFY(menu->scale() > scale);
        QVERIFY(menu->width() == top->width() || menu->height() == top->height());
        QVERIFY(top->rect().contains(menu->geometry()));
        top->showNormal();
        QTRY_COMPARE_WITH_TIMEOUT(top->size(), natural, 5000);
        QCOMPARE(menu->scale(), scale);
        QCOMPARE(menu->geometry(), top->rect());
    }

    // Started full screen, as a school's kiosk starts it: the menu fills the display, and leaving
    // full screen gives the window the screen's own size.
    void startsFullScreenForAKiosk() {
        qt::QtHost host;
        host.setFullScreen(true);
        App app(host, screens::program());
        app.start();
        qt::ProgramWindow* top = host.programWindow();
        const QSize full = top->screen()->geometry().size();
        QTRY_COMPARE_WITH_TIMEOUT(top->size(), full, 5000);
        settle(top);
        qt::ScreenWindow* menu = host.window(app, "Main");
        QVERIFY(menu->width() == full.width() || menu->height() == full.height());
        QVERIFY(top->rect().contains(menu->geometry()));
        QTest::keyClick(top->windowHandle(), Qt::Key_F11);
        QTRY_COMPARE_WITH_TIMEOUT(top->size(), menu->sizeAt(top->fitScale(menu->liveScreen().def())), 5000);
        QCOMPARE(menu->geometry(), top->rect());
    }

    // F11 makes the window full screen: the screen is drawn larger, uniformly, centred between calm
    // margins, and clicks land on what is drawn; the next screen fills it too; F11 again brings the
    // window back to the screen's own size.
    void fullScreenIsScaledAndClickable() {
        Program p;
        QWidget* top = p.window("Main")->window();
        settle(top);
        const QSize natural = top->size();
        QTest::keyClick(top->windowHandle(), Qt::Key_F11);
        const QSize full = top->screen()->geometry().size();
        QTRY_COMPARE_WITH_TIMEOUT(top->size(), full, 5000);
        settle(top);
        qt::ScreenWindow* menu = p.window("Main");
        QVERIFY(menu->scale() > 1.0 || natural.height() < 671);
        QVERIFY(qAbs(menu->geometry().center().x() - top->rect().center().x()) <= 1);
        QVERIFY(qAbs(menu->geometry().center().y() - top->rect().center().y()) <= 1);
        QVERIFY(menu->width() == full.width() || menu->height() == full.height());
        const QImage shot = top->grab().toImage();
        const qreal dpr = shot.devicePixelRatio();
        const QPoint margin = menu->x() > 0 ? QPoint(menu->x() / 2, full.height() / 2) : QPoint(full.width() / 2, menu->y() / 2);
        const QColor calm = shot.pixelColor(margin * dpr);
        QVERIFY2(calm != QColor(Qt::white) && calm != QColor(Qt::black) && qAbs(calm.red() - calm.blue()) < 40,
                 qPrintable(calm.name()));
        const QPoint face = menu->mapTo(top, menu->pointOf(300, 2200));  // the face of "Задание 3", bright green
        QCOMPARE(shot.pixelColor(face * dpr), QColor(0, 255, 0));

        clickWindow(top, margin);  // the margin belongs to no control
        QCOMPARE(p.visibleScreens(), std::vector<std::string>{"Main"});
        clickWindow(top, drawnCentre(p, "Main", "Command1"));
        QCOMPARE(p.visibleScreens(), std::vector<std::string>{"FrmZ1"});
        settle(top);
        QCOMPARE(top->size(), full);
        QCOMPARE(p.window("FrmZ1")->scale(), std::min(full.width() / qt::px(p.screen("FrmZ1").def().ClientWidth),
                                                       full.height() / qt::px(p.screen("FrmZ1").def().ClientHeight)));
        clickWindow(top, drawnCentre(p, "FrmZ1", "Label4"));  // "БЕРЛОГА"
        QCOMPARE(p.caption("FrmZ1", "Label3"), u"БЕРЛОГА");
        clickWindow(top, drawnCentre(p, "FrmZ1", "Command2"));  // "Меню"
        QCOMPARE(p.visibleScreens(), std::vector<std::string>{"Main"});

        QTest::keyClick(top->windowHandle(), Qt::Key_F11);
        QTRY_COMPARE_WITH_TIMEOUT(top->size(), natural, 5000);
        QCOMPARE(p.window("Main")->geometry(), top->rect());
    }
};

QTEST_MAIN(WindowTest)
#include "window_test.moc"
