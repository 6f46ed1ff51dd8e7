// SPDX-License-Identifier: GPL-3.0-or-later
// What is said of a screen: a caption as it is read, the words spelt for speech, what a screen
// reader is told of each control, of each question and of each answer. The voice (runtime/voice.h)
// and every screen reader adapter read captions through the same functions here. No toolkit.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model.h"

namespace smk {

class Screen;

// --- A caption as it is read ------------------------------------------------------------------

// Whether a label stands one letter a line: a column far taller than wide.
constexpr bool isColumn(const Control& c) { return c.Height > 4 * c.Width; }

// A caption as it is read, by the voice and by screen readers alike. Written one letter a line
// ("П р о в е р к а", `column`), single spaces between letters go and longer runs separate words.
// Runs of spaces, tabs and line breaks become one space; no space is left before a punctuation mark
// or at either end.
std::u16string asRead(std::u16string_view caption, bool column = false);

// The caption that the label or button at stored position `control` shows now, as it is read.
std::u16string captionAsRead(const Screen& screen, int control);

// Words as a voice or a screen reader is to say them (what the screen shows is unchanged): the
// screen's respellings (ScreenDef::respellings) applied in their order, then every word written in
// capitals («БЕРЛОГА», which a voice spells out letter by letter) in small letters; a capital letter
// standing alone («буквы Р, Ш, А») stays a letter.
std::u16string spelt(const ScreenDef& def, std::u16string text);

// --- Controls ---------------------------------------------------------------------------------

// What a screen reader says for a control in its current state, spelt: a caption as it is read, a
// picture's name, the control's own accessible name, a field's name with what it holds («номер
// картинки: девочка завтракает, 5»); empty when it has none.
std::u16string spokenName(const Screen& screen, int control);

// The question a control belongs to: its own for a choice; for a blank, an answer place or a
// verdict box, that of the choices that fill it; 0 for none.
int questionOf(const ScreenDef& def, int control);

// A text of the tables with what the screen shows now put in: "{Image2}" is what Image2 shows (a
// label's caption, a picture's name), "{Label2(3)}" names a member of a group, "{Image2|пусто}"
// says "пусто" while Image2 is hidden or shows nothing; runs of spaces close up. A name the screen
// lacks is a fault of the tables. Not spelt: callers spell what they say.
std::u16string spokenText(const Screen& screen, std::u16string_view text);

// The question `q` as a child sees it, spelt: what the screen calls it (ScreenDef::questions), then
// how it is set out: the parts of each picture that asks it (a board tile by tile), or the screen's
// own setting out (a table row by row); with what the screen shows now put in. Empty for none.
std::u16string spokenQuestion(const Screen& screen, int q);

// What a screen reader gives as a control's description, spelt. For a choice: `whole`, its whole
// question (spokenQuestion); otherwise nothing of the question, as when the listener has just heard
// it; «решено» once its question is done. For a blank, an answer place or a verdict box: the name of
// its question (not to the strip or board that sets it out). Then what a composite picture holds
// (Asset::parts). Empty when there is none of these. It changes as blanks and cells fill.
std::u16string spokenDescription(const Screen& screen, int control, bool whole = true);

// Whether a screen reader lists the control among the screen's labels and pictures: a visible label
// or image, unless a twin stored above it (same kind, same place, same spoken name) is listed
// instead, so that a caption drawn twice is heard once.
bool listedForReaders(const Screen& screen, int control);

// What a control is to a screen reader: a button; a choice (a word or picture to choose, pressed like
// a button and told with its question); a picture; a text; a text field; none for lines and shapes,
// which are only drawn.
enum class ReaderRole : std::uint8_t { None, Button, Choice, Picture, Text, Field };
ReaderRole readerRole(const ScreenDef& def, int control);

// Whether a screen reader finds the control on the screen now: a button or field while it is shown,
// a label or picture while listedForReaders.
bool inReadersTree(const Screen& screen, int control);

// Whether the keyboard's selection may rest on the control: a choice whose question is not done.
bool selectable(const Screen& screen, int control);

// What a screen reader gives as the description of a screen, spelt: its instructions as the screen
// shows them now, in stored order, one sentence after another, each text once, then «Всё решено.» once every
// question of it is done; empty when it has no instruction.
std::u16string spokenInstruction(const Screen& screen);

// --- Progress -----------------------------------------------------------------------------------

// Whether question `q` is done: it has a right choice, and every right choice of it still shown has
// been chosen (a choice that hides itself is done by going; a table whose cells a second choice
// would fill is done when the first fills them all and its choices go).
bool questionDone(const Screen& screen, int q);

// Whether everything the screen asks is done: every question its choices answer, and every typed
// or checked answer right as it stands. False for a screen that asks nothing (the menu).
bool screenDone(const Screen& screen);

// --- Answers ------------------------------------------------------------------------------------

inline constexpr std::u16string_view kNoFit = u"не подходит";
inline constexpr std::u16string_view kAllDone = u"Всё решено.";

// What a screen reader is told after the control `control` was chosen and the row `h` (null: the
// control has none) has run: the words of the voice (`said`: a verdict, a completed pair); else, for
// a picture placed where no verdict follows, its question and what now stands there («таблица с
// колечками: колечко с крестиком»); else, for a choice that changed nothing, «не подходит»; then
// «Всё решено.» when this answer finished the screen (`wasDone` false: it was not done before).
std::u16string toldAfter(const Screen& screen, int control, const Handler* h, std::u16string_view said, bool wasDone);

// What a screen reader is told as a screen opens: the voice's opening (`said`), then «Всё решено.»
// for a finished exercise opened again.
std::u16string toldOnOpening(const Screen& screen, std::u16string_view said);

// --- What a listener has heard while choosing by keyboard ------------------------------------------

// The first time the selection reaches a question, its choice is described with the whole question;
// moving on within the same question, the choice alone; asked again (`again`), whole once more.
class Hearing {
public:
    // The selection is now on `control` of `screen` (-1: nothing is selected).
    void selected(const Screen& screen, int control);
    // The listener asks to hear the question of the selected choice again.
    void again() { whole_ = selected_; }
    // Whether `control`, when selected, is described with its whole question.
    bool whole(int control) const { return control >= 0 && control == whole_; }
    // What is told when the listener asks again: the selected choice and its whole question, or,
    // with nothing selected, the screen's instruction.
    std::u16string repeated(const Screen& screen) const;

private:
    int selected_ = -1;
    int question_ = 0;  // the question last heard whole
    int whole_ = -1;
};

}  // namespace smk
