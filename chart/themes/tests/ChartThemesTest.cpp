// Each theme on a chart with a line, a bar and a custom axis: its key
// settings read back, the legend keeps its visibility, the custom axis
// looks like the theme's first axis, and the chart's picture under the
// theme matches its golden image. Then the Facts theme's band tool, the
// palette choice of ApplyChartTheme and the chain themes' all-or-nothing
// loading.
#include "ThemesTestSupport.h"

#include "chart/canvas/ZuzBlend.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzShadow.h"
#include "chart/core/AxisItems.h"
#include "chart/core/AxisPens.h"
#include "chart/core/ChartAxes.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartCustomAxes.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/ChartTitle.h"
#include "chart/core/ChartWalls.h"
#include "chart/core/CustomZuzPanelExtended.h"
#include "chart/core/SeriesMarks.h"
#include "chart/themes/ChartThemes.h"
#include "chart/themes/ThemesList.h"
#include "chart/series/BarSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/tools/GridBandTool.h"
#include "platform/QtConvert.h"
#include "platform/tests/GoldenImage.h"

#include <QGuiApplication>
#include <QPalette>

#include <gtest/gtest.h>

#include <functional>

namespace {

using TCheck = std::function<void(TThemeTestChart&)>;

// A theme that leaves the chart's palette as it was.
constexpr int32_t KeepsPalette = -3;

// One row serves two tests. The settings test compares Palette and runs Check; the picture test
// uses Name and Theme alone. Name is also part of the golden image's name, so the row "excel" is
// compared with theme_excel, and renaming a row needs its picture renamed as well.
struct TThemeCase {
  const char* Name;
  TChartThemeClass Theme;
  // The last resource the theme applies (empty: none).
  const char* Resource;
  // The palette the theme selects (-2: its own colours).
  int32_t Palette;
  // Runs twice per row, once with the legend shown and once hidden, each time on a new chart, so
  // it must hold for both. An ASSERT inside it leaves only the lambda: the caller still goes on to
  // compare the custom axis.
  TCheck Check;
};

// The six standard axes, which a theme formats.
void AllAxes(TCustomChart* C, const std::function<void(TChartAxis*)>& Do)
{
  // Custom axes are left out because a theme file does not restyle them, so they would fail checks
  // written for the axes the theme formats.
  for (int32_t I = 0; I < C->Axes().Count(); ++I)
    if (!C->Axes().Get(I)->IsCustom())
      Do(C->Axes().Get(I));
}

// The settings test compares the number of rows with ChartThemes->Count() before it looks at any
// of them, so a theme added to the list needs a row here. The order of the rows is not compared
// with the list's order.
std::vector<TThemeCase> ThemeCases()
{
  return {
      {"default", ChartThemeClass<TDefaultTheme>(), "ZUZDEFAULTTHEME", 0,
       [](TThemeTestChart& T) {
         TSeriesMarks* M = T.Bar->Marks();
         EXPECT_FALSE(M->Transparent());
         EXPECT_FALSE(M->Gradient()->Visible());
         EXPECT_EQ(M->Font()->Name(), ZuzFontDefaultName);
         EXPECT_EQ(M->Arrow()->Color(), clWhite);
       }},
      {"excel", ChartThemeClass<TExcelTheme>(), "ZUZEXCELTHEME", -2,
       [](TThemeTestChart& T) {
         TCustomChart* C = T.Chart.get();
         // ASSERT, not EXPECT: the next lines index the palette, and 21 is the last valid index
         // only when the size is 22.
         ASSERT_EQ(C->ColorPalette.size(), 22u);
         EXPECT_EQ(C->ColorPalette[0], TColor(0xFF9999));
         EXPECT_EQ(C->ColorPalette[21], TColor(0xCC99FF));
         EXPECT_EQ(C->Color(), clWhite);
         EXPECT_EQ(C->BevelOuter(), bvNone);
         EXPECT_TRUE(C->Border()->Visible());
         EXPECT_EQ(C->Gradient()->StartColor(), clYellow);
         EXPECT_FALSE(C->BackWall()->Transparent());
         EXPECT_FALSE(C->BackWall()->Dark3D());
         EXPECT_EQ(C->BackWall()->Pen()->Color(), clGray);
         EXPECT_EQ(C->LeftWall()->Color(), clSilver);
         EXPECT_EQ(C->BottomWall()->Color(), clGray);
         EXPECT_EQ(C->Legend()->Font()->Height(), -13);
         EXPECT_FALSE(C->Legend()->Shadow()->Visible());
         EXPECT_EQ(C->Title()->Font()->Color(), clBlack);
         AllAxes(C, [](TChartAxis* A) {
           EXPECT_EQ(A->Axis()->Width(), 1);
           EXPECT_EQ(A->LabelsFont()->Height(), -13);
           EXPECT_FALSE(A->MinorTicks()->Visible());
           EXPECT_EQ(A->Ticks()->Color(), clBlack);
           EXPECT_FALSE(A->TicksInner()->Visible());
         });
         EXPECT_EQ(C->LeftAxis()->Grid()->Color(), clBlack);
         EXPECT_FALSE(C->BottomAxis()->Grid()->Visible());
         // Hiding the grid and centring it are separate settings: the bottom axis has its grid off
         // and the centring flag on at the same time.
         EXPECT_TRUE(C->BottomAxis()->GridCentered());
         // The file's bar template: its marks' look, not their visibility.
         EXPECT_TRUE(T.Bar->Marks()->Transparent());
         EXPECT_EQ(T.Bar->Marks()->Font()->Height(), -13);
       }},
      {"classic", ChartThemeClass<TClassicTheme>(), "ZUZCLASSICTHEME", 5,
       [](TThemeTestChart& T) {
         TCustomChart* C = T.Chart.get();
         // The walls come in different thicknesses from theme to theme: 8 here, 5 under Blues for
         // the same wall, 4 for the left wall under Facts. A number copied from one row to another
         // will usually be wrong.
         EXPECT_EQ(C->BackWall()->Size(), 8);
         EXPECT_EQ(C->LeftWall()->Color(), clWhite);
         EXPECT_TRUE(C->Legend()->Transparent());
         EXPECT_EQ(C->Legend()->Font()->Name(), QStringLiteral("Times New Roman"));
         EXPECT_EQ(C->Title()->Font()->Height(), -16);
         AllAxes(C, [](TChartAxis* A) {
           EXPECT_EQ(A->LabelsFont()->Name(), QStringLiteral("Times New Roman"));
           EXPECT_EQ(A->Title()->Font()->Name(), QStringLiteral("Times New Roman"));
         });
         TSeriesMarks* M = T.Bar->Marks();
         EXPECT_TRUE(M->Transparent());
         EXPECT_EQ(M->Font()->Name(), QStringLiteral("Times New Roman"));
         EXPECT_EQ(M->Font()->Size(), 10);
         EXPECT_EQ(M->Arrow()->Color(), clBlack);
       }},
      {"business", ChartThemeClass<TBusinessTheme>(), "ZUZBUSINESSTHEME", 2,
       [](TThemeTestChart& T) {
         TCustomChart* C = T.Chart.get();
         EXPECT_EQ(C->Border()->Color(), clNavy);
         EXPECT_EQ(C->Border()->Width(), 6);
         EXPECT_TRUE(C->Gradient()->Visible());
         EXPECT_EQ(C->Gradient()->EndColor(), clGray);
         EXPECT_TRUE(C->Legend()->Gradient()->Visible());
         EXPECT_EQ(C->Foot()->Font()->Color(), clBlue);
         AllAxes(C, [](TChartAxis* A) { EXPECT_EQ(A->Grid()->Color(), clGray); });
         // The line's marks are read here and the bar's in the windows row, both expecting a
         // gradient that starts at 0xC0C0C0. The value comes from the same series step, so a
         // change to that step has to be followed in both rows.
         EXPECT_TRUE(T.Line->Marks()->Gradient()->Visible());
         EXPECT_EQ(T.Line->Marks()->Gradient()->StartColor(), TColor(0xC0C0C0));
       }},
      {"web", ChartThemeClass<TWebTheme>(), "ZUZWEBTHEME", 6,
       [](TThemeTestChart& T) {
         TCustomChart* C = T.Chart.get();
         EXPECT_EQ(C->Color(), TColor(0xC4C4C4));
         EXPECT_EQ(C->Legend()->Font()->Name(), QStringLiteral("Lucida Console"));
         EXPECT_EQ(C->Legend()->Font()->Height(), -12);
         EXPECT_EQ(C->Legend()->Shadow()->Transparency(), 0);
         // Styles are a bit set with one bit for each style. Comparing the whole set means bold
         // and nothing else: a title that were bold and italic would fail.
         EXPECT_EQ(C->Title()->Font()->Style(), TFontStyles(1u << fsBold));
         AllAxes(C, [](TChartAxis* A) {
           EXPECT_EQ(A->TickLength(), 0);
           EXPECT_EQ(A->TickInnerLength(), 6);
           // A negative length is a valid setting here and must come back with its sign, neither
           // clamped to 0 nor made positive.
           EXPECT_EQ(A->MinorTickLength(), -3);
         });
         EXPECT_FALSE(C->TopAxis()->Grid()->Visible());
         EXPECT_EQ(T.Bar->Marks()->Font()->Name(), QStringLiteral("Lucida Console"));
         EXPECT_TRUE(T.Bar->Marks()->Gradient()->Visible());
       }},
      {"windows", ChartThemeClass<TWindowsXPTheme>(), "ZUZWINDOWSTHEME", 9,
       [](TThemeTestChart& T) {
         TCustomChart* C = T.Chart.get();
         EXPECT_EQ(C->Border()->Color(), TColor(0xDF7A29));
         EXPECT_EQ(C->Border()->Width(), 7);
         EXPECT_EQ(C->Gradient()->Direction(), gdDiagonalDown);
         EXPECT_EQ(C->Gradient()->EndColor(), TColor(0xB1B1B1));
         EXPECT_EQ(C->LeftWall()->Gradient()->StartColor(), TColor(0x0DBC7C));
         EXPECT_EQ(C->LeftWall()->Gradient()->EndColor(), TColor(0x24D1FC));
         EXPECT_EQ(C->BottomWall()->Gradient()->StartColor(), TColor(0x2F85FD));
         // The business theme's series step ran before the file.
         EXPECT_EQ(T.Bar->Marks()->Gradient()->StartColor(), TColor(0xC0C0C0));
       }},
      {"bluesky", ChartThemeClass<TBlueSkyTheme>(), "ZUZBLUESKYTHEME", 3,
       [](TThemeTestChart& T) {
         TCustomChart* C = T.Chart.get();
         EXPECT_EQ(C->Gradient()->Direction(), gdFromCenter);
         EXPECT_EQ(C->Gradient()->MidColor(), TColor(0xFFFF80));
         EXPECT_EQ(C->BevelInner(), bvLowered);
         EXPECT_EQ(C->BevelWidth(), 2);
         EXPECT_EQ(C->BackWall()->Size(), 5);
         EXPECT_EQ(C->BackWall()->Color(), TColor(0xCFECFC));
         EXPECT_FALSE(C->LeftWall()->Pen()->Visible());
         EXPECT_EQ(C->Legend()->Shadow()->HorizSize(), 4);
         EXPECT_EQ(C->Legend()->Shadow()->VertSize(), 5);
         EXPECT_EQ(C->Title()->Font()->Color(), clNavy);
         EXPECT_EQ(C->Title()->Shadow()->Transparency(), 70);
         AllAxes(C, [](TChartAxis* A) {
           EXPECT_EQ(A->Grid()->Style(), psDot);
           EXPECT_EQ(A->LabelsFont()->Name(), QStringLiteral("Tahoma"));
         });
         // This count and the next length are read from one axis each, so the row makes no claim
         // about the same settings on the other axes.
         EXPECT_EQ(C->BottomAxis()->MinorTickCount(), 7);
         EXPECT_EQ(C->TopAxis()->TickLength(), 5);
         EXPECT_EQ(C->LeftAxis()->Grid()->Color(), clBlue);
       }},
      {"facts", ChartThemeClass<TFactsTheme>(), "ZUZFACTSTHEME", 9,
       [](TThemeTestChart& T) {
         TCustomChart* C = T.Chart.get();
         EXPECT_EQ(C->Title()->Alignment(), taLeftJustify);
         EXPECT_EQ(C->Title()->Color(), clInfoBk);
         EXPECT_TRUE(C->Legend()->Transparent());
         EXPECT_EQ(C->Legend()->Shadow()->Color(), TColor(0xCCCCCC));
         EXPECT_EQ(C->LeftWall()->Size(), 4);
         // The line needs its pen in 2D only; the bar not at all.
         EXPECT_FALSE(T.Line->Pen()->Visible());
         EXPECT_FALSE(T.Bar->Pen()->Visible());
         EXPECT_EQ(T.Bar->Marks()->Pen()->Color(), TColor(0x808080));
         EXPECT_EQ(T.Bar->Marks()->Shadow()->Color(), TColor(0xCCCCCC));
         EXPECT_EQ(T.Bar->Marks()->Shadow()->HorizSize(), 2);
         EXPECT_EQ(C->BottomAxis()->Axis()->Color(), TColor(0x404040));
         EXPECT_FALSE(C->BottomAxis()->Grid()->Visible());
       }},
      {"flat", ChartThemeClass<TFlatTheme>(), "ZUZFLATTHEME", 19,
       [](TThemeTestChart& T) {
         TCustomChart* C = T.Chart.get();
         // Only the stored name is compared. The check says nothing about which face is drawn when
         // the machine lacks this font; that shows in the picture test.
         EXPECT_EQ(C->Legend()->Font()->Name(), QStringLiteral("Roboto Th"));
         EXPECT_EQ(C->Legend()->Font()->Height(), -19);
         EXPECT_EQ(C->Title()->Font()->Height(), -47);
         EXPECT_EQ(C->Title()->Alignment(), taLeftJustify);
         EXPECT_EQ(C->View3DOptions()->Elevation(), 350);
         EXPECT_EQ(C->View3DOptions()->Perspective(), 55);
         EXPECT_FALSE(C->BottomAxis()->Axis()->Visible());
         // The left axis has a label height of -24 and the right axis -31, so this setting cannot
         // move into an AllAxes check: one of the two would fail.
         EXPECT_EQ(C->LeftAxis()->LabelsFont()->Height(), -24);
         EXPECT_EQ(C->RightAxis()->LabelsFont()->Height(), -31);
         EXPECT_EQ(C->LeftAxis()->Grid()->Color(), TColor(0xDDDDDD));
       }},
      {"opera", ChartThemeClass<TOperaTheme>(), "ZUZOPERATHEME", 13,
       [](TThemeTestChart& T) {
         TCustomChart* C = T.Chart.get();
         EXPECT_EQ(C->Gradient()->Direction(), gdBottomTop);
         EXPECT_EQ(C->Gradient()->StartColor(), TColor(0xEAEAEA));
         EXPECT_EQ(C->LeftWall()->Color(), TColor(0xE0FFFF));
         EXPECT_EQ(C->Legend()->Font()->Name(), QStringLiteral("Verdana"));
         AllAxes(C, [](TChartAxis* A) {
           EXPECT_EQ(A->Axis()->Color(), TColor(0x404040));
           EXPECT_EQ(A->Grid()->Color(), TColor(0xA9A9A9));
         });
         EXPECT_EQ(T.Line->Marks()->Font()->Name(), QStringLiteral("Verdana"));
       }},
      {"blackisback", ChartThemeClass<TBlackIsBackTheme>(), "ZUZBLACKISBLACKTHEME", 16,
       [](TThemeTestChart& T) {
         // The resource is spelled BLACKISBLACK while the class and this row say BlackIsBack.
         // Resources are found by name, so the two spellings must not be brought into line on one
         // side only.
         TCustomChart* C = T.Chart.get();
         EXPECT_EQ(C->BackWall()->Gradient()->EndColor(), TColor(0x787878));
         EXPECT_FALSE(C->BackWall()->Pen()->Visible());
         EXPECT_EQ(C->Legend()->Font()->Color(), clWhite);
         AllAxes(C, [](TChartAxis* A) {
           EXPECT_EQ(A->Ticks()->Color(), TColor(0x828282));
           EXPECT_EQ(A->LabelsFont()->Color(), clWhite);
         });
         EXPECT_TRUE(T.Bar->Marks()->Transparent());
         EXPECT_EQ(T.Bar->Marks()->Font()->Color(), clWhite);
       }},
      {"grayscale", ChartThemeClass<TGrayscaleTheme>(), "ZUZGRAYSCALETHEME", -2,
       [](TThemeTestChart& T) {
         TCustomChart* C = T.Chart.get();
         ASSERT_EQ(C->ColorPalette.size(), 15u);
         // An even ramp from light to dark: entry 0 is 0x101010 * 15 = 0xF0F0F0 and entry 14 is
         // 0x101010 * 1 = 0x101010, so neither pure white nor black occurs. The factor stays at 15
         // or below, so no byte carries into the next and every entry is a true grey.
         for (size_t I = 0; I < 15; ++I)
           EXPECT_EQ(C->ColorPalette[I], TColor(0x101010 * (15 - I)));
         EXPECT_EQ(C->RightWall()->Size(), 8);
         EXPECT_TRUE(C->Title()->Gradient()->Visible());
         EXPECT_EQ(T.Bar->Marks()->Font()->Size(), 10);
         EXPECT_EQ(T.Bar->Marks()->Arrow()->Color(), clBlack);
       }},
      {"speed", ChartThemeClass<TSpeedTheme>(), "ZUZSPEEDTHEME", 0,
       [](TThemeTestChart& T) {
         TCustomChart* C = T.Chart.get();
         EXPECT_FALSE(C->Title()->Visible());
         EXPECT_TRUE(C->Axes().FastCalc());
         EXPECT_FALSE(T.Bar->Marks()->Visible());
         AllAxes(C, [](TChartAxis* A) { EXPECT_FALSE(A->TicksInner()->Visible()); });
       }},
      {"system", ChartThemeClass<TSystemTheme>(), "", KeepsPalette,
       [](TThemeTestChart& T) {
         TCustomChart* C = T.Chart.get();
         // This theme takes its colours from the platform, so the expected values are read from
         // the running application's palette; fixed numbers would hold on one desktop and fail on
         // another.
         const QPalette P = QGuiApplication::palette();
         EXPECT_EQ(C->Title()->Font()->Color(), FromQColor(P.color(QPalette::ButtonText)));
         // Unlike a theme file, this theme reaches the custom axis too. That is why the row has no
         // resource, which skips the unchanged-look comparison, and why the test of custom axes
         // further down leaves this theme out.
         EXPECT_EQ(T.Custom->LabelsFont()->Color(), FromQColor(P.color(QPalette::ButtonText)));
         EXPECT_EQ(C->Color(), FromQColor(P.color(QPalette::Window)));
         EXPECT_EQ(C->Border()->Color(), FromQColor(P.color(QPalette::Button)));
         EXPECT_TRUE(C->Border()->Visible());
         EXPECT_EQ(C->BevelOuter(), bvNone);
       }},
      {"razuvez", ChartThemeClass<TRazuvezTheme>(), "ZUZRAZUVEZTHEME", 20,
       [](TThemeTestChart& T) {
         TCustomChart* C = T.Chart.get();
         // The formatting copy leaves View3D as it finds it, so this value is not something the
         // theme file can supply.
         EXPECT_FALSE(C->View3D());
         EXPECT_FALSE(C->View3DWalls());
         EXPECT_EQ(C->Legend()->Font()->Color(), TColor(0x404040));
         EXPECT_FALSE(C->LeftAxis()->Axis()->Visible());
         TSeriesMarks* M = T.Bar->Marks();
         EXPECT_EQ(M->ArrowLength(), 8);
         EXPECT_EQ(M->RoundSize(), 0);
         EXPECT_EQ(M->Font()->Name(), QStringLiteral("Verdana"));
         // Compared with the bar's own colour, not a constant, so the check stays right whatever
         // colour the theme's palette gives the bar.
         EXPECT_EQ(M->Color(), T.Bar->SeriesColor());
         EXPECT_FALSE(M->Shadow()->Visible());
       }},
      {"vivuva", ChartThemeClass<TVivuvaTheme>(), "ZUZVIVUVATHEME", 21,
       [](TThemeTestChart& T) {
         TCustomChart* C = T.Chart.get();
         EXPECT_FALSE(C->View3D());
         // TColor keeps blue in the high byte and red in the low one, so this is red 0x1D, green
         // 0x38, blue 0x6D: a dark blue, not a brown.
         EXPECT_EQ(C->Color(), TColor(0x6D381D));
         EXPECT_EQ(C->Title()->Alignment(), taRightJustify);
         EXPECT_EQ(C->Foot()->Font()->Color(), clBlue);
         EXPECT_EQ(C->BottomAxis()->Axis()->Color(), clGray);
         TSeriesMarks* M = T.Line->Marks();
         EXPECT_FALSE(M->Arrow()->Visible());
         EXPECT_TRUE(M->Transparent());
         EXPECT_EQ(M->Font()->Color(), clWhite);
       }},
  };
}

// The settings of an axis that a theme gives every axis alike.
struct TAxisLook {
  // LookOf fills these fields by position. Four neighbours share the type TColor, so the compiler
  // would not notice two of them swapped; change the order here and in LookOf together.
  int32_t AxisWidth;
  TColor AxisColor, GridColor, TicksColor, LabelsColor;
  bool GridVisible, MinorTicks;
  int32_t TickLength;
  String LabelsFont;
  // The defaulted comparison covers all nine fields, so one differing setting makes two looks
  // unequal. A field added above joins the comparison by itself, but means something only once
  // LookOf fills it.
  bool operator==(const TAxisLook&) const = default;
};

// Takes a snapshot by value. The pens and fonts belong to the axis and change in place, so holding
// pointers to them would compare the axis with itself after the theme has run.
TAxisLook LookOf(TChartAxis* A)
{
  return {A->Axis()->Width(),         A->Axis()->Color(),       A->Grid()->Color(),
          A->Ticks()->Color(),        A->LabelsFont()->Color(), A->Grid()->Visible(),
          A->MinorTicks()->Visible(), A->TickLength(),          A->LabelsFont()->Name()};
}

} // namespace

