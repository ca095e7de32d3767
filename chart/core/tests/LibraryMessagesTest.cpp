// The library's texts: every message variable filled at start-up, the
// texts other code relies on, and emptied at shutdown.
#include "chart/canvas/ZuzCursor.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartCoreInit.h"
#include "chart/core/CustomZuzPanel.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzProCo.h"
#include "chart/core/ZuzSeriesSource.h"
#include "chart/core/ZuzStrings.h"
#include "platform/ClassRegistry.h"
#include "platform/Cursors.h"

#include "rtl/Numbers.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

// Walks the two message tables, whose entries pair a name with the address of a text variable, and
// compares chosen variables with their exact wording. The first three tests count on start-up
// having filled the variables already. The last one runs shutdown and start-up by hand, twice
// over, and has to end on a start-up because this state is shared by the whole process.
TEST(LibraryMessages, EveryVariableIsFilledAtStartUp)
{
  // Addresses are gathered rather than texts, since two variables may rightly hold the same words.
  // One set serves both tables, so a variable listed in each of them is caught as well.
  std::set<const String*> Seen;
  for (const auto& Set : {ZuzConstMessages(), ZuzProConstMessages()})
    for (const TZuzMessage& M : Set) {
      EXPECT_FALSE(M.Variable->isEmpty()) << M.Name;
      // The second member of insert's result is false when the address was already in the set.
      EXPECT_TRUE(Seen.insert(M.Variable).second) << M.Name << " listed twice";
    }
  // The two summary captions are separate variables with one text.
  EXPECT_NE(&ZuzMsg_DBSumEditCaption, &ZuzProCo::ZuzMsg_DBSumEditCaption);
  EXPECT_EQ(ZuzMsg_DBSumEditCaption, ZuzProCo::ZuzMsg_DBSumEditCaption);
}

