// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt side of the runtime: one program window showing the page of the current screen; pages are
// swapped, hidden and repainted on request.
#pragma once

#include <map>
#include <memory>

#include "runtime/live.h"
#include "speech.h"
#include "window.h"

namespace smk::qt {

class QtHost : public Host {
public:
    QtHost();
    ~QtHost() override;
    void created(Screen& s) override;
    void shown(Screen& s, bool firstTime) override;
    void hidden(Screen& s) override;
    void changed(Screen& s, int control) override;
    void ended() override;
    void say(std::u16string_view words) override;  // aloud, only after giveVoice()
    void announce(std::u16string_view words) override;  // to screen readers only
    void giveVoice();                                // --voice: the runtime's words are spoken

    // The page of a screen (a child of the program window), or null before the screen is created.
    ScreenWindow* window(const Screen& s) const;
    ScreenWindow* window(App& app, std::string_view name) const;
    ProgramWindow* programWindow() const { return top_.get(); }
    // The window opens full screen (a school's kiosk); F11 toggles it at any time.
    void setFullScreen(bool on) { fullScreen_ = on; }

private:
    std::unique_ptr<ProgramWindow> top_;
    std::map<const Screen*, ScreenWindow*> windows_;  // owned by top_
    bool fullScreen_ = false;
    std::unique_ptr<Speech> speech_;
};

// Runs the program: the menu first, then events until "Выход". Returns the exit status.
// With `voice`, instructions and verdicts are spoken (--voice).
int runProgram(const ProgramDef& program, bool fullScreen = false, bool voice = false);

}  // namespace smk::qt