// Each row runs with the legend shown and hidden, because with one state alone a theme that forced
// that very state would pass unnoticed.
TEST(ChartThemes, EachThemeSetsItsKeySettingsAndKeepsTheLegendVisibility)
{
  ASSERT_EQ(static_cast<int32_t>(ThemeCases().size()), ChartThemes->Count());
  // The loop keeps the vector returned by ThemeCases() alive until it ends, so the reference K
  // stays valid throughout.
  for (const TThemeCase& K : ThemeCases()) {
    SCOPED_TRACE(K.Name);
    for (bool LegendShown : {true, false}) {
      // A new chart for each pass: a theme leaves settings, a palette and a theme chart behind,
      // and these would hide what the next pass fails to set.
      TThemeTestChart T;
      T.Chart->Legend()->SetVisible(LegendShown);
      // Must be taken before the theme is applied; it is the state the axis is compared with
      // afterwards.
      const auto CustomLook = LookOf(T.Custom);
      // The palette index is left at its default of -1, so the index read back next is the one the
      // theme itself selected.
      ApplyChartTheme(K.Theme, T.Chart.get());
      // Rows marked KeepsPalette have no index to compare. The value -2 is no such marker: it is
      // compared like any other index and must really be what the chart reports.
      if (K.Palette != KeepsPalette) {
        EXPECT_EQ(T.Chart->ColorPaletteIndex(), K.Palette);
      }
      EXPECT_EQ(T.Chart->Legend()->Visible(), LegendShown);
      K.Check(T);
      // Only whether the name is empty matters here. The name itself is not compared with what the
      // theme loads, so a wrong but non-empty name would go unnoticed.
      if (*K.Resource) {
        // A theme file formats the standard axes; the custom axis keeps
        // its own look.
        EXPECT_TRUE(LookOf(T.Custom) == CustomLook);
      }
    }
  }
}

