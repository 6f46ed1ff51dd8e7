// SPDX-License-Identifier: GPL-3.0-or-later
// The program's one top-level window and the pages it shows, one per live screen: a page paints the
// graphical controls of its screen and carries the windowed ones.
#pragma once

#include <QWidget>
#include <span>
#include <vector>

#include "runtime/input.h"
#include "runtime/keyboard.h"
#include "runtime/live.h"
#include "runtime/selection.h"
#include "runtime/spoken.h"

namespace smk::qt {

// One screen, drawn at a uniform scale inside the program window.
class ScreenWindow : public QWidget, private KeyboardView {
    Q_OBJECT
public:
    ScreenWindow(Screen& screen, double scale, QWidget* parent);
    Screen& liveScreen() { return screen_; }
    // The widget of a windowed control (stored position), or null.
    QWidget* widget(int control) const;
    void focusFirst();
    // Renders the pictures of the visible images that are not cached yet, all cores at once.
    void prerenderPictures();
    // 1 at the screen's own size; less on a display too small for it, more in a maximised or full
    // screen window: everything is drawn at this scale alike in both directions.
    double scale() const { return scale_; }
    // Draws the page at another scale: its size, its widgets' places and fonts follow.
    void setScale(double scale);
    // The page's size at a scale, in logical pixels.
    QSize sizeAt(double scale) const;
    // A point of the client area in twips, as a point of this widget.
    QPoint pointOf(std::int32_t x, std::int32_t y) const;
    // The part of the widget a control occupies.
    QRect rectOf(int control) const;
    // Tells a screen reader that a control's name or visibility changed.
    void controlChanged(int control);
    // The choice the arrow keys selected, or -1 before the first arrow key.
    int selected() const { return keyboard_.selected(); }
    // What a screen reader has heard of the questions while choosing.
    const Hearing& hearing() const { return keyboard_.hearing(); }
    // Whether the selected choice has the keyboard (and is drawn with the ring).
    bool choosing() const { return keyboard_.choosing(); }
    // A screen reader's action on a choice: the same as a click on it.
    void pressChoice(int control);
    // The window's close box while this page is shown.
    void closeBox();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void closeEvent(QCloseEvent*) override;
    bool eventFilter(QObject*, QEvent*) override;
    bool event(QEvent*) override;
    void focusInEvent(QFocusEvent*) override;
    void focusOutEvent(QFocusEvent*) override;

private:
    void createWidgets();
    void paintControl(QPainter& p, int i);
    void paintLine(QPainter& p, const Control& c);
    void paintShape(QPainter& p, const Control& c);
    void paintImage(QPainter& p, const Control& c, const LiveControl& s);
    void paintLabel(QPainter& p, const Control& c, const LiveControl& s);
    int graphicalAt(QPointF pos) const;
    // Choosing by keyboard (runtime/keyboard.h): the keys, the ring, what a screen reader hears.
    bool keyFor(QKeyEvent* e, Holder holder, int control);
    void paintSelection(QPainter& p);
    bool choicesHaveKeyboard() const override { return hasFocus(); }
    void giveKeyboard(int control, FocusReason why) override;
    void ringChanged(int before, int now) override;
    void inUseChanged() override { update(); }
    void selectionHeard(int control) override;
    void tell(std::u16string_view words) override;
    void askBeforeExit(int control) override;

    Screen& screen_;
    double scale_ = 1.0;
    std::vector<QWidget*> widgets_;  // by stored position; null for graphical controls
    int pressed_ = -2;               // control under the last press; -2 for none
    Keyboard keyboard_{screen_, *this};
};

// The one top-level window. Showing a screen swaps its page in place: the title becomes the
// screen's caption and, unless the window is maximised or full screen, the size the screen's size
// (keeping the window's centre where the platform lets a client place windows). Maximised or full
// screen, the page is drawn scaled to fit, centred, with calm margins around it.
class ProgramWindow : public QWidget {
    Q_OBJECT
public:
    ProgramWindow();
    ~ProgramWindow() override;
    // The scale a screen opens at: 1, or the largest that fits the space the display offers.
    double fitScale(const ScreenDef& def) const;
    void showPage(ScreenWindow* page, bool fullScreen);
    // The page is hidden; the window goes too unless another page is shown before the event loop turns.
    void hidePage(ScreenWindow* page);
    ScreenWindow* page() const { return page_; }
    void toggleFullScreen();
    // At the start, before the first page is built: shows the window, still empty, at the size and
    // with the title that page will give it, so that the desktop maps it while the program builds
    // the page and loads its faces (all before the first paint, which comes from the event loop).
    // Full screen, the first showPage shows the window as before. `screens`: every screen the
    // window may show, whose pages its backing store is made large enough for at once.
    void open(const ScreenDef& def, std::span<const ScreenDef* const> screens, bool fullScreen);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void changeEvent(QEvent*) override;
    void closeEvent(QCloseEvent*) override;

private:
    bool normalState() const { return !(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)); }
    // Places the page in a window of `area`: at its own scale when the window has the page's size,
    // otherwise scaled uniformly to fit and centred.
    void layoutPage(QSize area);
    // Gives the window its page's size; keeps its centre where the platform places windows.
    // `again`: the same request repeated, the window manager having answered another.
    void resizeToPage(bool again);
    void centreOnDisplay();
    void hideIfEmpty();
    void reserveBackingStore(std::span<const ScreenDef* const> screens);

    ScreenWindow* page_ = nullptr;
    double pageScale_ = 1.0;  // the scale of the shown page in a window of its own size
    QSize pageSize_;          // the window's size for that page
    QRect placed_;            // where the window was last put by the program
    QPointF centre_;          // the centre kept while the size changes
    static constexpr int kRetries = 3;
    int retries_ = 0;         // requests of the page's size left to repeat
    bool eventFilter(QObject*, QEvent*) override;
    void watch();
    void answered();
    void restored();
    QSize room_;                 // the size the window first had as a normal window (Wayland)
    bool wasMaximised_ = false;  // before full screen (Wayland)
    bool remaximise_ = false;    // maximised again once back to normal (Wayland)
    bool restoring_ = false;     // back to normal, the compositor's answer not yet come (Wayland)
};

// True where the platform lets a client place its windows (X11, offscreen; not Wayland).
bool platformPlacesWindows();

}  // namespace smk::qt
