// SPDX-License-Identifier: GPL-3.0-or-later
// Exercise 2: four pictures made of flat shapes, and loose shapes under each picture. A shape whose
// form occurs in its quadrant's picture is right: "Молодец", and it disappears. Any other shape is
// wrong: "Ой-ой", and it stays.
#include "runtime/actions.h"
#include "runtime/live.h"
#include "screens.h"

namespace smk::screens {
namespace {

// Plain line-and-shape drawings, transparent around what they draw; sizes in twips.
constexpr auto M = AssetFormat::Metafile;
// The four pictures.
constexpr Asset kImage1{":/FrmZ2/Image1.svg", M, 5310, 4051, u"ёлка, гриб и солнце",
    u"На бежевом фоне в розовой рамке. Ёлка: три зелёных треугольника с прямым углом и двумя равными сторонами, "
    u"один над другим, прямым углом вверх; ствол ёлки — коричневый квадрат. Гриб: шляпка — красный купол, "
    u"ножка — белый стоячий овал. Солнце — жёлтый круг."};  // fir tree, mushroom and sun
constexpr Asset kImage4{":/FrmZ2/Image4.svg", M, 5308, 4048, u"бабочка",
    u"На бежевом фоне в розовой рамке. Туловище — коричневый наклонный прямоугольник; голова — золотистый круг; "
    u"между головой и туловищем розовый квадрат, повёрнутый уголком вверх; два фиолетовых крыла — полукруги по обе стороны туловища; "
    u"усики — две тёмно-красные палочки."};  // butterfly
constexpr Asset kImage5{":/FrmZ2/Image5.svg", M, 6034, 4238, u"пароход",
    u"На бежевом фоне в розовой рамке. Корпус — синяя трапеция широкой стороной вверх, на нём три белых кружка-окошка; "
    u"на корпусе палуба — длинный жёлтый прямоугольник; на палубе труба — зелёный стоячий прямоугольник; "
    u"над трубой мачта с оранжевым флажком-прямоугольником."};  // steamship
constexpr Asset kImage6{":/FrmZ2/Image6.svg", M, 3485, 3485, u"снеговик с флажком",
    u"На бежевом фоне в розовой рамке. Снеговик из трёх белых кругов: большой внизу, поменьше посередине и голова "
    u"сверху; руки — два маленьких белых кружка; глаза — два крошечных чёрных кружка; нос — узкий красный "
    u"треугольник остриём влево; рот — чёрная дужка; на голове ведёрко — сиреневая трапеция узкой стороной вверх; "
    u"в руке палка с флажком — розовым треугольником с толстой чёрной обводкой, остриём вправо."};  // snowman holding a flag
// Top left.
constexpr Asset kImage2{":/FrmZ2/Image2.svg", M, 736, 736, u"золотистый круг"};
constexpr Asset kImage3{":/FrmZ2/Image3.svg", M, 1661, 1110, u"красный длинный треугольник с прямым углом"};
constexpr Asset kImage17{":/FrmZ2/Image17.svg", M, 910, 558, u"зелёный прямоугольник"};
constexpr Asset kImage18{":/FrmZ2/Image18.svg", M, 1405, 1146, u"жёлтая наклонная палочка"};
constexpr Asset kImage19{":/FrmZ2/Image19.svg", M, 904, 1014, u"оранжевый узкий наклонный овал"};
constexpr Asset kImage20{":/FrmZ2/Image20.svg", M, 1630, 1484, u"бирюзовый наклонный купол"};
constexpr Asset kImage21{":/FrmZ2/Image21.svg", M, 550, 558, u"голубой квадрат"};
constexpr Asset kImage22{":/FrmZ2/Image22.svg", M, 550, 918, u"розовый стоячий овал"};
constexpr Asset kImage23{":/FrmZ2/Image23.svg", M, 1193, 1197, u"синий треугольник с прямым углом и двумя равными сторонами"};
// Top right.
constexpr Asset kImage7{":/FrmZ2/Image7.svg", M, 374, 375, u"маленький ярко-зелёный квадрат"};
constexpr Asset kImage8{":/FrmZ2/Image8.svg", M, 1560, 668, u"оранжевый полукруг дугой вниз"};
constexpr Asset kImage9{":/FrmZ2/Image9.svg", M, 1377, 837, u"розовый треугольник"};
constexpr Asset kImage10{":/FrmZ2/Image10.svg", M, 550, 558, u"коричневый кружок"};
constexpr Asset kImage11{":/FrmZ2/Image11.svg", M, 861, 955, u"малиновый наклонный прямоугольник"};
constexpr Asset kImage12{":/FrmZ2/Image12.svg", M, 550, 198, u"узкая оранжевая палочка"};
constexpr Asset kImage13{":/FrmZ2/Image13.svg", M, 1990, 198, u"высокий зелёный прямоугольник"};
constexpr Asset kImage14{":/FrmZ2/Image14.svg", M, 1588, 1543, u"синий наклонный полукруг"};
constexpr Asset kImage15{":/FrmZ2/Image15.svg", M, 530, 536, u"сиреневая наклонная палочка"};
constexpr Asset kImage16{":/FrmZ2/Image16.svg", M, 550, 918, u"жёлтый лежачий овал"};
// Bottom left; Image29 and Image30 show one picture, the deckhouse's long rectangle, drawn long and
// squeezed short: each is heard by a name of its own (Control::AccessibleName).
constexpr Asset kImage24{":/FrmZ2/Image24.svg", M, 543, 1440, u"оранжевый стоячий прямоугольник"};
constexpr Asset kImage25{":/FrmZ2/Image25.svg", M, 5630, 1099, u"зелёная трапеция широкой стороной вверх"};
constexpr Asset kImage26{":/FrmZ2/Image26.svg", M, 543, 547, u"розовый кружок"};
constexpr Asset kImage27{":/FrmZ2/Image27.svg", M, 543, 547, u"жёлтый кружок"};
constexpr Asset kImage28{":/FrmZ2/Image28.svg", M, 1824, 816, u"синий купол"};
constexpr Asset kImage30{":/FrmZ2/Image30.svg", M, 3783, 720, u"голубой прямоугольник"};
constexpr Asset kImage31{":/FrmZ2/Image31.svg", M, 543, 547, u"красный кружок"};
constexpr Asset kImage32{":/FrmZ2/Image32.svg", M, 1805, 1445, u"фиолетовый треугольник"};
constexpr Asset kImage33{":/FrmZ2/Image33.svg", M, 1080, 1080, u"малиновый квадрат"};
// Bottom right.
constexpr Asset kImage34{":/FrmZ2/Image34.svg", M, 1459, 1459, u"оранжевый круг"};
constexpr Asset kImage35{":/FrmZ2/Image35.svg", M, 562, 557, u"маленький салатовый кружок"};
constexpr Asset kImage36{":/FrmZ2/Image36.svg", M, 562, 557, u"жёлтый круг"};
constexpr Asset kImage37{":/FrmZ2/Image37.svg", M, 677, 384, u"узкий голубой треугольник остриём влево"};
constexpr Asset kImage38{":/FrmZ2/Image38.svg", M, 562, 557, u"крошечный зелёный кружок слева"};
constexpr Asset kImage39{":/FrmZ2/Image39.svg", M, 1483, 739, u"оранжевая трапеция узкой стороной вверх"};
constexpr Asset kImage40{":/FrmZ2/Image40.svg", M, 2179, 2179, u"большой светло-зелёный круг"};
constexpr Asset kImage41{":/FrmZ2/Image41.svg", M, 739, 739, u"сиреневый квадрат"};
constexpr Asset kImage42{":/FrmZ2/Image42.svg", M, 1099, 557, u"тёмно-красный прямоугольник"};
constexpr Asset kImage43{":/FrmZ2/Image43.svg", M, 1392, 893, u"голубой треугольник с толстой чёрной обводкой, остриём вправо"};
constexpr Asset kImage44{":/FrmZ2/Image44.svg", M, 562, 557, u"маленький красный кружок"};
constexpr Asset kImage45{":/FrmZ2/Image45.svg", M, 562, 557, u"крошечный зелёный кружок справа"};
constexpr Asset kImage46{":/FrmZ2/Image46.svg", M, 1119, 917, u"малиновый шестиугольник"};

constexpr Colour kDivider = 0x0080C0FF;  // light orange

constexpr Control kControls[] = {
    Button("Command1").at(4080, 9960, 855, 375).caption(u"Меню").font(fonts::Comic1200).tab(1),
    Button("Command2").at(5400, 9960, 975, 375).caption(u"Выход").font(fonts::Comic1200).tab(0),
    Image("Image46").at(8160, 9480, 855, 735).picture(kImage46).stretch().choice(4),    // wrong: hexagon
    Image("Image45").at(8040, 8880, 135, 135).picture(kImage45).stretch().choice(4),    // an eye
    Image("Image44").at(7320, 9360, 255, 255).picture(kImage44).stretch().choice(4),    // a hand
    Image("Image43").at(6840, 8760, 855, 375).picture(kImage43).stretch().choice(4),    // the flag
    Image("Image42").at(6120, 9240, 975, 375).picture(kImage42).stretch().choice(4),    // wrong: rectangle 2 : 1
    Image("Image41").at(9480, 8760, 735, 615).picture(kImage41).stretch().choice(4),    // wrong: square
    Image("Image40").at(9240, 9480, 1095, 975).picture(kImage40).stretch().choice(4),   // the bottom ball
    Image("Image39").at(8400, 8880, 855, 375).picture(kImage39).stretch().choice(4),    // the hat
    Image("Image38").at(6720, 10080, 135, 135).picture(kImage38).stretch().choice(4),   // an eye
    Image("Image37").at(7320, 9960, 495, 255).picture(kImage37).stretch().choice(4),    // the nose
    Image("Image36").at(5400, 9360, 495, 495).picture(kImage36).stretch().choice(4),    // the head
    Image("Image35").at(6240, 8760, 255, 255).picture(kImage35).stretch().choice(4),    // a hand
    Image("Image34").at(5280, 8640, 735, 615).picture(kImage34).stretch().choice(4),    // the middle ball
    Image("Image33").at(3240, 9840, 615, 615).picture(kImage33).stretch().choice(3),    // wrong: square
    Image("Image32").at(3480, 8760, 615, 375).picture(kImage32).stretch().choice(3),    // wrong: triangle
    Image("Image31").at(4560, 8760, 375, 375).picture(kImage31).stretch().choice(3),    // a porthole
    Image("Image30").at(3000, 9360, 2055, 375).picture(kImage30).stretch().says(u"длинный голубой прямоугольник").choice(3),   // the deckhouse
    Image("Image29").at(2400, 8880, 615, 255).picture(kImage30).stretch().says(u"короткий голубой прямоугольник").choice(3),    // the deckhouse, squeezed
    Image("Image28").at(1320, 9000, 1095, 615).picture(kImage28).stretch().choice(3),   // wrong: dome
    Image("Image27").at(840, 9360, 375, 375).picture(kImage27).stretch().choice(3),     // a porthole
    Image("Image26").at(840, 8880, 375, 375).picture(kImage26).stretch().choice(3),     // a porthole
    Image("Image25").at(720, 9840, 2295, 615).picture(kImage25).stretch().choice(3),    // the hull
    Image("Image24").at(240, 8880, 375, 975).picture(kImage24).stretch().choice(3),     // the funnel
    Image("Image6").at(6240, 5880, 3015, 2775).picture(kImage6).stretch().asks(4),    // picture: snowman
    Image("Image5").at(480, 6000, 4095, 2655).picture(kImage5).stretch().asks(3),     // picture: steamship
    Label("Label2").at(4200, 5400, 1935, 615).back(0x00C0FFC0).font(fonts::Comic2175).centre().says(u"ответ").tab(3),  // feedback
    Line("Line1").ends(360, 5880, 10200, 5880).border(kDivider).borderWidth(2),
    Line("Line2").ends(5160, 960, 5160, 10080).border(kDivider).borderWidth(2),
    Image("Image1").at(480, 720, 3975, 2775).picture(kImage1).stretch().asks(1),      // picture: tree, mushroom, sun
    Image("Image2").at(1320, 4320, 615, 495).picture(kImage2).stretch().choice(1),      // the sun
    Image("Image3").at(600, 4800, 1215, 615).picture(kImage3).stretch().choice(1),      // wrong: triangle 2 : 3
    Image("Image16").at(5280, 4440, 855, 495).picture(kImage16).stretch().choice(2),    // wrong: oval
    Image("Image14").at(8160, 4200, 1575, 1335).picture(kImage14).stretch().choice(2),  // a wing, tilted
    Image("Image13").at(6480, 4440, 495, 1095).picture(kImage13).stretch().choice(2),   // wrong: long bar
    Image("Image12").at(9840, 4920, 135, 495).picture(kImage12).stretch().choice(2),    // a feeler
    Image("Image11").at(7320, 3720, 735, 735).picture(kImage11).stretch().choice(2),    // the body
    Image("Image10").at(6360, 3840, 375, 375).picture(kImage10).stretch().choice(2),    // the head
    Image("Image9").at(7080, 4680, 1380, 840).picture(kImage9).choice(2),               // wrong: triangle; unscaled
    Image("Image8").at(8520, 3720, 1440, 615).picture(kImage8).stretch().choice(2),     // a wing, lying flat
    Image("Image7").at(5640, 3720, 255, 255).picture(kImage7).stretch().choice(2),      // the diamond
    Image("Image4").at(5640, 720, 4095, 2775).picture(kImage4).stretch().asks(2),     // picture: butterfly
    Label("Label1").at(840, 0, 9375, 975)
        .caption(u"Из предложенных фигур выбери только те,которые использованы при составлении картинки")
        .font(fonts::Comic1425).back(sys::TitleBarText).transparent().centre().tab(2).instruction(),  // title
    Image("Image22").at(3720, 3720, 495, 615).picture(kImage22).stretch().choice(1),    // the mushroom stem
    Image("Image21").at(3360, 4680, 495, 495).picture(kImage21).stretch().choice(1),    // the trunk
    Image("Image19").at(2760, 4080, 615, 615).picture(kImage19).stretch().choice(1),    // wrong: narrow oval
    Image("Image18").at(2040, 3600, 615, 735).picture(kImage18).stretch().choice(1),    // wrong: long bar
    Image("Image17").at(480, 3720, 735, 375).picture(kImage17).stretch().choice(1),     // wrong: rectangle
    Image("Image23").at(4080, 4320, 975, 855).picture(kImage23).stretch().choice(1),    // a tree triangle
    Image("Image20").at(2040, 4680, 1335, 975).picture(kImage20).stretch().choice(1),   // the mushroom cap
    Image("Image15").at(8520, 5280, 375, 495).picture(kImage15).stretch().choice(2),    // a feeler
};

// A shape whose form is used in its picture, and one whose form is not.
constexpr Handler Right(std::string_view shape) { return HideChosen(shape).says("Label2", u"Молодец").right(); }
constexpr Handler Wrong(std::string_view shape) { return Verdict(shape, "Label2", u"Ой-ой").wrong(); }

constexpr Handler kHandlers[] = {
    Menu("Command1"),
    Exit("Command2"),
    // Right shapes: the praise, and the shape goes away for good.
    Right("Image2"),
    Right("Image7"),
    Right("Image8"),
    Right("Image10"),
    Right("Image11"),
    Right("Image12"),
    Right("Image14"),
    Right("Image15"),
    Right("Image20"),
    Right("Image21"),
    Right("Image22"),
    Right("Image23"),
    Right("Image24"),
    Right("Image25"),
    Right("Image26"),
    Right("Image27"),
    Right("Image29"),
    Right("Image30"),
    Right("Image31"),
    Right("Image34"),
    Right("Image35"),
    Right("Image36"),
    Right("Image37"),
    Right("Image38"),
    Right("Image39"),
    Right("Image40"),
    Right("Image43"),
    Right("Image44"),
    Right("Image45"),
    // Wrong shapes: only the word; the shape stays.
    Wrong("Image3"),
    Wrong("Image9"),
    Wrong("Image13"),
    Wrong("Image16"),
    Wrong("Image17"),
    Wrong("Image18"),
    Wrong("Image19"),
    Wrong("Image28"),
    Wrong("Image32"),
    Wrong("Image33"),
    Wrong("Image41"),
    Wrong("Image42"),
    Wrong("Image46"),
};

// Each loose shape says its quarter and the picture above it, whose parts that picture tells.
constexpr std::u16string_view kQuestions[] = {u"левый верхний угол: {Image1}", u"правый верхний угол: {Image4}",
                                               u"левый нижний угол: {Image5}", u"правый нижний угол: {Image6}"};

constexpr ScreenDef kScreen{
    .name = "FrmZ2",
    .Caption = u"Задание 2",
    .givenBackColor = 0x00FFFFFF,
    .ClientWidth = 10455,
    .ClientHeight = 10470,
    .controls = kControls,
    .handlers = kHandlers,
    .questions = kQuestions,
};

}  // namespace

const ScreenDef* FrmZ2() { return &kScreen; }

}  // namespace smk::screens