// Catches what the settings cannot show, namely how they look once drawn together. It does not run
// Check, so a row whose picture fails may still have every setting right.
TEST(ChartThemes, PicturesUnderEachTheme)
{
  for (const TThemeCase& K : ThemeCases()) {
    SCOPED_TRACE(K.Name);
    TThemeTestChart T;
    // A fixed caption brings the title's font, colour and alignment into the picture. Changing the
    // text changes the golden image of every theme that shows its title.
    T.Chart->Title()->SetText(QStringLiteral("Sound velocity"));
    ApplyChartTheme(K.Theme, T.Chart.get());
    // The theme must be in place before painting, since the comparison reads the image this call
    // fills.
    T.Chart->Paint();
    EXPECT_GOLDEN(T.Chart->Image, QStringLiteral("theme_%1").arg(QString::fromLatin1(K.Name)), 8, 40);
  }
}

TEST(ChartThemes, TheFactsThemeKeepsOneTaggedBandToolOnTheVerticalAxis)
{
  // Without series: the band tool goes to the left axis and the axis
  // settings to the bottom axis.
  TImageTChart Empty;
  ApplyChartTheme(ChartThemeClass<TFactsTheme>(), &Empty);
  // The second application is the point: the theme has to find its earlier band tool again and
  // must not add another, so the count below stays at 1.
  ApplyChartTheme(ChartThemeClass<TFactsTheme>(), &Empty);
  ASSERT_EQ(Empty.Tools().Count(), 1);
  auto* Bands = dynamic_cast<TGridBandTool*>(Empty.Tools().Items(0));
  ASSERT_NE(Bands, nullptr);
  EXPECT_EQ(Bands->Tag(), TFactsTheme::BandsTag);
  EXPECT_EQ(Bands->Axis(), Empty.LeftAxis());
  EXPECT_EQ(Bands->Band1()->Color(), TColor(0xE9E9E9));
  EXPECT_EQ(Bands->Band2()->Color(), TColor(0xFFFFFF));
  // After two applications the name still ends in 1; a leftover tool from the first would have
  // held that name.
  EXPECT_EQ(Bands->Name(), QStringLiteral("GridBandTool1"));
  EXPECT_EQ(Empty.BottomAxis()->Grid()->Color(), TColor(0xCCCCCC));
  EXPECT_FALSE(Empty.BottomAxis()->Grid()->Visible());

  // With series: the first series' vertical axis, found again by its tag
  // (the theme's series formatting binds the series to the standard axes).
  TThemeTestChart T;
  // Swaps the first two series, so the series that decides the axis is no longer the one the chart
  // was built with first.
  T.Chart->ExchangeSeries(0, 1);
  ApplyChartTheme(ChartThemeClass<TFactsTheme>(), T.Chart.get());
  ApplyChartTheme(ChartThemeClass<TFactsTheme>(), T.Chart.get());
  ASSERT_EQ(T.Chart->Tools().Count(), 1);
  Bands = dynamic_cast<TGridBandTool*>(T.Chart->Tools().Items(0));
  ASSERT_NE(Bands, nullptr);
  // The expected axis is asked of the series now standing first, after theming, so the check
  // follows the swap above and does not assume the left axis.
  EXPECT_EQ(Bands->Axis(), T.Chart->GetSeries(0)->GetVertAxis());
  // Knowing its axis is not enough for the tool: the axis must also carry a handler for drawing
  // its grids.
  EXPECT_TRUE(static_cast<bool>(Bands->Axis()->OnDrawGrids));
}

