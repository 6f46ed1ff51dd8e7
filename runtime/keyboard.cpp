// SPDX-License-Identifier: GPL-3.0-or-later
#include "keyboard.h"

#include "live.h"

namespace smk {

// Arrow keys select among the visible choices; Space or Enter chooses the selected one as a click on
// it would. The page itself has the keyboard meanwhile, and Tab and Shift+Tab lead back to its
// buttons and fields. Nothing of this shows before the first arrow key.
bool Keyboard::key(Keys& keys, const KeyPress& k, Holder holder, int control, const Timing& timing) {
    const bool wasInUse = keys.inUse();
    if (holder == Holder::Choices && !selection_.active()) holder = Holder::Nothing;
    const KeyResult r = keys.press(k, holder, timing);
    if (keys.inUse() != wasInUse) view_.inUseChanged();
    switch (r.action) {
    case KeyAction::Pass: return false;
    case KeyAction::Swallow: return true;
    case KeyAction::Step: return step(r.step, control);
    case KeyAction::Choose: {
        const int before = selection_.current();
        choosingNow_ = true;
        selection_.choose(screen_);
        choosingNow_ = false;
        selectionMoved(before);
        return true;
    }
    case KeyAction::Press: pressButton(control, By::Keyboard); return true;
    case KeyAction::Again:
        // The question of the selected choice again, or the screen's instruction.
        if (choosing()) hearing_.again();
        view_.tell(choosing() ? hearing_.repeated(screen_) : spokenInstruction(screen_));
        return true;
    case KeyAction::LeaveForward: leaveChoices(true); return true;
    case KeyAction::LeaveBack: leaveChoices(false); return true;
    }
    return false;
}

// An arrow: among the choices while there are any (back from a button the selection shows again
// where it was); otherwise from button to button as the screen shows them.
bool Keyboard::step(Step step, int control) {
    if (stepChoice(screen_, -1, Step::Right) < 0) {
        const int to = stepButtons(screen_.def(), control, step);
        if (to >= 0 && to != control) view_.giveKeyboard(to, FocusReason::Other);
        return true;
    }
    const int before = selection_.current();
    if (view_.choicesHaveKeyboard() || !selection_.active()) selection_.step(screen_, step);
    view_.giveKeyboard(-1, FocusReason::Other);
    selectionMoved(before);
    return true;
}

// A button pressed: «Выход» by the keyboard or a screen reader asks first; a click ends at once.
void Keyboard::pressButton(int control, By by) {
    if (!asksFirst(screen_.def(), control, by)) return screen_.click(control);
    view_.askBeforeExit(control);
}

void Keyboard::pressChoice(int control) { screen_.click(control); }

// From the choices, Tab goes on to the control after the one they were entered from, Shift+Tab back
// to it; neither leads to «Выход» by itself.
void Keyboard::leaveChoices(bool forward) {
    const int to = smk::leaveChoices(screen_.def(), screen_.focused(), forward);
    if (to >= 0) view_.giveKeyboard(to, forward ? FocusReason::Tab : FocusReason::Backtab);
}

void Keyboard::selectionMoved(int before) {
    view_.ringChanged(before, selection_.current());
    // The last choice gone: the keyboard goes to the screen's «Меню», never to «Выход».
    if (view_.choicesHaveKeyboard() && !selection_.active())
        if (const int to = afterLastChoice(screen_.def(), screen_.focused()); to >= 0)
            return view_.giveKeyboard(to, FocusReason::Backtab);
    if (!choosing()) return;
    hearing_.selected(screen_, selection_.current());
    view_.selectionHeard(selection_.current());
}

void Keyboard::changed() {
    if (choosingNow_) return;
    const int before = selection_.current();
    if (selection_.settle(screen_)) selectionMoved(before);
}

void Keyboard::focusChanged() { selectionMoved(selection_.current()); }

int Keyboard::ring(const Keys& keys, int focused) const {
    if (choosing()) return selection_.current();
    return keys.inUse() ? focused : -1;
}

}  // namespace smk
