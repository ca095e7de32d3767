// The theme list, the colour schemes, the formatting copy from a chart
// file, and the whole-chart font and colour operations.
#include "ThemesTestSupport.h"

#include "chart/core/ChartCustomAxes.h"
#include "chart/canvas/ZuzFilter.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/AxisItems.h"
#include "chart/core/AxisPens.h"
#include "chart/core/ChartAxes.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/ChartTitle.h"
#include "chart/core/ChartWalls.h"
#include "chart/core/CustomZuzPanelExtended.h"
#include "chart/core/SeriesMarks.h"
#include "chart/io/ChartFile.h"
#include "chart/themes/ChartThemes.h"
#include "chart/themes/ThemesList.h"
#include "chart/series/BarSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/tools/AnnotationTool.h"
#include "chart/tools/GridBandTool.h"
#include "chart/tools/SubChartTool.h"
#include "rtl/Streams.h"
#include "rtl/StringList.h"
#include "rtl/tests/FileFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(ThemesList, SixteenThemesInOrderAndTenSchemes)
{
  // The order is that of registration and the position is what counts: a theme inserted in the
  // middle moves all those after it, including Facts at index 7 below.
  const char* Descriptions[] = {"VizUdozu default",
                                "Microsoft® Excel",
                                "Classic",
                                "Business",
                                "Web",
                                "Windows",
                                "Blues",
                                "Facts",
                                "Flat",
                                "Opera",
                                "BlackIsBack",
                                "Gray scale",
                                "Speed",
                                "System",
                                "Razuvez",
                                "Vivuva"};
  ASSERT_EQ(ChartThemes->Count(), 16);
  // Each theme is created without a chart, only to ask its description, and freed at the end of
  // the statement. A theme's constructor and Description must therefore work with a null chart.
  // The texts go through fromUtf8 because one holds a sign outside ASCII.
  for (int32_t I = 0; I < 16; ++I)
    EXPECT_EQ(ChartThemes->GetTheme(I)(nullptr)->Description(), QString::fromUtf8(Descriptions[I])) << I;
  EXPECT_EQ(ChartThemes->IndexOf(ChartThemeClass<TFactsTheme>()), 7);
  // The valid indices run from 0 to 15, so 16 is the first one beyond the list.
  EXPECT_THROW(ChartThemes->GetTheme(16), EListError);

  ASSERT_EQ(ZuzColorSchemes.size(), 10u);
  // Stored colours as written; the later schemes turned from red-green-blue.
  EXPECT_EQ(ZuzColorSchemes[0], (TColorArray{0xC9E5EF, 0x576574, 0x020256, 0x000124, 0x00000C}));
  EXPECT_EQ(ZuzColorSchemes[4], (TColorArray{0xFFFFFF, 0x3E2F1D, 0x372715, 0xB49F0F, 0x93B40F, 0xC1E1C9}));
  EXPECT_EQ(ZuzColorSchemes[9], (TColorArray{0xFFFFFF, 0x393939, 0x095AFF, 0x3E84F3, 0x0099FF, 0x6E6E6E}));
  // Only the outer bytes change places: 0x12 and 0x56 swap and 0x34 stays in the middle.
  EXPECT_EQ(InvertColor(0x123456), TColor(0x563412));
}

