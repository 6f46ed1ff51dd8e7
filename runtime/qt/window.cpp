// SPDX-License-Identifier: GPL-3.0-or-later
#include "window.h"

#include <QAccessible>
#include <QBackingStore>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <utility>

#include "accessible.h"
#include "clicks.h"
#include "fonts.h"
#include "pictures.h"
#include "runtime/hittest.h"
#include "runtime/input.h"
#include "runtime/layout.h"
#include "runtime/selection.h"
#include "units.h"
#include "widgets.h"

namespace smk::qt {

namespace {

// Room left around a window for its frame and the desktop's panels when fitting it to a display.
constexpr int kFrameAllowanceX = 16, kFrameAllowanceY = 48;
// Wayland does not tell a client where the panels are: the whole screen counts as available. Room
// is kept for a desktop's top bar (or a bottom panel) beside the window's own title bar.
constexpr int kUnknownPanels = 40;

// The calm colour of the margins around a page drawn scaled: its background, greyed and dimmed.
QColor marginColour(const ScreenDef& def) {
    const QColor bg = qcolor(def.backColor());
    return QColor::fromHslF(bg.hslHueF() < 0 ? 0 : bg.hslHueF(), bg.hslSaturationF() * 0.35, bg.lightnessF() * 0.82);
}

}  // namespace

bool platformPlacesWindows() { return !QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

// --- ScreenWindow --------------------------------------------------------------------------------

ScreenWindow::ScreenWindow(Screen& screen, double scale, QWidget* parent) : QWidget(parent), screen_(screen), scale_(scale) {
    const ScreenDef& def = screen.def();
    setWindowTitle(qstr(def.Caption));
    setAccessibleName(qstr(def.Caption));
    resize(sizeAt(scale_));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    hide();
    createWidgets();
}

void ScreenWindow::createWidgets() {
    const ScreenDef& def = screen_.def();
    widgets_.assign(def.controls.size(), nullptr);
    // Windowed controls are created last stored first, so that the first stored ends on top.
    for (int i = static_cast<int>(def.controls.size()) - 1; i >= 0; --i) {
        const Control& c = def.controls[static_cast<std::size_t>(i)];
        if (c.kind == Kind::CommandButton) {
            auto* b = new Button(c, scale_, this);
            // Clicked by the pointer, or pressed by a screen reader (the keyboard's presses come here
            // through keyFor, not as clicks).
            connect(b, &QPushButton::clicked, this,
                    [this, i, b] { keyboard_.pressButton(i, b->byPointer() ? By::Pointer : By::Assistive); });
            widgets_[static_cast<std::size_t>(i)] = b;
        } else if (c.kind == Kind::TextBox) {
            auto* f = new Field(c, scale_, this);
            f->onChange([this, i](std::u16string_view t) { screen_.typed(i, t); });
            widgets_[static_cast<std::size_t>(i)] = f;
        }
        if (QWidget* w = widgets_[static_cast<std::size_t>(i)]) {
            w->setAccessibleName(qstr(spokenName(screen_, i)));
            w->raise();
            w->installEventFilter(this);
        }
    }
    // Tab order by TabIndex; Qt wraps from the last to the first.
    const std::vector<int> order = focusOrder(def);
    for (std::size_t k = 1; k < order.size(); ++k)
        QWidget::setTabOrder(widgets_[static_cast<std::size_t>(order[k - 1])], widgets_[static_cast<std::size_t>(order[k])]);
}

namespace {
// A screen's client area drawn at `scale`, in logical pixels.
QSize pageSize(const ScreenDef& def, double scale) {
    return {static_cast<int>(std::lround(px(def.ClientWidth) * scale)), static_cast<int>(std::lround(px(def.ClientHeight) * scale))};
}
}  // namespace

QSize ScreenWindow::sizeAt(double scale) const { return pageSize(screen_.def(), scale); }

void ScreenWindow::setScale(double scale) {
    if (scale == scale_) return;
    scale_ = scale;
    resize(sizeAt(scale_));
    for (QWidget* w : widgets_) {
        if (auto* b = qobject_cast<Button*>(w)) b->setScale(scale_);
        else if (auto* f = qobject_cast<Field*>(w)) f->setScale(scale_);
    }
    update();
}

QWidget* ScreenWindow::widget(int control) const {
    if (control < 0 || static_cast<std::size_t>(control) >= widgets_.size()) return nullptr;
    return widgets_[static_cast<std::size_t>(control)];
}

QPoint ScreenWindow::pointOf(std::int32_t x, std::int32_t y) const {
    return {static_cast<int>(std::lround(px(x) * scale_)), static_cast<int>(std::lround(px(y) * scale_))};
}

QRect ScreenWindow::rectOf(int control) const {
    return controlRect(screen_.def().controls[static_cast<std::size_t>(control)], scale_);
}

void ScreenWindow::controlChanged(int control) {
    // A field is heard with what it holds.
    if (QWidget* w = widget(control)) w->setAccessibleName(qstr(spokenName(screen_, control)));
    keyboard_.changed();
    pageChanged(this);
}

void ScreenWindow::prerenderPictures() {
    std::vector<std::pair<const Asset*, QSizeF>> pictures;
    const auto& controls = screen_.def().controls;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const LiveControl& s = screen_.state(static_cast<int>(i));
        if (controls[i].kind == Kind::Image && s.visible && s.picture)
            pictures.emplace_back(s.picture, drawnSize(controls[i], *s.picture));
    }
    prerender(pictures, devicePixelRatioF() * scale_);
}

void ScreenWindow::focusFirst() {
    if (QWidget* w = widget(screen_.focused())) w->setFocus(Qt::OtherFocusReason);
}

bool ScreenWindow::eventFilter(QObject* o, QEvent* e) {
    int control = -1;
    for (std::size_t i = 0; i < widgets_.size(); ++i)
        if (widgets_[i] == o) control = static_cast<int>(i);
    if (control < 0) return QWidget::eventFilter(o, e);
    const bool button = qobject_cast<Button*>(o) != nullptr;
    switch (e->type()) {
    case QEvent::KeyPress:
        if (keyFor(static_cast<QKeyEvent*>(e), button ? Holder::Button : Holder::Field, control)) return true;
        break;
    case QEvent::KeyRelease: {
        // A button is pressed on the key's press (keyFor), never again on its release.
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (button && (k == Qt::Key_Space || k == Qt::Key_Return || k == Qt::Key_Enter)) return true;
        break;
    }
    case QEvent::FocusIn:
        screen_.setFocused(control);
        update(keyboardRingRect(static_cast<QWidget*>(o)->geometry(), scale_));
        break;
    case QEvent::FocusOut:
    case QEvent::Move:
    case QEvent::Resize: update(keyboardRingRect(static_cast<QWidget*>(o)->geometry(), scale_)); break;
    default: break;
    }
    return QWidget::eventFilter(o, e);
}

void ScreenWindow::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    p.setClipRegion(e->region());
    p.fillRect(rect(), qcolor(screen_.def().backColor()));
    p.scale(scale_, scale_);  // from here on, unscaled logical pixels
    for (int i = static_cast<int>(screen_.def().controls.size()) - 1; i >= 0; --i) paintControl(p, i);
    p.resetTransform();  // the rings in the widget's pixels
    paintSelection(p);
}

