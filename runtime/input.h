// SPDX-License-Identifier: GPL-3.0-or-later
// How presses and keys become the program's actions, for every adapter: the double-click rule of the
// pointer, what each key does where the keyboard is, a held or doubled key that answers once, the
// focus among buttons by arrow keys, where the keyboard goes from the choices, and «Выход» by
// keyboard or screen reader asking first. No toolkit here: the adapter gives times in milliseconds
// (its events' timestamps) and its desktop's double-click interval.
#pragma once

#include <cstdint>
#include <string_view>

#include "model.h"
#include "selection.h"

namespace smk {

class Screen;

using Millis = std::int64_t;

// The desktop's double-click settings.
struct Timing {
    Millis doubleClick = 400;  // the longest time between the two presses of a double click
    int distance = 5;          // how far, in pixels, the second press may lie from the first
};

// The pointer. Young children double-click everything: the second press of a double click is no
// click, wherever it lands (on the control it hit, or on a screen the first click has just opened);
// a third press starts a new click.
class Clicks {
public:
    // A press of the main button at time `t`, at (x, y) in pixels of the display: whether it clicks.
    bool press(Millis t, int x, int y, const Timing& timing);
    // The window's close box was used since the last press: the next press is a click of its own,
    // even on the same place soon after (the screen it lands on is not one a click has just opened).
    void closed() { armed_ = false; }

private:
    bool armed_ = false;  // the last press was a click that a second press may double
    Millis t_ = 0;
    int x_ = 0, y_ = 0;
};

enum class Key : std::uint8_t { Other, Left, Right, Up, Down, Space, Enter, Tab, Backtab, Escape, Help };  // Help: F1

// What has the keyboard on a screen.
enum class Holder : std::uint8_t { Nothing, Choices, Button, Field };

enum class KeyAction : std::uint8_t {
    Pass,          // not the program's: the control with the keyboard takes it (typing, a field's caret)
    Swallow,       // taken, and nothing happens: a held key's repeats, the second press of a double press
    Step,          // an arrow: the selection moves among the choices, or the focus among the buttons
    Choose,        // the selected choice is chosen, as a click on it would
    Press,         // the focused button is pressed, as a click on it would (an Exit row asks first)
    LeaveForward,  // Tab from the choices: on to the buttons and fields
    LeaveBack,     // Shift+Tab from the choices
    Again,         // F1: what the keyboard is on is told again, a choice with its whole question (Hearing)
};

struct KeyPress {
    Key key = Key::Other;
    bool repeat = false;     // sent again by the platform while the key is held
    bool modified = false;   // with Ctrl, Alt or Meta (Shift alone is no modifier here)
    Millis t = 0;
};

struct KeyResult {
    KeyAction action = KeyAction::Pass;
    Step step = Step::Right;  // for KeyAction::Step
    friend bool operator==(const KeyResult&, const KeyResult&) = default;
};

// The keyboard of one program window. A held Space or Enter answers once; a second press right after
// one that answered (no other key between, within the double-click interval) answers nothing, wherever
// the selection or the focus has gone meanwhile, as the second press of a double click clicks nothing;
// a third starts again. Space and Enter press a focused button on their press.
class Keys {
public:
    KeyResult press(const KeyPress& k, Holder holder, const Timing& timing);
    // Whether the keyboard is in use: since the last navigating or choosing key, and until the next
    // pointer press. While it is, the focused button or field wears the ring, as a selected choice does.
    bool inUse() const { return inUse_; }
    void pointerPressed() { inUse_ = false; }

private:
    bool inUse_ = false;
    bool armed_ = false;  // the last Space or Enter answered; a second one soon after does not
    Millis t_ = 0;
};

// --- The focus by arrow keys, and where Tab leads from the choices --------------------------------

// Whether the control is a button that ends the program («Выход»).
bool isExit(const ScreenDef& def, int control);

// An arrow key on a button of a screen without choices: the nearest other button in that direction
// as the screen shows them (up or down a column, along a row), «Выход» never; `from` where none lies
// that way. A button counts as lying that way when its middle is further than half the smaller
// height (or width) of the two, and as nearer the less it lies off that line.
int stepButtons(const ScreenDef& def, int from, Step step);

// Tab (forward) or Shift+Tab from the choices that were entered from the control `enteredFrom`:
// forward, the control after it in focus order; back, that control itself; skipping «Выход» either
// way, so that Tab from the choices never reaches it by itself. -1 where there is no other control.
int leaveChoices(const ScreenDef& def, int enteredFrom, bool forward);

// The control that has the keyboard when a screen is first shown: the first in focus order, as the
// screen's table sets it, so that the focus mark a mouse user sees stays where it always was. Where
// that is «Выход» (the menu, exercises 2, 3 and 7), the first Space or Enter asks before it ends
// the program (asksFirst); -1 where there is none.
int openingFocus(const ScreenDef& def);

// Where the keyboard goes when the last choice of a screen is gone: the screen's «Меню» where it has
// one, otherwise as Shift+Tab from the choices.
int afterLastChoice(const ScreenDef& def, int enteredFrom);

// --- «Выход» ---------------------------------------------------------------------------------------

enum class By : std::uint8_t { Pointer, Keyboard, Assistive };

// Whether pressing `control` this way asks first: «Выход» pressed with the keyboard or by a screen
// reader, not clicked with the mouse, which ends the program at once.
bool asksFirst(const ScreenDef& def, int control, By by);

// The question asked, in words a child's parent understands; `stay` is the default answer (Enter)
// and Escape's.
struct Question {
    std::u16string_view text, stay, leave;
};
Question exitQuestion();

}  // namespace smk
