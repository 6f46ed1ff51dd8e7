// SPDX-License-Identifier: GPL-3.0-or-later
// Choosing a candidate without a mouse: the visible choices of a screen in reading order, grouped
// by the question they answer, the arrow keys' steps among them, and where the selection goes once
// the selected one has been chosen. No toolkit here; the adapter draws the ring and sends the keys.
#pragma once

#include <vector>

#include "model.h"

namespace smk {

class Screen;

// The open choices of one question (shown, their question not done), in reading order: lines from top to bottom, each left to right;
// a choice whose middle lies within the height of the line so far is on that line.
struct ChoiceGroup {
    int question = 0;
    std::vector<std::vector<int>> lines;  // stored positions
};

// The open choices of a screen, grouped by question in rising question number.
std::vector<ChoiceGroup> choiceGroups(const Screen& screen);
// The same, one list: the order Left and Right walk through.
std::vector<int> choicesInOrder(const Screen& screen);

enum class Step { Left, Right, Up, Down };

// The choice an arrow key selects from `from` (a stored position, or -1 before any selection):
// Left and Right step through the reading order, wrapping from the last to the first; Up and Down
// go to the nearest choice below or above as the screen shows them, within the question of `from`
// first (a quarter, a house), then whatever its question, and stay where none is. From no selection,
// or from a choice no longer visible, any key selects the first visible choice. -1 when none is visible.
int stepChoice(const Screen& screen, int from, Step step);

// Where the selection goes once `chosen` has been chosen: the choice itself while it is still
// visible; otherwise the next visible choice of the same question in reading order, or the one
// before it, or the first of the following questions (wrapping round); -1 when none is left.
int nearestChoice(const Screen& screen, int chosen);

// The selection of one screen: inactive (-1) until the first arrow key, so that nothing is drawn
// for a child who plays with the mouse.
class Selection {
public:
    int current() const { return item_; }
    bool active() const { return item_ >= 0; }
    // An arrow key: selects the next choice; returns whether the selection changed.
    bool step(const Screen& screen, Step s);
    // Space or Enter: the selected choice is clicked, as a click on it would, and the selection
    // moves to the nearest still-visible choice. Returns whether a choice was clicked.
    bool choose(Screen& screen);
    // After anything else changed the screen (a mouse click hid the selected choice): the selection
    // moves to the nearest visible choice. Returns whether it changed.
    bool settle(const Screen& screen);
    void clear() { item_ = -1; }

private:
    int item_ = -1;
};

}  // namespace smk
