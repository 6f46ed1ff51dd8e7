// SPDX-License-Identifier: GPL-3.0-or-later
// Choosing by keyboard, decided headless: the choices' reading order, the arrow keys' steps and
// where the selection goes after a choice, on the real screen tables and on a small fixture.
#include <gtest/gtest.h>

#include <array>

#include "runtime/actions.h"
#include "runtime/hittest.h"
#include "runtime/live.h"
#include "runtime/selection.h"
#include "screens/screens.h"

using namespace smk;

namespace {

// A fixture: question 1 is a line of three and a line of one below its middle; question 2 a line
// of two further down; a label that is no choice sits among them. A wrong one stays, a right one goes.
constexpr Control kFixture[] = {
    Label("Feedback").at(0, 0, 3000, 300),
    Label("A").at(0, 1000, 900, 300).choice(1),
    Label("C").at(2000, 1000, 900, 300).choice(1),
    Label("B").at(1000, 1000, 900, 300).choice(1),
    Label("Note").at(0, 1500, 900, 300),
    Label("D").at(1000, 2000, 900, 300).choice(1),
    Label("F").at(2000, 3000, 900, 300).choice(2),
    Label("E").at(0, 3000, 900, 300).choice(2),
};
constexpr Handler kFixtureHandlers[] = {
    HideChosen("A").says("Feedback", u"Верно"),   Verdict("B", "Feedback", u"Ой-ой"),
    HideChosen("C").says("Feedback", u"Верно"),   HideChosen("D").says("Feedback", u"Верно"),
    HideChosen("E").says("Feedback", u"Верно"),   HideChosen("F").says("Feedback", u"Верно"),
};
constexpr ScreenDef kFixtureScreen{"Fixture", u"", kNotGiven, 3000, 4000, kFixture, kFixtureHandlers};
constexpr const ScreenDef* kFixtureScreens[] = {&kFixtureScreen};
constexpr ProgramDef kFixtureProgram{kFixtureScreens};

struct Live {
    NullHost host;
    App app;
    Screen* screen;
    Live(const ProgramDef& p, std::string_view name) : app(host, p), screen(&app.showScreen(name)) {}
    int at(std::string_view name) const { return screen->def().find(name); }
    std::string nameOf(int c) const { return c < 0 ? "-" : std::string(screen->def().control(c).name); }
};

Live fixture() { return Live(kFixtureProgram, "Fixture"); }

std::vector<std::string> names(const Live& l, const std::vector<int>& v) {
    std::vector<std::string> out;
    for (int c : v) out.push_back(l.nameOf(c));
    return out;
}

TEST(Selection, ReadingOrderGroupedByQuestionSkippingOtherAndHiddenControls) {
    Live l = fixture();
    auto groups = choiceGroups(*l.screen);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].question, 1);
    ASSERT_EQ(groups[0].lines.size(), 2u);
    EXPECT_EQ(names(l, groups[0].lines[0]), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(names(l, groups[0].lines[1]), (std::vector<std::string>{"D"}));
    EXPECT_EQ(names(l, choicesInOrder(*l.screen)), (std::vector<std::string>{"A", "B", "C", "D", "E", "F"}));
    l.screen->hide({"B", "E"});
    EXPECT_EQ(names(l, choicesInOrder(*l.screen)), (std::vector<std::string>{"A", "C", "D", "F"}));
    l.screen->hide({"A", "C", "D", "F"});
    EXPECT_TRUE(choiceGroups(*l.screen).empty());
    EXPECT_EQ(stepChoice(*l.screen, -1, Step::Right), -1);
}

TEST(Selection, ArrowSteps) {
    struct Case { const char* from; Step step; const char* to; };
    const Case cases[] = {
        {"-", Step::Down, "A"},  {"-", Step::Left, "A"},   // the first key selects the first choice
        {"Note", Step::Right, "A"},                         // a control that is no choice: the first
        {"A", Step::Right, "B"}, {"C", Step::Right, "D"},  {"D", Step::Right, "E"},  // into the next question
        {"F", Step::Right, "A"}, {"A", Step::Left, "F"},   // wrapping round
        {"B", Step::Down, "D"},  {"A", Step::Down, "D"},   {"C", Step::Down, "D"},  // the one line below
        {"D", Step::Down, "E"},                             // equally near: the first in reading order
        {"F", Step::Up, "D"},    {"D", Step::Up, "B"},     // straight above wins
        {"A", Step::Up, "A"},    {"E", Step::Down, "E"},   // nothing further: stays
        {"B", Step::Right, "C"}, {"B", Step::Left, "A"},
    };
    Live l = fixture();
    for (const Case& c : cases) {
        const int from = std::string_view(c.from) == "-" ? -1 : l.at(c.from);
        EXPECT_EQ(l.nameOf(stepChoice(*l.screen, from, c.step)), c.to) << c.from << " step " << int(c.step);
    }
}

// A fixture where the vertical rule matters: a small shape beside a large one, lower than it by more
// than its own half height but less than the large one's; a line further down; another question far
// to the right.
constexpr Control kShapes[] = {
    Image("Big").at(0, 1000, 900, 900).choice(1),     Image("Small").at(1000, 1500, 200, 200).choice(1),
    Image("Low").at(0, 2500, 900, 300).choice(1),     Image("Far").at(5000, 1200, 300, 300).choice(2),
    Image("Other").at(5000, 2600, 300, 300).choice(2),
};
constexpr ScreenDef kShapesScreen{"Shapes", u"", kNotGiven, 6000, 4000, kShapes, {}};
constexpr const ScreenDef* kShapesScreens[] = {&kShapesScreen};
constexpr ProgramDef kShapesProgram{kShapesScreens};

