// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader sees: each window with its buttons, fields, and the labels and pictures that
// the window paints itself, each with a name and a role.
#pragma once

namespace smk::qt {

class ScreenWindow;

// Registers the accessibility factory for the screen windows; call once.
void installAccessibility();
// Tells a screen reader that the keyboard's selection is now on a choice, so that it speaks it.
void announceSelection(ScreenWindow* window, int control);

}  // namespace smk::qt
