// SPDX-License-Identifier: GPL-3.0-or-later
#include "live.h"

#include <cstdio>
#include <cstdlib>

#include "actions.h"
#include "hittest.h"
#include "input.h"
#include "spoken.h"
#include "voice.h"

namespace smk {

namespace {
// A function-local static, so the hook exists on first use and setFailHook can be called before
// anything else.
FailHook& failHook() {
    static FailHook hook;
    return hook;
}
}  // namespace

void setFailHook(FailHook hook) { failHook() = std::move(hook); }

// The hook sees the message first; a hook that returns still lets the message print and the
// program exit with status 70, so only a throwing hook keeps the program running.
void fail(std::string_view screen, std::string_view control, std::string_view operation) {
    std::string message = "smekalka: operation '" + std::string(operation) + "' failed on screen '" +
                          std::string(screen) + "', control '" + std::string(control) + "'";
    if (failHook()) failHook()(message);
    std::fprintf(stderr, "%s\n", message.c_str());
    std::exit(70);
}

// --- Screen ---------------------------------------------------------------------------------

Screen::Screen(App& app, const ScreenDef& def) : app_(app), def_(def), state_(def.controls.size()), chosen_(def.controls.size()) {
    // Each control's changeable properties start from its table row; the typed text starts empty.
    for (std::size_t i = 0; i < def.controls.size(); ++i) {
        const Control& c = def.controls[i];
        LiveControl& s = state_[i];
        s.visible = c.Visible;
        s.caption = std::u16string(c.Caption);
        s.picture = c.Picture;
    }
}

// Uses find's default index, so only controls outside an indexed group are reachable by name; a
// wrong kind fails like a missing name.
int Screen::require(std::string_view control, Kind kind, std::string_view operation) const {
    int i = def_.find(control);
    if (i < 0 || def_.control(i).kind != kind) fail(def_.name, control, operation);
    return i;
}

void Screen::changed(int control) { app_.host().changed(*this, control); }

void Screen::setVisible(std::string_view control, bool visible) {
    int i = def_.find(control);
    if (i < 0) fail(def_.name, control, "set Visible");
    Kind k = def_.control(i).kind;
    // Handlers may show or hide only labels and images.
    if (k != Kind::Label && k != Kind::Image) fail(def_.name, control, "set Visible");
    LiveControl& s = live(i);
    // Setting the value it already has is a no-op, so the host hears only of real changes;
    // setCaption and copyPicture do the same.
    if (s.visible == visible) return;
    s.visible = visible;
    changed(i);
}

void Screen::hide(std::initializer_list<std::string_view> controls) {
    for (auto c : controls) setVisible(c, false);
}

void Screen::setCaption(std::string_view label, std::u16string_view text) {
    int i = require(label, Kind::Label, "set Caption");
    LiveControl& s = live(i);
    if (s.caption == text) return;
    s.caption = std::u16string(text);
    changed(i);
}

const std::u16string& Screen::caption(std::string_view label) const {
    return state(require(label, Kind::Label, "read Caption")).caption;
}

void Screen::copyCaption(std::string_view fromLabel, std::string_view toLabel) {
    std::u16string text = caption(fromLabel);
    setCaption(toLabel, text);
}

void Screen::copyPicture(std::string_view targetImage, std::string_view sourceImage) {
    // The source is looked up first, so a missing source is reported before the target; pictures
    // are compared by pointer.
    const Asset* picture = state(require(sourceImage, Kind::Image, "copy Picture")).picture;
    int t = require(targetImage, Kind::Image, "copy Picture");
    LiveControl& s = live(t);
    if (s.picture == picture) return;
    s.picture = picture;
    changed(t);
}

const std::u16string& Screen::text(std::string_view textBox) const {
    return state(require(textBox, Kind::TextBox, "read Text")).text;
}

bool Screen::textIs(std::string_view textBox, std::u16string_view expected) const {
    return sameText(text(textBox), expected);
}

void Screen::showScreen(std::string_view name) {
    // Checked here so the failure names this screen and the missing name; App::showScreen would
    // name only the missing screen.
    if (!app_.exists(name)) fail(def_.name, name, "show screen");
    app_.showScreen(name);
}

void Screen::hideScreen() { app_.hideScreen(def_.name); }

void Screen::endProgram() { app_.endProgram(); }

void Screen::closeBox() {
    // The close box runs the first row whose action is the menu action, else the exit action, as a
    // press of that button would; a screen with neither fails.
    const Handler* h = def_.handlerRunning(actions::menu);
    if (!h) h = def_.handlerRunning(actions::exit);
    if (!h) fail(def_.name, "", "close");
    if (!app_.ended()) h->run(*this, *h);
}

// Nothing runs after the end or for -1. A control with no handler for the event, or any member of
// an indexed group, gets only spoken feedback, and only for a click.
void Screen::run(int control, Event e, bool wasDone) {
    if (app_.ended() || control < 0) return;
    const Handler* h = def_.handler(def_.control(control).name, e);
    if (!h || def_.control(control).Index != kNoIndex) {
        if (e != Event::Click) return;
        const std::u16string words = voice::clicked(*this, control);
        say(words);
        tell(toldAfter(*this, control, nullptr, words, wasDone));
        return;
    }
    // Set before the handler runs and never cleared here; only rows stating Right mark a choice.
    if (h->answer == Answer::Right) chosen_[static_cast<std::size_t>(control)] = true;
    h->run(*this, *h);
    // The handler may have ended the program; then nothing is said or told.
    if (app_.ended()) return;
    const std::u16string words = voice::answered(*this, *h);
    say(words);
    // Screen readers hear every answer: the voice's words, a placed picture, «не подходит».
    tell(toldAfter(*this, control, h, words, wasDone));
}

void Screen::tell(std::u16string_view words) {
    if (!words.empty()) app_.host().announce(words);
}

void Screen::say(std::u16string_view words) {
    if (!words.empty()) app_.host().say(words);
}

void Screen::typed(int control, std::u16string_view text) {
    // Ignored after the end, for positions outside the screen and for any control that is not a
    // text box.
    if (app_.ended() || !holds(control)) return;
    if (def_.control(control).kind != Kind::TextBox) return;
    // Taken before the text is stored, so the Change handler's feedback knows whether the screen
    // was done before this typing.
    const bool wasDone = screenDone(*this);
    live(control).text.assign(text);  // reuses the storage: a long text is not reallocated
    changed(control);                 // what the field is heard as holds its text
    run(control, Event::Change, wasDone);
}

void Screen::click(int control) {
    if (!holds(control)) return;
    const Control& c = def_.control(control);
    // Lines, shapes and text boxes never take a click, and neither does a hidden control.
    if (c.kind == Kind::Line || c.kind == Kind::Shape || c.kind == Kind::TextBox) return;
    if (!live(control).visible) return;
    run(control, Event::Click, screenDone(*this));
}

// hitTest may give -1 for empty space, which click drops through holds.
void Screen::clickAt(std::int32_t x, std::int32_t y) { click(hitTest(*this, x, y)); }

// --- App --------------------------------------------------------------------------------------

App::App(Host& host, const ProgramDef& program) : host_(host), program_(program), live_(program.screens.size()) {}

// Linear search in program order; the position also indexes live_.
int App::slot(std::string_view name) const {
    for (std::size_t i = 0; i < program_.screens.size(); ++i)
        if (program_.screens[i]->name == name) return static_cast<int>(i);
    return -1;
}

bool App::exists(std::string_view name) const { return slot(name) >= 0; }

Screen* App::find(std::string_view name) {
    int i = slot(name);
    return i < 0 ? nullptr : live_[static_cast<std::size_t>(i)].get();
}

// The first screen of the program's list is the start screen; an empty list fails.
void App::start() {
    if (program_.screens.empty()) fail("", "", "start");
    showScreen(startScreen());
}

Screen& App::showScreen(std::string_view name) {
    int i = slot(name);
    if (i < 0) fail(name, "", "show screen");
    auto& p = live_[static_cast<std::size_t>(i)];
    bool first = false;
    // The live screen is made on its first showing, and the host hears created once per screen.
    if (!p) {
        p = std::make_unique<Screen>(*this, *program_.screens[static_cast<std::size_t>(i)]);
        host_.created(*p);
    }
    // Only the first showing sets the opening focus; later showings keep focus where it was.
    if (!p->everShown_) {
        first = true;
        p->everShown_ = true;
        p->focused_ = openingFocus(p->def());
    }
    p->shown_ = true;
    // After the end, shown_ is still set but the host hears nothing.
    if (!ended_) {
        host_.shown(*p, first);
        const std::u16string opening = voice::opening(*p);
        host_.say(opening);  // said even when empty: the menu stops what was being said
        host_.announce(toldOnOpening(*p, opening));  // told even when empty: what was told before goes
    }
    return *p;
}

void App::hideScreen(std::string_view name) {
    Screen* s = find(name);
    if (!s) fail(name, "", "hide screen");
    // Hiding a hidden screen is a no-op; the live screen is kept, so its state is there at the
    // next showing.
    if (!s->shown_) return;
    s->shown_ = false;
    if (!ended_) host_.hidden(*s);
}

void App::endProgram() {
    // Ending twice tells the host once.
    if (ended_) return;
    ended_ = true;
    host_.ended();
}

// Program order, skipping screens never created and hidden ones.
std::vector<Screen*> App::visible() {
    std::vector<Screen*> v;
    for (auto& p : live_)
        if (p && p->shown_) v.push_back(p.get());
    return v;
}

}  // namespace smk
