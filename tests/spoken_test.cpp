// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader hears of the exercises, decided in the core and checked without a display:
// the context a listener solves a question by, composite pictures told part by part, and names
// that never give an answer away.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "screens/screens.h"
#include "runtime/actions.h"
#include "runtime/live.h"
#include "runtime/selection.h"
#include "runtime/spoken.h"

using namespace smk;

namespace {

std::span<const ScreenDef* const> all() { return screens::program().screens; }

struct ThrowOnFailure {
    ThrowOnFailure() { setFailHook([](const std::string& m) { throw std::runtime_error(m); }); }
    ~ThrowOnFailure() { setFailHook(nullptr); }
};

std::string utf8(std::u16string_view s) {
    std::string out;
    for (char16_t c : s) {
        if (c < 0x80) out += static_cast<char>(c);
        else if (c < 0x800) out += static_cast<char>(0xC0 | (c >> 6)), out += static_cast<char>(0x80 | (c & 0x3F));
        else out += static_cast<char>(0xE0 | (c >> 12)), out += static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
             out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// --- Texts with what the screen shows put in, and captions drawn twice ------------------------

constexpr Asset kPear{":/pear.svg", AssetFormat::Bitmap, 10, 10, u"груша"};
constexpr Asset kTable{":/table.svg", AssetFormat::Bitmap, 10, 10, u"таблица", u"Верхний ряд: груша, {Image2|пусто}."};
constexpr Control kControls[] = {
    Label("Label1").at(0, 0, 3000, 375).caption(u"МОРКОВЬ - ОГОРОД"),
    Label("Label4").at(0, 0, 3000, 375).caption(u"МОРКОВЬ - ОГОРОД"),     // its twin, beneath it
    Label("Label5", 2).at(0, 400, 3000, 375).caption(u"МОРКОВЬ - ОГОРОД"), // the same words elsewhere
    Label("Label2").at(0, 800, 3000, 375).caption(u"ЛУНА -     "),
    Label("Label3").at(0, 800, 3000, 375).says(u"пропуск"),
    Image("Image1").at(0, 1200, 100, 100).picture(kPear).choice(1),
    Image("Image2").at(0, 1200, 100, 100).says(u"пустая клетка"),
    Image("Image3").at(0, 1600, 100, 100).picture(kTable).asks(1),
};
constexpr std::u16string_view kQuestions[] = {u"строка 1: {Label5(2)}, {Label2} {Label3|пропуск}"};
constexpr ScreenDef kScreen{.name = "Main", .Caption = u"Spoken", .ClientWidth = 9000, .ClientHeight = 9000,
                            .controls = kControls, .handlers = {}, .questions = kQuestions};
const ScreenDef* const kScreens[] = {&kScreen};
const ProgramDef kProgram{kScreens};

TEST(SpokenText, SaysWhatTheScreenShowsNow) {
    NullHost host;
    App app(host, kProgram);
    app.start();
    Screen& s = *app.find("Main");
    auto description = [&](const char* name) { return spokenDescription(s, s.def().find(name)); };

    // A choice: its whole question, the row and what the picture that asks it sets out, in small
    // letters for the voice; alone, nothing of it.
    EXPECT_EQ(description("Image1"), u"строка 1: морковь - огород, луна - пропуск. Верхний ряд: груша, пусто.");
    EXPECT_EQ(spokenDescription(s, s.def().find("Image1"), false), u"");
    EXPECT_EQ(description("Image3"), u"Верхний ряд: груша, пусто.");  // it sets the question out: not told it
    s.setCaption("Label3", u"НОЧЬ");
    s.copyPicture("Image2", "Image1");
    EXPECT_EQ(description("Image1"), u"строка 1: морковь - огород, луна - ночь. Верхний ряд: груша, груша.");
    EXPECT_EQ(description("Image3"), u"Верхний ряд: груша, груша.");
    s.setVisible("Image2", false);  // a hidden control shows nothing
    EXPECT_EQ(description("Image3"), u"Верхний ряд: груша, пусто.");

    ThrowOnFailure throwing;
    EXPECT_THROW(spokenText(s, u"{Label9|пропуск}"), std::runtime_error);  // a name the screen lacks
}

TEST(SpokenText, ACaptionCoveredByItsTwinIsListedOnce) {
    NullHost host;
    App app(host, kProgram);
    app.start();
    Screen& s = *app.find("Main");
    auto listed = [&](const char* name, int index = kNoIndex) { return listedForReaders(s, s.def().find(name, index)); };
    EXPECT_TRUE(listed("Label1"));
    EXPECT_FALSE(listed("Label4"));
    EXPECT_TRUE(listed("Label5", 2));  // same words, another place
    EXPECT_TRUE(listed("Label2"));
    EXPECT_TRUE(listed("Label3"));     // same place, other words
    s.setVisible("Label1", false);     // the one above gone, its twin is heard
    EXPECT_FALSE(listed("Label1"));
    EXPECT_TRUE(listed("Label4"));
    s.setVisible("Label1", true);
    s.setCaption("Label4", u"ЯБЛОНЯ - САД");
    EXPECT_TRUE(listed("Label4"));     // no longer a twin
}

// --- What a listener hears on each screen -----------------------------------------------------

struct Heard {
    const char* screen;
    std::vector<const char*> clicks;  // clicked first, in order
    const char* control;
    int index;
    std::u16string_view name;         // exactly
    std::u16string_view description;  // contained in the description; empty: the description is empty
};

const Heard kHeard[] = {
    // Exercise 1: a blank and a candidate say their row, the blank as it fills.
    {"FrmZ1", {}, "Label7", kNoIndex, u"пропуск", u"строка 2: автобус - транспорт, тюльпан - пропуск"},
    {"FrmZ1", {}, "Label8", kNoIndex, u"клумба", u"строка 2: автобус - транспорт, тюльпан - пропуск"},
    {"FrmZ1", {"Label10"}, "Label7", kNoIndex, u"пропуск: цветок", u"строка 2: автобус - транспорт, тюльпан - цветок"},
    {"FrmZ1", {}, "Label34", kNoIndex, u"пропуск", u"строка 8: рыба - чешуя, собака- пропуск"},
    // Exercise 2: a picture tells its parts; a loose shape its quarter; the shared verdict box no quarter.
    {"FrmZ2", {}, "Image1", kNoIndex, u"ёлка, гриб и солнце", u"ствол ёлки — коричневый квадрат"},
    {"FrmZ2", {}, "Image21", kNoIndex, u"голубой квадрат", u"левый верхний угол: ёлка, гриб и солнце"},
    {"FrmZ2", {}, "Label2", kNoIndex, u"ответ", u""},
    // Exercise 3: an answer picture and an answer place say the equation; the strip is not told itself.
    {"FrmZ3", {}, "Image27", kNoIndex, u"пустое место для ответа", u"пример 5: жёлтый прямоугольник, в нём четыре чёрные линии"},
    {"FrmZ3", {}, "Image1", 5, u"жёлтый прямоугольник, в нём четыре чёрные линии: от нижних углов к середине верха и от верхних углов к середине низа; минус две чёрные линии, сходящиеся внизу; равно", u""},
    {"FrmZ3", {"Image31"}, "Image27", kNoIndex, u"жёлтый прямоугольник, в нём две чёрные линии от нижних углов к середине верха", u"пример 5:"},
    // Exercise 5: a window and a verdict say their house and its roof.
    {"FrmZ5", {}, "Image28", kNoIndex, u"пустое окошко вверху слева", u"нижний домик: на крыше зачёркнуты синяя клякса и треугольник"},
    {"FrmZ5", {}, "Label3", kNoIndex, u"ответ", u"верхний домик: на крыше зачёркнуты красная клякса и круг"},
    // Exercise 6: the story picture tells its scenes as they stand.
    {"FrmZ6", {}, "Image1", kNoIndex, u"шесть картинок про утро девочки", u"внизу слева девочка завтракает, внизу справа девочка в ночной рубашке у кровати."},
    // Exercise 7: a board tile by tile, its blank tile before and after; a candidate its board.
    {"FrmZ7", {}, "Image2", kNoIndex, u"зелёная доска с четырьмя жёлтыми квадратами", u"внизу слева жёлтый квадрат в три ряда по три клетки; внизу справа пустой жёлтый квадрат."},
    {"FrmZ7", {"Image15"}, "Image2", kNoIndex, u"зелёная доска с четырьмя жёлтыми квадратами", u"внизу справа жёлтый квадрат в три ряда по три клетки."},
    {"FrmZ7", {}, "Image1", kNoIndex, u"фиолетовая доска с четырьмя клетками", u"внизу слева четыре красных треугольника; внизу справа пустая клетка."},
    {"FrmZ7", {}, "Image21", kNoIndex, u"волнистые полоски: синяя, красная, зелёная, жёлтая, синяя", u"сиреневая доска"},
    {"FrmZ7", {}, "Label2", kNoIndex, u"ответ", u""},
    // Exercise 8: a thing says its quarter and what the quarter asks.
    {"FrmZ8", {}, "Image2", kNoIndex, u"красный карандаш", u"левый верхний угол: Покажи и назови всё, что не красного цвета"},
    {"FrmZ8", {}, "Image31", kNoIndex, u"коричневый щенок", u"правый нижний угол: Покажи и назови всё, что не относится к животным"},
    {"FrmZ8", {}, "Image13", kNoIndex, u"полосатый арбуз", u"правый верхний угол: Покажи и назови всё, что не круглое"},
    {"FrmZ8", {}, "Label2", kNoIndex, u"ответ", u""},
    // Exercise 9: each table cell by cell, the empty cell as empty, then as what fills it.
    {"FrmZ9", {}, "Image2", kNoIndex, u"пустая клетка, нижний ряд, посередине", u"таблица с колечками"},
    {"FrmZ9", {}, "Image1", kNoIndex, u"таблица с жёлтыми колечками и таблица со звёздочками, треугольниками и кругами",
     u"нижний ряд: колечко с крестиком, пусто, колечко с большой серединкой и чёрточками вокруг."},
    {"FrmZ9", {"Image5"}, "Image2", kNoIndex, u"колечко без чёрточек", u"таблица с колечками"},
    {"FrmZ9", {"Image5"}, "Image1", kNoIndex, u"таблица с жёлтыми колечками и таблица со звёздочками, треугольниками и кругами",
     u"нижний ряд: колечко с крестиком, колечко без чёрточек, колечко с большой серединкой и чёрточками вокруг."},
    {"FrmZ9", {}, "Image1", kNoIndex, u"таблица с жёлтыми колечками и таблица со звёздочками, треугольниками и кругами",
     u"Верхний ряд: зелёная звёздочка, пусто, красный круг; средний ряд: голубой треугольник, зелёная звёздочка, пусто;"},
    {"FrmZ9", {"Image7"}, "Image1", kNoIndex, u"таблица с жёлтыми колечками и таблица со звёздочками, треугольниками и кругами",
     u"Верхний ряд: зелёная звёздочка, голубой треугольник, красный круг; средний ряд: голубой треугольник, зелёная звёздочка, красный круг;"},
    {"FrmZ9", {"Image16"}, "Image11", kNoIndex, u"таблица с кубиками и таблица с розовыми и голубыми треугольниками",
     u"средний ряд: розовый треугольник, розовый треугольник с голубой правой половинкой, розовый треугольник с голубой левой половинкой;"},
    // A choice is heard with its whole question the first time: exercise 7's board tile by tile,
    // exercise 9's table row by row with its empty cell, exercise 2's picture by its parts, exercise
    // 3's sum, exercise 1's row, exercise 5's house.
    {"FrmZ7", {}, "Image5", kNoIndex, u"синий квадратик вверху слева и красный треугольник внизу справа",
     u"фиолетовая доска. Вверху слева четыре синих квадратика; вверху справа четыре синих квадратика; "
     u"внизу слева четыре красных треугольника; внизу справа пустая клетка."},
    {"FrmZ9", {}, "Image12", kNoIndex, u"кубик с тремя точками",
     u"таблица с кубиками. Кубики красные. Верхний ряд: кубик с четырьмя точками, кубик с пятью точками, кубик с тремя точками; "
     u"средний ряд: пусто, кубик с тремя точками, кубик с четырьмя точками;"},
    {"FrmZ2", {}, "Image38", kNoIndex, u"крошечный зелёный кружок слева",
     u"правый нижний угол: снеговик с флажком. На бежевом фоне в розовой рамке. Снеговик из трёх белых кругов"},
    {"FrmZ3", {}, "Image2", kNoIndex, u"красное яблоко с хвостиком, без листика", u"пример 1: красное яблоко без хвостика и листика плюс"},
    {"FrmZ1", {}, "Label25", kNoIndex, u"суп", u"строка 7: сахар - чай, соль - пропуск"},
    {"FrmZ5", {}, "Image4", kNoIndex, u"красный круг", u"верхний домик: на крыше зачёркнуты красная клякса и круг"},
    // A choice whose question is done says so.
    {"FrmZ7", {"Image6"}, "Image5", kNoIndex, u"синий квадратик вверху слева и красный треугольник внизу справа", u"решено"},
};

TEST(Spoken, WhatAListenerHears) {
    for (const Heard& h : kHeard) {
        NullHost host;
        App app(host, screens::program());
        app.start();
        Screen& s = app.showScreen(h.screen);
        for (const char* c : h.clicks) s.click(s.def().find(c));
        const int control = s.def().find(h.control, h.index);
        ASSERT_GE(control, 0) << h.screen << " " << h.control;
        const std::string where = std::string(h.screen) + " " + h.control;
        EXPECT_EQ(utf8(spokenName(s, control)), utf8(h.name)) << where;
        const std::u16string d = spokenDescription(s, control);
        if (h.description.empty()) EXPECT_EQ(utf8(d), "") << where;
        else EXPECT_NE(d.find(h.description), std::u16string::npos) << where << ": " << utf8(d);
    }
}

// Exercise 1's example line is drawn twice, one label over its twin: a screen reader lists it once.
TEST(Spoken, TheExampleLineIsListedOnce) {
    NullHost host;
    App app(host, screens::program());
    app.start();
    for (const ScreenDef* def : all()) {
        Screen& s = app.showScreen(def->name);
        std::vector<std::u16string> heard;
        for (std::size_t i = 0; i < def->controls.size(); ++i)
            if (listedForReaders(s, static_cast<int>(i))) heard.push_back(spokenName(s, static_cast<int>(i)));
        EXPECT_EQ(std::count(heard.begin(), heard.end(), u"морковь - огород"), def->name == "FrmZ1" ? 1 : 0);
    }
}

// Where a picture tells its cells, the figure a right choice puts into the blank is heard there in
// the same words as the choice itself, in place of "пусто" or the blank tile.
TEST(Spoken, AFilledCellIsToldInTheWordsOfItsFigure) {
    int checked = 0;
    for (const ScreenDef* def : all()) {
        for (const Handler& h : def->handlers) {
            const int from = def->find(h.control);
            if (from < 0 || !def->control(from).Choice || h.target.empty()) continue;
            for (std::size_t p = 0; p < def->controls.size(); ++p) {
                const Asset* picture = def->controls[p].Picture;
                const std::u16string ref = u"{" + std::u16string(h.target.begin(), h.target.end()) + u"|";
                if (!picture || picture->parts.find(ref) == std::u16string_view::npos) continue;
                NullHost host;
                App app(host, screens::program());
                app.start();
                Screen& s = app.showScreen(def->name);
                const std::u16string chosen = spokenName(s, from);
                const std::u16string before = spokenDescription(s, static_cast<int>(p));
                s.click(from);
                const std::u16string after = spokenDescription(s, static_cast<int>(p));
                EXPECT_NE(before, after) << def->name << " " << h.control;
                EXPECT_NE(after.find(chosen), std::u16string::npos) << def->name << " " << h.control << ": " << utf8(after);
                ++checked;
            }
        }
    }
    EXPECT_EQ(checked, 8);  // three boards of exercise 7; four tables of exercise 9, one by two choices
}

// --- Names that give nothing away --------------------------------------------------------------

// Words as a listener matches them: lower case, «ё» as «е», cut to their first four letters, so that
// «уголком» and «уголок», «клеток» and «клетки» count as one word.
std::vector<std::u16string> stems(std::u16string_view text) {
    std::vector<std::u16string> out;
    std::u16string word;
    auto flush = [&] {
        if (!word.empty()) out.push_back(word.substr(0, 4));
        word.clear();
    };
    for (char16_t c : text) {
        if (c >= u'А' && c <= u'Я') c = static_cast<char16_t>(c + 0x20);
        if (c == u'Ё' || c == u'ё') c = u'е';
        if ((c >= u'а' && c <= u'я') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')) word += c;
        else flush();
    }
    flush();
    return out;
}

bool within(const std::vector<std::u16string>& phrase, const std::vector<std::u16string>& text) {
    if (phrase.empty()) return false;
    return std::search(text.begin(), text.end(), phrase.begin(), phrase.end()) != text.end();
}

// The right choice said word for word within the question's own words ("…с чёрным уголком вверх и
// чёрным уголком вниз минус уголок вниз" against «…с чёрным уголком вверх»).
bool saidWithin(std::u16string_view question, std::u16string_view right) { return within(stems(right), stems(question)); }

// A summary name of a picture whose parts are told apart ("три жёлтых квадрата по девять клеток")
// says what sets the right choice apart from the others («девять клеток»: the words every choice
// shares set aside), and what sets apart no wrong one.
bool summaryPointsAt(std::u16string_view summary, std::u16string_view right, const std::vector<std::u16string>& all) {
    std::vector<std::vector<std::u16string>> words;
    for (const auto& c : all) words.push_back(stems(c));
    auto shared = [&](const std::u16string& w) {
        for (const auto& c : words)
            if (std::find(c.begin(), c.end(), w) == c.end()) return false;
        return true;
    };
    auto apart = [&](std::vector<std::u16string> v) {
        std::erase_if(v, shared);
        return v;
    };
    const std::vector<std::u16string> text = apart(stems(summary));
    if (!within(apart(stems(right)), text)) return false;
    for (const auto& c : all)
        if (c != right && within(apart(stems(c)), text) && !within(apart(stems(c)), apart(stems(right)))) return false;
    return true;
}

// The two faults the checks were made for, as they stood.
TEST(GivesNothingAway, CatchesTheNamesThatDid) {
    EXPECT_TRUE(saidWithin(u"жёлтый прямоугольник с чёрным уголком вверх и чёрным уголком вниз минус уголок вниз, равно",
                           u"жёлтый прямоугольник с чёрным уголком вверх"));
    EXPECT_FALSE(saidWithin(u"розовый круг плюс косой крестик, равно", u"розовый круг с косым крестиком"));
    const std::vector<std::u16string> squares = {u"жёлтый квадрат, четыре клетки", u"жёлтый квадрат, шесть клеток",
                                                 u"жёлтый квадрат, три косые линии", u"жёлтый квадрат, тридцать шесть мелких клеток",
                                                 u"жёлтый квадрат, девять клеток", u"жёлтый квадрат, три полоски"};
    EXPECT_TRUE(summaryPointsAt(u"зелёная доска: три жёлтых квадрата по девять клеток и пустой жёлтый квадрат",
                                u"жёлтый квадрат, девять клеток", squares));
    EXPECT_FALSE(summaryPointsAt(u"зелёная доска с четырьмя жёлтыми квадратами", u"жёлтый квадрат, девять клеток", squares));
}

// On every screen, for every question: no right choice is said within the question's words (its
// row, its strip, its board, its house, its quarter), and no summary of a picture told part by part
// points at it. A strip's parts are drawn apart, so the strip may name them; the summary may not.
TEST(GivesNothingAway, NoQuestionSpellsOutItsAnswer) {
    int questions = 0;
    for (const ScreenDef* def : all()) {
        NullHost host;
        App app(host, screens::program());
        app.start();
        Screen& s = app.showScreen(def->name);
        for (int q = 1; q <= static_cast<int>(def->questions.size()); ++q) {
            std::u16string question = spokenText(s, def->questions[static_cast<std::size_t>(q - 1)]);
            std::vector<std::u16string> summaries, choices, right;
            for (std::size_t i = 0; i < def->controls.size(); ++i) {
                const Control& c = def->controls[i];
                const std::u16string name = spokenName(s, static_cast<int>(i));
                if (c.Asks == q) {
                    question += u" " + name;
                    if (c.Picture && !c.Picture->parts.empty()) summaries.push_back(name);
                }
                if (c.Choice != q) continue;
                choices.push_back(name);
                if (def->answerOf(static_cast<int>(i)) == Answer::Right) right.push_back(name);
            }
            ASSERT_FALSE(right.empty()) << def->name << " " << q;
            for (const auto& r : right) {
                EXPECT_FALSE(saidWithin(question, r)) << def->name << " " << q << ": " << utf8(r);
                for (const auto& summary : summaries)
                    EXPECT_FALSE(summaryPointsAt(summary, r, choices)) << def->name << " " << q << ": " << utf8(summary);
            }
            ++questions;
        }
    }
    EXPECT_GE(questions, 30);
}

// Every text of the tables names controls its screen has, at the start and with every question
// answered.
TEST(Spoken, EveryTextOfTheTablesResolves) {
    ThrowOnFailure throwing;
    for (const ScreenDef* def : all()) {
        NullHost host;
        App app(host, screens::program());
        app.start();
        Screen& s = app.showScreen(def->name);
        for (int round = 0; round < 2; ++round) {
            for (std::size_t i = 0; i < def->controls.size(); ++i) {
                const std::u16string d = spokenDescription(s, static_cast<int>(i));
                EXPECT_EQ(d.find(u'{'), std::u16string::npos) << def->name << " " << def->controls[i].name;
            }
            for (const Handler& h : def->handlers) {
                const int from = def->find(h.control);
                if (from >= 0 && def->control(from).Choice && s.state(from).visible) s.click(from);
            }
        }
    }
}

}  // namespace

namespace {

// --- What a listener hears while choosing by keyboard --------------------------------------------

// The first choice reached in a question brings the whole question; the next ones in it, the choice
// alone; another question, whole again; asked again, whole once more.
TEST(Hearing, TheWholeQuestionOnArrivalTheChoiceAloneWithinIt) {
    NullHost host;
    App app(host, screens::program());
    app.start();
    Screen& s = app.showScreen("FrmZ7");
    const int a = s.def().find("Image5"), b = s.def().find("Image7"), other = s.def().find("Image11");
    Hearing h;
    h.selected(s, a);
    EXPECT_TRUE(h.whole(a));
    h.selected(s, b);
    EXPECT_FALSE(h.whole(b));
    EXPECT_EQ(spokenDescription(s, b, h.whole(b)), u"");
    h.again();
    EXPECT_TRUE(h.whole(b));
    EXPECT_EQ(h.repeated(s), spokenName(s, b) + u". " + spokenQuestion(s, 1));
    h.selected(s, other);
    EXPECT_TRUE(h.whole(other));
    h.selected(s, -1);
    EXPECT_EQ(h.repeated(s), spokenInstruction(s));
}

// Once its question is done, a choice that stays on the screen is no longer offered to the keyboard,
// and the last answer of the screen leaves nothing to select.
TEST(Progress, FinishedQuestionsLeaveTheSelection) {
    NullHost host;
    App app(host, screens::program());
    app.start();
    Screen& s = app.showScreen("FrmZ7");
    auto offered = [&](int q) {
        for (int c : choicesInOrder(s))
            if (s.def().control(c).Choice == q) return true;
        return false;
    };
    EXPECT_TRUE(offered(1));
    EXPECT_FALSE(questionDone(s, 1));
    s.click(s.def().find("Image5"));  // wrong: the board stays open
    EXPECT_FALSE(questionDone(s, 1));
    s.click(s.def().find("Image6"));
    EXPECT_TRUE(questionDone(s, 1));
    EXPECT_TRUE(s.state(s.def().find("Image5")).visible);  // still shown, as the mouse user sees it
    EXPECT_FALSE(offered(1));
    EXPECT_TRUE(offered(2));
    EXPECT_FALSE(screenDone(s));
    s.click(s.def().find("Image15"));
    s.click(s.def().find("Image21"));
    EXPECT_TRUE(screenDone(s));
    EXPECT_EQ(stepChoice(s, -1, Step::Right), -1);

    // A table that a second choice could fill is done when the first fills it all.
    Screen& t = app.showScreen("FrmZ9");
    t.click(t.def().find("Image6"));  // the circle fills one cell; the triangle is still to come
    EXPECT_FALSE(questionDone(t, 2));
    t.click(t.def().find("Image7"));
    EXPECT_TRUE(questionDone(t, 2));
}

// --- The tables against what the screens show ----------------------------------------------------

// Every right choice's description names the question whose blank, cell or answer place it fills:
// the control it fills is quoted by that question, or is that question's own.
TEST(Spoken, EveryChoiceIsDescribedWithTheQuestionItAnswers) {
    int checked = 0;
    for (const ScreenDef* def : all()) {
        NullHost host;
        App app(host, screens::program());
        app.start();
        Screen& s = app.showScreen(def->name);
        for (const Handler& h : def->handlers) {
            const int from = def->find(h.control);
            if (from < 0 || !def->control(from).Choice || h.answer != Answer::Right || h.target.empty()) continue;
            const int q = def->control(from).Choice;
            const std::u16string d = spokenDescription(s, from);
            ASSERT_FALSE(d.empty()) << def->name << " " << h.control;
            // The question the description names.
            int named = 0;
            for (int k = 1; k <= static_cast<int>(def->questions.size()); ++k)
                if (d.starts_with(spokenQuestion(s, k))) named = k;
            EXPECT_EQ(named, q) << def->name << " " << h.control << ": " << utf8(d);
            // The question that quotes what it fills, or to which what it fills belongs.
            const std::u16string ref = u"{" + std::u16string(h.target.begin(), h.target.end());
            auto quotes = [&](std::u16string_view text) {
                const auto at = text.find(ref);
                return at != std::u16string_view::npos && (text[at + ref.size()] == u'}' || text[at + ref.size()] == u'|');
            };
            int filled = 0;
            for (int k = 1; k <= static_cast<int>(def->questions.size()); ++k) {
                const auto i = static_cast<std::size_t>(k - 1);
                bool its = quotes(def->questions[i]) || (i < def->setOut.size() && quotes(def->setOut[i]));
                for (const Control& c : def->controls)
                    if (c.Asks == k && c.Picture && quotes(c.Picture->parts)) its = true;
                if (its) filled = filled ? -1 : k;
            }
            if (filled == 0) {
                // An answer place of its own: placed beside the strip that asks its question.
                const int target = def->find(h.target);
                filled = questionOf(*def, target);
            }
            EXPECT_EQ(filled, q) << def->name << " " << h.control << " fills " << h.target;
            ++checked;
        }
    }
    EXPECT_GE(checked, 20);
}

// What the spoken texts quote, held against the captions and pictures they quote: a filled blank's
// pair is the word before the blank and the chosen word; a table set out row by row is told in the
// same words by the picture that draws it.
TEST(Spoken, SpokenTextsHoldToTheCaptionsTheyQuote) {
    int pairs = 0, rows = 0;
    for (const ScreenDef* def : all()) {
        NullHost host;
        App app(host, screens::program());
        app.start();
        Screen& s = app.showScreen(def->name);
        for (const Handler& h : def->handlers) {
            if (h.told.empty()) continue;
            // The word just left of the blank on its line.
            const Control& blank = def->control(def->find(h.target));
            int before = -1;
            for (int i = 0; s.holds(i); ++i) {
                const Control& c = def->control(i);
                if (c.kind == Kind::Label && c.Top == blank.Top && c.Left < blank.Left &&
                    (before < 0 || c.Left > def->control(before).Left))
                    before = i;
            }
            ASSERT_GE(before, 0) << def->name << " " << h.target;
            std::u16string word = captionAsRead(s, before);
            while (!word.empty() && (word.back() == u'-' || word.back() == u' ')) word.pop_back();
            EXPECT_EQ(utf8(h.told), utf8(word + u" — " + captionAsRead(s, def->find(h.control)))) << def->name << " " << h.control;
            ++pairs;
        }
        std::u16string drawn;  // every picture's parts on the screen
        for (const Control& c : def->controls)
            if (c.Picture) drawn += std::u16string(c.Picture->parts) + u" ";
        for (std::u16string_view text : def->setOut) {
            std::size_t at = text.find(u"ряд:");
            while (at != std::u16string_view::npos) {
                std::size_t start = text.rfind(u' ', at - 2);
                start = start == std::u16string_view::npos ? 0 : start + 1;
                const std::size_t end = text.find_first_of(u";.", at);
                std::u16string row(text.substr(start + 1, end - start - 1));  // without the first letter's case
                EXPECT_NE(drawn.find(row), std::u16string::npos) << def->name << ": " << utf8(row);
                ++rows;
                at = text.find(u"ряд:", end);
            }
        }
    }
    EXPECT_EQ(pairs, 8);   // exercise 1's rows
    EXPECT_EQ(rows, 12);   // exercise 9's four tables
}

// Every choice is heard by a name of its own among the choices of its question (the two houses of
// exercise 5 offer the same figures, each in its own half).
TEST(Spoken, NoTwoChoicesShareAName) {
    for (const ScreenDef* def : all()) {
        NullHost host;
        App app(host, screens::program());
        app.start();
        Screen& s = app.showScreen(def->name);
        std::vector<std::u16string> names;
        for (int i = 0; s.holds(i); ++i)
            if (def->control(i).Choice) names.push_back(std::u16string(1, char16_t(u'0' + def->control(i).Choice)) + u" " + spokenName(s, i));
        std::sort(names.begin(), names.end());
        const auto twin = std::adjacent_find(names.begin(), names.end());
        EXPECT_EQ(twin, names.end()) << def->name << ": " << (twin == names.end() ? "" : utf8(*twin));
    }
}

}  // namespace

// What each control is to a screen reader, and whether it is found and may be selected, as the
// child plays: the words to choose are choices until their row is done, then leave the tree.
TEST(Readers, RolesAndPresenceFollowTheState) {
    NullHost host;
    App app(host, screens::program());
    app.start();
    Screen& s = app.showScreen("FrmZ1");
    const ScreenDef& def = s.def();
    auto named = [&](std::u16string_view name) {
        for (int i = 0; s.holds(i); ++i)
            if (spokenName(s, i) == name && s.state(i).visible) return i;
        ADD_FAILURE() << "no control named " << utf8(name);
        return 0;
    };
    const int bear = named(u"берлога"), tree = named(u"дерево"), menu = named(u"Меню");
    const struct {
        int control;
        ReaderRole role;
    } cases[] = {{bear, ReaderRole::Choice}, {menu, ReaderRole::Button}, {named(u"птица - гнездо"), ReaderRole::Text}};
    for (const auto& c : cases) EXPECT_EQ(readerRole(def, c.control), c.role) << def.control(c.control).name;
    for (int i = 0; s.holds(i); ++i) {
        const Kind k = def.control(i).kind;
        if (k == Kind::Line || k == Kind::Shape) {
            EXPECT_EQ(readerRole(def, i), ReaderRole::None);
            EXPECT_FALSE(inReadersTree(s, i));
        }
        if (def.control(i).Choice == 0) {
            EXPECT_FALSE(selectable(s, i));
        }
    }
    EXPECT_TRUE(inReadersTree(s, bear) && selectable(s, bear) && selectable(s, tree));
    s.click(bear);
    EXPECT_FALSE(inReadersTree(s, bear));   // the row's words go with the answer
    EXPECT_FALSE(selectable(s, tree));
    EXPECT_TRUE(inReadersTree(s, menu));

    Screen& typing = app.showScreen("FrmZ4");
    EXPECT_EQ(readerRole(typing.def(), typing.def().find("Text1")), ReaderRole::Field);
    Screen& pictures = app.showScreen("FrmZ8");
    int choices = 0;
    for (int i = 0; pictures.holds(i); ++i)
        if (pictures.def().control(i).kind == Kind::Image && pictures.def().control(i).Choice > 0) {
            ++choices;
            EXPECT_EQ(readerRole(pictures.def(), i), ReaderRole::Choice);
        }
    EXPECT_GT(choices, 0);
}

// An instruction the screen shows twice is told once in the screen's description.
TEST(Readers, AnInstructionShownTwiceIsToldOnce) {
    NullHost host;
    App app(host, screens::program());
    app.start();
    Screen& s = app.showScreen("FrmZ5");
    const std::u16string text = spokenName(s, s.def().find("Label1"));
    ASSERT_EQ(spokenName(s, s.def().find("Label2")), text);
    EXPECT_EQ(spokenInstruction(s), text);
}
