// SPDX-License-Identifier: GPL-3.0-or-later
// Live screens, the screen registry and the operations handlers perform. No toolkit here: a Host
// (the Qt adapter, or a null host in tests) is told what to show, hide and repaint.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model.h"

namespace smk {

class App;

// The four properties that change at run time, one record per control in stored order.
struct LiveControl {
    bool visible = true;
    std::u16string caption;
    const Asset* picture = nullptr;
    std::u16string text;
    friend bool operator==(const LiveControl&, const LiveControl&) = default;
};

// Exact text comparison: same length, same 16-bit code units, case-sensitive, no trimming.
constexpr bool sameText(std::u16string_view a, std::u16string_view b) { return a == b; }

// A failing operation is fatal. By default the program ends with a message on stderr and a
// non-zero status; tests may install a hook that throws instead.
[[noreturn]] void fail(std::string_view screen, std::string_view control, std::string_view operation);
using FailHook = std::function<void(const std::string& message)>;
void setFailHook(FailHook hook);

class Screen {
public:
    Screen(App& app, const ScreenDef& def);

    const ScreenDef& def() const { return def_; }
    App& app() { return app_; }
    const LiveControl& state(int i) const { return state_[static_cast<std::size_t>(i)]; }
    // Whether i is the stored position of a control of this screen (-1 stands for none).
    bool holds(int i) const { return i >= 0 && static_cast<std::size_t>(i) < state_.size(); }
    bool shown() const { return shown_; }

    // --- operations of the handlers; each ends the program if its control does not exist ----
    void setVisible(std::string_view control, bool visible);
    void hide(std::initializer_list<std::string_view> controls);
    void setCaption(std::string_view label, std::u16string_view text);
    const std::u16string& caption(std::string_view label) const;
    void copyCaption(std::string_view fromLabel, std::string_view toLabel);
    void copyPicture(std::string_view targetImage, std::string_view sourceImage);
    const std::u16string& text(std::string_view textBox) const;
    bool textIs(std::string_view textBox, std::u16string_view expected) const;

    void showScreen(std::string_view name);  // another screen, or this one
    void hideScreen();                       // this screen
    void endProgram();
    // The window's close box: the screen's own «Меню» where it has one, otherwise its «Выход».
    void closeBox();

    // --- what the toolkit side does ------------------------------------------------------------
    // Typing: stores the new contents and runs the field's Change handler.
    void typed(int control, std::u16string_view text);
    // A click on the control at stored position `control` (already found by hit testing).
    void click(int control);
    // A pointer click at a point in twips; finds the control beneath it.
    void clickAt(std::int32_t x, std::int32_t y);
    int focused() const { return focused_; }
    // Whether the choice at stored position `control` has been chosen as a right answer.
    bool chosen(int control) const { return holds(control) && chosen_[static_cast<std::size_t>(control)]; }
    void setFocused(int control) { focused_ = control; }

private:
    friend class App;
    int require(std::string_view control, Kind kind, std::string_view operation) const;
    LiveControl& live(int i) { return state_[static_cast<std::size_t>(i)]; }
    void changed(int control);
    // Runs the control's handler for `e`; `wasDone`: whether the screen was done before the event.
    void run(int control, Event e, bool wasDone);
    void say(std::u16string_view words);   // words to say aloud, if there are any
    void tell(std::u16string_view words);  // words to tell screen readers, if there are any

    App& app_;
    const ScreenDef& def_;
    std::vector<LiveControl> state_;
    std::vector<bool> chosen_;  // right choices chosen, by stored position
    bool shown_ = false;
    bool everShown_ = false;
    int focused_ = -1;
};

// What the runtime asks of the toolkit.
class Host {
public:
    virtual ~Host() = default;
    virtual void created(Screen&) {}
    virtual void shown(Screen&, bool firstTime) = 0;  // make visible and active
    virtual void hidden(Screen&) = 0;
    virtual void changed(Screen&, int control) = 0;    // a changeable property of a control changed
    virtual void ended() = 0;                           // end the program now
    // Say these words aloud, cutting off what is being said; empty words only stop it. The core
    // decides what is said (runtime/voice.h); a host without a voice ignores it.
    virtual void say(std::u16string_view) {}
    // Tell screen readers these words, wherever their focus is: what the voice says as a screen opens
    // or an answer is given, with what a reader is told besides (runtime/spoken.h: toldAfter,
    // toldOnOpening). Empty words tell nothing, and withdraw what was told. A host without a screen
    // reader ignores it.
    virtual void announce(std::u16string_view) {}
};

// A host that does nothing: the runtime runs headless, for tests and tools.
class NullHost : public Host {
public:
    void shown(Screen&, bool) override {}
    void hidden(Screen&) override {}
    void changed(Screen&, int) override {}
    void ended() override {}
};

// The screen registry and the program's lifetime.
class App {
public:
    App(Host& host, const ProgramDef& program);

    void start();  // create Main and show it
    Screen* find(std::string_view name);
    Screen& showScreen(std::string_view name);
    void hideScreen(std::string_view name);
    void endProgram();
    bool ended() const { return ended_; }
    bool exists(std::string_view name) const;
    Host& host() { return host_; }
    const ProgramDef& program() const { return program_; }
    std::span<const ScreenDef* const> screens() const { return program_.screens; }
    std::string_view startScreen() const { return program_.screens.front()->name; }
    // The live screen in the program's list at position i, or null while it is not created yet.
    Screen* live(std::size_t i) { return live_[i].get(); }
    // The screens currently visible.
    std::vector<Screen*> visible();

private:
    int slot(std::string_view name) const;

    Host& host_;
    const ProgramDef& program_;
    std::vector<std::unique_ptr<Screen>> live_;  // by the program's screen list; null until created
    bool ended_ = false;
};

}  // namespace smk