TEST(Selection, UpAndDownAsTheScreenShowsThemWithinTheQuestionFirst) {
    struct Case { std::vector<const char*> hidden; const char* from; Step step; const char* to; };
    const std::vector<Case> cases = {
        {{}, "Big", Step::Down, "Low"},      // the small shape beside it is not below it
        {{}, "Small", Step::Down, "Low"},
        {{}, "Low", Step::Up, "Big"},        // the line above holds both; the one straight above wins
        {{"Small"}, "Low", Step::Up, "Big"},
        {{"Big"}, "Low", Step::Up, "Small"},
        {{}, "Far", Step::Down, "Other"},    // its own question
        {{}, "Far", Step::Up, "Far"},        // beside the large one, not below it: nothing above
        {{}, "Low", Step::Down, "Low"},      // the other question's lower shape lies beside, far off
        {{"Low"}, "Big", Step::Down, "Big"}, // far to the side is not below, whatever is hidden
        {{}, "Other", Step::Up, "Far"},
        {{}, "Big", Step::Right, "Small"},   // one line, left to right
        {{}, "Small", Step::Right, "Low"},
        {{}, "Low", Step::Right, "Far"},
    };
    for (const Case& c : cases) {
        Live l(kShapesProgram, "Shapes");
        for (const char* h : c.hidden) l.screen->setVisible(h, false);
        EXPECT_EQ(l.nameOf(stepChoice(*l.screen, l.at(c.from), c.step)), c.to) << c.from << " step " << int(c.step);
    }
}

TEST(Selection, AfterChoosingTheNearestStillVisibleChoice) {
    struct Case { std::vector<const char*> hidden; const char* chosen; const char* next; };
    const std::vector<Case> cases = {
        {{}, "B", "B"},                  // a wrong one stays: the selection stays on it
        {{}, "A", "B"},                  // the next of its question
        {{"B"}, "A", "C"},               // skipping the hidden
        {{}, "D", "C"},                  // the last of its question: the one before it
        {{"A", "B", "C"}, "D", "E"},     // its question done: the next question
        {{"A", "B", "C", "D"}, "F", "E"},
        {{"A", "B", "C", "D", "E"}, "F", "-"},  // nothing left
    };
    for (const Case& c : cases) {
        Live l = fixture();
        for (const char* h : c.hidden) l.screen->setVisible(h, false);
        Selection sel;
        while (sel.current() != l.at(c.chosen)) ASSERT_TRUE(sel.step(*l.screen, Step::Right) || sel.current() == l.at(c.chosen));
        EXPECT_TRUE(sel.choose(*l.screen));
        EXPECT_EQ(l.nameOf(sel.current()), c.next) << "chosen " << c.chosen;
    }
}

TEST(Selection, InactiveUntilTheFirstArrowAndSettlesWhenTheSelectedGoesAnotherWay) {
    Live l = fixture();
    Selection sel;
    EXPECT_FALSE(sel.active());
    EXPECT_FALSE(sel.choose(*l.screen));  // Space with nothing selected clicks nothing
    EXPECT_EQ(l.screen->caption("Feedback"), u"");
    EXPECT_FALSE(sel.settle(*l.screen));
    sel.step(*l.screen, Step::Right);
    EXPECT_EQ(l.nameOf(sel.current()), "A");
    l.screen->click(l.at("A"));  // the mouse took it
    EXPECT_TRUE(sel.settle(*l.screen));
    EXPECT_EQ(l.nameOf(sel.current()), "B");
}

// On every screen: Right from nothing visits every choice once and wraps round, and Space on each
// choice changes the screen exactly as a click at its centre does; where another picture covers a
// choice's centre, Space chooses the selected choice itself, as the ring around it promises.
TEST(Selection, EveryScreenEveryChoiceReachedAndChosenAsByAClick) {
    int covered = 0;
    for (const ScreenDef* def : screens::program().screens) {
        Live l(screens::program(), def->name);
        std::vector<int> all;
        for (std::size_t i = 0; i < def->controls.size(); ++i)
            if (def->controls[i].Choice > 0) all.push_back(static_cast<int>(i));
        std::vector<int> visited;
        Selection sel;
        for (std::size_t k = 0; k <= all.size(); ++k) {
            sel.step(*l.screen, Step::Right);
            visited.push_back(sel.current());
        }
        if (all.empty()) { EXPECT_EQ(visited.front(), -1) << def->name; continue; }
        EXPECT_EQ(visited.back(), visited.front()) << def->name;
        visited.pop_back();
        std::sort(visited.begin(), visited.end());
        EXPECT_EQ(visited, all) << def->name;

        for (int c : all) {
            Live byMouse(screens::program(), def->name), byKeys(screens::program(), def->name);
            const Control& k = def->control(c);
            const std::int32_t x = k.Left + k.Width / 2, y = k.Top + k.Height / 2;
            if (hitTest(*byMouse.screen, x, y) == c) byMouse.screen->clickAt(x, y);
            else ++covered, byMouse.screen->click(c);
            Selection s;
            while (s.current() != c) s.step(*byKeys.screen, Step::Right);
            EXPECT_TRUE(s.choose(*byKeys.screen));
            for (std::size_t i = 0; i < def->controls.size(); ++i) {
                const LiveControl &a = byMouse.screen->state(int(i)), &b = byKeys.screen->state(int(i));
                EXPECT_TRUE(a.visible == b.visible && a.caption == b.caption && a.picture == b.picture)
                    << def->name << " choosing " << k.name << ": " << def->controls[i].name;
            }
        }
    }
    EXPECT_EQ(covered, 1);  // exercise 2: the small shape under the large one's middle
}

}  // namespace
