// SPDX-License-Identifier: GPL-3.0-or-later
// Exercise 7, the missing tile: three boards of four tiles with the lower-right tile blank; of the
// six tiles offered beside each board, the one that repeats the lower-left tile fills the blank.
#include "runtime/actions.h"
#include "runtime/live.h"
#include "screens.h"

namespace smk::screens {
namespace {

// Each board tells its four tiles row by row, in the words its candidates use; a filled slot by the
// tile now in it.
// Section 1: figures in a 2×2 grid (bitmaps).
constexpr Asset kBoard1{":/FrmZ7/Image1.svg", AssetFormat::Bitmap, 364, 359, u"фиолетовая доска с четырьмя клетками",
    u"Вверху слева четыре синих квадратика; вверху справа четыре синих квадратика; "
    u"внизу слева четыре красных треугольника; внизу справа {Image4|пустая клетка}."};
constexpr Asset kTile5{":/FrmZ7/Image5.svg", AssetFormat::Bitmap, 142, 142, u"синий квадратик вверху слева и красный треугольник внизу справа"};
constexpr Asset kTile6{":/FrmZ7/Image6.svg", AssetFormat::Bitmap, 139, 137, u"четыре красных треугольника"};
constexpr Asset kTile7{":/FrmZ7/Image7.svg", AssetFormat::Bitmap, 134, 137, u"четыре жёлтых кружка"};
constexpr Asset kTile8{":/FrmZ7/Image8.svg", AssetFormat::Bitmap, 139, 137, u"четыре синих квадратика"};
constexpr Asset kTile9{":/FrmZ7/Image9.svg", AssetFormat::Bitmap, 140, 136, u"жёлтый кружок вверху слева и жёлтый кружок внизу справа"};
constexpr Asset kTile10{":/FrmZ7/Image10.svg", AssetFormat::Bitmap, 134, 136, u"синие квадратики слева, красные треугольники справа"};
// Section 2: ways of dividing a yellow square (line drawings, transparent around them).
constexpr Asset kBoard2{":/FrmZ7/Image2.svg", AssetFormat::Metafile, 2899, 2899, u"зелёная доска с четырьмя жёлтыми квадратами",
    u"Вверху слева жёлтый квадрат в три ряда по три клетки; вверху справа жёлтый квадрат в три ряда по три клетки; "
    u"внизу слева жёлтый квадрат в три ряда по три клетки; внизу справа {Image23|пустой жёлтый квадрат}."};
constexpr Asset kTile11{":/FrmZ7/Image11.svg", AssetFormat::Metafile, 1099, 1099, u"жёлтый квадрат в два ряда по две клетки"};
constexpr Asset kTile12{":/FrmZ7/Image12.svg", AssetFormat::Metafile, 1099, 1099, u"жёлтый квадрат в два ряда по три клетки"};
constexpr Asset kTile13{":/FrmZ7/Image13.svg", AssetFormat::Metafile, 1099, 1099, u"жёлтый квадрат в четыре косые полоски"};
constexpr Asset kTile14{":/FrmZ7/Image14.svg", AssetFormat::Metafile, 1099, 1099, u"жёлтый квадрат в шесть рядов по шесть клеток"};
constexpr Asset kTile15{":/FrmZ7/Image15.svg", AssetFormat::Metafile, 1099, 1099, u"жёлтый квадрат в три ряда по три клетки"};
constexpr Asset kTile16{":/FrmZ7/Image16.svg", AssetFormat::Metafile, 1099, 1099, u"жёлтый квадрат в три стоячие полоски"};
// Section 3: coloured stripes (bitmaps).
constexpr Asset kBoard3{":/FrmZ7/Image3.svg", AssetFormat::Bitmap, 366, 365, u"сиреневая доска с четырьмя клетками",
    u"Вверху слева косые полоски: голубая, красная, зелёная, жёлтая, голубая; "
    u"вверху справа косые полоски: голубая, красная, зелёная, жёлтая, голубая; "
    u"внизу слева волнистые полоски: синяя, красная, зелёная, жёлтая, синяя; внизу справа {Image24|пустая белая клетка}."};
constexpr Asset kTile17{":/FrmZ7/Image17.svg", AssetFormat::Bitmap, 140, 139, u"лежачие полоски: красная, зелёная, жёлтая"};
constexpr Asset kTile18{":/FrmZ7/Image18.svg", AssetFormat::Bitmap, 139, 134, u"полоски дугой из уголка: синяя, красная, зелёная, жёлтая, синяя"};
constexpr Asset kTile19{":/FrmZ7/Image19.svg", AssetFormat::Bitmap, 133, 135, u"косые полоски: голубая, красная, зелёная, жёлтая, голубая"};
constexpr Asset kTile20{":/FrmZ7/Image20.svg", AssetFormat::Bitmap, 141, 132, u"стоячие полоски: голубая, красная, зелёная, жёлтая, голубая"};
constexpr Asset kTile21{":/FrmZ7/Image21.svg", AssetFormat::Bitmap, 134, 134, u"волнистые полоски: синяя, красная, зелёная, жёлтая, синяя"};
constexpr Asset kTile22{":/FrmZ7/Image22.svg", AssetFormat::Bitmap, 131, 134, u"лежачие полоски: голубая, жёлтая, зелёная, красная, голубая"};

constexpr Control kControls[] = {
    Button("Command2").at(3600, 9480, 1095, 450).caption(u"Меню").font(fonts::Comic1200).tab(2),
    Button("Command1").at(5040, 9480, 1095, 450).caption(u"Выход").font(fonts::Comic1200).tab(1),
    Image("Image24").at(1800, 7800, 1095, 975).stretch().says(u"пустая клетка"),  // section 3: slot on the blank tile
    Image("Image23").at(1800, 5040, 1095, 975).stretch().says(u"пустая клетка"),  // section 2: slot on the blank tile
    Image("Image22").at(7800, 7800, 1095, 975).picture(kTile22).stretch().choice(3),  // section 3 candidates
    Image("Image21").at(6120, 7800, 1095, 975).picture(kTile21).stretch().choice(3),  //   right
    Image("Image20").at(4200, 7800, 1095, 975).picture(kTile20).stretch().choice(3),
    Image("Image19").at(7800, 6480, 1095, 975).picture(kTile19).stretch().choice(3),
    Image("Image18").at(6120, 6480, 1095, 975).picture(kTile18).stretch().choice(3),
    Image("Image17").at(4200, 6480, 1095, 975).picture(kTile17).stretch().choice(3),
    Image("Image16").at(7800, 5040, 1095, 975).picture(kTile16).stretch().choice(2),  // section 2 candidates
    Image("Image15").at(6000, 5040, 1095, 975).picture(kTile15).stretch().choice(2),  //   right
    Image("Image14").at(4200, 5040, 1095, 975).picture(kTile14).stretch().choice(2),
    Image("Image13").at(7800, 3720, 1095, 975).picture(kTile13).stretch().choice(2),
    Image("Image12").at(6000, 3720, 1095, 975).picture(kTile12).stretch().choice(2),
    Image("Image11").at(4200, 3720, 1095, 975).picture(kTile11).stretch().choice(2),
    Image("Image10").at(7800, 2160, 1095, 975).picture(kTile10).stretch().choice(1),  // section 1 candidates
    Image("Image9").at(6000, 2160, 1095, 975).picture(kTile9).stretch().choice(1),
    Image("Image8").at(4200, 2160, 1095, 975).picture(kTile8).stretch().choice(1),
    Image("Image7").at(7800, 960, 1095, 975).picture(kTile7).stretch().choice(1),
    Image("Image6").at(6000, 960, 1095, 975).picture(kTile6).stretch().choice(1),     //   right
    Image("Image5").at(4200, 960, 1095, 975).picture(kTile5).stretch().choice(1),
    Image("Image4").at(1800, 2280, 1095, 1095).stretch().says(u"пустая клетка"),  // section 1: slot on the blank tile
    Image("Image3").at(240, 6360, 2775, 2535).picture(kBoard3).stretch().asks(3),   // section 3: board
    Image("Image2").at(240, 3600, 2775, 2535).picture(kBoard2).stretch().asks(2),   // section 2: board
    Image("Image1").at(240, 840, 2775, 2535).picture(kBoard1).stretch().asks(1),    // section 1: board
    Label("Label1").at(480, 0, 9135, 855)
        .caption(u"Догадайся, какой из шести предложенных рисунков должен быть в пустой клеточке в каждом из трёх случаев")
        .font(fonts::Comic1425).transparent().centre().tab(3).instruction(),              // title
    Line("Line2").ends(0, 6240, 9000, 6240),                                // between sections 2 and 3
    Line("Line1").ends(0, 3480, 9000, 3480),                                // between sections 1 and 2
    Label("Label2").at(9240, 2040, 375, 5895).font(fonts::Comic1575).transparent().centre().says(u"ответ").tab(0),  // verdict column
};

// The verdicts stand one letter a line in the narrow column. A right candidate fills its board's
// slot; a wrong one only gives its verdict, and the slots stay as they are.
constexpr Handler Right(std::string_view tile, std::string_view slot) {
    return Place(tile, slot).says("Label2", u"П р а в и л ь н о");
}
constexpr Handler Wrong(std::string_view tile) { return Verdict(tile, "Label2", u"Н е    п р а в и л ь н о").wrong(); }

constexpr Handler kHandlers[] = {
    Menu("Command2"),
    Exit("Command1"),
    Right("Image6", "Image4"),    // board 1
    Right("Image15", "Image23"),  // board 2
    Right("Image21", "Image24"),  // board 3
    Wrong("Image5"),
    Wrong("Image7"),
    Wrong("Image8"),
    Wrong("Image9"),
    Wrong("Image10"),
    Wrong("Image11"),
    Wrong("Image12"),
    Wrong("Image13"),
    Wrong("Image14"),
    Wrong("Image16"),
    Wrong("Image17"),
    Wrong("Image18"),
    Wrong("Image19"),
    Wrong("Image20"),
    Wrong("Image22"),
};

constexpr std::u16string_view kQuestions[] = {u"фиолетовая доска", u"зелёная доска", u"сиреневая доска"};

constexpr ScreenDef kScreen{
    .name = "FrmZ7",
    .Caption = u"Задание 7",
    .givenBackColor = 0x00C0C0FF,
    .ClientWidth = 9885,
    .ClientHeight = 10065,
    .controls = kControls,
    .handlers = kHandlers,
    .questions = kQuestions,
};

}  // namespace

const ScreenDef* FrmZ7() { return &kScreen; }

}  // namespace smk::screens
