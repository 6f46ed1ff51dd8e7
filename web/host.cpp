// SPDX-License-Identifier: GPL-3.0-or-later
#include "host.h"

#include <emscripten.h>

#include <cmath>
#include <unordered_map>

#include "runtime/hittest.h"
#include "screens/screens.h"
#include "text.h"

// --- What the page's script is told (web/smekalka.js, the object smkHost) -------------------------

EM_JS(void, js_shown, (int screen, int first), { smkHost.shown(screen, !!first); });
EM_JS(void, js_hidden, (int screen), { smkHost.hidden(screen); });
EM_JS(void, js_changed, (int screen, int control), { smkHost.changed(screen, control); });
EM_JS(void, js_ended, (), { smkHost.ended(); });
EM_JS(void, js_say, (const char* words), { smkHost.say(UTF8ToString(words)); });
EM_JS(void, js_announce, (const char* words), { smkHost.announce(UTF8ToString(words)); });
EM_JS(void, js_focus, (int screen, int control, int selectAll), { smkHost.focus(screen, control, !!selectAll); });
EM_JS(void, js_heard, (int screen, int control, const char* description),
      { smkHost.heard(screen, control, UTF8ToString(description)); });
EM_JS(void, js_ring, (int screen, int control, int inUse), { smkHost.ring(screen, control, !!inUse); });
EM_JS(void, js_ask, (int screen, int control, const char* q, const char* stay, const char* leave),
      { smkHost.ask(screen, control, UTF8ToString(q), UTF8ToString(stay), UTF8ToString(leave)); });
EM_JS(double, js_measure, (const char* font, const char* text), { return smkHost.measure(UTF8ToString(font), UTF8ToString(text)); });
EM_JS(double, js_line_height, (const char* font), { return smkHost.lineHeight(UTF8ToString(font)); });

namespace smk::web {

// --- Fonts ------------------------------------------------------------------------------------------

namespace {

// Only two faces get their own family; every other face, including any unknown one, is drawn in
// "Smekalka Sans".
std::string family(std::string_view face) {
    if (face == "Comic Sans MS") return "Smekalka Comic";
    if (face == "Garamond") return "Smekalka Garamond";
    return "Smekalka Sans";  // "MS Sans Serif"
}

// What one font has cost the script so far: its CSS string, its line height (negative until first
// asked) and the width of each exact text measured in it.
struct FontEntry {
    std::string css;
    double lineHeight = -1;
    std::unordered_map<std::u16string, double> widths;
};

// Fonts are cached by face, size, weight and italic; underline is not part of the key because it
// does not change the CSS string. The key holds a view of the face, not a copy. A std::map keeps
// references valid across later insertions, so the returned entry may be held while others are
// added.
FontEntry& entry(const FontDef& f) {
    static std::map<std::tuple<std::string_view, std::uint32_t, std::uint16_t, bool>, FontEntry> cache;
    auto key = std::make_tuple(f.face, f.size, f.weight, f.italic);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    FontEntry e;
    e.css = cssFont(f);
    return cache.emplace(key, std::move(e)).first->second;
}

}  // namespace

std::string cssFont(const FontDef& f) {
    // Points become CSS pixels at 4/3 and are rounded: 12 pt gives 16 px, 10 pt gives 13.33 and so
    // 13 px.
    const long pixels = std::lround(f.points() * 4.0 / 3.0);
    std::string css;
    if (f.italic) css += "italic ";
    css += f.bold() ? "700 " : "400 ";
    css += std::to_string(pixels) + "px \"" + family(f.face) + "\"";
    return css;
}

// A stretch of 0.94 applies only to bold Comic Sans MS. Widths are multiplied by it here, so
// layout sees the condensed width that is drawn.
double fontStretch(const FontDef& f) { return f.bold() && f.face == "Comic Sans MS" ? 0.94 : 1.0; }

// A width is asked of the script once per font and text, then served from the cache. The stored
// value already includes the stretch, and the cache never shrinks.
double WebMeasurer::width(const FontDef& f, std::u16string_view text) const {
    FontEntry& e = entry(f);
    auto it = e.widths.find(std::u16string(text));
    if (it != e.widths.end()) return it->second;
    const double w = js_measure(e.css.c_str(), utf8(text).c_str()) * fontStretch(f);
    e.widths.emplace(std::u16string(text), w);
    return w;
}

double WebMeasurer::lineHeight(const FontDef& f) const {
    FontEntry& e = entry(f);
    // The negative value marks a font whose line height has not been asked yet; the script is
    // called once per font.
    if (e.lineHeight < 0) e.lineHeight = js_line_height(e.css.c_str());
    return e.lineHeight;
}

// --- The host -----------------------------------------------------------------------------------------

WebHost& host() {
    // A single host lives for the whole module; every exported entry point reaches it through this
    // function.
    static WebHost h;
    return h;
}

WebHost::WebHost() = default;
WebHost::~WebHost() = default;

// Pages hold references to screens the App owns, so they are dropped before the App is destroyed.
// The click and key trackers are reset so nothing carries over, and any page needed afterwards is
// made afresh by page().
void WebHost::restart() {
    shown_ = nullptr;
    pages_.clear();
    app_.reset();
    clicks_ = Clicks{};
    keys_ = Keys{};
    app_ = std::make_unique<App>(*this, screens::program());
    app_->start();
}

// Returns null when there is no App, after it has ended, or while no screen is shown, so every
// caller can bail out on null.
Screen* WebHost::shownScreen() { return app_ && !app_->ended() ? shown_ : nullptr; }

// The index is the definition's position in the program's screen list, found by linear search. It
// is -1 when the definition is not in the list.
int WebHost::indexOf(const Screen& s) const {
    const auto all = screens::program().screens;
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i] == &s.def()) return static_cast<int>(i);
    return -1;
}

