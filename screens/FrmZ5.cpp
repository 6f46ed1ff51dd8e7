// SPDX-License-Identifier: GPL-3.0-or-later
// Exercise 5, negation: two houses, each with two crossed-out signs on its roof, and eight figures
// beside each. A figure that fits moves into its own window of the house; each half has its verdict.
#include "runtime/actions.h"
#include "runtime/live.h"
#include "screens.h"

namespace smk::screens {
namespace {

// The eight figures: one solid shape each, transparent around it. The upper half shows each of
// them once (Image3 ... Image10); the lower half shows the same eight again.
constexpr Asset kBlueSquare{":/FrmZ5/Image3.svg", AssetFormat::Metafile, 1080, 1080, u"синий квадрат"};
constexpr Asset kRedCircle{":/FrmZ5/Image4.svg", AssetFormat::Metafile, 1085, 1085, u"красный круг"};
constexpr Asset kGreenTriangle{":/FrmZ5/Image5.svg", AssetFormat::Metafile, 1445, 1085, u"зелёный треугольник"};
constexpr Asset kYellowCircle{":/FrmZ5/Image6.svg", AssetFormat::Metafile, 1085, 1085, u"жёлтый круг"};
constexpr Asset kYellowTriangle{":/FrmZ5/Image7.svg", AssetFormat::Metafile, 1445, 1085, u"жёлтый треугольник"};
constexpr Asset kBlueTriangle{":/FrmZ5/Image8.svg", AssetFormat::Metafile, 1445, 1085, u"синий треугольник"};
constexpr Asset kRedSquare{":/FrmZ5/Image9.svg", AssetFormat::Metafile, 1080, 1080, u"красный квадрат"};
constexpr Asset kGreenCircle{":/FrmZ5/Image10.svg", AssetFormat::Metafile, 1085, 1085, u"зелёный круг"};
// The two houses: one bitmap over the whole frame, opaque, white around the house.
constexpr Asset kHouseNotBlueNotTriangle{":/FrmZ5/Image2.svg", AssetFormat::MetafileBitmap, 9716, 12900, u"домик, на крыше зачёркнуты синяя клякса и треугольник"};
constexpr Asset kHouseNotRedNotCircle{":/FrmZ5/Image1.svg", AssetFormat::MetafileBitmap, 8757, 12900, u"домик, на крыше зачёркнуты красная клякса и круг"};

constexpr FontDef kFont = fonts::Comic1425;
constexpr Colour kVerdictBack = 0x00C0FFFF;  // light yellow

constexpr Control kControls[] = {
    Button("Command1").at(5880, 9600, 1095, 450).caption(u"Выход").font(fonts::Comic1200).tab(5),
    Button("Command2").at(4440, 9600, 1095, 450).caption(u"Меню").font(fonts::Comic1200).tab(4),
    Image("Image9").at(7920, 2400, 735, 735).picture(kRedSquare).stretch().choice(1),        // upper: wrong (red)
    Image("Image8").at(6720, 2400, 735, 735).picture(kBlueTriangle).stretch().choice(1),     // upper: right → Image22
    Image("Image33").at(2880, 8400, 735, 735).stretch().says(u"пустое окошко внизу справа"),    // lower window, lower right
    Image("Image32").at(1680, 8400, 735, 735).stretch().says(u"пустое окошко внизу слева"),    // lower window, lower left
    Image("Image29").at(2880, 7200, 735, 735).stretch().says(u"пустое окошко вверху справа"),    // lower window, upper right
    Image("Image28").at(1680, 7200, 735, 735).stretch().says(u"пустое окошко вверху слева"),    // lower window, upper left
    Image("Image22").at(1440, 3600, 735, 735).stretch().says(u"пустое окошко внизу слева"),    // upper window, lower left
    Image("Image21").at(2760, 3600, 735, 735).stretch().says(u"пустое окошко внизу справа"),    // upper window, lower right
    Image("Image20").at(2760, 2400, 735, 735).stretch().says(u"пустое окошко вверху справа"),    // upper window, upper right
    Image("Image19").at(1440, 2400, 735, 735).stretch().says(u"пустое окошко вверху слева"),    // upper window, upper left
    Label("Label4").at(5400, 7920, 4575, 855).font(kFont).centre().back(kVerdictBack).says(u"ответ").tab(3),  // lower verdict
    Image("Image18").at(9120, 6720, 735, 735).picture(kRedCircle).stretch().choice(2),       // lower: right → Image33
    Image("Image17").at(7920, 6720, 735, 735).picture(kGreenTriangle).stretch().choice(2),   // lower: wrong (triangle)
    Image("Image16").at(6720, 6720, 615, 735).picture(kBlueTriangle).stretch().choice(2),    // lower: wrong (blue, triangle)
    Image("Image15").at(5520, 6720, 735, 735).picture(kRedSquare).stretch().choice(2),       // lower: right → Image32
    Image("Image14").at(9120, 5760, 735, 735).picture(kYellowTriangle).stretch().choice(2),  // lower: wrong (triangle)
    Image("Image13").at(7920, 5760, 735, 735).picture(kYellowCircle).stretch().choice(2),    // lower: right → Image29
    Image("Image12").at(6720, 5760, 735, 735).picture(kGreenCircle).stretch().choice(2),     // lower: right → Image28
    Image("Image11").at(5520, 5760, 735, 735).picture(kBlueSquare).stretch().choice(2),      // lower: wrong (blue)
    Label("Label3").at(5400, 3600, 4575, 855).font(kFont).centre().back(kVerdictBack).says(u"ответ").tab(2),  // upper verdict
    Image("Image10").at(9120, 2400, 735, 735).picture(kGreenCircle).stretch().choice(1),     // upper: wrong (circle)
    Image("Image7").at(5520, 2400, 735, 735).picture(kYellowTriangle).stretch().choice(1),   // upper: right → Image21
    Image("Image6").at(9120, 1320, 735, 735).picture(kYellowCircle).stretch().choice(1),     // upper: wrong (circle)
    Image("Image5").at(7920, 1320, 735, 735).picture(kGreenTriangle).stretch().choice(1),    // upper: right → Image20
    Image("Image4").at(6720, 1320, 735, 735).picture(kRedCircle).stretch().choice(1),        // upper: wrong (red, circle)
    Image("Image3").at(5520, 1320, 735, 735).picture(kBlueSquare).stretch().choice(1),       // upper: right → Image19
    Image("Image2").at(1200, 5520, 2895, 3975).picture(kHouseNotBlueNotTriangle).stretch().asks(2),  // lower house
    Label("Label1").at(480, 120, 9375, 855).caption(u" Рассели геометрические фигуры в подходящие для них домики Щелкни по нужной фигуре").font(kFont).centre().transparent().tab(1).instruction(),
    Label("Label2").at(360, 4800, 9375, 855).caption(u"    Рассели геометрические фигуры в подходящие для них домики Щелкни по нужной фигуре").font(kFont).centre().transparent().tab(0).instruction(),
    Line("Line1").ends(120, 4800, 10560, 4800),                                    // divider of the halves
    Image("Image1").at(1080, 840, 2895, 3855).picture(kHouseNotRedNotCircle).stretch().asks(1),      // upper house
};

// A fitting figure moves into its own window: its picture goes into the window, the half's label
// says so, and the figure leaves the group. A figure that does not fit stays; only the label answers.
constexpr std::string_view kUpper = "Label3", kLower = "Label4";
constexpr Handler Fits(std::string_view figure, std::string_view window, std::string_view half) {
    return Place(figure, window).says(half, u"Правильно").hiding({figure});
}
constexpr Handler DoesNotFit(std::string_view figure, std::string_view half) {
    return Verdict(figure, half, u"Неправильно").wrong();
}

constexpr Handler kHandlers[] = {
    Menu("Command2"),
    Exit("Command1"),
    // Upper house: not red, not a circle.
    Fits("Image3", "Image19", kUpper),  // blue square
    DoesNotFit("Image4", kUpper),       // red circle
    Fits("Image5", "Image20", kUpper),  // green triangle
    DoesNotFit("Image6", kUpper),       // yellow circle
    Fits("Image7", "Image21", kUpper),  // yellow triangle
    Fits("Image8", "Image22", kUpper),  // blue triangle
    DoesNotFit("Image9", kUpper),       // red square
    DoesNotFit("Image10", kUpper),      // green circle
    // Lower house: not blue, not a triangle.
    DoesNotFit("Image11", kLower),      // blue square
    Fits("Image12", "Image28", kLower), // green circle
    Fits("Image13", "Image29", kLower), // yellow circle
    DoesNotFit("Image14", kLower),      // yellow triangle
    Fits("Image15", "Image32", kLower), // red square
    DoesNotFit("Image16", kLower),      // blue triangle
    DoesNotFit("Image17", kLower),      // green triangle
    Fits("Image18", "Image33", kLower), // red circle
};

// What each house's figures, windows and verdict say: which house, and what its roof shows.
constexpr std::u16string_view kQuestions[] = {u"верхний домик: на крыше зачёркнуты красная клякса и круг",
                                               u"нижний домик: на крыше зачёркнуты синяя клякса и треугольник"};

// Both instructions run two sentences together, with «е» where «ё» is said, and tell a mouse
// user to click: said as two sentences, and as a choice to make.
constexpr Respelling kRespellings[] = {{u"домики Щелкни по нужной фигуре", u"домики. Выбери нужную фигуру"}};

constexpr ScreenDef kScreen{
    .name = "FrmZ5",
    .Caption = u"Задание 5",
    .givenBackColor = 0x00FFC0FF,
    .ClientWidth = 10455,
    .ClientHeight = 10065,
    .controls = kControls,
    .handlers = kHandlers,
    .questions = kQuestions,
    .respellings = kRespellings,
};

}  // namespace

const ScreenDef* FrmZ5() { return &kScreen; }

}  // namespace smk::screens