TEST(LibraryMessages, TextsOthersRelyOn)
{
  // Variable is a reference, so a row reads the library's own variable when it is compared and
  // names it without a copy.
  struct Case {
    const String& Variable;
    QString Expected;
  };
  const Case Cases[] = {
      {ZuzMsg_AntiAlias, QStringLiteral("Anti-Alias")},
      {ZuzMsg_GalleryHorizBar, QStringLiteral("Horizontal\rBar")},
      {ZuzMsg_FunctionExpAverage, QStringLiteral("Exponential\rAverage")},
      {ZuzMsg_InvalidZuzFile, QStringLiteral("Invalid Chart in *.zuz file")},
      {ZuzMsg_WrongZuzFileFormat, QStringLiteral("Wrong *.zuz file format")},
      {ZuzMsg_EmptyZuzFile, QStringLiteral("Empty *.zuz file")},
      {ZuzMsg_DefValueFormat, QStringLiteral("#,##0.###")},
      {ZuzMsg_DefPercentFormat, QStringLiteral("##0.## %")},
      {ZuzMsg_DefLogValueFormat, QStringLiteral("#.0 \"x10\" E+0")},
      {ZuzMsg_SeriesDelete, QStringLiteral("Series Delete: ValueIndex %d out of bounds (0 to %d).")},
      {ZuzMsg_ValuesX, QStringLiteral("X")},
      {ZuzMsg_FunctionNone, QStringLiteral("Copy")},
      {ZuzMsg_DefaultFontSize, QStringLiteral("8")},
      {ZuzPolarDegreeSymbol, QStringLiteral("\u00b0")},
      // As the galleries, editors, tools and their messages word them.
      {ZuzMsg_CanNotEmailChart, QStringLiteral("Can not email VizUdozu. Mapi Error: %d")},
      {ZuzMsg_Change, QStringLiteral("&Change...")},
      {ZuzMsg_ChangeAnimationName, QStringLiteral("Change animation name")},
      {ZuzMsg_ChangeToolName, QStringLiteral("Change tool name")},
      {ZuzMsg_EnterDateTime, QStringLiteral("Enter [Number of Days] [hh:nn:ss]")},
      {ZuzMsg_ExcelEmptyFile, QStringLiteral("Excel file empty")},
      {ZuzMsg_ExcelRangeMissing, QStringLiteral("Range must be specified. (ie: From A1 to A10)")},
      {ZuzMsg_ExcelSheetEmpty, QStringLiteral("Excel WorkSheet must be specified")},
      {ZuzMsg_ExcelFile, QStringLiteral("Excel")},
      {ZuzMsg_LegendTitle, QStringLiteral("Legend title")},
      {ZuzMsg_NewToolName, QStringLiteral("New tool name?")},
      {ZuzMsg_SelectTextFile, QStringLiteral("Select text file")},
      {ZuzMsg_ZuzFiles, QStringLiteral("VizUdozu Pro files")},
      {ZuzMsg_View3DFront, QStringLiteral("3D Front")},
      {ZuzMsg_View3DLeft, QStringLiteral("3D Left")},
      {ZuzMsg_View3DRight, QStringLiteral("3D Right")},
      {ZuzMsg_ViewOrthoLeft, QStringLiteral("Ortho Left")},
      {ZuzMsg_ViewOrthoRight, QStringLiteral("Ortho Right")},
      {ZuzMsg_CandleBar, QStringLiteral("Bar")},
      {ZuzMsg_GalleryBoxPlot, QStringLiteral("BoxPlot")},
      {ZuzMsg_GalleryHorizBoxPlot, QStringLiteral("Horizontal\rBoxPlot")},
      {ZuzMsg_LEDGauge, QStringLiteral("LED")},
      {ZuzMsg_LinearGaugeVertical, QStringLiteral("Vertical Gauge")},
      {ZuzMsg_KnobGauge, QStringLiteral("KnobGauge")},
      {ZuzMsg_EqualizerSeries, QStringLiteral("Equalizer Series")},
      {ZuzMsg_FunctionDownSampling, QStringLiteral("Downsampling")},
      {ZuzMsg_EquiVolumeSeries, QStringLiteral("EquiVolume")},
      {ZuzMsg_GalleryHighLowLine, QStringLiteral("HighLow Line")},
      {ZuzMsg_IsoSurfaceSeries, QStringLiteral("Iso-Surface")},
      {ZuzMsg_GalleryTriSurface, QStringLiteral("Triangle Surf.")},
      {ZuzMsg_UpToValue, QStringLiteral("Up to Value")},
      {ZuzMsg_ExtrOut, QStringLiteral("ExtrOut")},
      {ZuzMsg_MildOut, QStringLiteral("MildOut")},
      {ZuzMsg_CursorToolDesc, QStringLiteral("Displays draggable Cursor lines on top of Series.")},
      {ZuzMsg_DrawLineDesc, QStringLiteral("Allows drawing custom lines by dragging the mouse.")},
      {ZuzMsg_ColorLineDesc, QStringLiteral("Displays a draggable line across axes.")},
      {ZuzMsg_ColorBandDesc,
       QStringLiteral("Displays a coloured rectangle (band) at the specified axis and position.")},
      {ZuzMsg_NearestToolDesc,
       QStringLiteral("Displays a graphical signal when the mouse is moving near a series point.")},
      {ZuzMsg_DragMarksDesc, QStringLiteral("Moves Series marks when dragging them with mouse.")},
      {ZuzMsg_AxisArrowDesc,
       QStringLiteral("Displays clickable arrows at axis start and ending points, to scroll axis.")},
      {ZuzMsg_DragPointDesc, QStringLiteral("Moves a Series point when dragging it with mouse.")},
  };
  for (const Case& C : Cases)
    EXPECT_EQ(C.Variable, C.Expected);
  // "Horizontal" has 10 characters, the carriage return 1 and "Bar" 3, which makes 14; a line feed
  // after the return would make it 15.
  EXPECT_EQ(ZuzMsg_GalleryHorizBar.size(), 14); // no line feed
  // The arguments fill the places in order. The percent sign inside "25 %" has to come through as
  // plain text and not be taken for another place to fill.
  EXPECT_EQ(Format(ZuzMsg_DefaultPercentOf2, {QStringLiteral("25 %"), QStringLiteral("Cars")}),
            QStringLiteral("25 %\rof Cars"));
}

