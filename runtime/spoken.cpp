// SPDX-License-Identifier: GPL-3.0-or-later
#include "spoken.h"

#include <algorithm>
#include <vector>

#include "actions.h"
#include "live.h"

namespace smk {

namespace {

bool isBlank(char16_t c) { return c == u' ' || c == u'\n' || c == u'\t' || c == u'\r'; }
bool isPunctuation(char16_t c) { return c == u',' || c == u';' || c == u':' || c == u'.'; }
bool isCapital(char16_t c) { return (c >= u'А' && c <= u'Я') || c == u'Ё' || (c >= u'A' && c <= u'Z'); }
bool isSmall(char16_t c) { return (c >= u'а' && c <= u'я') || c == u'ё' || (c >= u'a' && c <= u'z'); }
char16_t small(char16_t c) {
    // Within А–Я and A–Z each small letter sits 0x20 above its capital (А U+0410 gives а U+0430, A
    // 0x41 gives a 0x61), but Ё and ё are not 0x20 apart, so Ё is mapped by hand before the shift.
    if (c == u'Ё') return u'ё';
    return isCapital(c) ? static_cast<char16_t>(c + 0x20) : c;
}

// A letter-per-line column read as words: single spaces between letters go, longer runs of spaces
// separate words.
std::u16string columnAsWords(std::u16string_view text) {
    std::u16string out;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != u' ') {
            out += text[i++];
            continue;
        }
        // Example: "П р и в е т   м и р" gives "Привет мир": each single space is dropped and the
        // run of three becomes one space.
        std::size_t run = 0;
        while (i < text.size() && text[i] == u' ') ++i, ++run;
        // A run at the start adds nothing because out is still empty, and a run at the end adds
        // nothing because the text is used up.
        if (run > 1 && !out.empty() && i < text.size()) out += u' ';
    }
    return out;
}

// Runs of blanks become one space; no space is left before a punctuation mark or at either end.
std::u16string tidy(std::u16string_view text) {
    std::u16string out;
    for (char16_t ch : text) {
        if (isBlank(ch)) {
            // A blank is added only after a non-space character, so leading blanks and repeated
            // blanks vanish; a trailing one is removed after the loop.
            if (!out.empty() && out.back() != u' ') out += u' ';
            continue;
        }
        // Example: "да , нет" becomes "да, нет": the space already added before the comma is
        // popped before the comma is appended.
        if (isPunctuation(ch) && !out.empty() && out.back() == u' ') out.pop_back();
        out += ch;
    }
    if (!out.empty() && out.back() == u' ') out.pop_back();
    return out;
}

// What a control shows now, as it is read: a label's caption, a picture's name; empty when it is
// hidden or shows nothing.
std::u16string shownBy(const Screen& screen, int control) {
    const Control& c = screen.def().control(control);
    const LiveControl& s = screen.state(control);
    // Hidden controls give empty, so spokenText falls back to the text after "|" in
    // "{Name|otherwise}".
    if (!s.visible) return {};
    if (c.kind == Kind::Label) return captionAsRead(screen, control);
    // Only an image with a current picture says something; buttons, fields, lines and shapes give
    // empty.
    if (c.kind == Kind::Image && s.picture) return std::u16string(s.picture->spoken);
    return {};
}

std::u16string question(const Screen& screen, int q) {
    const ScreenDef& def = screen.def();
    // Questions are numbered from 1; 0, a negative number or one past the list gives empty, which
    // callers treat as no question.
    if (q <= 0 || static_cast<std::size_t>(q) > def.questions.size()) return {};
    return spokenText(screen, def.questions[static_cast<std::size_t>(q - 1)]);
}

void joinSentence(std::u16string& out, std::u16string_view next) {
    if (next.empty()) return;
    // If out already ends a sentence, only a space is added; otherwise a full stop closes it
    // first. Example: "Найди пару" joined with "Всё решено." gives "Найди пару. Всё решено."
    if (!out.empty()) out += out.back() == u'.' || out.back() == u'!' || out.back() == u'?' ? u" " : u". ";
    out += next;
}

