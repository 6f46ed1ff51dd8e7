// SPDX-License-Identifier: GPL-3.0-or-later
// Which control a pointer press belongs to, and the keyboard focus order.
#pragma once

#include <cstdint>
#include <vector>

#include "model.h"

namespace smk {

class Screen;

// The control under a point (twips, client coordinates), or -1 for the screen itself.
// Windowed controls lie above all graphical ones; within a layer the first stored wins;
// hidden labels and images, lines and shapes let the press through.
int hitTest(const Screen& screen, std::int32_t x, std::int32_t y);

// The twips under a point of a screen drawn at `scale` (logical pixels from its top-left corner) on
// a device of pixel ratio `ratio`: those under the centre of the device pixel there, since the
// pixel's centre decides whether it is painted as part of a control. So a press belongs to a control
// on every pixel drawn as part of it and on no other.
std::int32_t twipsAt(double pixels, double scale = 1.0, double ratio = 1.0);

// Buttons and text boxes in focus order (rising TabIndex); labels never take the focus.
std::vector<int> focusOrder(const ScreenDef& def);
// The control that takes the focus when the screen is first activated, or -1.
int firstFocus(const ScreenDef& def);
// The next control in focus order from `current`, forwards (Tab) or backwards (Shift+Tab), wrapping.
int nextFocus(const ScreenDef& def, int current, bool forward);

}  // namespace smk