Page& WebHost::page(Screen& s) {
    // operator[] inserts an empty pointer on the first lookup; the Page is then built in it, once
    // per screen.
    auto& p = pages_[&s];
    if (!p) p = std::make_unique<Page>(*this, s);
    return *p;
}

void WebHost::created(Screen& s) { page(s); }

void WebHost::shown(Screen& s, bool firstTime) {
    // The page shows one screen at a time: the one shown last (the one it replaces is hidden after).
    shown_ = &s;
    js_shown(indexOf(s), firstTime);
    // The keyboard where the screen had it: its opening focus the first time.
    Page& p = page(s);
    // If the page itself held the keyboard and a choice is selected, the keyboard goes back to the
    // choices (-1). Otherwise it goes to the screen's focused control, and byTab is false so no
    // field text is selected.
    focus(s, p.stageFocused && p.keyboard.selected() >= 0 ? -1 : s.focused(), false);
}

void WebHost::hidden(Screen& s) {
    // The replacing screen may already be shown when this one is hidden, so shown_ is cleared only
    // if it still points here.
    if (shown_ == &s) shown_ = nullptr;
    js_hidden(indexOf(s));
}

void WebHost::changed(Screen& s, int control) {
    // A negative control tells the script nothing and leaves the keyboard untouched.
    if (control < 0) return;
    js_changed(indexOf(s), control);
    page(s).keyboard.changed();
}

void WebHost::ended() { js_ended(); }

void WebHost::say(std::u16string_view words) { js_say(utf8(words).c_str()); }

void WebHost::announce(std::u16string_view words) { js_announce(utf8(words).c_str()); }

// --- The pointer --------------------------------------------------------------------------------------

int WebHost::pointerDown(double t, double sx, double sy, double x, double y, double scale, double ratio) {
    Screen* s = shownScreen();
    if (!s) return -2;
    // Any pointer press while the keyboard is in use hands the ring over to the pointer, so the
    // ring is redrawn first.
    if (keys_.inUse()) {
        keys_.pointerPressed();  // the ring goes with the pointer's use
        updateRing();
    }
    Page& p = page(*s);
    // The click rule gets the time in milliseconds and display coordinates rounded to whole
    // pixels. A rejected press records -2, so the matching release does nothing.
    if (!clicks_.press(static_cast<Millis>(t), static_cast<int>(std::lround(sx)), static_cast<int>(std::lround(sy)), timing)) {
        p.pressed = -2;
        return -2;
    }
    // CSS pixels are turned into twips before hit testing; the result is a control, or -1 for the
    // screen itself.
    p.pressed = hitTest(*s, twipsAt(x, scale, ratio), twipsAt(y, scale, ratio));
    return p.pressed;
}