// The theme selects its palette first and the index given replaces it afterwards. With -1 the
// Classic theme's 5 stays; in the second call the theme selects 5 again and then 7 takes its
// place.
TEST(ChartThemes, APaletteIndexOfMinusOneKeepsTheThemesPalette)
{
  TThemeTestChart T;
  ApplyChartTheme(ChartThemeClass<TClassicTheme>(), T.Chart.get(), -1);
  EXPECT_EQ(T.Chart->ColorPaletteIndex(), 5);
  ApplyChartTheme(ChartThemeClass<TClassicTheme>(), T.Chart.get(), 7);
  EXPECT_EQ(T.Chart->ColorPaletteIndex(), 7);
}

TEST(ChartThemes, SeriesAddedLaterTakeTheThemesSeriesFormatting)
{
  TThemeTestChart T;
  ApplyChartTheme(ChartThemeClass<TExcelTheme>(), T.Chart.get());
  // The series is owned by the chart from here on but not yet among its series, so the theme has
  // not reached it and its marks are still opaque. The formatting arrives with AddSeries.
  auto* Later = new TBarSeries(T.Chart.get());
  EXPECT_FALSE(Later->Marks()->Transparent());
  T.Chart->AddSeries(Later);
  EXPECT_TRUE(Later->Marks()->Transparent());
  EXPECT_EQ(Later->Marks()->Font()->Height(), -13);
  // The Razuvez file's themed series serves kinds it has no template of.
  TThemeTestChart R;
  ApplyChartTheme(ChartThemeClass<TRazuvezTheme>(), R.Chart.get());
  auto* Line = new TLineSeries(R.Chart.get());
  // A value set by hand, so that the 0 read below must come from the theme. It also shows the
  // order to keep: settings made before AddSeries can be overwritten by the theme, so those meant
  // to last go after it.
  Line->Marks()->SetRoundSize(5);
  R.Chart->AddSeries(Line);
  EXPECT_EQ(Line->Marks()->RoundSize(), 0);
}