// The right rows of the screen's choices for question q.
template <typename F>
void forRightRows(const ScreenDef& def, int q, F f) {
    for (const Handler& h : def.handlers) {
        // A handler whose control name the definition cannot find gives -1 and is skipped.
        const int from = def.find(h.control);
        if (from >= 0 && def.control(from).Choice == q && h.answer == Answer::Right) f(h, from);
    }
}

}  // namespace

std::u16string asRead(std::u16string_view caption, bool column) {
    // Column splitting must come first, because tidy collapses every run of spaces into one and
    // would lose the difference between single spaces and longer runs.
    return column ? tidy(columnAsWords(caption)) : tidy(caption);
}

std::u16string captionAsRead(const Screen& screen, int control) {
    const Control& c = screen.def().control(control);
    // A command button reads the caption stored in its definition; every other control reads the
    // live caption held in its state.
    if (c.kind == Kind::CommandButton) return asRead(c.Caption, isColumn(c));
    return asRead(screen.state(control).caption, isColumn(c));
}

std::u16string spelt(const ScreenDef& def, std::u16string text) {
    // Respellings apply in stored order, so a later one sees the result of earlier ones; each
    // search resumes after the inserted said text, so a said text that contains its own written
    // form is not replaced again.
    for (const Respelling& r : def.respellings)
        for (std::size_t at = text.find(r.written); at != std::u16string::npos; at = text.find(r.written, at + r.said.size()))
            text.replace(at, r.written.size(), r.said);
    // A word of two letters or more, every one a capital.
    std::size_t i = 0;
    while (i < text.size()) {
        if (!isCapital(text[i]) && !isSmall(text[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        bool capitals = true;
        while (end < text.size() && (isCapital(text[end]) || isSmall(text[end]))) capitals &= isCapital(text[end++]);
        // Example: «БЕРЛОГА» becomes «берлога», while «Р» (one letter) and «Маша» (has small
        // letters) stay as they are.
        if (capitals && end - i > 1)
            for (std::size_t k = i; k < end; ++k) text[k] = small(text[k]);
        i = end;
    }
    return text;
}

std::u16string spokenName(const Screen& screen, int control) {
    const Control& c = screen.def().control(control);
    const LiveControl& s = screen.state(control);
    std::u16string out;
    switch (c.kind) {
    case Kind::CommandButton: out = captionAsRead(screen, control); break;
    case Kind::Label: {
        const std::u16string text = captionAsRead(screen, control);
        // A label with an accessible name is told as name, colon and caption, for example «номер
        // картинки: девочка завтракает»; either part alone stands by itself.
        if (c.AccessibleName.empty()) out = text;
        else if (text.empty()) out = c.AccessibleName;
        else out = std::u16string(c.AccessibleName) + u": " + text;
        break;
    }
    // The pictures are compared as Asset pointers, so a picture counts as its own only when state
    // and definition point at the same asset; with no accessible name and no picture, the name
    // stays empty.
    case Kind::Image:
        // Its own name while it shows the picture its table gives it (one picture drawn twice is
        // heard as two); else what it shows; else, empty, what it stands for.
        if (!c.AccessibleName.empty() && (!s.picture || s.picture == c.Picture)) out = c.AccessibleName;
        else if (s.picture) out = s.picture->spoken;
        break;
    case Kind::TextBox: {
        // What a field holds goes with its name, so that passing over it tells it.
        out = c.AccessibleName;
        const std::u16string held = tidy(s.text);
        // Example: name «номер картинки» holding "5" gives «номер картинки, 5»; an empty field
        // adds nothing, and no comma is added when there is no name.
        if (!held.empty()) out += (out.empty() ? u"" : u", ") + held;
        break;
    }
    case Kind::Line:
    case Kind::Shape: break;
    }
    // Every kind, including the empty result, passes through spelt.
    return spelt(screen.def(), std::move(out));
}

int questionOf(const ScreenDef& def, int control) {
    const Control& c = def.control(control);
    // A choice's own question wins over the question the control asks.
    if (c.Choice) return c.Choice;
    if (c.Asks) return c.Asks;
    // A blank, an answer place or a verdict box: the question of the choices that write into it,
    // when they all answer the same one (a verdict box a whole screen shares belongs to none).
    int q = 0;
    for (const Handler& h : def.handlers) {
        // Only rows that write into this control, as target, label or alsoTarget, count.
        if (h.target != c.name && h.label != c.name && h.alsoTarget != c.name) continue;
        const int from = def.find(h.control);
        const int its = from >= 0 ? def.control(from).Choice : 0;
        // Each writing row must come from a choice of one and the same question. Rows from choices
        // of question 2 and 2 give 2; rows from 2 and 3, or any row from a non-choice, give 0.
        if (!its || (q && its != q)) return 0;
        q = its;
    }
    // With no writing row at all, q stays 0.
    return q;
}

std::u16string spokenText(const Screen& screen, std::u16string_view text) {
    const ScreenDef& def = screen.def();
    std::u16string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t open = text.find(u'{', i);
        const std::size_t close = open == std::u16string_view::npos ? open : text.find(u'}', open);
        // No "{" left, or a "{" with no "}" after it, ends the substitution, and the rest is
        // copied as it stands.
        if (close == std::u16string_view::npos) {
            out += text.substr(i);
            break;
        }
        out += text.substr(i, open - i);
        const std::u16string_view inside = text.substr(open + 1, close - open - 1);
        const std::size_t bar = inside.find(u'|');
        const std::u16string_view ref = inside.substr(0, bar);
        const std::u16string_view otherwise = bar == std::u16string_view::npos ? std::u16string_view{} : inside.substr(bar + 1);
        // "Name" or "Name(3)", in the ASCII the tables name their controls in.
        std::string name;
        int index = kNoIndex;
        const std::size_t paren = ref.find(u'(');
        // Each UTF-16 unit is narrowed to one char, since control names are ASCII.
        for (char16_t ch : ref.substr(0, paren)) name += static_cast<char>(ch);
        if (paren != std::u16string_view::npos) {
            index = 0;
            // Digits are read until the first non-digit, so "Label2(3)" gives name "Label2" and
            // index 3; without a parenthesis, index stays kNoIndex.
            for (char16_t ch : ref.substr(paren + 1)) {
                if (ch < u'0' || ch > u'9') break;
                index = index * 10 + (ch - u'0');
            }
        }
        const int control = def.find(name, index);
        // A name the definition lacks goes to fail with the screen's name and this context.
        if (control < 0) fail(def.name, name, "spoken text");
        const std::u16string shown = shownBy(screen, control);
        // An empty shown text takes the fallback after "|", which is itself empty when there is no
        // bar.
        out += shown.empty() ? std::u16string(otherwise) : shown;
        i = close + 1;
    }
    // tidy closes up the double spaces left where a reference put in nothing.
    return tidy(out);
}

std::u16string spokenQuestion(const Screen& screen, int q) {
    const ScreenDef& def = screen.def();
    std::u16string out = question(screen, q);
    // With no question, neither the set-out nor any picture parts are told.
    if (out.empty()) return {};
    // setOut is numbered from 1 like questions, and may hold fewer entries than there are
    // questions.
    if (static_cast<std::size_t>(q) <= def.setOut.size() && !def.setOut[static_cast<std::size_t>(q - 1)].empty())
        joinSentence(out, spokenText(screen, def.setOut[static_cast<std::size_t>(q - 1)]));
    for (int i = 0; screen.holds(i); ++i) {
        const Control& c = def.control(i);
        const Asset* picture = screen.state(i).picture;
        // Each visible control that asks q, and whose current picture has parts, adds one
        // sentence.
        if (c.Asks == q && screen.state(i).visible && picture && !picture->parts.empty())
            joinSentence(out, spokenText(screen, picture->parts));
    }
    return spelt(def, std::move(out));
}

std::u16string spokenDescription(const Screen& screen, int control, bool whole) {
    const ScreenDef& def = screen.def();
    const Control& c = def.control(control);
    std::u16string out;
    const int q = questionOf(def, control);
    // A finished question wins over everything else. A choice is told its whole question only when
    // whole is set. A non-choice is told its question's name unless it asks that question itself;
    // with q 0, question gives empty.
    if (c.Choice && questionDone(screen, q)) out = u"решено";
    else if (c.Choice && whole) out = spokenQuestion(screen, q);
    else if (!c.Choice && c.Asks != q) out = question(screen, q);  // a strip or board is not told itself
    // What a composite picture holds.
    const Asset* picture = screen.state(control).picture;
    if (c.kind == Kind::Image && picture && !picture->parts.empty()) {
        // Composite parts follow whatever came before, after a full stop.
        if (!out.empty()) out += u". ";
        out += spokenText(screen, picture->parts);
    }
    return spelt(def, std::move(out));
}

std::u16string spokenInstruction(const Screen& screen) {
    std::u16string out;
    std::vector<std::u16string> told;
    const auto& controls = screen.def().controls;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        // Instructions are taken in stored order, not screen position; hidden ones are skipped.
        if (!controls[i].Instruction || !screen.state(static_cast<int>(i)).visible) continue;
        const std::u16string text = spokenName(screen, static_cast<int>(i));
        // A text the screen shows twice (beside each of two houses) is told once.
        if (text.empty() || std::find(told.begin(), told.end(), text) != told.end()) continue;
        told.push_back(text);
        // Instructions are joined by a plain space, as they already carry their own punctuation.
        if (!out.empty()) out += u' ';
        out += text;
    }
    // «Всё решено.» is added only when some instruction was told, so a screen with none stays
    // empty.
    if (!out.empty() && screenDone(screen)) joinSentence(out, kAllDone);
    return out;
}

bool listedForReaders(const Screen& screen, int control) {
    const ScreenDef& def = screen.def();
    const Control& c = def.control(control);
    if ((c.kind != Kind::Label && c.kind != Kind::Image) || !screen.state(control).visible) return false;
    // A twin above it, shown at the same place and saying the same, is heard instead.
    const std::u16string name = spokenName(screen, control);
    // Only controls stored before this one are checked, so among twins the first stored one is
    // listed and every later one is not.
    for (int above = 0; above < control; ++above) {
        const Control& a = def.control(above);
        if (a.kind == c.kind && a.Left == c.Left && a.Top == c.Top && a.Width == c.Width && a.Height == c.Height &&
            screen.state(above).visible && spokenName(screen, above) == name)
            return false;
    }
    return true;
}

ReaderRole readerRole(const ScreenDef& def, int control) {
    const Control& c = def.control(control);
    switch (c.kind) {
    case Kind::CommandButton: return ReaderRole::Button;
    case Kind::TextBox: return ReaderRole::Field;
    // Choice > 0 marks a choice; buttons and fields never become choices here.
    case Kind::Image: return c.Choice > 0 ? ReaderRole::Choice : ReaderRole::Picture;
    case Kind::Label: return c.Choice > 0 ? ReaderRole::Choice : ReaderRole::Text;
    // Line and Shape fall through to None.
    default: return ReaderRole::None;
    }
}

bool inReadersTree(const Screen& screen, int control) {
    const Kind k = screen.def().control(control).kind;
    // For kinds isWindowed accepts, visibility alone decides; the rest go through
    // listedForReaders.
    if (isWindowed(k)) return screen.state(control).visible;
    return listedForReaders(screen, control);
}

bool selectable(const Screen& screen, int control) {
    const int q = screen.def().control(control).Choice;
    // Choices of a finished question are not selectable, so the keyboard skips them.
    return q > 0 && !questionDone(screen, q);
}

bool questionDone(const Screen& screen, int q) {
    if (q <= 0) return false;
    bool any = false, pending = false;
    // any records that q has a right row at all; pending records that some right choice is still
    // visible and not yet chosen.
    forRightRows(screen.def(), q, [&](const Handler&, int from) {
        any = true;
        if (screen.state(from).visible && !screen.chosen(from)) pending = true;
    });
    // Example: two right choices, one chosen and one hidden, give done. A question with no right
    // row is never done.
    return any && !pending;
}

bool screenDone(const Screen& screen) {
    const ScreenDef& def = screen.def();
    bool asks = false;
    for (const Handler& h : def.handlers) {
        const int from = def.find(h.control);
        if (from < 0) continue;
        if (const int q = def.control(from).Choice) {
            asks = true;
            // A row from a choice requires its question to be done; one unfinished question ends
            // the check at once.
            if (!questionDone(screen, q)) return false;
        } else if (h.answer == Answer::Checked) {
            asks = true;
            // A typed word is right as it stands; a check is right while its verdict says so.
            const bool right = h.run == actions::typed ? screen.textIs(h.control, h.expected)
                                                       : !h.label.empty() && screen.caption(h.label) == h.word;
            if (!right) return false;
        }
    }
    // A screen with no choice row and no checked row asks nothing and is never done.
    return asks;
}

std::u16string toldAfter(const Screen& screen, int control, const Handler* h, std::u16string_view said, bool wasDone) {
    const ScreenDef& def = screen.def();
    std::u16string out(said);
    // The question and what now stands there are built only when the voice said nothing and the
    // row placed a picture.
    if (out.empty() && h && h->run == actions::place) {
        const std::u16string q = question(screen, questionOf(def, def.find(h->control)));
        if (!q.empty()) out = q + u": ";
        // The target's name is read from the screen as it is now, so it tells what the placement
        // put there.
        out += spokenName(screen, def.find(h->target));
        if (!h->alsoTarget.empty()) out += u", " + spokenName(screen, def.find(h->alsoTarget));
    }
    // A chosen choice that leaves nothing to say is told «не подходит».
    if (out.empty() && screen.holds(control) && def.control(control).Choice) out = kNoFit;
    // wasDone keeps «Всё решено.» from being told again on every later answer to a finished
    // screen.
    if (!wasDone && screenDone(screen)) joinSentence(out, kAllDone);
    return spelt(def, std::move(out));
}

std::u16string toldOnOpening(const Screen& screen, std::u16string_view said) {
    std::u16string out(said);
    // said is passed on as given; only «Всё решено.» is appended.
    if (screenDone(screen)) joinSentence(out, kAllDone);
    return out;
}

void Hearing::selected(const Screen& screen, int control) {
    // Selecting the same control again changes nothing, so a pending again() is kept.
    if (control == selected_) return;
    selected_ = control;
    // No selection, or a control the screen does not hold, counts as question 0.
    const int q = control >= 0 && screen.holds(control) ? screen.def().control(control).Choice : 0;
    // Example: choices 4 and 5 of question 2. Selecting 4 from nothing sets whole_ to 4; then
    // selecting 5 sets whole_ to -1, so 5 is told alone.
    if (q != question_) whole_ = control;
    else whole_ = -1;
    // question_ follows the selection even to 0, so leaving to nothing and coming back to the same
    // question is heard whole again.
    question_ = q;
}

std::u16string Hearing::repeated(const Screen& screen) const {
    // With nothing selected, a control the screen does not hold, or a hidden one, the screen's
    // instruction is told instead.
    if (selected_ < 0 || !screen.holds(selected_) || !screen.state(selected_).visible) return spokenInstruction(screen);
    std::u16string out = spokenName(screen, selected_);
    // Asking again always gives the whole question, whatever whole_ holds.
    joinSentence(out, spokenDescription(screen, selected_, true));
    return out;
}

}  // namespace smk