TEST(ThemesList, EveryThemeFileReadsWhole)
{
  // Each file is read here strictly, so that a setting it names wrongly
  // (which a theme passes over) fails the test.
  for (const char* Name :
       {"ZUZDEFAULTTHEME", "ZUZEXCELTHEME", "ZUZCLASSICTHEME", "ZUZBUSINESSTHEME", "ZUZWEBTHEME", "ZUZWINDOWSTHEME",
        "ZUZBLUESKYTHEME", "ZUZFACTSTHEME", "ZUZFLATTHEME", "ZUZOPERATHEME", "ZUZBLACKISBLACKTHEME",
        "ZUZGRAYSCALETHEME", "ZUZSPEEDTHEME", "ZUZRAZUVEZTHEME", "ZUZVIVUVATHEME"}) {
    SCOPED_TRACE(Name);
    // Opened directly, not through LoadResource, because that call passes over wrong settings. A
    // missing resource gives null here, so it must be ruled out before the stream is dereferenced.
    const std::unique_ptr<TStream> Stream = ZuzResourceStream(QString::fromLatin1(Name));
    ASSERT_NE(Stream, nullptr);
    TImageTChart C;
    // The handler answers false to every message, so no error is waved through and the read
    // raises.
    EXPECT_NO_THROW(LoadChartFromStreamCheck(
        &C, *Stream, [](const String&) { return false; }, false));
  }
  // A theme reads its file as a chart file is read: a setting no chart has
  // is passed over and the rest still applies.
  TImageTChart Target;
  // Starts from a palette other than the file's, so the 3 read below can only come from the
  // resource, applied in spite of its unknown setting.
  Target.SetColorPaletteIndex(1);
  EXPECT_NO_THROW(TThemesList::ApplyFromResource(&Target, QStringLiteral("ZUZTESTUNKNOWNSETTING")));
  EXPECT_EQ(Target.ColorPaletteIndex(), 3);
  EXPECT_THROW(TThemesList::ApplyFromResource(&Target, QStringLiteral("ZUZNOSUCHTHEME")), ChartException);
  // The Facts file keeps a band tool of its own on its left axis.
  const auto Facts = TThemesList::LoadResource(QStringLiteral("ZUZFACTSTHEME"));
  ASSERT_EQ(Facts->Tools().Count(), 1);
  auto* Bands = dynamic_cast<TGridBandTool*>(Facts->Tools().Items(0));
  ASSERT_NE(Bands, nullptr);
  EXPECT_EQ(Bands->Axis(), Facts->LeftAxis());
  EXPECT_EQ(Bands->Band1()->Color(), TColor(0xE9E9E9));
}

TEST(ThemesList, AChartFileLendsItsFormatting)
{
  QTemporaryDir Dir;
  TImageTChart Origin;
  Origin.SetColor(TColor(0xC0DCC0));
  Origin.LeftAxis()->Grid()->SetColor(clMaroon);
  // Title and legend are both hidden in the origin, but only the title's state is to arrive: the
  // copy leaves the legend's visibility to the destination, as the checks below read back.
  Origin.Title()->SetVisible(false);
  Origin.Legend()->SetVisible(false);
  const String File = Dir.filePath(QStringLiteral("look.zuz"));
  SaveChartToFile(&Origin, File, false, true);

  TThemeTestChart T;
  TThemesList::Apply(T.Chart.get(), File);
  EXPECT_EQ(T.Chart->Color(), TColor(0xC0DCC0));
  EXPECT_EQ(T.Chart->LeftAxis()->Grid()->Color(), clMaroon);
  EXPECT_FALSE(T.Chart->Title()->Visible());
  EXPECT_TRUE(T.Chart->Legend()->Visible());
  // The data stays; the destination keeps a theme chart of its own.
  EXPECT_EQ(T.Line->Count(), 5);
  ASSERT_NE(T.Chart->Theme(), nullptr);

  // A file that is no chart, or one whose series take their data from
  // each other, changes nothing.
  const struct {
    const char* Name;
    QByteArray Content;
    String Error; // empty: any
  } Refused[] = {
      {"not a chart", "not a chart", {}},
      {"series feeding each other",
       ("object TChart\r\n  Color = clRed\r\n" + SeriesFeedingEachOther(QStringLiteral("TLineSeries"))[0].Body +
        "end\r\n")
           .toLatin1(),
       QStringLiteral("Circular Series dependences are not allowed")},
  };
  for (const auto& R : Refused) {
    SCOPED_TRACE(R.Name);
    QFile Bad(Dir.filePath(QStringLiteral("bad.zuz")));
    ASSERT_TRUE(Bad.open(QIODevice::WriteOnly | QIODevice::Truncate));
    Bad.write(R.Content);
    // Closed before the file is read by name, so that everything written has reached it.
    Bad.close();
    TThemeTestChart U;
    const TColor Before = U.Chart->Color();
    // A try block, not EXPECT_THROW, because the message is compared as well. Should nothing be
    // raised, ADD_FAILURE records it and the checks below still run.
    try {
      TThemesList::Apply(U.Chart.get(), Bad.fileName());
      ADD_FAILURE() << "applied";
    } catch (const ChartException& E) {
      if (!R.Error.isEmpty()) {
        EXPECT_EQ(E.Message(), R.Error);
      }
    }
    // The second file sets the colour to clRed ahead of the series that make it fail. An unchanged
    // colour shows that it was read into a chart of its own and not straight into this one.
    EXPECT_EQ(U.Chart->Color(), Before);
    EXPECT_EQ(U.Chart->Theme(), nullptr);
    EXPECT_EQ(U.Line->Count(), 5);
  }
}

