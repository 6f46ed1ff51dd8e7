// SPDX-License-Identifier: GPL-3.0-or-later
// Checks that hold for every screen of the program, run headless on the real tables.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>

#include "screens/screens.h"
#include "runtime/actions.h"
#include "runtime/hittest.h"
#include "runtime/input.h"
#include "runtime/live.h"
#include "runtime/spoken.h"

using namespace smk;

namespace {

// Every test takes index 0 of this span as the menu "Main" and the rest as exercises, so the menu
// must stay first in the program's table.
std::span<const ScreenDef* const> all() { return screens::program().screens; }

// A host that logs each show, hide and end as a string, so tests can compare the exact order of
// navigation; changes of a control are ignored.
struct Recording : Host {
    std::vector<std::string> log;
    void shown(Screen& s, bool) override { log.push_back("show " + std::string(s.def().name)); }
    void hidden(Screen& s) override { log.push_back("hide " + std::string(s.def().name)); }
    void changed(Screen&, int) override {}
    void ended() override { log.push_back("end"); }
};

// Installs a fail hook for its lifetime that turns any reported failure into an exception, so
// EXPECT_NO_THROW can see it; the destructor clears the hook so tests that run later fall back to
// the default.
struct ThrowOnFailure {
    ThrowOnFailure() { setFailHook([](const std::string& m) { throw std::runtime_error(m); }); }
    ~ThrowOnFailure() { setFailHook(nullptr); }
};

// The menu starts the program and opens every other screen through a task button of its own.
TEST(Program, MenuFirstAndOneTaskButtonPerExercise) {
    // ASSERT rather than EXPECT, because the next line indexes element 0.
    ASSERT_FALSE(all().empty());
    const ScreenDef& menu = *all()[0];
    EXPECT_EQ(menu.name, "Main");
    std::set<std::string_view> names, buttons;
    for (const ScreenDef* s : all()) {
        // insert returns false in .second when the name is already in the set, which marks a
        // duplicate screen name.
        EXPECT_TRUE(names.insert(s->name).second) << s->name << " twice";
        if (s == &menu) continue;
        // Finds the menu handler whose action opens this screen by name; it is null when no button
        // opens it, so the next line stops before dereferencing.
        const Handler* opener = menu.handlerRunning(actions::open, s->name);
        ASSERT_NE(opener, nullptr) << "no task button opens " << s->name;
        // A second screen opened by the same control would fail to insert here.
        EXPECT_TRUE(buttons.insert(opener->control).second) << opener->control << " opens two screens";
        EXPECT_EQ(menu.control(menu.find(opener->control)).kind, Kind::CommandButton) << s->name;
    }
}

// Controls of an array share a name and differ by Index, so uniqueness is checked on the pair.
// Labels and windowed controls must have a font and together use tab indices 0..n-1 with no gap or
// repeat.
TEST(Tables, NamesUniqueTabIndicesComplete) {
    for (const ScreenDef* s : all()) {
        std::set<std::pair<std::string_view, int>> names;
        std::vector<int> tabs;
        for (const Control& c : s->controls) {
            EXPECT_TRUE(names.insert({c.name, c.Index}).second) << s->name << ": " << c.name << " twice";
            // Labels take a tab index even though they are not windowed.
            if (c.kind == Kind::Label || isWindowed(c.kind)) {
                tabs.push_back(c.TabIndex);
                EXPECT_NE(c.Font, nullptr) << s->name << ": " << c.name;
            }
        }
        std::sort(tabs.begin(), tabs.end());
        // After sorting, position i must hold i: {2,0,1} becomes 0,1,2 and passes, while {0,2}
        // fails at i=1 and {0,0} fails at i=1.
        for (std::size_t i = 0; i < tabs.size(); ++i) EXPECT_EQ(tabs[i], static_cast<int>(i)) << s->name;
    }
}

TEST(Handlers, BelongToControlsThatRaiseTheirEvent) {
    for (const ScreenDef* s : all()) {
        std::set<std::pair<std::string_view, Event>> seen;
        for (const Handler& h : s->handlers) {
            // A control may have at most one handler per event.
            EXPECT_TRUE(seen.insert({h.control, h.event}).second) << s->name << ": " << h.control << " twice";
            int i = s->find(h.control);
            // ASSERT because i indexes controls two lines below; a negative index would read out
            // of range.
            ASSERT_GE(i, 0) << s->name << ": handler for missing " << h.control;
            EXPECT_NE(h.run, nullptr) << s->name << ": " << h.control;
            Kind k = s->controls[static_cast<std::size_t>(i)].kind;
            // Change handlers belong only to text boxes, and every other event only to buttons,
            // labels or images.
            if (h.event == Event::Change) EXPECT_EQ(k, Kind::TextBox) << s->name << ": " << h.control;
            else EXPECT_TRUE(k == Kind::CommandButton || k == Kind::Label || k == Kind::Image) << s->name << ": " << h.control;
        }
    }
}

// Every picture or word that answers is a choice a child can reach without a mouse; every choice
// belongs to a question; every exercise with something to choose or type says what to do.
TEST(Tables, AnswersAreChoicesAndExercisesHaveInstructions) {
    for (const ScreenDef* s : all()) {
        for (const Handler& h : s->handlers) {
            // This relies on every handler naming an existing control, which
            // Handlers.BelongToControlsThatRaiseTheirEvent checks; a missing name would yield
            // index -1.
            const Control& c = s->control(s->find(h.control));
            if (c.kind == Kind::Label || c.kind == Kind::Image)
                EXPECT_GT(c.Choice, 0) << s->name << ": " << c.name << " answers but is no choice";
        }
        bool instructed = false;
        for (const Control& c : s->controls) {
            // Choice 0 means the control is no choice and a positive value is the question number;
            // a negative value is never allowed.
            EXPECT_GE(c.Choice, 0) << s->name << ": " << c.name;
            if (c.Choice > 0) EXPECT_TRUE(c.kind == Kind::Label || c.kind == Kind::Image) << s->name << ": " << c.name;
            if (c.Instruction) {
                EXPECT_EQ(c.kind, Kind::Label) << s->name << ": " << c.name;
                EXPECT_FALSE(c.Caption.empty()) << s->name << ": " << c.name;
                instructed = true;
            }
        }
        // Only the menu, index 0, may lack an instruction label.
        EXPECT_TRUE(instructed || s == all()[0]) << s->name << " has no instruction";
    }
}

// Every row of a choice states whether it is right or wrong, every row that writes a verdict states
// what the verdict follows, and every question has a right choice.
TEST(Tables, RowsStateWhatTheyAnswer) {
    for (const ScreenDef* s : all()) {
        for (const Handler& h : s->handlers) {
            const Control& c = s->control(s->find(h.control));
            if (c.Choice > 0) EXPECT_TRUE(h.answer == Answer::Right || h.answer == Answer::Wrong) << s->name << ": " << c.name;
            // A row that writes a word, or an alternative word, must say whether it judges right,
            // wrong or checked.
            if (!h.word.empty() || !h.otherwise.empty()) EXPECT_NE(h.answer, Answer::None) << s->name << ": " << c.name;
            if (!h.otherwise.empty()) EXPECT_EQ(h.answer, Answer::Checked) << s->name << ": " << c.name;
        }
        // Maps each question number to its count of right choices; the comparison adds 1 or 0, so
        // a question with one Right and two Wrong controls ends at 1.
        std::map<int, int> rightChoices;
        for (std::size_t i = 0; i < s->controls.size(); ++i)
            if (const int q = s->controls[i].Choice) rightChoices[q] += s->answerOf(static_cast<int>(i)) == Answer::Right;
        // Every question appears in the map once it has any choice, so a count of 0 means no right
        // choice at all.
        for (const auto& [q, n] : rightChoices) EXPECT_GT(n, 0) << s->name << ": question " << q << " has no right choice";
    }
}

// Every handler of every screen runs once on a fresh program, so a misspelt name cannot ship.
TEST(Handlers, EveryHandlerRunsWithoutAFailingOperation) {
    // The guard spans the whole loop, so any failing operation throws inside EXPECT_NO_THROW.
    ThrowOnFailure guard;
    for (const ScreenDef* s : all()) {
        for (const Handler& h : s->handlers) {
            // A fresh host and app for each handler keep one handler's hiding or captions from
            // changing what the next one finds.
            Recording host;
            App app(host, screens::program());
            app.start();
            // The screen must be shown after start so that its live state exists when the handler
            // runs.
            Screen& screen = app.showScreen(s->name);
            EXPECT_NO_THROW(h.run(screen, h)) << s->name << ": " << h.control;
        }
    }
}

TEST(Focus, FirstFocusOfEveryScreen) {
    // Expected first focus of every screen by name; a screen missing from this table is reported
    // as a failure rather than skipped.
    const std::map<std::string_view, std::string_view> first{
        {"Main", "Command10"}, {"FrmZ1", "Command2"}, {"FrmZ2", "Command2"}, {"FrmZ3", "Command2"},
        {"FrmZ4", "Command2"}, {"FrmZ5", "Command2"}, {"FrmZ6", "Command2"}, {"FrmZ7", "Command1"},
        {"FrmZ8", "Command2"}, {"FrmZ9", "Command2"}};
    for (const ScreenDef* s : all()) {
        const auto it = first.find(s->name);
        if (it == first.end()) {
            ADD_FAILURE() << "a screen this test does not know: " << s->name;
            continue;
        }
        EXPECT_EQ(s->control(firstFocus(*s)).name, it->second) << s->name;
        // The first focus and the opening focus must name the same control.
        EXPECT_EQ(s->control(openingFocus(*s)).name, it->second) << s->name;
    }
}

TEST(Focus, MenuRunsFromExitUpThroughTheTaskButtons) {
    const ScreenDef& menu = *screens::program().screens[0];
    std::vector<std::string_view> names;
    for (int i : focusOrder(menu)) names.push_back(menu.controls[static_cast<std::size_t>(i)].name);
    // The described order leads; a task button added later follows it.
    names.resize(std::min<std::size_t>(names.size(), 10));
    EXPECT_EQ(names, (std::vector<std::string_view>{"Command10", "Command9", "Command8", "Command7", "Command6",
                                                    "Command5", "Command4", "Command3", "Command2", "Command1"}));
}

// The menu's task buttons show their exercise first, then hide the menu; each exercise has a
// "Меню" that goes back and a "Выход" that ends the program.
TEST(ProgramNavigation, TaskButtonsMenuAndExit) {
    ThrowOnFailure guard;
    const ScreenDef& menuDef = *all()[0];
    // subspan(1) skips the menu; each exercise gets its own app so that logs start clean.
    for (const ScreenDef* def : all().subspan(1)) {
        const std::string name(def->name);
        Recording host;
        App app(host, screens::program());
        app.start();
        Screen& menu = *app.find("Main");
        const int opener = menuDef.find(menuDef.handlerRunning(actions::open, name)->control);
        menu.click(opener);
        // start shows Main; the click shows the exercise before Main is hidden, in that order.
        EXPECT_EQ(host.log, (std::vector<std::string>{"show Main", "show " + name, "hide Main"}));
        Screen& ex = *app.find(name);
        const Handler* back = def->handlerRunning(actions::menu);
        const Handler* exit = def->handlerRunning(actions::exit);
        ASSERT_NE(back, nullptr) << name;
        ASSERT_NE(exit, nullptr) << name;
        EXPECT_EQ(def->control(def->find(back->control)).Caption, u"Меню") << name;
        EXPECT_EQ(def->control(def->find(exit->control)).Caption, u"Выход") << name;
        ex.click(def->find(back->control));
        EXPECT_EQ(host.log.back(), "show Main") << name;
        EXPECT_EQ(host.log[host.log.size() - 2], "hide " + name) << name;
        menu.click(opener);
        // Opening again must reuse the same Screen object, not build a new one.
        EXPECT_EQ(app.find(name), &ex) << name << " is created once";
        ex.closeBox();  // the close box acts as «Меню»
        EXPECT_EQ(host.log.back(), "show Main") << name;
        // The exercise's close box returns to the menu without ending the program.
        EXPECT_FALSE(app.ended()) << name;
        menu.click(opener);
        // The exercise is reopened first, because its exit button is only clicked while it is
        // showing.
        ex.click(def->find(exit->control));
        EXPECT_TRUE(app.ended()) << name;
    }
}

TEST(ProgramNavigation, MenuCloseBoxEndsTheProgram) {
    Recording host;
    App app(host, screens::program());
    app.start();
    // Unlike an exercise's close box, the menu's close box ends the program.
    app.find("Main")->closeBox();
    EXPECT_TRUE(app.ended());
}

// The star matrix's two empty cells are filled whichever right figure the child takes first.
TEST(Answers, StarMatrixCompleteInEitherOrder) {
    // Both orders run on a fresh app: the triangle alone, and the circle before the triangle.
    for (bool circleFirst : {false, true}) {
        NullHost host;
        App app(host, screens::program());
        app.start();
        Screen& s = app.showScreen("FrmZ9");
        auto click = [&](std::string_view n) { s.click(s.def().find(n)); };
        auto picture = [&](std::string_view n) { return s.state(s.def().find(n)).picture; };
        auto visible = [&](std::string_view n) { return s.state(s.def().find(n)).visible; };
        // The pictures are read before any click, since a chosen figure is hidden afterwards.
        const Asset* triangle = picture("Image7");
        const Asset* circle = picture("Image6");
        if (circleFirst) {
            // Taking the circle first fills Image10 and leaves Image9 empty, while the circle is
            // hidden and the other two figures stay visible.
            click("Image6");
            EXPECT_EQ(picture("Image10"), circle);
            EXPECT_EQ(picture("Image9"), nullptr);
            EXPECT_FALSE(visible("Image6"));
            EXPECT_TRUE(visible("Image7") && visible("Image8"));
        }
        click("Image7");
        EXPECT_EQ(picture("Image9"), triangle) << circleFirst;
        EXPECT_EQ(picture("Image10"), circle) << circleFirst;
        // After both right figures have been taken, all three figures are hidden, Image8 included.
        for (auto n : {"Image6", "Image7", "Image8"}) EXPECT_FALSE(visible(n)) << n << circleFirst;
    }
}

TEST(ProgramNavigation, MenuExitEndsAtOnce) {
    Recording host;
    App app(host, screens::program());
    app.start();
    Screen& menu = *app.find("Main");
    // Command10 is the menu's exit; it ends the program without passing through any other screen.
    menu.click(menu.def().find("Command10"));
    EXPECT_TRUE(app.ended());
}

}  // namespace

