// SPDX-License-Identifier: GPL-3.0-or-later
// Exercise 1: the fitting fourth word. Eight framed rows "A - B / C - [blank]" with three candidate
// words; the right candidate fills the blank and the row's three candidates disappear.
#include "runtime/actions.h"
#include "runtime/live.h"
#include "screens.h"

namespace smk::screens {
namespace {

// Colours here are written with blue in the high byte and red in the low one, as the comments bear
// out: 0x00FFC0C0 is blue FF with green and red C0, a light blue, and kPeach's 0x00C0E0FF has red
// FF. This shade fills every label of the top band (instruction, «Например:», the example lines
// and their explanation), so the band reads as one strip.
constexpr Colour kHeader = 0x00FFC0C0;  // light blue
// Every control in a green row takes this colour: its pair, its second word, its empty blank and
// its three candidates. A blank therefore shows as part of the band until it is filled.
constexpr Colour kGreen = 0x0080FF80;   // rows 1, 3, 5, 7, 8
// The peach rows use this colour on all their labels, as the green rows do. Changing one row's
// colour means changing each of its labels.
constexpr Colour kPeach = 0x00C0E0FF;   // rows 2, 4, 6
// Each row frame is 975 twips tall, and the frames start 960 apart: row 1 at 1920, row 2 at 2880,
// up to row 8 at 8640. Neighbouring frames therefore overlap by 15 twips (1920 + 975 = 2895
// against 2880).
constexpr Colour kFrame = 0x0000C000;   // green row frames
// Both buttons use this colour. Each also calls .graphical(), and that call appears next to
// .back(kButton).
constexpr Colour kButton = 0x00C0C0C0;  // light grey

// All row text is set in this one font: pairs, second words, blanks and candidates. Label widths
// such as 3495 for «АВТОБУС - ТРАНСПОРТ» and 1095 for «ЛУНА -» have to keep fitting whatever this
// font becomes.
constexpr const FontDef& kRow = fonts::Comic1425;
// Used only by the three example lines in the header band. The two «МОРКОВЬ - ОГОРОД» labels,
// Label1 indices 0 and 2, share this font as well as their position and caption.
constexpr const FontDef& kExample = fonts::SansSerif1350;

// Each row follows one vertical pattern. The frame sits at the row top, the pair 120 twips lower,
// and the second word, blank and candidates 480 lower. For row 2 that is 2880, 3000 and 3360.
// Candidates carry .choice(n) for their row n, and the blanks have no caption, only
// .says(u"пропуск"), so that an empty blank is still heard. The right candidate's column changes
// from row to row: first in row 1, third in row 2, second in row 4. The tab values fall from 55
// along the array, and the two buttons take 1 and 0.
constexpr Control kControls[] = {
    Button("Command1").at(5280, 9720, 1095, 390).caption(u"Выход").font(fonts::Garamond1575Bold).graphical().back(kButton).tab(1),
    Button("Command2").at(3840, 9720, 1095, 390).caption(u"Меню").font(fonts::Garamond1575Bold).graphical().back(kButton).tab(0),
    Label("Label1", 5).at(0, 0, 10455, 495).caption(u"Найдите в этих заданиях подходящее четвёртое слово").font(fonts::Comic1425).back(kHeader).centre().tab(55).instruction(),
    Label("Label1", 1).at(0, 360, 10455, 375).caption(u"Например:").font(fonts::Comic1200Italic).back(kHeader).tab(54),
    Label("Label1", 0).at(0, 720, 10455, 375).caption(u"МОРКОВЬ - ОГОРОД").font(kExample).back(kHeader).tab(53),
    Label("Label1", 2).at(0, 720, 10455, 375).caption(u"МОРКОВЬ - ОГОРОД").font(kExample).back(kHeader).tab(52),
    Label("Label1", 3).at(0, 1080, 10455, 375).caption(u"ЯБЛОНЯ - ... (ДЕРЕВО, САД, ЯБЛОКО)").font(kExample).back(kHeader).tab(51),
    Label("Label1", 4).at(0, 1440, 10455, 495).caption(u"Морковь растёт в огороде, а яблоня  растёт в саду, значит, подходящее слово - сад. ").font(fonts::Comic1200).back(kHeader).tab(50),
    Label("Label2", 0).at(120, 2040, 2895, 375).caption(u"ПТИЦА - ГНЕЗДО").font(kRow).back(kGreen).tab(49),          // row 1: pair
    Shape("Shape1", 0).at(0, 1920, 10455, 975).border(kFrame),                                                        // row 1: frame
    Label("Label2", 1).at(120, 2400, 1695, 375).caption(u"МЕДВЕДЬ - ").font(kRow).back(kGreen).tab(48),             // row 1: second word
    Label("Label3").at(1800, 2400, 1815, 375).font(kRow).back(kGreen).says(u"пропуск").tab(47),                                        // row 1: blank
    Label("Label4").at(3960, 2400, 1935, 375).caption(u"БЕРЛОГА").font(kRow).back(kGreen).centre().tab(46).choice(1),  // row 1: right
    Label("Label5").at(6120, 2400, 2055, 375).caption(u"ДЕРЕВО").font(kRow).back(kGreen).centre().tab(45).choice(1),
    Label("Label6").at(8400, 2400, 1695, 375).caption(u"МЁД").font(kRow).back(kGreen).centre().tab(44).choice(1),
    Label("Label25").at(8400, 8160, 1935, 375).caption(u"СУП").font(kRow).back(kGreen).centre().tab(43).choice(7),  // row 7: right
    Label("Label24").at(6360, 8160, 1935, 375).caption(u"КРУПА").font(kRow).back(kGreen).centre().tab(42).choice(7),
    Label("Label23").at(4080, 8160, 1935, 375).caption(u"ЛОЖКА").font(kRow).back(kGreen).centre().tab(41).choice(7),
    Label("Label22").at(8400, 6240, 1935, 375).caption(u"СТЕБЕЛЬ").font(kRow).back(kGreen).centre().tab(40).choice(5),  // row 5: right
    Label("Label21").at(6360, 6240, 1935, 375).caption(u"ЛЕТО").font(kRow).back(kGreen).centre().tab(39).choice(5),
    Label("Label20").at(4080, 6240, 1935, 375).caption(u"БАБОЧКА").font(kRow).back(kGreen).centre().tab(38).choice(5),
    Label("Label19").at(8400, 4320, 1935, 375).caption(u"ТЕЛЁНОК").font(kRow).back(kGreen).centre().tab(37).choice(3),  // row 3: right
    Label("Label18").at(6360, 4320, 1935, 375).caption(u"ДОИТЬ").font(kRow).back(kGreen).centre().tab(36).choice(3),
    Label("Label17").at(4080, 4320, 1935, 375).caption(u"МОЛОКО").font(kRow).back(kGreen).centre().tab(35).choice(3),
    Label("Label16").at(8520, 7200, 1815, 375).caption(u"НЕБО").font(kRow).back(kPeach).centre().tab(34).choice(6),
    Label("Label15").at(6360, 7200, 1815, 375).caption(u"ЗВЕЗДА").font(kRow).back(kPeach).centre().tab(33).choice(6),
    Label("Label14").at(4200, 7200, 1815, 375).caption(u"НОЧЬ").font(kRow).back(kPeach).centre().tab(32).choice(6),  // row 6: right
    Label("Label13").at(8160, 5280, 2055, 375).caption(u"ЗАПРАВЛЯТЬ").font(kRow).back(kPeach).centre().tab(31).choice(4),
    Label("Label12").at(6120, 5280, 1815, 375).caption(u"ЛЕЖАТЬ").font(kRow).back(kPeach).centre().tab(30).choice(4),  // row 4: right
    Label("Label11").at(4080, 5280, 1815, 375).caption(u"СТОЯТЬ").font(kRow).back(kPeach).centre().tab(29).choice(4),
    Label("Label10").at(8520, 3360, 1575, 375).caption(u"ЦВЕТОК").font(kRow).back(kPeach).centre().tab(28).choice(2),  // row 2: right
    Label("Label9").at(6240, 3360, 1935, 375).caption(u"ЛЕЙКА").font(kRow).back(kPeach).centre().tab(27).choice(2),
    Label("Label8").at(4080, 3360, 1815, 375).caption(u"КЛУМБА").font(kRow).back(kPeach).centre().tab(26).choice(2),
    Label("Label7").at(2040, 3360, 1575, 375).font(kRow).back(kPeach).says(u"пропуск").tab(25),                                        // row 2: blank
    Label("Label2", 13).at(120, 7800, 2895, 375).caption(u"САХАР - ЧАЙ").font(kRow).back(kGreen).tab(24),            // row 7: pair
    Label("Label2", 12).at(120, 6840, 2895, 375).caption(u"СОЛНЦЕ - ДЕНЬ").font(kRow).back(kPeach).tab(23),          // row 6: pair
    Label("Label2", 11).at(120, 5880, 2895, 375).caption(u"ДЕРЕВО - СТВОЛ").font(kRow).back(kGreen).tab(22),         // row 5: pair
    Label("Label2", 10).at(120, 4920, 2895, 375).caption(u"КРЕСЛО - СИДЕТЬ").font(kRow).back(kPeach).tab(21),        // row 4: pair
    Label("Label2", 9).at(120, 3960, 3375, 375).caption(u"ЛОШАДЬ - ЖЕРЕБЁНОК").font(kRow).back(kGreen).tab(20),      // row 3: pair
    Label("Label2", 2).at(120, 3000, 3495, 375).caption(u"АВТОБУС - ТРАНСПОРТ").font(kRow).back(kPeach).tab(19),     // row 2: pair
    Shape("Shape1", 6).at(0, 7680, 10455, 975).border(kFrame),
    Shape("Shape1", 5).at(0, 6720, 10455, 975).border(kFrame),
    Shape("Shape1", 4).at(0, 5760, 10455, 975).border(kFrame),
    Shape("Shape1", 3).at(0, 4800, 10455, 975).border(kFrame),
    Shape("Shape1", 2).at(0, 3840, 10455, 975).border(kFrame),
    Shape("Shape1", 1).at(0, 2880, 10455, 975).border(kFrame),
    Label("Label26").at(1680, 5280, 1455, 375).font(kRow).back(kPeach).says(u"пропуск").tab(18),                                       // row 4: blank
    Label("Label27").at(1200, 7200, 1215, 375).font(kRow).back(kPeach).says(u"пропуск").tab(17),                                       // row 6: blank
    Label("Label28").at(1560, 4320, 1575, 375).font(kRow).back(kGreen).says(u"пропуск").tab(16),                                       // row 3: blank
    Label("Label29").at(1800, 6240, 1815, 375).font(kRow).back(kGreen).says(u"пропуск").tab(15),                                       // row 5: blank
    Label("Label30").at(1320, 8160, 1335, 375).font(kRow).back(kGreen).says(u"пропуск").tab(14),                                       // row 7: blank
    Label("Label2", 3).at(120, 4320, 1455, 375).caption(u"КОРОВА -").font(kRow).back(kGreen).tab(13),                // row 3: second word
    Label("Label2", 4).at(120, 6240, 1695, 375).caption(u"ЦВЕТОК - ").font(kRow).back(kGreen).tab(12),               // row 5: second word
    Label("Label2", 5).at(120, 8160, 1215, 375).caption(u"СОЛЬ - ").font(kRow).back(kGreen).tab(11),                 // row 7: second word
    Label("Label31").at(120, 3360, 1935, 375).caption(u"ТЮЛЬПАН -     ").font(kRow).back(kPeach).tab(10),            // row 2: second word
    Label("Label32").at(120, 5280, 1575, 375).caption(u"КРОВАТЬ -").font(kRow).back(kPeach).tab(9),                  // row 4: second word
    Label("Label33").at(120, 7200, 1095, 375).caption(u"ЛУНА -").font(kRow).back(kPeach).tab(8),                     // row 6: second word
    Label("Label2", 6).at(120, 9120, 1695, 375).caption(u"СОБАКА- ").font(kRow).back(kGreen).tab(7),                 // row 8: second word
    Label("Label34").at(1800, 9120, 1695, 375).font(kRow).back(kGreen).says(u"пропуск").tab(6),                                        // row 8: blank
    Shape("Shape1", 7).at(0, 8640, 10455, 975).border(kFrame),                                                        // row 8: frame
    Label("Label2", 7).at(120, 8760, 2895, 375).caption(u"РЫБА - ЧЕШУЯ").font(kRow).back(kGreen).tab(5),             // row 8: pair
    Label("Label35").at(4080, 9120, 1935, 375).caption(u"ЛАЯТЬ").font(kRow).back(kGreen).centre().tab(4).choice(8),
    Label("Label36").at(6360, 9120, 1935, 375).caption(u"КОНУРА").font(kRow).back(kGreen).centre().tab(3).choice(8),
    Label("Label37").at(8400, 9120, 1935, 375).caption(u"ШЕРСТЬ").font(kRow).back(kGreen).centre().tab(2).choice(8),  // row 8: right
};

// Each right candidate: its word fills the row's blank, then the row's three candidates go; the
// pair it completes is said.
constexpr Handler kHandlers[] = {
    Menu("Command2"),
    Exit("Command1"),
    //   right word  its row's blank   the row's candidates
    Fill("Label4",  "Label3").hiding({"Label4", "Label5", "Label6"}).tells(u"МЕДВЕДЬ — БЕРЛОГА"),     // row 1: БЕРЛОГА
    Fill("Label10", "Label7").hiding({"Label10", "Label8", "Label9"}).tells(u"ТЮЛЬПАН — ЦВЕТОК"),    // row 2: ЦВЕТОК
    Fill("Label19", "Label28").hiding({"Label19", "Label17", "Label18"}).tells(u"КОРОВА — ТЕЛЁНОК"), // row 3: ТЕЛЁНОК
    Fill("Label12", "Label26").hiding({"Label12", "Label11", "Label13"}).tells(u"КРОВАТЬ — ЛЕЖАТЬ"), // row 4: ЛЕЖАТЬ
    Fill("Label22", "Label29").hiding({"Label20", "Label21", "Label22"}).tells(u"ЦВЕТОК — СТЕБЕЛЬ"), // row 5: СТЕБЕЛЬ
    Fill("Label14", "Label27").hiding({"Label15", "Label14", "Label16"}).tells(u"ЛУНА — НОЧЬ"), // row 6: НОЧЬ
    Fill("Label25", "Label30").hiding({"Label25", "Label24", "Label23"}).tells(u"СОЛЬ — СУП"), // row 7: СУП
    Fill("Label37", "Label34").hiding({"Label35", "Label36", "Label37"}).tells(u"СОБАКА — ШЕРСТЬ"), // row 8: ШЕРСТЬ
};

// Each row's blank and words say the row, its pair and the word that waits for its fourth.
constexpr std::u16string_view kQuestions[] = {
    u"строка 1: {Label2(0)}, {Label2(1)} {Label3|пропуск}",
    u"строка 2: {Label2(2)}, {Label31} {Label7|пропуск}",
    u"строка 3: {Label2(9)}, {Label2(3)} {Label28|пропуск}",
    u"строка 4: {Label2(10)}, {Label32} {Label26|пропуск}",
    u"строка 5: {Label2(11)}, {Label2(4)} {Label29|пропуск}",
    u"строка 6: {Label2(12)}, {Label33} {Label27|пропуск}",
    u"строка 7: {Label2(13)}, {Label2(5)} {Label30|пропуск}",
    u"строка 8: {Label2(7)}, {Label2(6)} {Label34|пропуск}",
};

// Designated initializers must follow the order in which ScreenDef declares its fields, so a new
// field is placed by that order and not by convenience. ClientWidth 10455 equals the width of the
// header labels and the row frames, which all start at x 0. The background 0x00C0FFC0 is a pale
// green in either byte order.
constexpr ScreenDef kScreen{
    .name = "FrmZ1",
    .Caption = u"Задание 1",
    .givenBackColor = 0x00C0FFC0,
    .ClientWidth = 10455,
    .ClientHeight = 10065,
    .controls = kControls,
    .handlers = kHandlers,
    .questions = kQuestions,
};

}  // namespace

// kScreen is a constexpr object in an unnamed namespace. It has static storage duration, so the
// returned pointer stays valid for the whole run, and every call returns the same address. The
// pointer is to const, so callers can only read the definition.
const ScreenDef* FrmZ1() { return &kScreen; }

}  // namespace smk::screens