void ScreenWindow::paintControl(QPainter& p, int i) {
    const Control& c = screen_.def().controls[static_cast<std::size_t>(i)];
    const LiveControl& s = screen_.state(i);
    switch (c.kind) {
    case Kind::CommandButton:
    case Kind::TextBox: return;  // widgets of their own
    case Kind::Line: return paintLine(p, c);
    case Kind::Shape: return paintShape(p, c);
    case Kind::Image: return paintImage(p, c, s);
    case Kind::Label: return paintLabel(p, c, s);
    }
}

void ScreenWindow::paintLine(QPainter& p, const Control& c) {
    QPen pen(qcolor(c.borderColor()));
    pen.setWidth(c.BorderWidth > 0 ? c.BorderWidth : 1);
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    p.drawLine(point(c.X1, c.Y1), point(c.X2, c.Y2));
}

void ScreenWindow::paintShape(QPainter& p, const Control& c) {
    p.setPen(QPen(qcolor(c.borderColor()), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(controlRect(c)).adjusted(0.5, 0.5, -0.5, -0.5));
}

// A picture rendered for the device pixel ratio and scale in use, never a stretched bitmap.
void ScreenWindow::paintImage(QPainter& p, const Control& c, const LiveControl& s) {
    if (!s.visible || !s.picture) return;
    const QRectF r = controlRectF(c);
    p.save();
    // Clipped to the whole pixels the control touches, in the device's own pixels: at a fractional
    // scale the picture's last row and column lie partly beyond the control's rectangle, and keep
    // what they show (a circle's rim).
    const QTransform toDevice = p.transform();
    p.resetTransform();
    p.setClipRect(toDevice.mapRect(r).toAlignedRect(), Qt::IntersectClip);
    p.setTransform(toDevice);
    p.drawImage(r.topLeft(), picture(*s.picture, drawnSize(c, *s.picture), devicePixelRatioF() * scale_));
    p.restore();
}

void ScreenWindow::paintLabel(QPainter& p, const Control& c, const LiveControl& s) {
    if (!s.visible) return;
    const QRectF r = controlRectF(c);
    if (c.opaque()) p.fillRect(r, qcolor(c.backColor()));
    if (c.BorderStyle == 1) {
        p.setPen(QPen(QColor(0, 0, 0), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
    }
    if (s.caption.empty() || !c.Font) return;
    QtMeasurer m;
    auto lines = layoutCaption(s.caption, *c.Font, r.width(), r.height(), c.Alignment, false, m);
    p.save();
    p.setClipRect(r, Qt::IntersectClip);
    p.setFont(qfont(*c.Font));
    p.setPen(qcolor(c.foreColor()));
    const double ascent = metrics(*c.Font).ascent();
    for (const auto& l : lines) p.drawText(r.topLeft() + QPointF(l.x, l.y + ascent), qstr(l.text));
    p.restore();
}

// The window itself receives presses only where no button or field widget lies. A point where a
// windowed control's rectangle and its widget, rounded to whole pixels, disagree belongs to neither.
int ScreenWindow::graphicalAt(QPointF pos) const {
    const qreal ratio = devicePixelRatioF();
    const int i = hitTest(screen_, twipsAt(pos.x(), scale_, ratio), twipsAt(pos.y(), scale_, ratio));
    return i >= 0 && widget(i) ? -1 : i;
}

void ScreenWindow::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    pressed_ = graphicalAt(e->position());
}

void ScreenWindow::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    const int under = graphicalAt(e->position());
    const int pressed = pressed_;
    pressed_ = -2;
    if (under >= 0 && under == pressed) screen_.click(under);
}

// --- Choosing by keyboard (runtime/keyboard.h) --------------------------------------------------

bool ScreenWindow::event(QEvent* e) {
    // Tab and Shift+Tab too, before the focus chain takes them.
    if (e->type() == QEvent::KeyPress && hasFocus() && keyFor(static_cast<QKeyEvent*>(e), Holder::Choices, -1)) return true;
    return QWidget::event(e);
}

// Every key where the keyboard is on this page goes through the program's keyboard rules: a held or
// doubled Space or Enter answers once, arrows move the selection or the focus, Tab leaves the
// choices. `control`: the button or field that has the keyboard, -1 for the choices.
bool ScreenWindow::keyFor(QKeyEvent* e, Holder holder, int control) {
    return keyboard_.key(keyboard(), keyPress(e), holder, control, desktopTiming());
}

void ScreenWindow::giveKeyboard(int control, FocusReason why) {
    const Qt::FocusReason reason = why == FocusReason::Tab ? Qt::TabFocusReason
                                   : why == FocusReason::Backtab ? Qt::BacktabFocusReason
                                                                 : Qt::OtherFocusReason;
    if (control < 0) return setFocus(reason);
    if (QWidget* w = widget(control)) w->setFocus(reason);
}

void ScreenWindow::ringChanged(int before, int now) {
    for (int c : {before, now})
        if (screen_.holds(c)) update(keyboardRingRect(rectOf(c), scale_));
}

void ScreenWindow::selectionHeard(int control) { announceSelection(this, control); }

void ScreenWindow::tell(std::u16string_view words) { tellReaders(this, qstr(words)); }

// «Выход» by the keyboard or a screen reader asks first.
void ScreenWindow::askBeforeExit(int control) {
    const Question q = exitQuestion();
    auto* box = new QMessageBox(QMessageBox::Question, windowTitle(), qstr(q.text), QMessageBox::NoButton, this);
    QPushButton* stay = box->addButton(qstr(q.stay), QMessageBox::RejectRole);
    QPushButton* leave = box->addButton(qstr(q.leave), QMessageBox::AcceptRole);
    box->setDefaultButton(stay);
    box->setEscapeButton(stay);
    box->setAttribute(Qt::WA_DeleteOnClose);
    connect(box, &QMessageBox::buttonClicked, this, [this, control, leave](QAbstractButton* b) {
        if (b == leave) screen_.click(control);
    });
    box->open();
    stay->setFocus(Qt::OtherFocusReason);
}

void ScreenWindow::focusInEvent(QFocusEvent* e) {
    QWidget::focusInEvent(e);
    keyboard_.focusChanged();
}

void ScreenWindow::focusOutEvent(QFocusEvent* e) {
    QWidget::focusOutEvent(e);
    keyboard_.focusChanged();
}

void ScreenWindow::pressChoice(int control) { keyboard_.pressChoice(control); }

// The ring, in the widget's pixels: around the selected choice while the choices have the keyboard,
// around the focused button or field while the keyboard is in use. Drawn on the page, outside what it
// marks, so that neither a choice nor a widget loses a pixel to it.
void ScreenWindow::paintSelection(QPainter& p) {
    if (choosing()) return paintKeyboardRing(p, rectOf(selected()), scale_);
    if (!keyboard().inUse()) return;
    if (QWidget* w = widget(screen_.focused()); w && w->hasFocus()) paintKeyboardRing(p, w->geometry(), scale_);
}

void ScreenWindow::closeEvent(QCloseEvent* e) {
    if (screen_.app().ended()) return e->accept();
    e->ignore();
    closeBox();
}

// Closing through the frame runs the screen's own «Меню» (an exercise) or «Выход» (the menu).
void ScreenWindow::closeBox() {
    screen_.closeBox();
}

// --- ProgramWindow -------------------------------------------------------------------------------

// The pages go first, while the window still stands: the program's screens may already be gone, and
// closing the window would otherwise move the keyboard focus through pages that refer to them.
ProgramWindow::~ProgramWindow() { qDeleteAll(findChildren<ScreenWindow*>(Qt::FindDirectChildrenOnly)); }

ProgramWindow::ProgramWindow() : QWidget(nullptr) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    setMinimumSize(160, 120);
}

