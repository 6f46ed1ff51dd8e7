// SPDX-License-Identifier: GPL-3.0-or-later
#include "input.h"

#include <algorithm>
#include <cstdlib>

#include "actions.h"
#include "hittest.h"

namespace smk {

bool Clicks::press(Millis t, int x, int y, const Timing& timing) {
    // A press doubles the last one only if it is armed, the clock has not gone backwards, it is
    // within the interval, and it is within the distance on both axes. With a 400 ms interval,
    // presses at 1000 and 1300 on the same spot give a click and then no click; a third at 1350
    // clicks, since the second press disarmed.
    if (armed_ && t >= t_ && t - t_ < timing.doubleClick && std::abs(x - x_) <= timing.distance && std::abs(y - y_) <= timing.distance) {
        armed_ = false;  // the second press of a double click; the next one starts again
        return false;
    }
    armed_ = true;
    t_ = t;
    x_ = x;
    y_ = y;
    return true;
}

// Returns Pass (the default KeyResult) for anything the program leaves to the control holding the
// keyboard.
KeyResult Keys::press(const KeyPress& k, Holder holder, const Timing& timing) {
    // Any other key between two presses of Space or Enter makes them two presses, not a double one.
    if (k.key != Key::Space && k.key != Key::Enter && !k.repeat) armed_ = false;
    if (k.modified) return {};
    switch (k.key) {
    case Key::Left:
    case Key::Right:
    case Key::Up:
    case Key::Down: {
        // Arrows mark the keyboard as in use even in a field, where they then pass to the caret.
        inUse_ = true;
        if (holder == Holder::Field) return {};  // the caret's
        const Step step = k.key == Key::Left ? Step::Left : k.key == Key::Right ? Step::Right : k.key == Key::Up ? Step::Up : Step::Down;
        return {KeyAction::Step, step};
    }
    case Key::Tab:
    case Key::Backtab:
        inUse_ = true;
        if (holder != Holder::Choices) return {};  // the focus chain's
        return {k.key == Key::Tab ? KeyAction::LeaveForward : KeyAction::LeaveBack};
    case Key::Space:
    case Key::Enter: {
        // Elsewhere Space and Enter pass on without marking the keyboard as in use.
        if (holder != Holder::Choices && holder != Holder::Button) return {};
        inUse_ = true;
        // Repeats leave the armed state and its time alone, so the double window is measured from
        // the press that answered.
        if (k.repeat) return {KeyAction::Swallow};
        if (armed_ && k.t >= t_ && k.t - t_ < timing.doubleClick) {
            armed_ = false;
            return {KeyAction::Swallow};
        }
        armed_ = true;
        t_ = k.t;
        return {holder == Holder::Choices ? KeyAction::Choose : KeyAction::Press};
    }
    case Key::Help:
        // Anywhere but in a field, whose keys are its own; once for a held key.
        if (holder == Holder::Field) return {};
        return {k.repeat ? KeyAction::Swallow : KeyAction::Again};
    case Key::Escape:
    case Key::Other: return {};
    }
    return {};
}

// Out-of-range indices, including -1, are never an exit. Only a control with Index equal to
// kNoIndex counts, and only when its click row runs actions::exit.
bool isExit(const ScreenDef& def, int control) {
    if (control < 0 || static_cast<std::size_t>(control) >= def.controls.size()) return false;
    const Handler* h = def.handler(def.control(control).name, Event::Click);
    return h && h->run == actions::exit && def.control(control).Index == kNoIndex;
}

int stepButtons(const ScreenDef& def, int from, Step step) {
    if (from < 0 || static_cast<std::size_t>(from) >= def.controls.size()) return from;
    const Control& f = def.control(from);
    const bool vertical = step == Step::Up || step == Step::Down;
    const int sign = step == Step::Down || step == Step::Right ? 1 : -1;
    // Twice the middles, to stay in whole twips.
    auto along = [&](const Control& k) {
        return vertical ? sign * ((2 * k.Top + k.Height) - (2 * f.Top + f.Height)) : sign * ((2 * k.Left + k.Width) - (2 * f.Left + f.Width));
    };
    auto across = [&](const Control& k) {
        return vertical ? std::abs((2 * k.Left + k.Width) - (2 * f.Left + f.Width)) : std::abs((2 * k.Top + k.Height) - (2 * f.Top + f.Height));
    };
    int best = from;
    std::int64_t bestScore = 0;
    for (std::size_t i = 0; i < def.controls.size(); ++i) {
        const int c = static_cast<int>(i);
        const Control& k = def.control(c);
        if (c == from || k.kind != Kind::CommandButton || isExit(def, c)) continue;
        const std::int32_t size = vertical ? std::min(f.Height, k.Height) : std::min(f.Width, k.Width);
        if (along(k) <= size) continue;  // not beyond half the smaller size: beside, not that way
        // Distance off the line weighs twice the distance along it; on equal scores, the strict
        // less-than keeps the first stored button.
        const std::int64_t score = std::int64_t{along(k)} + 2 * std::int64_t{across(k)};
        if (best == from || score < bestScore) best = c, bestScore = score;
    }
    return best;
}

int leaveChoices(const ScreenDef& def, int enteredFrom, bool forward) {
    const std::vector<int> order = focusOrder(def);
    const auto n = static_cast<std::ptrdiff_t>(order.size());
    const auto found = std::find(order.begin(), order.end(), enteredFrom);
    // Backwards returns the entry control itself, unless it is an exit or not in the focus order.
    if (!forward && found != order.end() && !isExit(def, enteredFrom)) return enteredFrom;
    // An entry control outside the order starts just before the first control (forwards) or just
    // after the last (backwards). The first step then lands on position 0 or n-1.
    const std::ptrdiff_t pos = found != order.end() ? found - order.begin() : (forward ? -1 : n);
    // All n positions are tried, wrapping back to the entry control last. With order [3, 5, 7]
    // where 7 is the exit, forward from 5 skips 7 and gives 3. With an empty order, or only exits,
    // the result is -1.
    for (std::ptrdiff_t k = 1; k <= n; ++k) {
        // The second modulo turns a negative remainder from a backward step into a valid index.
        const std::ptrdiff_t at = ((pos + (forward ? k : -k)) % n + n) % n;
        const int c = order[static_cast<std::size_t>(at)];
        if (!isExit(def, c)) return c;
    }
    return -1;
}

int openingFocus(const ScreenDef& def) { return firstFocus(def); }

int afterLastChoice(const ScreenDef& def, int enteredFrom) {
    // The menu row counts only when its control exists on the screen; otherwise this falls back to
    // Shift+Tab from the choices.
    if (const Handler* menu = def.handlerRunning(actions::menu))
        if (const int c = def.find(menu->control); c >= 0) return c;
    return leaveChoices(def, enteredFrom, false);
}

// A pointer press never asks; any other way of pressing an exit button does.
bool asksFirst(const ScreenDef& def, int control, By by) { return by != By::Pointer && isExit(def, control); }

// The views refer to string literals, so they stay valid after the call.
Question exitQuestion() { return {u"Выйти из программы?", u"Остаться", u"Выйти"}; }

}  // namespace smk