namespace {

// The fonts the whole-chart operations reach, in a chart with an
// annotation and an axis with a sub-axis.
std::vector<TZuzFont*> ReachedFonts(TThemeTestChart& T, TAnnotationTool* A, TChartAxis* Sub)
{
  // The pointers are the chart's live fonts, not copies, so tests can set a size through them and
  // read the result back after an operation. They are valid only while the chart is.
  TCustomChart* C = T.Chart.get();
  return {C->Legend()->Font(),  C->Title()->Font(),          C->SubTitle()->Font(),          C->Foot()->Font(),
          C->SubFoot()->Font(), C->LeftAxis()->LabelsFont(), C->LeftAxis()->Title()->Font(), T.Custom->LabelsFont(),
          Sub->LabelsFont(),    Sub->Title()->Font(),        T.Line->Marks()->Font(),        T.Bar->Marks()->Font(),
          A->Shape()->Font()};
}

// Note and Sub are plain pointers to objects inside T's chart and are not freed here. T comes
// first so that the chart exists when the constructor body fills them.
struct TFontChart {
  TThemeTestChart T;
  TAnnotationTool* Note;
  TChartAxis* Sub;
  TFontChart()
  {
    Note = new TAnnotationTool(T.Chart.get());
    Note->SetParentChart(T.Chart.get());
    Note->SetText(QStringLiteral("CTD cast 4"));
    Sub = T.Chart->LeftAxis()->SubAxes()->Add();
  }
  std::vector<TZuzFont*> Fonts() { return ReachedFonts(T, Note, Sub); }
};

} // namespace

// A chart added to a sub-chart tool takes the formatting of its parent
// chart's theme; one added as a bare entry stays plain.
TEST(ThemesList, ANewInnerChartTakesItsParentsTheme)
{
  QTemporaryDir Dir;
  TImageTChart Origin;
  Origin.SetColor(TColor(0xC0DCC0));
  Origin.LeftAxis()->Grid()->SetColor(clMaroon);
  const String File = Dir.filePath(QStringLiteral("look.zuz"));
  SaveChartToFile(&Origin, File, false, true);
  TThemeTestChart T;
  TThemesList::Apply(T.Chart.get(), File);
  ASSERT_NE(T.Chart->Theme(), nullptr);
  auto* Tool = new TSubChartTool(T.Chart.get());
  // The parent is set before a chart is added, as the new inner chart takes its theme from it.
  Tool->SetParentChart(T.Chart.get());
  TChart* Themed = Tool->Charts()->AddChart(QStringLiteral("Themed"));
  EXPECT_EQ(Themed->Color(), TColor(0xC0DCC0));
  EXPECT_EQ(Themed->LeftAxis()->Grid()->Color(), clMaroon);
  // Add gives the bare entry without the theme step, so its colour is still clNone and its grid is
  // not the origin's.
  TChart* Plain = static_cast<TSubChart*>(Tool->Charts()->Add())->Chart();
  EXPECT_EQ(Plain->Color(), clNone);
  EXPECT_NE(Plain->LeftAxis()->Grid()->Color(), clMaroon);
}

