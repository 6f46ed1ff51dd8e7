// SPDX-License-Identifier: GPL-3.0-or-later
// How presses and keys become actions, decided headless: the double-click rule, a held or doubled
// Space or Enter answering once, what each key does where the keyboard is, the arrows among the
// menu's buttons, where Tab leads from the choices, and «Выход» asking first.
#include <gtest/gtest.h>

#include "runtime/actions.h"
#include "runtime/hittest.h"
#include "runtime/input.h"
#include "screens/screens.h"

using namespace smk;

namespace {

const Timing kTiming{400, 5};

TEST(Input, TheSecondPressOfADoubleClickIsNoClickAndAThirdStartsAgain) {
    struct Press { Millis t; int x, y; bool clicks; };
    const std::vector<std::vector<Press>> cases = {
        {{0, 10, 10, true}, {150, 10, 10, false}},                                  // a double click
        {{0, 10, 10, true}, {150, 10, 10, false}, {300, 10, 10, true}, {450, 10, 10, false}},  // a third starts again
        {{0, 10, 10, true}, {400, 10, 10, true}},                                   // too slow for a double click
        {{0, 10, 10, true}, {399, 15, 5, false}},                                   // within the distance
        {{0, 10, 10, true}, {100, 16, 10, true}, {200, 16, 10, false}},             // too far: a new click, doubled
        {{1000, 0, 0, true}, {1100, 0, 0, false}, {1200, 0, 0, true}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        Clicks clicks;
        for (std::size_t k = 0; k < cases[i].size(); ++k) {
            const Press& p = cases[i][k];
            EXPECT_EQ(clicks.press(p.t, p.x, p.y, kTiming), p.clicks) << "case " << i << " press " << k;
        }
    }
}

KeyResult act(KeyAction a) { return {a, Step::Right}; }

TEST(Input, SpaceAndEnterAnswerOncePerPress) {
    struct Press { Key key; Millis t; bool repeat; KeyAction action; };
    const KeyAction choose = KeyAction::Choose, swallow = KeyAction::Swallow;
    const std::vector<std::vector<Press>> cases = {
        // Held for a while: the platform repeats the key; only the first press answers.
        {{Key::Space, 0, false, choose}, {Key::Space, 500, true, swallow}, {Key::Space, 530, true, swallow},
         {Key::Space, 3000, true, swallow}, {Key::Space, 3500, false, choose}},
        // Two presses 80 ms apart answer once; a third starts again, as a third click does.
        {{Key::Space, 0, false, choose}, {Key::Space, 80, false, swallow}, {Key::Space, 160, false, choose}},
        {{Key::Enter, 0, false, choose}, {Key::Space, 120, false, swallow}},  // either key
        {{Key::Space, 0, false, choose}, {Key::Space, 400, false, choose}},   // as slow as separate clicks
        {{Key::Space, 0, false, choose}, {Key::Right, 50, false, KeyAction::Step}, {Key::Space, 100, false, choose}},  // an arrow between
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        Keys keys;
        for (std::size_t k = 0; k < cases[i].size(); ++k) {
            const Press& p = cases[i][k];
            EXPECT_EQ(keys.press({p.key, p.repeat, false, p.t}, Holder::Choices, kTiming).action, p.action) << "case " << i << " press " << k;
        }
    }
    // On a button the same, as a press of the button.
    Keys keys;
    EXPECT_EQ(keys.press({Key::Enter, false, false, 0}, Holder::Button, kTiming), act(KeyAction::Press));
    EXPECT_EQ(keys.press({Key::Enter, true, false, 40}, Holder::Button, kTiming), act(KeyAction::Swallow));
    EXPECT_EQ(keys.press({Key::Space, false, false, 90}, Holder::Choices, kTiming), act(KeyAction::Swallow));  // the screen it opened
}

TEST(Input, WhatEachKeyDoesWhereTheKeyboardIs) {
    struct Case { Key key; Holder holder; bool modified; KeyResult result; };
    const Case cases[] = {
        {Key::Down, Holder::Choices, false, {KeyAction::Step, Step::Down}},
        {Key::Up, Holder::Button, false, {KeyAction::Step, Step::Up}},
        {Key::Left, Holder::Nothing, false, {KeyAction::Step, Step::Left}},
        {Key::Right, Holder::Field, false, {}},  // the caret's
        {Key::Tab, Holder::Choices, false, act(KeyAction::LeaveForward)},
        {Key::Backtab, Holder::Choices, false, act(KeyAction::LeaveBack)},
        {Key::Tab, Holder::Button, false, {}},  // the focus chain's
        {Key::Space, Holder::Field, false, {}},  // typed
        {Key::Enter, Holder::Field, false, {}},
        {Key::Space, Holder::Nothing, false, {}},
        {Key::Escape, Holder::Button, false, {}},
        {Key::Other, Holder::Choices, false, {}},
        {Key::Space, Holder::Button, true, {}},   // Ctrl+Space is no press
        {Key::Right, Holder::Choices, true, {}},
        {Key::Help, Holder::Choices, false, act(KeyAction::Again)},  // the question again
        {Key::Help, Holder::Button, false, act(KeyAction::Again)},   // the instruction again
        {Key::Help, Holder::Field, false, {}},
    };
    for (const Case& c : cases) {
        Keys keys;
        EXPECT_EQ(keys.press({c.key, false, c.modified, 0}, c.holder, kTiming), c.result) << int(c.key) << " on " << int(c.holder);
    }
}

TEST(Input, TheKeyboardIsInUseFromItsFirstKeyUntilThePointer) {
    Keys keys;
    EXPECT_FALSE(keys.inUse());
    keys.press({Key::Other}, Holder::Button, kTiming);  // a letter is no sign
    EXPECT_FALSE(keys.inUse());
    keys.press({Key::Tab}, Holder::Button, kTiming);
    EXPECT_TRUE(keys.inUse());
    keys.pointerPressed();
    EXPECT_FALSE(keys.inUse());
    keys.press({Key::Space}, Holder::Button, kTiming);
    EXPECT_TRUE(keys.inUse());
}

// The menu: the arrows go up and down its column as it is drawn, stop at its ends, and never reach
// «Выход», which Left reaches neither; from «Выход» Left goes to the task nearest it.
TEST(Input, TheMenusArrowsFollowItsColumn) {
    const ScreenDef& menu = *screens::program().screens.front();
    auto task = [&](int n) { return menu.find("Command" + std::to_string(n)); };
    const int exit = menu.find("Command10");
    ASSERT_TRUE(isExit(menu, exit));
    for (int n = 1; n <= 9; ++n) {
        EXPECT_EQ(stepButtons(menu, task(n), Step::Down), task(n < 9 ? n + 1 : 9)) << n;
        EXPECT_EQ(stepButtons(menu, task(n), Step::Up), task(n > 1 ? n - 1 : 1)) << n;
        EXPECT_EQ(stepButtons(menu, task(n), Step::Right), task(n)) << n;
        EXPECT_EQ(stepButtons(menu, task(n), Step::Left), task(n)) << n;
    }
    EXPECT_EQ(stepButtons(menu, exit, Step::Left), task(1));
    EXPECT_EQ(stepButtons(menu, exit, Step::Up), exit);
}

// On every exercise: Tab and Shift+Tab from the choices, and the last choice gone, lead to «Меню»,
// whichever control the choices were entered from, «Выход» included.
TEST(Input, FromTheChoicesTheKeyboardGoesToTheMenuButtonNeverToExit) {
    for (const ScreenDef* def : screens::program().screens.subspan(1)) {
        const int menuButton = def->find(def->handlerRunning(actions::menu)->control);
        const std::vector<int> order = focusOrder(*def);
        bool hasExit = false;
        for (int from : order) {
            hasExit |= isExit(*def, from);
            EXPECT_FALSE(isExit(*def, leaveChoices(*def, from, true))) << def->name;
            EXPECT_FALSE(isExit(*def, leaveChoices(*def, from, false))) << def->name;
            EXPECT_EQ(afterLastChoice(*def, from), menuButton) << def->name;
        }
        EXPECT_TRUE(hasExit) << def->name;
        if (order.size() == 2) {  // «Меню» and «Выход» only
            for (int from : {-1, order[0], order[1]})
                for (bool forward : {true, false}) EXPECT_EQ(leaveChoices(*def, from, forward), menuButton) << def->name;
        }
    }
}

// A screen opens with the keyboard on its first control in focus order; where that is «Выход» (the
// menu, exercises 2, 3 and 7), the keyboard's first Space or Enter asks before ending the program.
TEST(Input, AScreenOpensWhereItsFocusOrderStartsAndExitThereAsksFirst) {
    int onExit = 0;
    for (const ScreenDef* def : screens::program().screens) {
        const int opening = openingFocus(*def);
        ASSERT_GE(opening, 0) << def->name;
        EXPECT_EQ(opening, firstFocus(*def)) << def->name;
        if (!isExit(*def, opening)) continue;
        ++onExit;
        EXPECT_TRUE(asksFirst(*def, opening, By::Keyboard)) << def->name;
        EXPECT_TRUE(asksFirst(*def, opening, By::Assistive)) << def->name;
        EXPECT_FALSE(asksFirst(*def, opening, By::Pointer)) << def->name;
    }
    EXPECT_EQ(onExit, 4);
}

// Times from two clocks (the platform's and the program's own) may run backwards between two
// presses: such presses are two, never one doubled.
TEST(Input, APressEarlierThanTheLastIsNoSecondPress) {
    Keys keys;
    EXPECT_EQ(keys.press({Key::Space, false, false, 5000}, Holder::Choices, kTiming).action, KeyAction::Choose);
    EXPECT_EQ(keys.press({Key::Space, false, false, 100}, Holder::Choices, kTiming).action, KeyAction::Choose);
    Clicks clicks;
    EXPECT_TRUE(clicks.press(5000, 0, 0, kTiming));
    EXPECT_TRUE(clicks.press(100, 0, 0, kTiming));
}

// A child opens an exercise, closes it with the window's close box and at once opens it again from
// the same place on the menu: two clicks, not a double one.
TEST(Input, TheCloseBoxBetweenTwoPressesMakesThemTwoClicks) {
    Clicks clicks;
    EXPECT_TRUE(clicks.press(1000, 10, 10, kTiming));
    clicks.closed();
    EXPECT_TRUE(clicks.press(1150, 10, 10, kTiming));
    EXPECT_FALSE(clicks.press(1250, 10, 10, kTiming));  // a double click after it is one still
}

TEST(Input, ExitAsksFirstOnlyByKeyboardOrScreenReader) {
    for (const ScreenDef* def : screens::program().screens) {
        for (std::size_t i = 0; i < def->controls.size(); ++i) {
            const int c = static_cast<int>(i);
            const Handler* h = def->handler(def->control(c).name, Event::Click);
            const bool exit = h && h->run == actions::exit;
            EXPECT_EQ(isExit(*def, c), exit);
            EXPECT_EQ(asksFirst(*def, c, By::Keyboard), exit);
            EXPECT_EQ(asksFirst(*def, c, By::Assistive), exit);
            EXPECT_FALSE(asksFirst(*def, c, By::Pointer));
        }
    }
    const Question q = exitQuestion();
    EXPECT_EQ(q.text, u"Выйти из программы?");
    EXPECT_EQ(q.stay, u"Остаться");
    EXPECT_EQ(q.leave, u"Выйти");
}

}  // namespace
