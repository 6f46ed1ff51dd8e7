// SPDX-License-Identifier: GPL-3.0-or-later
// What the program says aloud, event by event, on the real screens: the words the runtime hands its
// host. No toolkit and no voice here; tests/speech_test.cpp checks that words reach the speech service.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/actions.h"
#include "runtime/live.h"
#include "runtime/spoken.h"
#include "runtime/voice.h"
#include "screens/screens.h"

using namespace smk;

namespace {

// Keeps every `say` and `announce` call, in order, so the tests can compare whole sequences; the
// other host callbacks do nothing.
struct Listening : Host {
    std::vector<std::u16string> said, announced;
    void shown(Screen&, bool) override {}
    void hidden(Screen&) override {}
    void changed(Screen&, int) override {}
    void ended() override {}
    void say(std::u16string_view words) override { said.emplace_back(words); }
    void announce(std::u16string_view words) override { announced.emplace_back(words); }
};

// The program started, one exercise opened from the menu with its task button.
struct Session {
    // `host` is declared before `app` so that it is constructed first, because `app` is handed it
    // in its initialiser.
    Listening host;
    App app{host, screens::program()};
    // Set by the constructor to the opened exercise, which `act` then drives.
    Screen* screen = nullptr;

    // Clicks the menu's task button through `Screen::click` on the control index, not through a
    // widget, so no toolkit is involved.
    explicit Session(std::string_view exercise) {
        app.start();
        Screen& menu = *app.find("Main");
        // The menu's handler that runs `actions::open` for this exercise; its control is the
        // button that gets clicked.
        const Handler* opener = menu.def().handlerRunning(actions::open, exercise);
        menu.click(menu.def().find(opener->control));
        screen = app.find(exercise);
    }
    // "Image7" clicks a control, "Label1(5)" a member of a group, "Text1=шар" types a word into a
    // field one letter at a time, as a child does.
    void act(std::string_view step) {
        // Typing sends the whole text so far after each letter: "шар" reaches the field as "ш",
        // "ша", then "шар".
        if (auto eq = step.find('='); eq != std::string_view::npos) {
            int field = screen->def().find(step.substr(0, eq));
            std::u16string word = fromUtf8(step.substr(eq + 1)), typed;
            // `typed` grows with each letter before the call, so each event carries the text so
            // far, as a field's change would.
            for (char16_t c : word) screen->typed(field, typed += c);
            return;
        }
        int index = kNoIndex;
        // "Label1(5)" becomes the name "Label1" with index 5; `stoi` stops at the closing bracket.
        if (auto open = step.find('('); open != std::string_view::npos) {
            index = std::stoi(std::string(step.substr(open + 1)));
            step = step.substr(0, open);
        }
        int control = screen->def().find(step, index);
        // A control name the screen does not know fails the test and returns from `act` before the
        // click.
        ASSERT_GE(control, 0) << step;
        screen->click(control);
    }
    // Decodes one-byte characters and two-byte sequences only: "ш" arrives as bytes 0xD1 0x88 and
    // gives ((0xD1 & 0x1F) << 6) | (0x88 & 0x3F) = 0x448.
    static std::u16string fromUtf8(std::string_view s) {  // two-byte letters are all the tests type
        std::u16string out;
        for (std::size_t i = 0; i < s.size(); ++i) {
            auto b = static_cast<unsigned char>(s[i]);
            if (b < 0x80) out += static_cast<char16_t>(b);
            else out += static_cast<char16_t>(((b & 0x1F) << 6) | (static_cast<unsigned char>(s[++i]) & 0x3F));
        }
        return out;
    }
};

// --- Opening an exercise: its instructions, once each, in reading order --------------------------

struct Opening {
    // The exercise's screen name, matched against the program's table.
    const char* screen;
    // The instruction the exercise says once as it opens.
    std::u16string_view words;
};

// Walks the program's screens rather than the table, so a screen the menu opens but the table
// lacks fails at the assertion below.
TEST(Voice, OpeningAnExerciseSaysItsInstructions) {
    const Opening cases[] = {
        {"FrmZ1", u"Найдите в этих заданиях подходящее четвёртое слово"},
        {"FrmZ2", u"Из предложенных фигур выбери только те,которые использованы при составлении картинки"},
        {"FrmZ3", u"Выбери нужный ответ к каждому из предметов"},
        {"FrmZ4", u"Составь слова, переставив буквы"},
        // Two identical halves, said once; two sentences, and a choice to make rather than a click.
        {"FrmZ5", u"Рассели геометрические фигуры в подходящие для них домики. Выбери нужную фигуру"},
        {"FrmZ6", u"Определи последовательность событий. Расставь цифры в пустых квадратиках."},
        {"FrmZ7", u"Догадайся, какой из шести предложенных рисунков должен быть в пустой клеточке в каждом из трёх случаев"},
        // Four quarters: top left, top right, bottom left, bottom right.
        {"FrmZ8", u"Покажи и назови всё, что не красного цвета. Покажи и назови всё, что не круглое. "
                  u"Покажи и назови всё, что не относится к растениям. Покажи и назови всё, что не относится к животным"},
        {"FrmZ9", u"Выбери из предложенных вариантов подходящую фигуру в пустую клетку"},
    };
    // Every screen the menu opens, as the program lists them: one this table does not know fails.
    int opened = 0;
    for (const ScreenDef* def : screens::program().screens) {
        // The first screen is the menu; a screen counts only if the menu has a handler that opens
        // it.
        if (!screens::program().screens.front()->handlerRunning(actions::open, def->name)) continue;
        const Opening* c = std::find_if(std::begin(cases), std::end(cases), [&](const Opening& o) { return o.screen == def->name; });
        ASSERT_NE(c, std::end(cases)) << def->name << " opens from the menu; say what it says as it opens";
        Session s(c->screen);
        // The menu at start-up says nothing (it stops what was being said), then the exercise speaks.
        EXPECT_EQ(s.host.said, (std::vector<std::u16string>{u"", std::u16string(c->words)})) << c->screen;
        ++opened;
    }
    // Every row of the table must have matched a screen, so the table holds no stale exercise.
    EXPECT_EQ(opened, static_cast<int>(std::size(cases)));
}

// Going back to the menu says an empty string, and opening the exercise again repeats its
// instruction in full.
TEST(Voice, ExerciseOpenedAgainSaysItAgainAndTheMenuStopsIt) {
    Session s("FrmZ4");
    s.act("Command2");  // «Меню»
    Screen& menu = *s.app.find("Main");
    menu.click(menu.def().find("Command4"));
    EXPECT_EQ(s.host.said, (std::vector<std::u16string>{u"", u"Составь слова, переставив буквы", u"",
                                                        u"Составь слова, переставив буквы"}));
}

// --- Clicks and typing: table of steps and the words said after the opening ----------------------

struct Said {
    // Readable case name, also shown by `PrintTo` in test output.
    const char* what;
    const char* screen;
    // Steps in `Session::act` syntax, run in order after the opening.
    std::vector<std::string_view> steps;
    // The full list said after the opening; an empty list means the steps must stay silent.
    std::vector<std::u16string> words;
};
// Lets gtest print a case by its description instead of its raw bytes.
void PrintTo(const Said& c, std::ostream* out) { *out << c.what; }

class VoiceOnEvents : public ::testing::TestWithParam<Said> {};

TEST_P(VoiceOnEvents, SaysTheseWords) {
    const Said& c = GetParam();
    Session s(c.screen);
    // The opening's words are dropped, so only what the steps say is compared.
    s.host.said.clear();
    for (std::string_view step : c.steps) s.act(step);
    EXPECT_EQ(s.host.said, c.words) << c.what;
}

// Each `Said` becomes one instance of `SaysTheseWords`.
INSTANTIATE_TEST_SUITE_P(
    Screens, VoiceOnEvents,
    ::testing::Values(
        Said{"a click on the instruction says it again", "FrmZ1", {"Label1(5)"},
             {u"Найдите в этих заданиях подходящее четвёртое слово"}},
        Said{"a click on the example or on a wrong word says nothing", "FrmZ1", {"Label1(4)", "Label5", "Label6"}, {}},
        Said{"every filled blank says the pair it completes", "FrmZ1",
             {"Label4", "Label10", "Label19", "Label12", "Label22", "Label14", "Label25", "Label37"},
             {u"медведь — берлога", u"тюльпан — цветок", u"корова — телёнок", u"кровать — лежать",
              u"цветок — стебель", u"луна — ночь", u"соль — суп", u"собака — шерсть"}},
        Said{"shapes: praise and its opposite, every time", "FrmZ2", {"Image7", "Image17", "Image17", "Image8"},
             {u"Молодец", u"Ой-ой", u"Ой-ой", u"Молодец"}},
        Said{"the title of the shapes says itself again", "FrmZ2", {"Label1"},
             {u"Из предложенных фигур выбери только те,которые использованы при составлении картинки"}},
        Said{"picture sums have no verdict: a placed answer says nothing", "FrmZ3", {"Image4", "Image2"}, {}},
        Said{"a typed word: nothing for its first letters, the praise for the whole", "FrmZ4", {"Text1=шар"},
             {u"Молодец"}},
        Said{"a wrong word and a capital say nothing", "FrmZ4", {"Text1=шра", "Text5=Сыр"}, {}},
        Said{"the two houses, each with its word", "FrmZ5", {"Image3", "Image4", "Image11"},
             {u"Правильно", u"Неправильно", u"Неправильно"}},
        Said{"the order: the letter-spaced column said as words", "FrmZ6",
             {"Command3", "Text1=6", "Text2=3", "Text3=2", "Text4=4", "Text5=5", "Text6=1", "Command3"},
             {u"Не правильно", u"Правильно"}},
        Said{"typing the order says nothing before the check", "FrmZ6", {"Text1=6"}, {}},
        Said{"the missing tile: verdicts in words, not letters", "FrmZ7", {"Image5", "Image6"},
             {u"Не правильно", u"Правильно"}},
        Said{"show what does not belong", "FrmZ8", {"Image2", "Image1"}, {u"Ой-ой", u"Верно"}},
        Said{"a quarter's title says that quarter again", "FrmZ8", {"Label4"},
             {u"Покажи и назови всё, что не относится к растениям"}},
        Said{"the matrix has no verdict", "FrmZ9", {"Image5"}, {}}));

// --- What screen readers are told besides the voice: a placed picture where no verdict follows ------

struct Told {
    // Same shape as `Said`, but the expectations are what the host is told through `announce`, not
    // `say`.
    const char* what;
    const char* screen;
    std::vector<std::string_view> steps;
    std::vector<std::u16string> announced;
};
void PrintTo(const Told& c, std::ostream* out) { *out << c.what; }

class ScreenReaderOnEvents : public ::testing::TestWithParam<Told> {};

// Runs the steps on a fresh session and compares everything announced after the opening.
TEST_P(ScreenReaderOnEvents, IsToldThese) {
    const Told& c = GetParam();
    Session s(c.screen);
    s.host.announced.clear();  // the opening
    for (std::string_view step : c.steps) s.act(step);
    EXPECT_EQ(s.host.announced, c.announced) << c.what;
}

// Each `Told` becomes one instance of `IsToldThese`.
INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenReaderOnEvents,
    ::testing::Values(
        Told{"a filled cell of a table, in the figure's words", "FrmZ9", {"Image5"},
             {u"таблица с колечками: колечко без чёрточек"}},
        Told{"a choice that fills two cells tells both", "FrmZ9", {"Image7"},
             {u"таблица со звёздочками, треугольниками и кругами: голубой треугольник, красный круг"}},
        Told{"a wrong figure places nothing, and is heard to", "FrmZ9", {"Image3"}, {u"не подходит"}},
        Told{"a wrong word of a row too", "FrmZ1", {"Label5", "Label8"}, {u"не подходит", u"не подходит"}},
        Told{"a click on a picture that is no choice tells nothing", "FrmZ3", {"Image1(0)"}, {}},
        Told{"a picture sum's answer put in, with its example", "FrmZ3", {"Image4"},
             {u"пример 1: красное яблоко без хвостика и листика плюс зелёный листик на хвостике, равно: "
              u"красное яблоко с хвостиком и листиком"}},
        Told{"a placement with a verdict is told by the verdict alone", "FrmZ5", {"Image3"}, {u"Правильно"}},
        Told{"a filled blank is told by its pair, spelt in small letters", "FrmZ1", {"Label4"}, {u"медведь — берлога"}},
        Told{"the last answer tells that all is done", "FrmZ9", {"Image5", "Image6", "Image7", "Image14", "Image16"},
             {u"таблица с колечками: колечко без чёрточек", u"таблица со звёздочками, треугольниками и кругами: красный круг",
              u"таблица со звёздочками, треугольниками и кругами: голубой треугольник, красный круг",
              u"таблица с кубиками: кубик с пятью точками",
              u"таблица с треугольниками: розовый треугольник с голубой правой половинкой. Всё решено."}},
        Told{"a check that comes out right finishes the order", "FrmZ6",
             {"Text1=6", "Text2=3", "Text3=2", "Text4=4", "Text5=5", "Text6=1", "Command3", "Command3"},
             {u"Правильно. Всё решено.", u"Правильно"}},
        Told{"the last typed word finishes the words", "FrmZ4",
             {"Text1=шар", "Text2=заяц", "Text3=дом", "Text4=зонт", "Text5=сыр", "Text6=сумка", "Text7=слон", "Text8=гриб",
              "Text9=рак", "Text10=кошка"},
             {u"Молодец", u"Молодец", u"Молодец", u"Молодец", u"Молодец", u"Молодец", u"Молодец", u"Молодец", u"Молодец",
              u"Молодец. Всё решено."}}));

