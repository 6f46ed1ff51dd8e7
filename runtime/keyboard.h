// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard on one screen, for every adapter: what a key does where the keyboard is (Keys), the
// selection among the choices and what a listener has heard of it, where the keyboard goes when the
// choices are left or run out, and «Выход» asking first when pressed without the mouse. The adapter
// says where its focus is, and moves it, repaints the ring and asks when told (KeyboardView).
#pragma once

#include <cstdint>
#include <string_view>

#include "input.h"
#include "selection.h"
#include "spoken.h"

namespace smk {

class Screen;

// Why the keyboard moves to a button or field: a field reached by Tab or Shift+Tab selects its text.
enum class FocusReason : std::uint8_t { Other, Tab, Backtab };

// What the keyboard rules ask of an adapter's page.
class KeyboardView {
public:
    virtual ~KeyboardView() = default;
    // Whether the page itself has the keyboard (the choices), rather than one of its buttons or fields.
    virtual bool choicesHaveKeyboard() const = 0;
    // Gives the keyboard to the button or field at stored position `control`, or to the choices (-1).
    virtual void giveKeyboard(int control, FocusReason why) = 0;
    // The ring is to be drawn again around the choices `before` and `now` (stored positions, -1 for none).
    virtual void ringChanged(int before, int now) = 0;
    // The keyboard came into use or went out of it: the ring replaces the dotted focus mark, or back.
    virtual void inUseChanged() = 0;
    // The selected choice has the keyboard: a screen reader follows it (Keyboard::hearing says how).
    virtual void selectionHeard(int control) = 0;
    // Words for screen readers, wherever their focus is.
    virtual void tell(std::u16string_view words) = 0;
    // «Выход» pressed by keyboard or screen reader: ask (exitQuestion) and press it only to leave.
    virtual void askBeforeExit(int control) = 0;
};

class Keyboard {
public:
    Keyboard(Screen& screen, KeyboardView& view) : screen_(screen), view_(view) {}

    // A key where the keyboard is: on the choices, a button or a field (`control`, -1 for the
    // choices); `keys` the program window's. Returns whether the program took it; a key it leaves
    // (typing, a field's caret, Tab among buttons and fields) is the adapter's.
    bool key(Keys& keys, const KeyPress& k, Holder holder, int control, const Timing& timing);
    // A button pressed by the pointer, the keyboard or a screen reader (an Exit row asks first).
    void pressButton(int control, By by);
    // A screen reader's action on a choice: the same as a click on it.
    void pressChoice(int control);
    // A control of the screen changed (a click hid the selected choice): the selection follows.
    void changed();
    // The page took the keyboard or lost it.
    void focusChanged();

    // The choice the arrow keys selected, or -1 before the first arrow key.
    int selected() const { return selection_.current(); }
    // Whether the selected choice has the keyboard (and wears the ring).
    bool choosing() const { return selection_.active() && view_.choicesHaveKeyboard(); }
    const Hearing& hearing() const { return hearing_; }
    // What wears the ring: the selected choice while the choices have the keyboard; while the keyboard
    // is in use, the button or field `focused` that has it (-1 when none has); -1 for nothing.
    int ring(const Keys& keys, int focused) const;

private:
    bool step(Step step, int control);
    void leaveChoices(bool forward);
    void selectionMoved(int before);

    Screen& screen_;
    KeyboardView& view_;
    Selection selection_;
    Hearing hearing_;
    bool choosingNow_ = false;  // a choice is being chosen by keyboard: the selection moves after
};

}  // namespace smk