void WebHost::pointerUp(double x, double y, double scale, double ratio) {
    Screen* s = shownScreen();
    if (!s) return;
    Page& p = page(*s);
    const int pressed = p.pressed;
    // The press is forgotten before anything else, so a second release without a new press does
    // nothing. A press on the screen itself (-1) never clicks.
    p.pressed = -2;
    if (pressed < 0) return;
    const int under = hitTest(*s, twipsAt(x, scale, ratio), twipsAt(y, scale, ratio));
    // A click needs the release to land on the same control that was pressed; sliding off cancels
    // it.
    if (under != pressed) return;
    const Kind k = s->def().control(under).kind;
    if (k == Kind::TextBox) return;  // the field takes the focus itself
    // Buttons go through the keyboard so a pointer press is handled the same way as a key press;
    // other controls are clicked directly.
    if (k == Kind::CommandButton) return p.keyboard.pressButton(under, By::Pointer);
    s->click(under);
}

void WebHost::pointerCancel() {
    if (Screen* s = shownScreen()) page(*s).pressed = -2;
}

// --- The keyboard (runtime/keyboard.h) -------------------------------------------------------------

void Page::giveKeyboard(int control, FocusReason why) { host_.focus(screen_, control, why != FocusReason::Other); }
// Before and now are ignored; the whole ring is recomputed from the current state.
void Page::ringChanged(int, int) { host_.updateRing(); }
void Page::inUseChanged() { host_.updateRing(); }
void Page::selectionHeard(int control) {
    // The selected choice is described with its whole question the first time the selection reaches it.
    js_heard(host_.indexOf(screen_), control, utf8(spokenDescription(screen_, control, keyboard.hearing().whole(control))).c_str());
}
void Page::tell(std::u16string_view words) { host_.announce(words); }
void Page::askBeforeExit(int control) { host_.ask(screen_, control); }

bool WebHost::key(const KeyPress& k, Holder holder, int control, bool shift) {
    Screen* s = shownScreen();
    if (!s) return false;
    Page& p = page(*s);
    // The keyboard gets the key first; Tab handling below runs only when it declines.
    if (p.keyboard.key(keys_, k, holder, control, timing)) return true;
    // Tab and Shift+Tab go round the screen's buttons and fields, never out of the page.
    if ((k.key == Key::Tab || k.key == Key::Backtab) && !k.modified) {
        // Tab starts from the control holding the keyboard when that is a button or field,
        // otherwise from the screen's focused control.
        const int from = holder == Holder::Button || holder == Holder::Field ? control : s->focused();
        // The search goes forward only for Tab without Shift; Backtab or Shift+Tab goes backward.
        const int to = nextFocus(s->def(), from, k.key == Key::Tab && !shift);
        if (to >= 0) focus(*s, to, true);
        // The key counts as taken even when there is no next control, so the browser never moves
        // focus off the page.
        return true;
    }
    return false;
}

void WebHost::ask(Screen& s, int control) {
    const Question q = exitQuestion();
    js_ask(indexOf(s), control, utf8(q.text).c_str(), utf8(q.stay).c_str(), utf8(q.leave).c_str());
}

void WebHost::assistivePress(int control) {
    Screen* s = shownScreen();
    // The control must belong to the shown screen. Buttons are pressed as by an assistive tool;
    // anything else is treated as a choice.
    if (!s || !s->holds(control)) return;
    Page& p = page(*s);
    if (s->def().control(control).kind == Kind::CommandButton) return p.keyboard.pressButton(control, By::Assistive);
    p.keyboard.pressChoice(control);
}

void WebHost::leave(int control) {
    // The confirmation has already been given by the page, so the control is clicked directly
    // without going through the keyboard.
    if (Screen* s = shownScreen()) s->click(control);
}