// A finished exercise opened again says so after its instruction; one left half done does not.
TEST(ScreenReader, AFinishedExerciseOpenedAgainSaysSo) {
    // The exercise is finished by acting on the control of every handler marked as a right answer,
    // in the table's order.
    Session s("FrmZ3");
    for (const Handler& h : s.screen->def().handlers)
        if (h.answer == Answer::Right) s.act(h.control);
    // The menu button is found through the handler that runs `actions::menu`, not by a fixed name.
    s.act(s.screen->def().handlerRunning(actions::menu)->control);  // «Меню»
    // Only the announcement made on reopening is kept.
    s.host.announced.clear();
    Screen& menu = *s.app.find("Main");
    // Reopens through the menu's own open handler for this exercise, as a child would.
    menu.click(menu.def().find(menu.def().handlerRunning(actions::open, "FrmZ3")->control));
    EXPECT_EQ(s.host.announced, (std::vector<std::u16string>{u"Выбери нужный ответ к каждому из предметов. Всё решено."}));
    // Once the exercise is finished, the spoken instruction itself ends with "Всё решено.", not
    // just the one-time announcement.
    EXPECT_NE(spokenInstruction(*s.screen).find(u"Всё решено."), std::u16string::npos);

    // A separate session with its own app, so one right answer there leaves that exercise only
    // half done.
    Session half("FrmZ3");
    half.act("Image4");
    EXPECT_EQ(spokenInstruction(*half.screen).find(u"Всё решено."), std::u16string::npos);
}

