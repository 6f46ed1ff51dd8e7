// SPDX-License-Identifier: GPL-3.0-or-later
// The actions the screens share, and the row builders that wire them to a control. A screen's
// handler table is one row per button, choice or field:
//     Fill("Label4", "Label3").hiding({"Label4", "Label5", "Label6"})
// reads "the word of Label4 fills the blank Label3, then Label4, Label5 and Label6 go".
#pragma once

#include "model.h"

namespace smk {

namespace actions {
void menu(Screen&, const Handler&);        // hide this screen, then show the start-up screen
void exit(Screen&, const Handler&);        // end the program at once
void open(Screen&, const Handler&);        // show `target`, then hide this screen
void fill(Screen&, const Handler&);        // the chosen label's caption fills `target`; then `hides` go
void place(Screen&, const Handler&);       // `target` shows the chosen picture; the verdict; then `hides` go
void verdict(Screen&, const Handler&);     // only the verdict
void hideChosen(Screen&, const Handler&);  // the verdict, then the chosen control goes
void typed(Screen&, const Handler&);       // the verdict clears; the exact word shows `target` and the verdict
}  // namespace actions

// --- row builders ---------------------------------------------------------------------------------
// A row states what it answers (Handler::answer): Fill and Place put a right answer in its place,
// Typed checks a word; Verdict and HideChosen rows say .right() or .wrong() themselves.
constexpr Handler On(std::string_view control, Action a, Event e = Event::Click) {
    Handler h; h.control = control; h.event = e; h.run = a; return h;
}
constexpr Handler Menu(std::string_view button) { return On(button, actions::menu); }
constexpr Handler Exit(std::string_view button) { return On(button, actions::exit); }
constexpr Handler Open(std::string_view button, std::string_view screen) {
    Handler h = On(button, actions::open); h.target = screen; return h;
}
constexpr Handler Fill(std::string_view choice, std::string_view blank) {
    Handler h = On(choice, actions::fill).right(); h.target = blank; return h;
}
constexpr Handler Place(std::string_view choice, std::string_view image) {
    Handler h = On(choice, actions::place).right(); h.target = image; return h;
}
constexpr Handler Verdict(std::string_view choice, std::string_view label, std::u16string_view word) {
    return On(choice, actions::verdict).says(label, word);
}
constexpr Handler HideChosen(std::string_view choice) { return On(choice, actions::hideChosen); }
constexpr Handler Typed(std::string_view field, std::u16string_view word, std::string_view picture) {
    Handler h = On(field, actions::typed, Event::Change).checked(); h.expected = word; h.target = picture; return h;
}

}  // namespace smk
