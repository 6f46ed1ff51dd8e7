// SPDX-License-Identifier: GPL-3.0-or-later
#include "clicks.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWidget>
#include <QWindow>

namespace smk::qt {

namespace {

// The keyboard's ring follows the pointer's use: a press anywhere puts it away.
void pointerUsed() {
    if (!keyboard().inUse()) return;
    keyboard().pointerPressed();
    for (QWidget* w : QApplication::topLevelWidgets()) w->update();
}

}  // namespace

// The platform's press reaches the window first; the window then hands it to the widget beneath.
// Qt turns the press that doubles a click into a double-click event for widgets: it is eaten, and a
// press that the rule counts as a click while Qt counted it as doubling is sent again as a plain one.
bool PointerFilter::eventFilter(QObject* o, QEvent* e) {
    const QEvent::Type type = e->type();
    if (type == QEvent::Close) clicks_.closed();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::MouseButtonRelease)
        return QObject::eventFilter(o, e);
    auto* m = static_cast<QMouseEvent*>(e);
    if (!o->isWindowType()) {
        if (type == QEvent::MouseButtonPress) pointerUsed();
        return type == QEvent::MouseButtonDblClick;  // widgets never see a double click
    }
    if (resending_ || m->button() != Qt::LeftButton) return QObject::eventFilter(o, e);
    switch (type) {
    case QEvent::MouseButtonPress: {
        pointerUsed();
        const QPointF g = m->globalPosition();
        clicked_ = clicks_.press(static_cast<Millis>(m->timestamp()), qRound(g.x()), qRound(g.y()), desktopTiming());
        eatRelease_ = !clicked_;
        return !clicked_;
    }
    case QEvent::MouseButtonDblClick:
        if (clicked_) {
            clicked_ = false;
            QMouseEvent press(QEvent::MouseButtonPress, m->position(), m->scenePosition(), m->globalPosition(), m->button(),
                              m->buttons(), m->modifiers(), m->pointingDevice());
            press.setTimestamp(m->timestamp());
            resending_ = true;
            QCoreApplication::sendEvent(o, &press);
            resending_ = false;
        }
        return true;
    default:
        if (!eatRelease_) return false;
        eatRelease_ = false;
        return true;
    }
}

void ignoreDoubleClicks() {
    static PointerFilter* filter = nullptr;
    if (filter || !qApp) return;
    filter = new PointerFilter(qApp);
    qApp->installEventFilter(filter);
}

Timing desktopTiming() {
    Timing t;
    if (const QStyleHints* h = QGuiApplication::styleHints()) {
        t.doubleClick = h->mouseDoubleClickInterval();
        t.distance = h->mouseDoubleClickDistance();
    }
    return t;
}

Keys& keyboard() {
    static Keys keys;
    return keys;
}

KeyPress keyPress(const QKeyEvent* e) {
    KeyPress k;
    const bool shift = e->modifiers() & Qt::ShiftModifier;
    switch (e->key()) {
    case Qt::Key_Left: k.key = Key::Left; break;
    case Qt::Key_Right: k.key = Key::Right; break;
    case Qt::Key_Up: k.key = Key::Up; break;
    case Qt::Key_Down: k.key = Key::Down; break;
    case Qt::Key_Space: k.key = Key::Space; break;
    case Qt::Key_Return:
    case Qt::Key_Enter: k.key = Key::Enter; break;
    case Qt::Key_Tab: k.key = shift ? Key::Backtab : Key::Tab; break;
    case Qt::Key_Backtab: k.key = Key::Backtab; break;
    case Qt::Key_Escape: k.key = Key::Escape; break;
    case Qt::Key_F1: k.key = Key::Help; break;
    default: k.key = Key::Other; break;
    }
    k.repeat = e->isAutoRepeat();
    k.modified = e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // The platform's time of the key; events made by the program itself carry none.
    static QElapsedTimer clock;
    if (!clock.isValid()) clock.start();
    k.t = e->timestamp() ? static_cast<Millis>(e->timestamp()) : clock.elapsed();
    return k;
}

}  // namespace smk::qt