// A theme sets the look of a series, not the axes it is drawn against:
// series on the right, top and custom axes stay there, and a custom axis
// keeps showing its series' labels. The theme formats the six standard
// axes; a custom axis keeps its own look.
TEST(ChartThemes, SeriesKeepTheirAxesAndCustomAxesTheirLookUnderEveryTheme)
{
  // Walks the theme list itself, not the table of rows, so a newly registered theme is covered
  // here without further work. The trace shows the zero-based place in the list; 7, for example,
  // is Facts.
  for (int32_t K = 0; K < ChartThemes->Count(); ++K) {
    const TChartThemeClass Theme = ChartThemes->GetTheme(K);
    // Two class references are equal when they point to the same instance of NewChartTheme, so a
    // theme can be recognised without creating it.
    if (Theme == ChartThemeClass<TSystemTheme>())
      continue; // sets colours only, through the platform's style
    SCOPED_TRACE(K);
    TThemeTestChart T;
    TCustomChart& C = *T.Chart;
    auto* OnRight = new TLineSeries(&C);
    auto* OnCustom = new TLineSeries(&C);
    // The two series get ranges far apart: OnRight runs from 0 to 4, OnCustom from 1000 to 1040.
    // An axis that picked up the wrong series then shows it at once in its minimum or maximum.
    for (TLineSeries* S : {OnRight, OnCustom}) {
      C.AddSeries(S);
      for (int I = 0; I < 5; ++I)
        S->AddXY(I, S == OnRight ? I : 1000 + 10 * I);
    }
    OnRight->SetVertAxis(aRightAxis);
    OnRight->SetHorizAxis(aTopAxis);
    TChartAxis* Custom = C.CustomAxes()->Add();
    // With pixels as the unit, the position set next is -40 pixels despite the name of its setter.
    Custom->SetPositionUnits(muPixels);
    Custom->SetPositionPercent(-40);
    // This call also switches the series' vertical axis to aCustomVertAxis, which is checked again
    // after the theme.
    OnCustom->SetCustomVertAxis(Custom);
    // Dressed as a display window dresses its axes.
    Custom->Grid()->SetStyle(psClear);
    Custom->Axis()->SetColor(clRed);
    Custom->LabelsFont()->SetColor(clRed);
    Custom->Title()->Font()->SetColor(clRed);
    Custom->Title()->SetAngle(90);
    Custom->Title()->SetCaption(QStringLiteral("Depth, m"));
    ApplyChartTheme(Theme, &C);
    EXPECT_EQ(OnRight->VertAxis(), aRightAxis);
    EXPECT_EQ(OnRight->HorizAxis(), aTopAxis);
    EXPECT_EQ(OnCustom->VertAxis(), aCustomVertAxis);
    EXPECT_EQ(OnCustom->CustomVertAxis(), Custom);
    EXPECT_EQ(Custom->Grid()->Style(), psClear) << "the custom axis keeps its look";
    EXPECT_EQ(Custom->Axis()->Color(), clRed);
    EXPECT_EQ(Custom->LabelsFont()->Color(), clRed);
    EXPECT_EQ(Custom->Title()->Font()->Color(), clRed);
    EXPECT_EQ(Custom->Title()->Angle(), 90);
    // Drawing comes before the ranges are read, so that the axes have worked out their limits from
    // the series.
    C.Draw();
    // The custom axis spans its own series' values, not the left axis'.
    EXPECT_NEAR(Custom->Minimum(), 1000, 1);
    // The last value is 1000 + 10 * 4 = 1040, with 1 allowed either way.
    EXPECT_NEAR(Custom->Maximum(), 1040, 1);
    // OnRight ends at 4, so 10 leaves room for rounding and still fails if values around 1000
    // reach this axis.
    EXPECT_LT(C.RightAxis()->Maximum(), 10);
  }
}

