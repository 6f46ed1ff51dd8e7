// SPDX-License-Identifier: GPL-3.0-or-later
// What the page's script may ask of the program: start it, describe a screen and its controls as
// they are now, and forward the pointer, the keys and typing. Texts cross as UTF-8; descriptions
// as JSON, valid until the next call.
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <vector>
#include <string>

#include "host.h"
#include "runtime/hittest.h"
#include "runtime/input.h"
#include "runtime/layout.h"
#include "runtime/spoken.h"
#include "screens/screens.h"
#include "text.h"

using namespace smk;
using namespace smk::web;

namespace {

std::string out;  // the last description handed out

class Json {
public:
    Json& key(std::string_view k) {
        comma();
        quote(k);
        s_ += ':';
        fresh_ = true;
        return *this;
    }
    Json& str(std::string_view v) {
        comma();
        quote(v);
        return *this;
    }

private:
    void quote(std::string_view v) {
        s_ += '"';
        for (char c : v) {
            switch (c) {
            case '"': s_ += "\\\""; break;
            case '\\': s_ += "\\\\"; break;
            case '\n': s_ += "\\n"; break;
            case '\r': s_ += "\\r"; break;
            case '\t': s_ += "\\t"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    s_ += buf;
                } else {
                    s_ += c;
                }
            }
        }
        s_ += '"';
    }

public:
    Json& str(std::u16string_view v) { return str(std::string_view(utf8(v))); }
    Json& num(double v) {
        comma();
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.6g", v);
        s_ += buf;
        return *this;
    }
    Json& boolean(bool v) { comma(); s_ += v ? "true" : "false"; return *this; }
    Json& null() { comma(); s_ += "null"; return *this; }
    Json& open(char c) { comma(); s_ += c; fresh_ = true; return *this; }
    Json& close(char c) { s_ += c; fresh_ = false; return *this; }
    std::string& text() { return s_; }

private:
    void comma() {
        if (!fresh_ && !s_.empty()) s_ += ',';
        fresh_ = false;
    }
    std::string s_;
    bool fresh_ = true;
};

std::string colour(Colour c) {
    const Rgb rgb = resolve(c);
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", rgb.r, rgb.g, rgb.b);
    return buf;
}

const char* kindName(Kind k) {
    switch (k) {
    case Kind::CommandButton: return "button";
    case Kind::Label: return "label";
    case Kind::TextBox: return "field";
    case Kind::Image: return "image";
    case Kind::Line: return "line";
    case Kind::Shape: return "shape";
    }
    return "";
}

std::string_view assetPath(const Asset* a) {
    std::string_view f = a->file;
    if (f.starts_with(":/")) f.remove_prefix(2);
    return f;
}

// A picture's size as drawn: stretched over its control, or its own.
void drawnSize(Json& j, const Control& c, const Asset& a) {
    double w, h;
    if (c.Stretch) w = c.Width / 15.0, h = c.Height / 15.0;
    else if (a.format == AssetFormat::Bitmap) w = a.width, h = a.height;
    else w = a.width / 15.0, h = a.height / 15.0;
    j.key("pw").num(w).key("ph").num(h);
}

Screen* screenAt(int i) {
    App* app = host().app();
    if (!app || i < 0 || static_cast<std::size_t>(i) >= app->screens().size()) return nullptr;
    return app->live(static_cast<std::size_t>(i));
}

// The lines of a caption as the core lays them out, in CSS pixels of the control's box.
void lines(Json& j, const Control& c, std::u16string_view caption, bool button) {
    WebMeasurer m;
    const double inset = button ? 3 : 0;
    const double w = c.Width / 15.0 - 2 * inset, h = c.Height / 15.0 - 2 * inset;
    const auto laid = layoutCaption(caption, *c.Font, w, h, button ? Align::Centre : c.Alignment, button, m);
    j.key("font").str(cssFont(*c.Font));
    j.key("stretch").num(fontStretch(*c.Font));
    j.key("underline").boolean(c.Font->underline);
    j.key("lines").open('[');
    for (const LaidLine& l : laid) j.open('{').key("t").str(l.text).key("x").num(l.x + inset).key("y").num(l.y + inset).key("w").num(l.width).close('}');
    j.close(']');
}

