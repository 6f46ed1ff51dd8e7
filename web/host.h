// SPDX-License-Identifier: GPL-3.0-or-later
// The browser side of the runtime: the page's script (web/smekalka.js) draws what this host tells it
// and forwards the pointer, the keys and typing; every rule of the program stays in the core.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/editing.h"
#include "runtime/input.h"
#include "runtime/keyboard.h"
#include "runtime/layout.h"
#include "runtime/live.h"
#include "runtime/selection.h"
#include "runtime/spoken.h"

namespace smk::web {

// Text measured by the browser's canvas in the embedded faces, which the page has loaded before
// the program starts.
class WebMeasurer : public TextMeasurer {
public:
    double width(const FontDef& font, std::u16string_view text) const override;
    double lineHeight(const FontDef& font) const override;
};

// The CSS font of a table's font: family, weight, style and size in pixels (1 pt = 4/3 px).
std::string cssFont(const FontDef& f);
// The horizontal scale a face is drawn at: the replacement of a bold "Comic Sans MS" is condensed.
double fontStretch(const FontDef& f);

class WebHost;

// One screen's page: the keyboard on it (where it is, the choices' selection, what a listener has
// heard), the pointer's press, the editing of its fields.
class Page : public KeyboardView {
public:
    Page(WebHost& host, Screen& screen) : host_(host), screen_(screen), keyboard(screen, *this) {}
    bool choicesHaveKeyboard() const override { return stageFocused; }
    void giveKeyboard(int control, FocusReason why) override;
    void ringChanged(int before, int now) override;
    void inUseChanged() override;
    void selectionHeard(int control) override;
    void tell(std::u16string_view words) override;
    void askBeforeExit(int control) override;

private:
    WebHost& host_;
    Screen& screen_;

public:
    Keyboard keyboard;
    bool stageFocused = false;  // the page itself has the keyboard: the choices
    int pressed = -2;           // control under the last pointer press; -2 for none
    std::map<int, EditBuffer> fields;
};

class WebHost : public Host {
public:
    WebHost();
    ~WebHost() override;

    // A fresh program: every screen forgotten, the menu shown.
    void restart();
    App* app() { return app_.get(); }
    Screen* shownScreen();
    int indexOf(const Screen& s) const;
    Page& page(Screen& s);

    // --- the toolkit side: what the page's script forwards ---------------------------------
    // A press of the pointer at (x, y) CSS pixels of the stage, drawn at `scale` on a device of pixel
    // ratio `ratio`; (sx, sy) on the display for the double-click rule. Returns the control pressed,
    // -1 for the screen itself, -2 when the press is no click.
    int pointerDown(double t, double sx, double sy, double x, double y, double scale, double ratio);
    // Its release: a click where it lands on the control it pressed.
    void pointerUp(double x, double y, double scale, double ratio);
    void pointerCancel();
    // A key where the keyboard is (`holder`, `control`); returns whether the program took it.
    bool key(const KeyPress& k, Holder holder, int control, bool shift);
    void focused(int control);  // a button or field took the keyboard; -1: the choices
    void blurred();             // the keyboard left the page's controls
    // A screen reader pressed a button or a choice.
    void assistivePress(int control);
    // «Выход» asked about and confirmed.
    void leave(int control);
    // Typing in a field: the browser's input types ("insertText", "deleteContentBackward", ...).
    // Returns whether it was taken (the page then writes back text and selection).
    bool edit(int control, std::string_view type, std::u16string_view data, int selStart, int selEnd);
    // What the browser put in a field on its own (a composition): taken as it stands.
    void fieldSet(int control, std::u16string_view text, int selStart, int selEnd);
    const EditBuffer* field(int control);

    // --- Host -----------------------------------------------------------------------------
    void created(Screen& s) override;
    void shown(Screen& s, bool firstTime) override;
    void hidden(Screen& s) override;
    void changed(Screen& s, int control) override;
    void ended() override;
    void say(std::u16string_view words) override;
    void announce(std::u16string_view words) override;

    Timing timing;

    // Gives the keyboard to a button or field, or to the choices (-1); `byTab`: a field selects its text.
    void focus(Screen& s, int control, bool byTab);
    void updateRing();
    void ask(Screen& s, int control);

private:
    // The page took or lost the keyboard.
    void stageFocus(Screen& s, bool on);
    void fieldEdited(Screen& s, int control, bool changed);

    std::unique_ptr<App> app_;
    Screen* shown_ = nullptr;
    std::map<const Screen*, std::unique_ptr<Page>> pages_;
    Clicks clicks_;
    Keys keys_;
};

WebHost& host();

}  // namespace smk::web
