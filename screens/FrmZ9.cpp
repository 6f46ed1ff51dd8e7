// SPDX-License-Identifier: GPL-3.0-or-later
// Exercise 9: complete the matrix. Four three-by-three matrices; the right candidate fills its
// matrix's empty cell (or cells) and all three candidates of that matrix disappear.
#include "runtime/actions.h"
#include "runtime/live.h"
#include "screens.h"

namespace smk::screens {
namespace {

// Opaque bitmaps on a white ground; natural sizes in pixels. A figure has one name, heard alike as a
// candidate, in its table's cells and in the cell it fills; each wide picture tells its two tables
// cell by cell, a filled cell by what now stands in it.
constexpr Asset kImage1{":/FrmZ9/Image1.svg", AssetFormat::Bitmap, 932, 434, u"таблица с жёлтыми колечками и таблица со звёздочками, треугольниками и кругами",
    u"Таблица с колечками, жёлтыми с красной серединкой. "
    u"Верхний ряд: колечко с большой серединкой и чёрточками вокруг, колечко с крестиком, колечко без чёрточек; "
    u"средний ряд: колечко без чёрточек, колечко с большой серединкой и чёрточками вокруг, колечко с крестиком; "
    u"нижний ряд: колечко с крестиком, {Image2|пусто}, колечко с большой серединкой и чёрточками вокруг. "
    u"Таблица со звёздочками, треугольниками и кругами. "
    u"Верхний ряд: зелёная звёздочка, {Image9|пусто}, красный круг; "
    u"средний ряд: голубой треугольник, зелёная звёздочка, {Image10|пусто}; "
    u"нижний ряд: красный круг, голубой треугольник, зелёная звёздочка."};
constexpr Asset kImage3{":/FrmZ9/Image3.svg", AssetFormat::Bitmap, 93, 88, u"колечко с большой серединкой и чёрточками вокруг"};  // ring, large centre, wreath
constexpr Asset kImage4{":/FrmZ9/Image4.svg", AssetFormat::Bitmap, 83, 85, u"колечко с крестиком"};  // ring, medium centre, cross
constexpr Asset kImage5{":/FrmZ9/Image5.svg", AssetFormat::Bitmap, 84, 84, u"колечко без чёрточек"};  // ring, medium centre, plain
constexpr Asset kImage6{":/FrmZ9/Image6.svg", AssetFormat::Bitmap, 92, 86, u"красный круг"};  // red circle
constexpr Asset kImage7{":/FrmZ9/Image7.svg", AssetFormat::Bitmap, 94, 81, u"голубой треугольник"};  // light-blue triangle, point down
constexpr Asset kImage8{":/FrmZ9/Image8.svg", AssetFormat::Bitmap, 94, 91, u"зелёная звёздочка"};  // green four-pointed star
constexpr Asset kImage11{":/FrmZ9/Image11.svg", AssetFormat::Bitmap, 933, 441, u"таблица с кубиками и таблица с розовыми и голубыми треугольниками",
    u"Таблица с красными кубиками. "
    u"Верхний ряд: кубик с четырьмя точками, кубик с пятью точками, кубик с тремя точками; "
    u"средний ряд: {Image18|пусто}, кубик с тремя точками, кубик с четырьмя точками; "
    u"нижний ряд: кубик с тремя точками, кубик с четырьмя точками, кубик с пятью точками. "
    u"Таблица с треугольниками. "
    u"Верхний ряд: розовый треугольник с голубой левой половинкой, розовый треугольник, розовый треугольник с голубой правой половинкой; "
    u"средний ряд: розовый треугольник, {Image19|пусто}, розовый треугольник с голубой левой половинкой; "
    u"нижний ряд: розовый треугольник с голубой правой половинкой, розовый треугольник с голубой левой половинкой, розовый треугольник."};
constexpr Asset kImage12{":/FrmZ9/Image12.svg", AssetFormat::Bitmap, 87, 86, u"кубик с тремя точками"};  // die, three dots
constexpr Asset kImage13{":/FrmZ9/Image13.svg", AssetFormat::Bitmap, 90, 91, u"кубик с четырьмя точками"};  // die, four dots
constexpr Asset kImage14{":/FrmZ9/Image14.svg", AssetFormat::Bitmap, 89, 89, u"кубик с пятью точками"};  // die, five dots
constexpr Asset kImage15{":/FrmZ9/Image15.svg", AssetFormat::Bitmap, 101, 86, u"розовый треугольник"};  // triangle, all pink
constexpr Asset kImage16{":/FrmZ9/Image16.svg", AssetFormat::Bitmap, 103, 84, u"розовый треугольник с голубой правой половинкой"};  // triangle, pink | light blue
constexpr Asset kImage17{":/FrmZ9/Image17.svg", AssetFormat::Bitmap, 96, 88, u"розовый треугольник с голубой левой половинкой"};  // triangle, light blue | pink

constexpr FontDef kButtonFont = fonts::Comic1200;

constexpr Control kControls[] = {
    Button("Command1").at(9480, 9600, 1095, 450).caption(u"Выход").font(kButtonFont).tab(2),
    Button("Command2").at(120, 9600, 1095, 450).caption(u"Меню").font(kButtonFont).tab(1),
    Image("Image19").at(6840, 6840, 1095, 975).stretch().says(u"пустая клетка, средний ряд, посередине"),  // empty: triangles, row 2, column 2
    Image("Image18").at(1560, 6840, 1095, 975).stretch().says(u"пустая клетка, средний ряд, слева"),  // empty: dice, row 2, column 1
    Image("Image17").at(8160, 9120, 1095, 975).picture(kImage17).stretch().choice(4),    // triangles, wrong
    Image("Image16").at(6960, 9120, 1095, 975).picture(kImage16).stretch().choice(4),    // triangles, right
    Image("Image15").at(5760, 9120, 975, 975).picture(kImage15).stretch().choice(4),     // triangles, wrong
    Image("Image14").at(4080, 9120, 975, 975).picture(kImage14).stretch().choice(3),     // dice, right
    Image("Image13").at(2760, 9120, 975, 975).picture(kImage13).stretch().choice(3),     // dice, wrong
    Image("Image12").at(1440, 9120, 975, 975).picture(kImage12).stretch().choice(3),     // dice, wrong
    Image("Image11").at(1440, 5640, 7815, 3375).picture(kImage11).stretch(),   // lower picture
    Image("Image10").at(7920, 2160, 1095, 975).stretch().says(u"пустая клетка, средний ряд, справа"),  // empty: star matrix, row 2, column 3
    Image("Image9").at(6600, 1080, 1095, 975).stretch().says(u"пустая клетка, верхний ряд, посередине"),  // empty: star matrix, row 1, column 2
    Image("Image8").at(8040, 4440, 975, 975).picture(kImage8).stretch().choice(2),       // star, wrong
    Image("Image7").at(6840, 4440, 975, 975).picture(kImage7).stretch().choice(2),       // triangle, right
    Image("Image6").at(5640, 4440, 975, 975).picture(kImage6).stretch().choice(2),       // circle
    Image("Image5").at(3840, 4440, 975, 975).picture(kImage5).stretch().choice(1),       // rings, right
    Image("Image4").at(2640, 4440, 975, 975).picture(kImage4).stretch().choice(1),       // rings, wrong
    Image("Image3").at(1440, 4440, 975, 975).picture(kImage3).stretch().choice(1),       // rings, wrong
    Image("Image2").at(2640, 3240, 1095, 975).stretch().says(u"пустая клетка, нижний ряд, посередине"),  // empty: rings, row 3, column 2
    Image("Image1").at(1320, 960, 7815, 3375).picture(kImage1).stretch(),      // upper picture
    Line("Line1").ends(0, 5520, 10680, 5520),                                  // divider
    Label("Label1").at(720, 0, 9015, 975).caption(u"Выбери из предложенных вариантов подходящую фигуру в пустую клетку").font(fonts::Comic1575).centre().transparent().tab(0).instruction(),
};

// A right candidate fills its matrix's empty cell and the matrix's three candidates go. The
// star-triangle-circle matrix has two empty cells, one in the top row and one in the middle row:
// the triangle fills both (the circle going into the second, so that each figure stands once in
// every row and column); the circle, chosen first, fills only its own, and goes.
constexpr Handler kHandlers[] = {
    Menu("Command2"),
    Exit("Command1"),
    //    right figure  empty cell   the matrix's candidates
    Place("Image5", "Image2").hiding({"Image5", "Image3", "Image4"}),                                // rings
    Place("Image7", "Image9").alsoPlaces("Image10", "Image6").hiding({"Image7", "Image6", "Image8"}),  // stars
    Place("Image6", "Image10").hiding({"Image6"}),                                                   // stars
    Place("Image14", "Image18").hiding({"Image13", "Image14", "Image12"}),                           // dice
    Place("Image16", "Image19").hiding({"Image15", "Image16", "Image17"}),                           // triangles
};

constexpr std::u16string_view kQuestions[] = {u"таблица с колечками", u"таблица со звёздочками, треугольниками и кругами",
                                               u"таблица с кубиками", u"таблица с треугольниками"};

// Each table row by row, a filled cell by what now stands in it, in the words of the pictures' parts.
constexpr std::u16string_view kSetOut[] = {
    u"Колечки жёлтые с красной серединкой. "
    u"Верхний ряд: колечко с большой серединкой и чёрточками вокруг, колечко с крестиком, колечко без чёрточек; "
    u"средний ряд: колечко без чёрточек, колечко с большой серединкой и чёрточками вокруг, колечко с крестиком; "
    u"нижний ряд: колечко с крестиком, {Image2|пусто}, колечко с большой серединкой и чёрточками вокруг.",
    u"Верхний ряд: зелёная звёздочка, {Image9|пусто}, красный круг; "
    u"средний ряд: голубой треугольник, зелёная звёздочка, {Image10|пусто}; "
    u"нижний ряд: красный круг, голубой треугольник, зелёная звёздочка.",
    u"Кубики красные. "
    u"Верхний ряд: кубик с четырьмя точками, кубик с пятью точками, кубик с тремя точками; "
    u"средний ряд: {Image18|пусто}, кубик с тремя точками, кубик с четырьмя точками; "
    u"нижний ряд: кубик с тремя точками, кубик с четырьмя точками, кубик с пятью точками.",
    u"Верхний ряд: розовый треугольник с голубой левой половинкой, розовый треугольник, розовый треугольник с голубой правой половинкой; "
    u"средний ряд: розовый треугольник, {Image19|пусто}, розовый треугольник с голубой левой половинкой; "
    u"нижний ряд: розовый треугольник с голубой правой половинкой, розовый треугольник с голубой левой половинкой, розовый треугольник.",
};

constexpr ScreenDef kScreen{
    .name = "FrmZ9",
    .Caption = u"Задание 9",
    .ClientWidth = 10695,
    .ClientHeight = 10185,
    .controls = kControls,
    .handlers = kHandlers,
    .questions = kQuestions,
    .setOut = kSetOut,
};

}  // namespace

const ScreenDef* FrmZ9() { return &kScreen; }

}  // namespace smk::screens