double ProgramWindow::fitScale(const ScreenDef& def) const {
    const QScreen* display = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!display) return 1.0;
    const QRect area = display->availableGeometry();
    const int allowanceY = kFrameAllowanceY + (platformPlacesWindows() ? 0 : kUnknownPanels);
    const double sx = (area.width() - kFrameAllowanceX) / px(def.ClientWidth);
    const double sy = (area.height() - allowanceY) / px(def.ClientHeight);
    return std::clamp(std::min(sx, sy), 0.25, 1.0);
}

void ProgramWindow::open(const ScreenDef& def, std::span<const ScreenDef* const> screens, bool fullScreen) {
    if (isVisible() || fullScreen) return;
    const double scale = fitScale(def);
    setWindowTitle(qstr(def.Caption));
    resize(pageSize(def, scale));
    centreOnDisplay();
    show();
    watch();
    reserveBackingStore(screens);
}

// On X11 a window's backing store is shared memory that the X server makes anew whenever the window
// grows beyond it (and every page of new memory costs a fault when first painted: 7.8 MB at scale 2).
// Made once for the largest page, it keeps its memory while it is fitted to each page's size, so that
// showing a larger page after a smaller one paints into memory the window already has.
void ProgramWindow::reserveBackingStore(std::span<const ScreenDef* const> screens) {
    QBackingStore* store = backingStore();
    if (!store || QGuiApplication::platformName() != QLatin1String("xcb")) return;
    QSize largest = size();
    for (const ScreenDef* def : screens) largest = largest.expandedTo(pageSize(*def, fitScale(*def)));
    if (largest != store->size()) store->resize(largest);
}