const char* roleName(ReaderRole r) {
    switch (r) {
    case ReaderRole::Button: return "button";
    case ReaderRole::Choice: return "choice";
    case ReaderRole::Picture: return "picture";
    case ReaderRole::Text: return "text";
    case ReaderRole::Field: return "field";
    default: return "none";
    }
}

void describeControl(Json& j, Screen& s, int i) {
    const ScreenDef& def = s.def();
    const Control& c = def.control(i);
    const LiveControl& st = s.state(i);
    j.open('{');
    j.key("i").num(i).key("name").str(c.name).key("index").num(c.Index).key("kind").str(kindName(c.kind));
    if (c.kind == Kind::Line) {
        j.key("x1").num(c.X1 / 15.0).key("y1").num(c.Y1 / 15.0).key("x2").num(c.X2 / 15.0).key("y2").num(c.Y2 / 15.0);
        j.key("width").num(c.BorderWidth > 0 ? c.BorderWidth : 1);
    } else {
        j.key("x").num(c.Left / 15.0).key("y").num(c.Top / 15.0).key("w").num(c.Width / 15.0).key("h").num(c.Height / 15.0);
    }
    j.key("visible").boolean(st.visible);
    j.key("back").str(colour(c.kind == Kind::CommandButton ? c.faceColor() : c.backColor()));
    j.key("fore").str(colour(c.foreColor()));
    j.key("border").str(colour(c.borderColor()));
    j.key("opaque").boolean(c.opaque()).key("framed").boolean(c.BorderStyle == 1).key("graphical").boolean(c.Style == 1);
    j.key("align").num(static_cast<int>(c.Alignment));
    if (c.kind == Kind::Label && c.Font && !st.caption.empty()) lines(j, c, st.caption, false);
    if (c.kind == Kind::CommandButton && c.Font && !c.Caption.empty()) lines(j, c, c.Caption, true);
    if (c.kind == Kind::TextBox && c.Font) j.key("font").str(cssFont(*c.Font));
    if (c.kind == Kind::Image && st.picture) {
        j.key("picture").str(assetPath(st.picture));
        drawnSize(j, c, *st.picture);
    } else {
        j.key("picture").null();
    }
    j.key("caption").str(st.caption).key("text").str(st.text);
    j.key("spoken").str(spokenName(s, i));
    j.key("description").str(spokenDescription(s, i));
    j.key("listed").boolean(listedForReaders(s, i));
    j.key("role").str(roleName(readerRole(def, i)));
    j.key("inTree").boolean(inReadersTree(s, i)).key("selectable").boolean(selectable(s, i));
    j.key("right").boolean(c.Choice > 0 && def.answerOf(i) == Answer::Right);
    j.key("question").num(questionOf(def, i) ? questionOf(def, i) : c.Asks);
    j.key("exit").boolean(isExit(def, i));
    j.close('}');
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void smk_start() { host().restart(); }

EMSCRIPTEN_KEEPALIVE int smk_screen_count() { return static_cast<int>(screens::program().screens.size()); }

// The screen shown now, or -1 (after «Выход»).
EMSCRIPTEN_KEEPALIVE int smk_shown() {
    Screen* s = host().shownScreen();
    return s ? host().indexOf(*s) : -1;
}

EMSCRIPTEN_KEEPALIVE const char* smk_screen_name(int index) {
    const auto all = screens::program().screens;
    if (index < 0 || static_cast<std::size_t>(index) >= all.size()) return "";
    out = std::string(all[static_cast<std::size_t>(index)]->name);
    return out.c_str();
}

// Every picture the screens can show, each once: the page fetches and decodes them ahead of time.
EMSCRIPTEN_KEEPALIVE const char* smk_pictures() {
    Json j;
    std::vector<std::string_view> seen;
    j.open('[');
    for (const ScreenDef* def : screens::program().screens)
        for (const Control& c : def->controls)
            if (c.Picture && std::find(seen.begin(), seen.end(), assetPath(c.Picture)) == seen.end()) {
                seen.push_back(assetPath(c.Picture));
                j.str(seen.back());
            }
    j.close(']');
    out = std::move(j.text());
    return out.c_str();
}

EMSCRIPTEN_KEEPALIVE int smk_screen_index(const char* name) {
    const auto all = screens::program().screens;
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i]->name == name) return static_cast<int>(i);
    return -1;
}

