// SPDX-License-Identifier: GPL-3.0-or-later
#include "actions.h"

#include "live.h"

namespace smk::actions {

namespace {
// An empty name in the list hides nothing, so a row's hide list may carry blank entries.
void hideAll(Screen& s, const Names& names) {
    for (std::string_view n : names)
        if (!n.empty()) s.setVisible(n, false);
}
// A row with no verdict label writes no verdict; the caption gets the row's word as it stands.
void writeVerdict(Screen& s, const Handler& h) {
    if (!h.label.empty()) s.setCaption(h.label, h.word);
}
}  // namespace

void menu(Screen& s, const Handler&) {
    s.hideScreen();
    s.showScreen(s.app().startScreen());
}

void exit(Screen& s, const Handler&) { s.endProgram(); }

// This screen is hidden only after the target is shown, the reverse of menu's order.
void open(Screen& s, const Handler& h) {
    s.showScreen(h.target);
    s.hideScreen();
}

void fill(Screen& s, const Handler& h) {
    s.copyCaption(h.control, h.target);
    hideAll(s, h.hides);
}

void place(Screen& s, const Handler& h) {
    s.setVisible(h.target, true);
    // The chosen control's picture is copied into the now-visible target; a second pair, where the
    // row names one, is copied the same way.
    s.copyPicture(h.target, h.control);
    if (!h.alsoTarget.empty()) s.copyPicture(h.alsoTarget, h.alsoSource);
    writeVerdict(s, h);
    hideAll(s, h.hides);
}

void verdict(Screen& s, const Handler& h) { writeVerdict(s, h); }

void hideChosen(Screen& s, const Handler& h) {
    writeVerdict(s, h);
    s.setVisible(h.control, false);
}

// Runs on every change of the field: any edit first clears the verdict. Only an exact match then
// shows the target and the verdict; a later edit clears the verdict but leaves the target shown.
void typed(Screen& s, const Handler& h) {
    s.setCaption(h.label, u"");
    if (s.textIs(h.control, h.expected)) {
        s.setVisible(h.target, true);
        writeVerdict(s, h);
    }
}

}  // namespace smk::actions