// What a screen reader hears of a blank or an answer place before it is filled says which question
// it belongs to but never the choice that fills it; each named question that has blanks is heard on its own.
TEST(Spoken, BlanksKeepTheirAnswersAndSayTheirQuestion) {
    for (const ScreenDef* s : all()) {
        Recording host;
        App app(host, screens::program());
        app.start();
        Screen& screen = app.showScreen(s->name);
        std::set<std::u16string> questionsHeard;
        std::set<int> questionsWithBlanks;
        for (const Handler& h : s->handlers) {
            const int from = s->find(h.control);
            // A handler with no target gives -1 and is skipped below, as is a handler whose
            // control is no choice.
            const int blank = h.target.empty() ? -1 : s->find(h.target);
            if (from < 0 || blank < 0 || !s->control(from).Choice) continue;
            const std::u16string answer = spokenName(screen, from);
            const std::u16string heard = spokenName(screen, blank) + u" " + spokenDescription(screen, blank);
            // An empty answer is not checked, since find of an empty string always matches at 0.
            if (!answer.empty()) EXPECT_EQ(heard.find(answer), std::u16string::npos) << s->name << ": " << h.target;
            EXPECT_EQ(questionOf(*s, blank), s->control(from).Choice) << s->name << ": " << h.target;
            // Both sets fill only on screens with named questions; elsewhere they stay empty and 0
            // equals 0.
            if (!s->questions.empty()) questionsHeard.insert(spokenDescription(screen, blank));
            if (!s->questions.empty()) questionsWithBlanks.insert(s->control(from).Choice);
        }
        // Equal sizes mean no two questions with blanks share the same spoken description.
        EXPECT_EQ(questionsHeard.size(), questionsWithBlanks.size()) << s->name;
    }
}