// A live screen: its name, caption, size, colours and every control as it is now.
EMSCRIPTEN_KEEPALIVE const char* smk_describe_screen(int index) {
    Json j;
    Screen* s = screenAt(index);
    if (!s) return "null";
    const ScreenDef& def = s->def();
    j.open('{').key("name").str(def.name).key("caption").str(def.Caption);
    j.key("w").num(def.ClientWidth / 15.0).key("h").num(def.ClientHeight / 15.0);
    j.key("back").str(colour(def.backColor()));
    j.key("instruction").str(spokenInstruction(*s));
    j.key("focusOrder").open('[');
    for (int c : focusOrder(def)) j.num(c);
    j.close(']');
    j.key("controls").open('[');
    for (std::size_t i = 0; i < def.controls.size(); ++i) describeControl(j, *s, static_cast<int>(i));
    j.close(']').close('}');
    out = std::move(j.text());
    return out.c_str();
}

// What a screen reader gives as the screen's description now: its instruction.
EMSCRIPTEN_KEEPALIVE const char* smk_instruction(int index) {
    Screen* s = screenAt(index);
    out = s ? utf8(spokenInstruction(*s)) : std::string();
    return out.c_str();
}

// What screen readers are told of every control of a live screen now, in stored order: name,
// description, whether they find it, whether the selection may rest on it.
EMSCRIPTEN_KEEPALIVE const char* smk_readers(int index) {
    Screen* s = screenAt(index);
    if (!s) return "null";
    Json j;
    j.open('[');
    for (int i = 0; s->holds(i); ++i) {
        j.open('{').key("spoken").str(spokenName(*s, i)).key("description").str(spokenDescription(*s, i));
        j.key("inTree").boolean(inReadersTree(*s, i)).key("selectable").boolean(selectable(*s, i)).close('}');
    }
    j.close(']');
    out = std::move(j.text());
    return out.c_str();
}

// The choice the keyboard's selection is on while the choices have the keyboard, or -1.
EMSCRIPTEN_KEEPALIVE int smk_selected() {
    Screen* s = host().shownScreen();
    if (!s) return -1;
    const Page& p = host().page(*s);
    return p.keyboard.choosing() ? p.keyboard.selected() : -1;
}