void WebHost::focus(Screen& s, int control, bool byTab) {
    Page& p = page(s);
    // Reached by Tab or Shift+Tab, a field's text is selected, so that typing replaces it.
    if (control >= 0 && byTab && s.def().control(control).kind == Kind::TextBox) p.fields[control].selectAll();
    // A choices focus (-1) leaves the screen's own focused control as it was.
    if (control >= 0) s.setFocused(control);
    js_focus(indexOf(s), control, byTab);
    stageFocus(s, control < 0);
    updateRing();
}

void WebHost::stageFocus(Screen& s, bool on) {
    Page& p = page(s);
    // The keyboard hears of a focus change only when the page's hold on it actually flips.
    if (p.stageFocused == on) return;
    p.stageFocused = on;
    p.keyboard.focusChanged();
}

void WebHost::focused(int control) {
    Screen* s = shownScreen();
    if (!s) return;
    if (control >= 0) s->setFocused(control);
    stageFocus(*s, control < 0);
    updateRing();
}

void WebHost::blurred() {
    Screen* s = shownScreen();
    if (!s) return;
    stageFocus(*s, false);
    updateRing();
}

// The ring: around the selected choice while the choices have the keyboard, around the focused
// button or field while the keyboard is in use.
void WebHost::updateRing() {
    Screen* s = shownScreen();
    if (!s) return;
    Page& p = page(*s);
    // While the page holds the keyboard, -1 is passed so the ring follows the selected choice
    // rather than a button or field.
    js_ring(indexOf(*s), p.keyboard.ring(keys_, p.stageFocused ? -1 : s->focused()), keys_.inUse());
}

// --- Fields -------------------------------------------------------------------------------------------

const EditBuffer* WebHost::field(int control) {
    Screen* s = shownScreen();
    if (!s || !s->holds(control) || s->def().control(control).kind != Kind::TextBox) return nullptr;
    // The buffer is created empty the first time a field is asked for.
    return &page(*s).fields[control];
}

void WebHost::fieldEdited(Screen& s, int control, bool changed) {
    // The screen is told only of a real change, and always receives the whole text.
    if (changed) s.typed(control, page(s).fields[control].text());
}

bool WebHost::edit(int control, std::string_view type, std::u16string_view data, int selStart, int selEnd) {
    Screen* s = shownScreen();
    if (!s || !field(control)) return false;
    EditBuffer& b = page(*s).fields[control];
    // The start is clamped at 0 and the end at the start: selStart 5 with selEnd 2 gives an empty
    // selection at 5.
    const auto start = static_cast<std::size_t>(std::max(0, selStart));
    const auto end = static_cast<std::size_t>(std::max(selStart, selEnd));
    // Undo and redo come before the page's selection is applied, so history restores its own
    // selection.
    if (type == "historyUndo") return fieldEdited(*s, control, b.undo()), true;
    if (type == "historyRedo") return fieldEdited(*s, control, b.redo()), true;
    b.setSelection(start, end - start);
    if (type == "insertText" || type == "insertReplacementText")
        return fieldEdited(*s, control, b.insert(typable(data))), true;
    // What is pasted or dropped is kept as it is, whatever it holds.
    if (type == "insertFromPaste" || type == "insertFromDrop") return fieldEdited(*s, control, b.insert(data)), true;
    if (type == "deleteContentBackward") return fieldEdited(*s, control, b.backspace()), true;
    if (type == "deleteContentForward") return fieldEdited(*s, control, b.deleteForward()), true;
    if (type == "deleteByCut" || type == "deleteByDrag" || type.starts_with("delete")) {
        if (!b.hasSelection()) return false;  // by word or line: left to the browser
        return fieldEdited(*s, control, b.insert(u"")), true;
    }
    // Any other input type is refused and left for the browser to handle.
    return false;
}

void WebHost::fieldSet(int control, std::u16string_view text, int selStart, int selEnd) {
    Screen* s = shownScreen();
    if (!s || !field(control)) return;
    EditBuffer& b = page(*s).fields[control];
    // The text is replaced first and then the selection is applied to it; the screen is told only
    // if the text changed.
    const bool changed = b.setText(text);
    const auto start = static_cast<std::size_t>(std::max(0, selStart));
    b.setSelection(start, static_cast<std::size_t>(std::max(selStart, selEnd)) - start);
    fieldEdited(*s, control, changed);
}

}  // namespace smk::web