// Once shown: the native window's exposures are watched, and the room it has is kept.
void ProgramWindow::watch() {
    if (QWindow* native = windowHandle()) native->installEventFilter(this);
    if (normalState()) room_ = size();
}

void ProgramWindow::showPage(ScreenWindow* page, bool fullScreen) {
    ScreenWindow* old = page_;
    page_ = page;
    pageScale_ = fitScale(page->liveScreen().def());
    // On Wayland the compositor alone places the window and never moves it back onto the display:
    // a page larger than the room the window was given is drawn smaller, to fit inside it.
    if (const QSize own = page->sizeAt(pageScale_);
        !platformPlacesWindows() && room_.isValid() && (own.width() > room_.width() || own.height() > room_.height())) {
        const ScreenDef& def = page->liveScreen().def();
        pageScale_ = std::min({pageScale_, room_.width() / px(def.ClientWidth), room_.height() / px(def.ClientHeight)});
    }
    pageSize_ = page->sizeAt(pageScale_);
    setWindowTitle(page->windowTitle());
    const bool first = !isVisible();
    if (first && fullScreen) setWindowState(windowState() | Qt::WindowFullScreen);
    if (normalState()) layoutPage(pageSize_);
    else if (first && screen()) layoutPage(screen()->geometry().size());  // full screen from the start
    else layoutPage(size());
    // The old page goes before the new one is shown, so that the focus it loses has nowhere to go;
    // nothing is painted in between.
    if (old && old != page) old->hide();
    page->show();
    if (first) {
        if (normalState()) {
            resize(pageSize_);
            centreOnDisplay();
        }
        show();
        watch();
    } else if (normalState()) {
        resizeToPage(false);
    }
    // Before the first paint, which comes from the event loop; at the first showing after the
    // window has been asked for, so that the desktop maps it meanwhile.
    page->prerenderPictures();
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) raise();  // offscreen has no stacking
    activateWindow();
    page->focusFirst();
}