// Every message variable of both sets, and each once.
TEST(LibraryMessages, BothSetsAreComplete)
{
  // The sizes are fixed numbers, so adding or dropping a message means changing them here too.
  // Since the first test rules out repeats, they stand for 406 + 383 = 789 different variables.
  EXPECT_EQ(ZuzConstMessages().size(), 406u);
  EXPECT_EQ(ZuzProConstMessages().size(), 383u);
}

// Goes through shutdown, start-up, shutdown and start-up again. The first shutdown shows what is
// emptied, the second that the list of data-source kinds is freed, and the last start-up that the
// values return.
TEST(LibraryMessages, ShutdownEmptiesThemAndStartUpFillsThemAgain)
{
  // From here until the next start-up the texts are empty, so nothing in between may rely on a
  // message; a failure report uses M.Name, which is still readable.
  FinalizeChartCore();
  for (const auto& Set : {ZuzConstMessages(), ZuzProConstMessages()})
    for (const TZuzMessage& M : Set)
      EXPECT_TRUE(M.Variable->isEmpty()) << M.Name;
  EXPECT_TRUE(NewLine.isEmpty());
  // The shared settings go with the texts, and the library's hand cursor.
  EXPECT_TRUE(ZuzDefaultCanvas.isEmpty());
  EXPECT_TRUE(ZuzFieldSeparator.isEmpty());
  EXPECT_TRUE(ZuzLineSeparator.isEmpty());
  EXPECT_TRUE(ZuzColorPalette.empty());
  EXPECT_FALSE(IsAddedCursor(crZuzHand));
  // The classes the engine registers for streaming go with them, and the
  // list of data-source kinds is freed.
  const char* const Streamed[] = {"TChartAxisTitle", "TChartAxis",    "TChartDepthAxis",
                                  "TSeriesMarks",    "TThemedSeries", "TZuzPictureComponent"};
  // GetClass finds a class by its registered name and gives null for an unknown one, so null here
  // means the registration was taken back.
  for (const char* Name : Streamed)
    EXPECT_EQ(GetClass(QString::fromLatin1(Name)), nullptr) << Name;
  // An entry is put in by hand so that the empty list after the second shutdown proves something;
  // otherwise it might be empty just because no kind had been added.
  ZuzSources().push_back(ClassInfoFor<TZuzSeriesSource>());
  InitializeChartCore();
  // The same six names must be found again, which shows that registration belongs to start-up and
  // can be repeated after a shutdown.
  for (const char* Name : Streamed)
    EXPECT_NE(GetClass(QString::fromLatin1(Name)), nullptr) << Name;
  EXPECT_EQ(ZuzMaxPixelPos, 32767);
  FinalizeChartCore();
  EXPECT_TRUE(ZuzSources().empty());
  // Leaves the library filled for whatever test runs next in this process; the checks below
  // compare the values that the first half saw emptied.
  InitializeChartCore();
  // A lone carriage return, the same break that the two-line captions above carry and that
  // ZuzLineSeparator holds.
  EXPECT_EQ(NewLine, QStringLiteral("\r"));
  EXPECT_EQ(ZuzDefaultCanvas, QStringLiteral("TGDIPlusCanvas"));
  EXPECT_EQ(ZuzFieldSeparator, QStringLiteral(";"));
  EXPECT_EQ(ZuzLineSeparator, QStringLiteral("\r"));
  EXPECT_EQ(ZuzColorPalette.size(), 20u);
  EXPECT_TRUE(IsAddedCursor(crZuzHand));
  EXPECT_EQ(ZuzMsg_AntiAlias, QStringLiteral("Anti-Alias"));
  EXPECT_EQ(ZuzMsg_EmptyZuzFile, QStringLiteral("Empty *.zuz file"));
}
