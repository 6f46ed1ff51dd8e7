// SPDX-License-Identifier: GPL-3.0-or-later
// Exercise 3: eight picture sums. Each cell holds a strip that reads as an equation of pictures,
// an answer place right after its equals sign, and four answer pictures below. The right answer
// fills the answer place and takes the four answer pictures away; a wrong one does nothing.
#include "runtime/actions.h"
#include "runtime/live.h"
#include "screens.h"

namespace smk::screens {
namespace {

// Opaque bitmaps on a white ground; natural sizes in pixels. Every image stretches its picture.
// The strips: thing, sign, thing, equals.
constexpr Asset kStrip0{":/FrmZ3/Image1_0.svg", AssetFormat::Bitmap, 408, 123, u"красное яблоко без хвостика и листика плюс зелёный листик на хвостике, равно"};  // apple + leaf
constexpr Asset kStrip1{":/FrmZ3/Image1_1.svg", AssetFormat::Bitmap, 418, 158, u"жёлтый домик с красной крышей, без окна, плюс голубое окошко в рамке, равно"};  // house + window
constexpr Asset kStrip2{":/FrmZ3/Image1_2.svg", AssetFormat::Bitmap, 610, 197, u"розовый круг плюс косой крестик, равно"};  // circle + cross
constexpr Asset kStrip3{":/FrmZ3/Image1_3.svg", AssetFormat::Bitmap, 612, 228, u"большой зелёный треугольник плюс маленький голубой треугольник вершиной вниз, равно"};  // triangle + triangle
constexpr Asset kStrip4{":/FrmZ3/Image1_4.svg", AssetFormat::Bitmap, 595, 220, u"голубой прямоугольник с двумя жёлтыми полуовалами минус голубой прямоугольник, равно"};  // half-ovals − rectangle
constexpr Asset kStrip5{":/FrmZ3/Image1_5.svg", AssetFormat::Bitmap, 626, 226, u"жёлтый прямоугольник, в нём четыре чёрные линии: от нижних углов к середине верха и от верхних углов к середине низа; минус две чёрные линии, сходящиеся внизу; равно"};  // Λ and V − V
constexpr Asset kStrip6{":/FrmZ3/Image1_6.svg", AssetFormat::Bitmap, 630, 204, u"красная машина с колёсами минус два колеса, равно"};  // car − wheels
constexpr Asset kStrip7{":/FrmZ3/Image1_7.svg", AssetFormat::Bitmap, 639, 250, u"кораблик с парусами минус паруса с мачтой и флажком, равно"};  // boat − sails
// Problem 1: the apple.
constexpr Asset kImage2{":/FrmZ3/Image2.svg", AssetFormat::Bitmap, 129, 127, u"красное яблоко с хвостиком, без листика"};
constexpr Asset kImage3{":/FrmZ3/Image3.svg", AssetFormat::Bitmap, 116, 126, u"надкусанное красное яблоко с хвостиком"};
constexpr Asset kImage4{":/FrmZ3/Image4.svg", AssetFormat::Bitmap, 126, 134, u"красное яблоко с хвостиком и листиком"};
constexpr Asset kImage5{":/FrmZ3/Image5.svg", AssetFormat::Bitmap, 103, 131, u"жёлтая груша"};
// Problem 3: the house.
constexpr Asset kImage8{":/FrmZ3/Image8.svg", AssetFormat::Bitmap, 110, 114, u"жёлтый домик с красной крышей и голубым окошком в рамке"};
constexpr Asset kImage9{":/FrmZ3/Image9.svg", AssetFormat::Bitmap, 111, 108, u"жёлтый домик с красной крышей и двумя тёмными окнами"};
constexpr Asset kImage10{":/FrmZ3/Image10.svg", AssetFormat::Bitmap, 138, 106, u"жёлто-красный заборчик"};
constexpr Asset kImage11{":/FrmZ3/Image11.svg", AssetFormat::Bitmap, 118, 116, u"двухэтажный жёлтый дом с четырьмя тёмными окнами"};
// Problem 2: the circle.
constexpr Asset kImage13{":/FrmZ3/Image13.svg", AssetFormat::Bitmap, 206, 220, u"розовый круг с прямым крестиком"};
constexpr Asset kImage14{":/FrmZ3/Image14.svg", AssetFormat::Bitmap, 210, 192, u"розовый круг с колечком в середине"};
constexpr Asset kImage15{":/FrmZ3/Image15.svg", AssetFormat::Bitmap, 189, 203, u"розовый круг с косым крестиком"};
constexpr Asset kImage16{":/FrmZ3/Image16.svg", AssetFormat::Bitmap, 179, 203, u"розовый круг с косым крестиком и колечком в середине"};
// Problem 4: the triangles.
constexpr Asset kImage18{":/FrmZ3/Image18.svg", AssetFormat::Bitmap, 200, 185, u"голубой треугольник с жёлтыми уголками"};
constexpr Asset kImage19{":/FrmZ3/Image19.svg", AssetFormat::Bitmap, 192, 185, u"зелёный треугольник, внутри три голубых треугольничка вершиной вниз и один жёлтый вершиной вверх"};
constexpr Asset kImage20{":/FrmZ3/Image20.svg", AssetFormat::Bitmap, 186, 167, u"зелёный треугольник, внутри один голубой треугольник вершиной вниз"};
constexpr Asset kImage21{":/FrmZ3/Image21.svg", AssetFormat::Bitmap, 185, 170, u"голубой треугольник, разделённый зелёными линиями на четыре части"};
// Problem 6: the rectangle with the half-ovals.
constexpr Asset kImage22{":/FrmZ3/Image22.svg", AssetFormat::Bitmap, 139, 166, u"голубой прямоугольник с жёлтым полуовалом сверху"};
constexpr Asset kImage23{":/FrmZ3/Image23.svg", AssetFormat::Bitmap, 132, 169, u"два жёлтых полуовала без прямоугольника"};
constexpr Asset kImage24{":/FrmZ3/Image24.svg", AssetFormat::Bitmap, 132, 167, u"голубой прямоугольник с жёлтым полуовалом снизу"};
constexpr Asset kImage25{":/FrmZ3/Image25.svg", AssetFormat::Bitmap, 129, 164, u"пустой голубой прямоугольник"};
// Problem 5: the rectangle with Λ and V.
constexpr Asset kImage28{":/FrmZ3/Image28.svg", AssetFormat::Bitmap, 173, 173, u"жёлтый прямоугольник, в нём две чёрные линии от верхних углов к середине низа"};
constexpr Asset kImage29{":/FrmZ3/Image29.svg", AssetFormat::Bitmap, 191, 167, u"четыре чёрные линии без прямоугольника: от нижних углов к середине верха и от верхних углов к середине низа"};
constexpr Asset kImage30{":/FrmZ3/Image30.svg", AssetFormat::Bitmap, 172, 173, u"пустой жёлтый прямоугольник"};
constexpr Asset kImage31{":/FrmZ3/Image31.svg", AssetFormat::Bitmap, 182, 186, u"жёлтый прямоугольник, в нём две чёрные линии от нижних углов к середине верха"};
// Problem 8: the car.
constexpr Asset kImage32{":/FrmZ3/Image32.svg", AssetFormat::Bitmap, 223, 189, u"красная машина с одним передним колесом"};
constexpr Asset kImage33{":/FrmZ3/Image33.svg", AssetFormat::Bitmap, 216, 186, u"красная машина без колёс"};
constexpr Asset kImage34{":/FrmZ3/Image34.svg", AssetFormat::Bitmap, 243, 161, u"длинная красная машина с колёсами"};
constexpr Asset kImage35{":/FrmZ3/Image35.svg", AssetFormat::Bitmap, 219, 163, u"два колеса на красной палке"};
// Problem 7: the sailing boat.
constexpr Asset kImage38{":/FrmZ3/Image38.svg", AssetFormat::Bitmap, 179, 148, u"зелёная лодочка без мачты и парусов"};
constexpr Asset kImage39{":/FrmZ3/Image39.svg", AssetFormat::Bitmap, 182, 160, u"мачта с двумя парусами и флажком, без лодочки"};
constexpr Asset kImage40{":/FrmZ3/Image40.svg", AssetFormat::Bitmap, 154, 201, u"кораблик с двумя парусами, без флажка"};
constexpr Asset kImage41{":/FrmZ3/Image41.svg", AssetFormat::Bitmap, 183, 197, u"кораблик с одним голубым парусом, без флажка"};

constexpr FontDef kButtonFont = fonts::Comic1200;

// Strips 3960 × 1005, answer pictures 735 × 735, answer places 975 × 1005 (empty at the start).
constexpr Control kControls[] = {
    Button("Command1").at(4200, 9600, 975, 375).caption(u"Меню").font(kButtonFont).tab(1),
    Button("Command2").at(5280, 9600, 975, 375).caption(u"Выход").font(kButtonFont).tab(0),
    Image("Image1", 0).at(120, 960, 3960, 1005).picture(kStrip0).stretch().asks(1),     // 1: strip
    Image("Image2").at(120, 2160, 735, 735).picture(kImage2).stretch().choice(1),         // 1: apple with a stalk
    Image("Image3").at(1080, 2160, 735, 735).picture(kImage3).stretch().choice(1),        // 1: bitten apple
    Image("Image4").at(2040, 2160, 735, 735).picture(kImage4).stretch().choice(1),        // 1: right, apple with a leaf
    Image("Image5").at(3000, 2160, 735, 735).picture(kImage5).stretch().choice(1),        // 1: pear
    Image("Image6").at(4080, 960, 975, 1005).stretch().hidden().says(u"пустое место для ответа"),  // 1: answer place
    Line("Line1").ends(5160, 960, 5160, 9720).border(0x00C00000),               // between the columns
    Image("Image1", 1).at(120, 3240, 3960, 1005).picture(kStrip1).stretch().asks(3),    // 3: strip
    Image("Image7").at(4080, 3240, 975, 1005).stretch().says(u"пустое место для ответа"),  // 3: answer place
    Image("Image8").at(120, 4320, 735, 735).picture(kImage8).stretch().choice(3),         // 3: right, house with the window
    Image("Image9").at(1080, 4320, 735, 735).picture(kImage9).stretch().choice(3),        // 3: two dark windows
    Image("Image10").at(2040, 4320, 735, 735).picture(kImage10).stretch().choice(3),      // 3: fence
    Image("Image11").at(3000, 4320, 735, 735).picture(kImage11).stretch().choice(3),      // 3: two-storey house
    Image("Image21").at(8160, 4320, 735, 735).picture(kImage21).stretch().choice(4),      // 4: cut by two lines
    Image("Image20").at(7200, 4320, 735, 735).picture(kImage20).stretch().choice(4),      // 4: right, one inset
    Image("Image19").at(6240, 4320, 735, 735).picture(kImage19).stretch().choice(4),      // 4: three insets and a yellow one
    Image("Image18").at(5280, 4320, 735, 735).picture(kImage18).stretch().choice(4),      // 4: yellow corners
    Image("Image17").at(9240, 3240, 975, 1005).stretch().says(u"пустое место для ответа"),  // 4: answer place
    Image("Image1", 3).at(5280, 3240, 3960, 1005).picture(kStrip3).stretch().asks(4),   // 4: strip
    Image("Image12").at(9240, 960, 975, 1005).stretch().hidden().says(u"пустое место для ответа"),  // 2: answer place
    Image("Image16").at(8160, 2160, 735, 735).picture(kImage16).stretch().choice(2),      // 2: cross and small circle
    Image("Image15").at(7200, 2160, 735, 735).picture(kImage15).stretch().choice(2),      // 2: right, diagonal cross
    Image("Image14").at(6240, 2160, 735, 735).picture(kImage14).stretch().choice(2),      // 2: small circle
    Image("Image13").at(5280, 2160, 735, 735).picture(kImage13).stretch().choice(2),      // 2: upright cross
    Image("Image1", 2).at(5280, 960, 3960, 1005).picture(kStrip2).stretch().asks(2),    // 2: strip
    Line("Line3").ends(120, 3120, 10560, 3120).border(sys::Highlight),          // below band 1
    Line("Line4").ends(120, 7560, 10560, 7560).border(sys::Highlight),          // below band 3
    Image("Image1", 4).at(5280, 5520, 3960, 1005).picture(kStrip4).stretch().asks(6),   // 6: strip
    Image("Image22").at(8280, 6600, 735, 735).picture(kImage22).stretch().choice(6),      // 6: top half-oval only
    Image("Image23").at(7320, 6600, 735, 735).picture(kImage23).stretch().choice(6),      // 6: right, half-ovals alone
    Image("Image24").at(6360, 6600, 735, 735).picture(kImage24).stretch().choice(6),      // 6: bottom half-oval only
    Image("Image25").at(5400, 6600, 735, 735).picture(kImage25).stretch().choice(6),      // 6: plain rectangle
    Image("Image26").at(9240, 5520, 975, 1005).stretch().hidden().says(u"пустое место для ответа"),  // 6: answer place
    Line("Line5").ends(120, 5280, 10560, 5280).border(sys::Highlight),          // below band 2
    Image("Image27").at(4080, 5520, 975, 1005).stretch().hidden().says(u"пустое место для ответа"),  // 5: answer place
    Image("Image28").at(2880, 6600, 735, 735).picture(kImage28).stretch().choice(5),      // 5: rectangle with V
    Image("Image29").at(1920, 6600, 735, 735).picture(kImage29).stretch().choice(5),      // 5: Λ and V alone
    Image("Image30").at(960, 6600, 735, 735).picture(kImage30).stretch().choice(5),       // 5: plain rectangle
    Image("Image31").at(120, 6600, 735, 735).picture(kImage31).stretch().choice(5),       // 5: right, rectangle with Λ
    Image("Image1", 5).at(120, 5520, 3960, 1005).picture(kStrip5).stretch().asks(5),    // 5: strip
    Image("Image1", 6).at(5280, 7680, 3960, 1005).picture(kStrip6).stretch().asks(8),   // 8: strip
    Image("Image32").at(5280, 8760, 735, 735).picture(kImage32).stretch().choice(8),      // 8: front wheel only
    Image("Image33").at(6240, 8760, 735, 735).picture(kImage33).stretch().choice(8),      // 8: right, no wheels
    Image("Image34").at(7200, 8760, 735, 735).picture(kImage34).stretch().choice(8),      // 8: longer whole car
    Image("Image35").at(8160, 8760, 735, 735).picture(kImage35).stretch().choice(8),      // 8: wheels on an axle
    Image("Image36").at(9240, 7680, 975, 1005).stretch().hidden().says(u"пустое место для ответа"),  // 8: answer place
    Image("Image37").at(4080, 7680, 975, 1005).stretch().hidden().says(u"пустое место для ответа"),  // 7: answer place
    Image("Image38").at(3000, 8760, 735, 735).picture(kImage38).stretch().choice(7),      // 7: right, the hull
    Image("Image39").at(2040, 8760, 735, 735).picture(kImage39).stretch().choice(7),      // 7: sails, no hull
    Image("Image40").at(1080, 8760, 735, 735).picture(kImage40).stretch().choice(7),      // 7: no pennant
    Image("Image41").at(120, 8760, 735, 735).picture(kImage41).stretch().choice(7),       // 7: one sail only
    Image("Image1", 7).at(120, 7680, 3960, 1005).picture(kStrip7).stretch().asks(7),    // 7: strip
    Label("Label2").at(360, 120, 9855, 615).caption(u"Выбери нужный ответ к каждому из предметов").font(fonts::Comic1575).centre().transparent().tab(2).instruction(),
};

// Each right answer shows the answer place with the chosen picture in it, and the four answer
// pictures go. A wrong answer has no handler: nothing happens.
constexpr Handler kHandlers[] = {
    Menu("Command1"),
    Exit("Command2"),
    //    right answer, answer place, the four answer pictures             problem
    Place("Image4", "Image6").hiding({"Image2", "Image3", "Image4", "Image5"}),  // 1
    Place("Image15", "Image12").hiding({"Image13", "Image14", "Image15", "Image16"}),  // 2
    Place("Image8", "Image7").hiding({"Image8", "Image9", "Image10", "Image11"}),  // 3
    Place("Image20", "Image17").hiding({"Image18", "Image19", "Image20", "Image21"}),  // 4
    Place("Image31", "Image27").hiding({"Image28", "Image29", "Image30", "Image31"}),  // 5
    Place("Image23", "Image26").hiding({"Image22", "Image23", "Image24", "Image25"}),  // 6
    Place("Image38", "Image37").hiding({"Image38", "Image39", "Image40", "Image41"}),  // 7
    Place("Image33", "Image36").hiding({"Image32", "Image33", "Image34", "Image35"}),  // 8
};

// Each answer picture and answer place says its problem and the equation that its strip shows.
constexpr std::u16string_view kQuestions[] = {
    u"пример 1: {Image1(0)}", u"пример 2: {Image1(2)}", u"пример 3: {Image1(1)}", u"пример 4: {Image1(3)}",
    u"пример 5: {Image1(5)}", u"пример 6: {Image1(4)}", u"пример 7: {Image1(7)}", u"пример 8: {Image1(6)}",
};

constexpr ScreenDef kScreen{
    .name = "FrmZ3",
    .Caption = u"Задание 3",
    .givenBackColor = 0x00FFC0C0,
    .ClientWidth = 10455,
    .ClientHeight = 10065,
    .controls = kControls,
    .handlers = kHandlers,
    .questions = kQuestions,
};

}  // namespace

const ScreenDef* FrmZ3() { return &kScreen; }

}  // namespace smk::screens