TEST(ThemesList, FontNameAndSizeReachEveryTextOfTheChart)
{
  TFontChart F;
  TThemesList::ApplyFont(F.T.Chart.get(), QStringLiteral("Verdana"));
  for (TZuzFont* Font : F.Fonts())
    EXPECT_EQ(Font->Name(), QStringLiteral("Verdana"));

  // All fonts start at 8 and the legend alone at 12.5, so adding 1.5 must give 9.5 and 14. This
  // shows that each font grows from its own size, keeps the fraction and is reached once: a font
  // visited twice would end at 11.
  for (TZuzFont* Font : F.Fonts())
    Font->SetSizeFloat(8);
  F.T.Chart->Legend()->Font()->SetSizeFloat(12.5f);
  TThemesList::ApplyFontSizeDelta(F.T.Chart.get(), 1.5f);
  EXPECT_FLOAT_EQ(F.T.Chart->Legend()->Font()->SizeFloat(), 14);
  for (TZuzFont* Font : F.Fonts()) {
    if (Font != F.T.Chart->Legend()->Font()) {
      EXPECT_FLOAT_EQ(Font->SizeFloat(), 9.5f);
    }
  }
  // A large shrink stops at a tenth of a point.
  TThemesList::ApplyFontSizeDelta(F.T.Chart.get(), -100);
  for (TZuzFont* Font : F.Fonts())
    EXPECT_FLOAT_EQ(Font->SizeFloat(), 0.1f);
}

TEST(ThemesList, ColoursGoToBrushesPensFontsAndWallsInTurn)
{
  struct Case {
    const char* Name;
    TColorArray Colors;
    int32_t Start;
    TColor Brush, Pen, Font, Back, Walls;
  };
  // The roles take colours in the order brush, pen, font, back wall, other walls. Starting at 3 of
  // five, the indices are 3, 4, 0, 1, 2. A start of 7 with three colours goes back to 0 and is not
  // reduced modulo 3, which would give 1 and begin with lime.
  const Case Cases[] = {
      {"from the start", {clRed, clLime, clBlue, clYellow, clAqua}, 0, clRed, clLime, clBlue, clYellow, clAqua},
      {"from the middle, wrapping",
       {clRed, clLime, clBlue, clYellow, clAqua},
       3,
       clYellow,
       clAqua,
       clRed,
       clLime,
       clBlue},
      {"a start beyond the array", {clRed, clLime, clBlue}, 7, clRed, clLime, clBlue, clRed, clLime},
      {"one colour", {clPurple}, 0, clPurple, clPurple, clPurple, clPurple, clPurple},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    TFontChart F;
    TCustomChart* C = F.T.Chart.get();
    // The gradients are switched on first, so that finding them off later proves the operation did
    // it; a gradient left on would cover the new plain colour.
    C->Gradient()->SetVisible(true);
    C->Legend()->Gradient()->SetVisible(true);
    C->BackWall()->Gradient()->SetVisible(true);
    TThemesList::ApplyColors(C, K.Colors, K.Start);
    EXPECT_EQ(C->Color(), K.Brush);
    EXPECT_FALSE(C->Gradient()->Visible());
    EXPECT_EQ(C->Legend()->Color(), K.Brush);
    EXPECT_FALSE(C->Legend()->Gradient()->Visible());
    EXPECT_EQ(C->SubFoot()->Color(), K.Brush);
    EXPECT_EQ(F.T.Bar->Marks()->Color(), K.Brush);
    EXPECT_EQ(F.Note->Shape()->Color(), K.Brush);
    EXPECT_EQ(F.Sub->Shape()->Color(), K.Brush);

    EXPECT_EQ(C->Border()->Color(), K.Pen);
    EXPECT_EQ(C->Legend()->Pen()->Color(), K.Pen);
    EXPECT_EQ(C->LeftWall()->Pen()->Color(), K.Pen);
    EXPECT_EQ(F.Sub->Grid()->Color(), K.Pen);
    EXPECT_EQ(C->BottomAxis()->TicksInner()->Color(), K.Pen);
    EXPECT_EQ(F.T.Line->Pen()->Color(), K.Pen);
    EXPECT_EQ(F.T.Bar->Marks()->Pen()->Color(), K.Pen);
    EXPECT_EQ(F.Note->Pen()->Color(), K.Pen);

    for (TZuzFont* Font : F.Fonts())
      EXPECT_EQ(Font->Color(), K.Font);

    EXPECT_EQ(C->BackWall()->Color(), K.Back);
    EXPECT_FALSE(C->BackWall()->Gradient()->Visible());
    EXPECT_EQ(C->LeftWall()->Color(), K.Walls);
    EXPECT_EQ(C->RightWall()->Color(), K.Walls);
    EXPECT_EQ(C->BottomWall()->Color(), K.Walls);
  }
  // No colours: nothing changes.
  TThemeTestChart T;
  const TColor Before = T.Chart->Color();
  // An empty array has no colour at any index, so the call must return before it picks one, even
  // with a start of 0.
  TThemesList::ApplyColors(T.Chart.get(), {}, 0);
  EXPECT_EQ(T.Chart->Color(), Before);
}