void ProgramWindow::hidePage(ScreenWindow* page) {
    page->hide();
    if (page != page_) return;
    page_ = nullptr;
    QTimer::singleShot(0, this, &ProgramWindow::hideIfEmpty);
}

void ProgramWindow::hideIfEmpty() {
    if (!page_) hide();
}

// F11 switches full screen on and off. On Wayland the window leaves full screen for a normal window
// first, as it was before, and is maximised again only once the compositor has shown that: a
// compositor that remembers one place per window (Weston) then keeps the one the window had before
// it was maximised, and it answers a maximised window straight from full screen with no size.
void ProgramWindow::toggleFullScreen() {
    if (platformPlacesWindows()) return setWindowState(windowState() ^ Qt::WindowFullScreen);
    if (windowState() & Qt::WindowFullScreen) {
        remaximise_ = wasMaximised_;
        setWindowState(Qt::WindowNoState);
    } else {
        wasMaximised_ = windowState() & Qt::WindowMaximized;
        setWindowState(Qt::WindowFullScreen);
    }
}

// The compositor's answer to a normal window on Wayland: a new size, or, where the size stays (a
// window that started full screen), the window exposed again.
void ProgramWindow::answered() {
    restoring_ = false;
    QMetaObject::invokeMethod(this, &ProgramWindow::restored, Qt::QueuedConnection);
}

bool ProgramWindow::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::Expose && o == windowHandle() && restoring_ && normalState()) answered();
    return QWidget::eventFilter(o, e);
}

// Back to a normal window on Wayland, as the compositor shows it: maximised again if it was before
// full screen, otherwise given the size of the page shown now.
void ProgramWindow::restored() {
    if (!normalState()) return;
    if (std::exchange(remaximise_, false)) return setWindowState(Qt::WindowMaximized);
    if (!room_.isValid()) room_ = pageSize_;  // started full screen
    if (page_ && size() != pageSize_) resizeToPage(false);
}

