// SPDX-License-Identifier: GPL-3.0-or-later
// The pointer and the keyboard as the core's input rules see them (runtime/input.h): the second press
// of a double click is no click, on the button or picture it lands on nor on a screen the first
// click has just opened; every key goes through the program's one Keys, which knows whether the
// keyboard is in use.
#pragma once

#include <QObject>

#include "runtime/input.h"

class QKeyEvent;

namespace smk::qt {

// Judges every press of the main button where the platform delivers it, to the window, before any
// widget sees it: a press that is no click reaches nothing, nor does its release.
class PointerFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    Clicks clicks_;
    bool clicked_ = false;         // the last press at the window clicks
    bool eatRelease_ = false;      // the last press was eaten: so is its release
    bool resending_ = false;
};

// Installs the filter on the application once.
void ignoreDoubleClicks();

// The desktop's double-click settings.
Timing desktopTiming();
// The keyboard of the program window.
Keys& keyboard();
// A key event as the core's rules see it.
KeyPress keyPress(const QKeyEvent* e);

}  // namespace smk::qt