TEST(ThemesList, TheSystemThemeTakesAGivenStyleAndFindsNoStyleFiles)
{
  TThemeTestChart T;
  // The shadow gets an alpha of 0x40, unlike the style's 0x7F, so the result tells which part came
  // from where: 0x7F from the background, 0x123456 from the shadow.
  T.Chart->Legend()->Shadow()->SetColor(0x40123456);
  // The checks below show which field goes where: the first colours the fonts, the second the
  // backgrounds and the third the border.
  const TSystemStyle Style{clMaroon, TColor(0x7F102030), clOlive};
  TSystemTheme::ApplyStyle(T.Chart.get(), &Style);
  EXPECT_EQ(T.Chart->SubFoot()->Font()->Color(), clMaroon);
  EXPECT_EQ(T.Chart->Legend()->Title()->Font()->Color(), clMaroon);
  EXPECT_EQ(T.Bar->Marks()->Font()->Color(), clMaroon);
  EXPECT_EQ(T.Chart->Color(), TColor(0x7F102030));
  EXPECT_EQ(T.Chart->RightWall()->Color(), TColor(0x7F102030));
  // The legend shadow keeps its colour and takes the background's alpha.
  EXPECT_EQ(T.Chart->Legend()->Shadow()->Color(), TColor(0x7F123456));
  EXPECT_EQ(T.Chart->Border()->Color(), clOlive);

  QTemporaryDir Dir;
  QDir(Dir.path()).mkpath(QStringLiteral("dark"));
  // One file lies in the folder and one in a subfolder, so a search that goes deeper meets both.
  // Neither holds a real style, hence the count of 0 below.
  for (const char* Name : {"a.vsf", "dark/b.vsf"}) {
    QFile F(Dir.filePath(QString::fromLatin1(Name)));
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
    F.write("style");
  }
  // A style named by a FIFO must not wait for a writer.
  const TFifo Pipe(Dir.filePath(QStringLiteral("dark/fifo.vsf")));
  ASSERT_TRUE(Pipe.Made);
  for (const char* Name : {"a.vsf", "dark/fifo.vsf"})
    EXPECT_FALSE(IsValidStyleFile(Dir.filePath(QString::fromLatin1(Name)))) << Name;
  EXPECT_EQ(TSystemTheme::SystemStyles(Dir.path())->Count(), 0);
  // Asked after both the single check and the folder search, so it covers either way of reaching
  // the pipe.
  EXPECT_FALSE(Pipe.BlockedAReader());
  EXPECT_EQ(TSystemTheme::StyleExtension(), QStringLiteral(".vsf"));
  EXPECT_EQ(TThemesList::ThemesPath(), String());
}