void ProgramWindow::layoutPage(QSize area) {
    if (!page_) return;
    const ScreenDef& def = page_->liveScreen().def();
    const double scale = area == pageSize_ ? pageScale_
                                           : std::min(area.width() / px(def.ClientWidth), area.height() / px(def.ClientHeight));
    const bool rescaled = scale != page_->scale();
    page_->setScale(scale);
    const QSize size = page_->sizeAt(scale);
    page_->setGeometry(QRect(QPoint((area.width() - size.width()) / 2, (area.height() - size.height()) / 2), size));
    if (rescaled && page_->isVisible()) page_->prerenderPictures();
    update();
}

void ProgramWindow::resizeToPage(bool again) {
    if (size() == pageSize_) return;
    retries_ = again ? retries_ - 1 : kRetries;
    if (!platformPlacesWindows()) return resize(pageSize_);  // the compositor keeps it where it is
    // The centre is remembered while the window stays where it was put, so that going back and
    // forth between two sizes does not drift by rounding.
    if (!again && geometry() != placed_) centre_ = QRectF(geometry()).center();
    QRect g(QPoint(static_cast<int>(std::lround(centre_.x() - pageSize_.width() / 2.0)),
                   static_cast<int>(std::lround(centre_.y() - pageSize_.height() / 2.0))),
            pageSize_);
    // A window that would leave the display is moved back onto it, frame included.
    if (const QScreen* display = screen()) {
        const QRect area = display->availableGeometry();
        const QMargins frame(geometry().left() - frameGeometry().left(), geometry().top() - frameGeometry().top(),
                             frameGeometry().right() - geometry().right(), frameGeometry().bottom() - geometry().bottom());
        const QRect inner = area.marginsRemoved(frame);
        if (g.right() > inner.right()) g.moveRight(inner.right());
        if (g.bottom() > inner.bottom()) g.moveBottom(inner.bottom());
        if (g.left() < inner.left()) g.moveLeft(inner.left());
        if (g.top() < inner.top()) g.moveTop(inner.top());
    }
    setGeometry(g);
    placed_ = geometry();
}

void ProgramWindow::centreOnDisplay() {
    QScreen* display = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!display) return;
    const QRect area = display->availableGeometry();
    // The client area is centred; the frame, whose size is known only once shown, surrounds it.
    setGeometry(QRect(area.center() - QPoint(width() / 2, height() / 2), size()));
    placed_ = geometry();
    centre_ = QRectF(placed_).center();
}

// F11, not taken by any button or field on the way here, whether or not the window is active.
void ProgramWindow::keyPressEvent(QKeyEvent* e) {
    if (e->key() != Qt::Key_F11 || e->isAutoRepeat()) return QWidget::keyPressEvent(e);
    toggleFullScreen();
}

void ProgramWindow::resizeEvent(QResizeEvent* e) {
    // A window manager may answer an earlier request after a later one, or drop a request made
    // while another is under way: the window then asks again, a few times at most. Only the sizes
    // the display server reports count, not the one Qt assumes as it sends a request.
    if (e->spontaneous() && restoring_ && normalState()) {
        answered();
    } else if (e->spontaneous()) {
        if (size() == pageSize_) retries_ = 0;
        else if (retries_ > 0 && normalState() && page_)
            QMetaObject::invokeMethod(this, [this] { resizeToPage(true); }, Qt::QueuedConnection);
    }
    layoutPage(size());
}

void ProgramWindow::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // Back from maximised or full screen while another screen was shown: the window takes that
    // screen's size. A Wayland window waits for the compositor's answer: a frame of another size
    // before it would be drawn inside the full screen the compositor still shows, and the one after
    // it never sent.
    if (e->type() == QEvent::WindowStateChange && normalState() && page_ && isVisible()) {
        if (platformPlacesWindows()) return resizeToPage(false);
        restoring_ = true;
    }
}

void ProgramWindow::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    const QColor margin = page_ ? marginColour(page_->liveScreen().def()) : palette().color(QPalette::Window);
    QRegion bare = e->region();
    if (page_ && page_->isVisible()) bare -= page_->geometry();
    for (const QRect& r : bare) p.fillRect(r, margin);
}

void ProgramWindow::closeEvent(QCloseEvent* e) {
    if (!page_ || page_->liveScreen().app().ended()) return e->accept();
    e->ignore();
    page_->closeBox();
}

}  // namespace smk::qt
