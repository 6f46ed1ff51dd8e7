// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard on a screen, as every adapter plays it, decided headless against a page that only
// records where it is told to put the keyboard: arrows select a choice, Space chooses it, the last
// choice gone hands the keyboard to «Меню», Tab leaves the choices never to «Выход», and «Выход»
// without the mouse asks first.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "runtime/actions.h"
#include "runtime/input.h"
#include "runtime/keyboard.h"
#include "runtime/live.h"
#include "runtime/selection.h"
#include "screens/screens.h"

using namespace smk;

namespace {

const Timing kTiming{400, 5};

// A page that moves its focus as it is told, and tells the keyboard when the choices gain or lose it.
struct Page : KeyboardView {
    explicit Page(Screen& s) : screen(s), keyboard(s, *this) {}
    bool choicesHaveKeyboard() const override { return onChoices; }
    void giveKeyboard(int control, FocusReason why) override {
        given.emplace_back(control, why);
        const bool was = onChoices;
        onChoices = control < 0;
        if (control >= 0) screen.setFocused(control);
        if (was != onChoices) keyboard.focusChanged();
    }
    void ringChanged(int, int) override {}
    void inUseChanged() override {}
    void selectionHeard(int control) override { heard = control; }
    void tell(std::u16string_view words) override { told = words; }
    void askBeforeExit(int control) override { asked = control; }

    // A key where the keyboard is now, a second after the last.
    bool key(Key k) {
        t += 1000;
        const Holder h = onChoices ? Holder::Choices : Holder::Button;
        return keyboard.key(keys, KeyPress{k, false, false, t}, h, onChoices ? -1 : screen.focused(), kTiming);
    }

    Screen& screen;
    Keyboard keyboard;
    Keys keys;
    bool onChoices = false;
    std::vector<std::pair<int, FocusReason>> given;
    int heard = -1, asked = -1;
    std::u16string told;
    Millis t = 0;
};

struct Fixture {
    NullHost host;
    App app{host, screens::program()};
    Fixture() { app.start(); }
};

TEST(Keyboard, ArrowsSelectSpaceChoosesAndTheLastChoiceGoneHandsTheKeyboardToMenu) {
    Fixture f;
    Screen& s = f.app.showScreen("FrmZ1");
    Page page(s);
    const int enteredFrom = s.focused();
    ASSERT_TRUE(page.key(Key::Right));
    EXPECT_TRUE(page.onChoices);
    EXPECT_EQ(page.keyboard.selected(), choicesInOrder(s).front());
    EXPECT_EQ(page.heard, page.keyboard.selected());
    EXPECT_EQ(page.keyboard.ring(page.keys, enteredFrom), page.keyboard.selected());
    // Every question answered by keyboard alone: right and left to a right choice, Space.
    for (int guard = 0; guard < 400 && page.onChoices; ++guard) {
        const int at = page.keyboard.selected();
        ASSERT_GE(at, 0);
        page.key(s.def().answerOf(at) == Answer::Right ? Key::Space : Key::Right);
    }
    EXPECT_TRUE(screenDone(s));
    ASSERT_FALSE(page.given.empty());
    const int menu = s.def().find(s.def().handlerRunning(actions::menu)->control);
    EXPECT_EQ(page.given.back(), std::make_pair(menu, FocusReason::Backtab));
    EXPECT_FALSE(page.onChoices);
}

TEST(Keyboard, TabAndShiftTabLeaveTheChoicesNeverForExit) {
    Fixture f;
    Screen& s = f.app.showScreen("FrmZ1");
    Page page(s);
    const int enteredFrom = s.focused();
    page.key(Key::Down);
    ASSERT_TRUE(page.onChoices);
    page.key(Key::Tab);
    EXPECT_EQ(page.given.back(), std::make_pair(leaveChoices(s.def(), enteredFrom, true), FocusReason::Tab));
    EXPECT_FALSE(isExit(s.def(), page.given.back().first));
    page.key(Key::Left);  // back to the choices: the selection where it was
    page.key(Key::Backtab);
    EXPECT_EQ(page.given.back(), std::make_pair(leaveChoices(s.def(), enteredFrom, false), FocusReason::Backtab));
}

TEST(Keyboard, ExitAsksFirstByKeyboardAndScreenReaderNotByPointer) {
    Fixture f;
    Screen& menu = *f.app.find("Main");
    Page page(menu);
    const int exit = menu.focused();
    ASSERT_TRUE(isExit(menu.def(), exit));
    EXPECT_TRUE(page.key(Key::Space));
    EXPECT_EQ(page.asked, exit);
    page.asked = -1;
    page.keyboard.pressButton(exit, By::Assistive);
    EXPECT_EQ(page.asked, exit);
    EXPECT_FALSE(f.app.ended());
    page.asked = -1;
    page.keyboard.pressButton(exit, By::Pointer);
    EXPECT_EQ(page.asked, -1);
    EXPECT_TRUE(f.app.ended());
}

TEST(Keyboard, F1TellsTheInstructionThenTheSelectedChoiceWithItsQuestion) {
    Fixture f;
    Screen& s = f.app.showScreen("FrmZ3");
    Page page(s);
    EXPECT_TRUE(page.key(Key::Help));
    EXPECT_EQ(page.told, spokenInstruction(s));
    page.key(Key::Right);
    page.key(Key::Help);
    EXPECT_EQ(page.told, page.keyboard.hearing().repeated(s));
    EXPECT_NE(page.told, spokenInstruction(s));
}

}  // namespace