// The description of the selected choice as a listener is to hear it now: with its whole question
// the first time the selection reaches the question, alone while it moves within it.
EMSCRIPTEN_KEEPALIVE const char* smk_heard(int control) {
    Screen* s = host().shownScreen();
    if (!s || !s->holds(control)) return "";
    out = utf8(spokenDescription(*s, control, host().page(*s).keyboard.hearing().whole(control)));
    return out.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* smk_describe_control(int index, int control) {
    Screen* s = screenAt(index);
    if (!s || !s->holds(control)) return "null";
    Json j;
    describeControl(j, *s, control);
    out = std::move(j.text());
    return out.c_str();
}

// The state of a screen as stored, for a test to read back: each control's name, index, kind,
// visibility, caption, picture, text and whether it was chosen as a right answer. A screen not yet
// shown is described as it will open.
EMSCRIPTEN_KEEPALIVE const char* smk_state(int index) {
    const auto all = screens::program().screens;
    if (index < 0 || static_cast<std::size_t>(index) >= all.size()) return "null";
    const ScreenDef& def = *all[static_cast<std::size_t>(index)];
    Screen* s = screenAt(index);
    Json j;
    j.open('[');
    for (std::size_t k = 0; k < def.controls.size(); ++k) {
        const int i = static_cast<int>(k);
        const Control& c = def.control(i);
        const bool visible = s ? s->state(i).visible : c.Visible;
        const std::u16string_view caption = s ? std::u16string_view(s->state(i).caption) : c.Caption;
        const Asset* picture = s ? s->state(i).picture : c.Picture;
        j.open('{').key("name").str(c.name).key("index").num(c.Index).key("kind").str(kindName(c.kind));
        j.key("visible").boolean(visible).key("caption").str(caption);
        if (picture) j.key("picture").str(assetPath(picture));
        else j.key("picture").null();
        j.key("text").str(s ? std::u16string_view(s->state(i).text) : std::u16string_view());
        j.key("chosen").boolean(s && s->chosen(i));
        j.close('}');
    }
    j.close(']');
    out = std::move(j.text());
    return out.c_str();
}

EMSCRIPTEN_KEEPALIVE int smk_pointer_down(double t, double sx, double sy, double x, double y, double scale, double ratio) {
    return host().pointerDown(t, sx, sy, x, y, scale, ratio);
}
EMSCRIPTEN_KEEPALIVE void smk_pointer_up(double x, double y, double scale, double ratio) { host().pointerUp(x, y, scale, ratio); }
EMSCRIPTEN_KEEPALIVE void smk_pointer_cancel() { host().pointerCancel(); }

// A key: the Key code (runtime/input.h), held, with Ctrl, Alt or Meta, with Shift, its time; where
// the keyboard is: 0 nothing, 1 the choices, 2 a button, 3 a field, and which control.
EMSCRIPTEN_KEEPALIVE int smk_key(int key, int repeat, int modified, int shift, double t, int holder, int control) {
    KeyPress k;
    k.key = static_cast<Key>(key);
    k.repeat = repeat;
    k.modified = modified;
    k.t = static_cast<Millis>(t);
    return host().key(k, static_cast<Holder>(holder), control, shift);
}

EMSCRIPTEN_KEEPALIVE void smk_focused(int control) { host().focused(control); }
EMSCRIPTEN_KEEPALIVE void smk_blurred() { host().blurred(); }
EMSCRIPTEN_KEEPALIVE void smk_assistive_press(int control) { host().assistivePress(control); }
EMSCRIPTEN_KEEPALIVE void smk_leave(int control) { host().leave(control); }
EMSCRIPTEN_KEEPALIVE void smk_set_timing(int doubleClick, int distance) {
    host().timing.doubleClick = doubleClick;
    host().timing.distance = distance;
}

// Typing: an input type of the browser, the data it brings and the field's selection before it.
// Returns whether the program took it; the page then writes back smk_field().
EMSCRIPTEN_KEEPALIVE int smk_edit(int control, const char* type, const char* data, int selStart, int selEnd) {
    return host().edit(control, type, utf16(data), selStart, selEnd);
}
EMSCRIPTEN_KEEPALIVE void smk_field_set(int control, const char* text, int selStart, int selEnd) {
    host().fieldSet(control, utf16(text), selStart, selEnd);
}
// A field's text and selection as the program holds them: {"text","start","end"} (UTF-16 offsets).
EMSCRIPTEN_KEEPALIVE const char* smk_field(int control) {
    const EditBuffer* b = host().field(control);
    if (!b) return "null";
    Json j;
    j.open('{').key("text").str(b->text()).key("start").num(static_cast<double>(b->selectionStart()));
    j.key("end").num(static_cast<double>(b->selectionEnd())).key("cursor").num(static_cast<double>(b->cursor())).close('}');
    out = std::move(j.text());
    return out.c_str();
}

}  // extern "C"
