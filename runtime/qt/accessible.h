// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader sees: each window with its buttons, fields, and the labels and pictures that
// the window paints itself, each with a name and a role.
#pragma once

class QString;

namespace smk::qt {

class ScreenWindow;

// Registers the accessibility factory for the screen windows; call once.
void installAccessibility();
// Tells a screen reader that the keyboard's selection is now on a choice, so that it speaks it.
void announceSelection(ScreenWindow* window, int control);

class ScreenWindow;
class ProgramWindow;
// Tells screen readers that the program window shows another page, with its own instruction.
void pageShown(ProgramWindow* window);
// Tells screen readers what changed on a page after a control changed: names, descriptions, places
// in the tree, whether things are showing.
void pageChanged(ScreenWindow* page);
// Says `words` to screen readers, without moving their focus: what the program says aloud (an
// instruction, a verdict), so that a child who cannot see hears it too. Empty words say nothing and
// withdraw what was said.
void say(ProgramWindow* window, const QString& words);
// The same, from a page of the program window.
void tellReaders(ScreenWindow* page, const QString& words);

}  // namespace smk::qt