// The screens' own respellings, and words in capitals said as words; what the screen shows keeps its spelling.
TEST(Voice, SpeltForSpeech) {
    // Looks a screen up in the program's table by name and throws if none has it, which fails the
    // test.
    auto byName = [](std::string_view name) -> const ScreenDef& {
        for (const ScreenDef* def : screens::program().screens)
            if (def->name == name) return *def;
        throw std::runtime_error("no screen " + std::string(name));
    };
    const ScreenDef& houses = byName("FrmZ5");
    const ScreenDef& menu = byName("Main");
    // The screen's own respelling replaces its text for speech.
    EXPECT_EQ(spelt(houses, u"домики Щелкни по нужной фигуре"), u"домики. Выбери нужную фигуру");
    EXPECT_EQ(spelt(menu, u"Задание 3 (угодай фигуру)"), u"Задание 3 (угадай фигуру)");
    // A caption in capitals is lowered so that it is said as words.
    EXPECT_EQ(spelt(menu, u"СОЛЬ — СУП, МЁД"), u"соль — суп, мёд");
    // Single capital letters and mixed-case words are left as they are.
    EXPECT_EQ(spelt(menu, u"буквы Р, Ш, А; Молодец"), u"буквы Р, Ш, А; Молодец");
    // The table keeps the displayed spelling; only the spoken form changes.
    EXPECT_EQ(menu.controls[static_cast<std::size_t>(menu.find("Command3"))].Caption, u"Задание 3 (угодай фигуру)");
}

}  // namespace