namespace {

// The business theme with a file that the program lacks after its own.
class TBrokenTheme : public TBusinessTheme {
public:
  using TBusinessTheme::TBusinessTheme;

protected:
  // The business file is loaded first and with success, so the failure comes when part of the
  // theme is already in Charts. Failing at the first file would not show that the files read so
  // far are held back from the chart.
  void LoadResources(TThemeCharts& Charts) override
  {
    TBusinessTheme::LoadResources(Charts);
    // The returned chart is dropped because the call raises before there is one.
    TThemesList::LoadResource(QStringLiteral("ZUZNOSUCHTHEME"));
  }
};

} // namespace

TEST(ChartThemes, AThemeThatCannotLoadAllItsFilesChangesNothing)
{
  TThemeTestChart T;
  const TColor Color = T.Chart->Color();
  const TColor Border = T.Chart->Border()->Color();
  const TColor LineColor = T.Line->SeriesColor();
  // Palette 4 is asked for as well, so the next line also shows that the exception leaves before
  // the palette is selected: the index stays at the test chart's 1.
  EXPECT_THROW(ApplyChartTheme(ChartThemeClass<TBrokenTheme>(), T.Chart.get(), 4), ChartException);
  EXPECT_EQ(T.Chart->ColorPaletteIndex(), 1);
  EXPECT_EQ(T.Chart->Color(), Color);
  EXPECT_EQ(T.Chart->Border()->Color(), Border);
  EXPECT_EQ(T.Line->SeriesColor(), LineColor);
  // The business theme turns this gradient on, so finding it off shows that its file, though read
  // without error, was never applied.
  EXPECT_FALSE(T.Chart->Gradient()->Visible());
  EXPECT_EQ(T.Chart->Theme(), nullptr);
  // The same promise for a single resource applied directly, without a theme class around it.
  EXPECT_THROW(TThemesList::ApplyFromResource(T.Chart.get(), QStringLiteral("ZUZNOSUCHTHEME")), ChartException);
  EXPECT_EQ(T.Chart->Theme(), nullptr);
}

TEST(ChartThemes, ANewChartHasNoThemeUntilOneIsChosen)
{
  // The graph windows keep their own look: nothing themes a chart by
  // itself.
  TImageTChart C;
  EXPECT_EQ(C.Theme(), nullptr);
  auto* S = new TLineSeries(&C);
  C.AddSeries(S);
  // Asked again after adding a series, because that is the moment when a chart with a theme passes
  // formatting on.
  EXPECT_EQ(C.Theme(), nullptr);
  EXPECT_EQ(C.Tools().Count(), 0);
}
