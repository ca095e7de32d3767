// The light filter's numbers (centre, corners, the spotlight's own point,
// the clamp to black), the light tool at its drawing step and following the
// mouse, and its picture on both canvases.
#include "ToolsTestSupport.h"

#include "chart/canvas/ZuzFilters.h"
#include "chart/canvas/tests/RecordingCanvas.h"
#include "chart/canvas/tests/RecordingFormCreator.h"
#include "chart/tools/LightTool.h"
#include "platform/Bitmap.h"
#include "platform/ClassRegistry.h"
#include "platform/tests/GoldenImage.h"
#include "rtl/StringList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// The same level goes into all three channels, so a test can read what is left from one channel.
// The caller owns the bitmap, and since a filter changes it in place, it serves one measurement
// unless a test means to light it twice.
std::unique_ptr<TBitmap> GreyBitmap(int W, int H, int Level)
{
  auto B = std::make_unique<TBitmap>(W, H);
  B->ImageData()->fill(QColor(Level, Level, Level));
  return B;
}

int Red(TBitmap* B, int X, int Y) { return qRed(B->ImageData()->pixel(X, Y)); }

} // namespace

TEST(LightFilter, DarkensByTheDistanceFromTheLightPoint)
{
  // 300 x 400: the diagonal is 500.
  struct Case {
    const char* What;
    TLightStyle Style;
    int Factor, Left, Top;
    int X, Y;
    // The red level left from the starting 200, not the amount taken off: a linear corner of the
    // 300 x 400 bitmap lies 250 pixels from the centre and loses 250 * 0.4 = 100.
    int Expected;
  } Cases[] = {
      {"centre unchanged", lsLinear, 10, -1, -1, 150, 200, 200},
      {"corner darkened by 100", lsLinear, 10, -1, -1, 0, 0, 100},
      // Round(0.4 * 248.6) = 99.
      {"far corner, a little nearer", lsLinear, 10, -1, -1, 299, 399, 200 - 99},
      {"stronger factor clamps to black", lsLinear, 100, -1, -1, 0, 0, 0},
      {"an own light point", lsLinear, 10, 0, 0, 0, 0, 200},
      // Round((100 / 500)^2 * 10 * 0.01) = Round(0.0004) = 0.
      {"the spotlight's own point", lsSpotLight, 10, -1, -1, 150, 200, 200},
      // Round((0.2 * 251)^2 * 0.1) = Round(252.004) = 252.
      {"the spotlight's corner", lsSpotLight, 10, -1, -1, 0, 0, 0},
      // d = 100: Round((0.2 * 101)^2 * 0.1) = Round(40.804) = 41.
      {"the spotlight at 100 pixels", lsSpotLight, 10, -1, -1, 150, 100, 200 - 41},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.What);
    // A new bitmap and a new filter for each row: Apply darkens in place, so a shared bitmap would
    // add up the rows' losses.
    auto B = GreyBitmap(300, 400, 200);
    TLightFilter F;
    F.SetStyle(K.Style);
    F.SetFactor(K.Factor);
    F.SetLeft(K.Left);
    F.SetTop(K.Top);
    F.Apply(B.get());
    EXPECT_EQ(Red(B.get(), K.X, K.Y), K.Expected);
  }
}

TEST(LightFilter, TheStrengthIsMeasuredOnTheWholeBitmapAlsoInARegion)
{
  auto B = GreyBitmap(300, 400, 200);
  TLightFilter F;
  F.Region()->SetRectangle(TRect{0, 0, 10, 10});
  F.Apply(B.get());
  // The corner is 250 pixels from the bitmap's centre and loses 0.4 a pixel, which comes from the
  // 500 pixel diagonal. Taken from the region's diagonal of about 14 with the same light point,
  // the strength would clamp this pixel to black.
  EXPECT_EQ(Red(B.get(), 0, 0), 100);
  EXPECT_EQ(Red(B.get(), 299, 399), 200);
}

TEST(LightFilter, IsOneOfThePictureFilters)
{
  EXPECT_GE(ZuzFilterClasses()->IndexOf(QStringLiteral("TLightFilter")), 0);
  TFilterItems Items(nullptr);
  // Made through its class information, as a list that knows filters just by class would do it;
  // the cast then proves the type before anything reads through the pointer.
  auto* F = dynamic_cast<TLightFilter*>(Items.Add(ClassInfoFor<TLightFilter>()));
  ASSERT_NE(F, nullptr);
  EXPECT_EQ(F->Description(), QStringLiteral("2D Lighting"));
  auto B = GreyBitmap(30, 40, 200);
  Items.ApplyTo(B.get());
  // The diagonal is 50 here, so a pixel costs 4 levels and the corner, 25 pixels away, loses 100
  // again: the loss at a corner does not depend on the bitmap's size.
  EXPECT_EQ(Red(B.get(), 0, 0), 100);
}

namespace {

struct TLitChart {
  std::unique_ptr<TImageTChart> Chart;
  // Owned by the chart it was constructed with, so it is valid just as long as Chart is.
  TLightTool* Light;
  explicit TLitChart(bool GDIPlus = false)
  {
    Chart = ToolGoldenChart(GDIPlus, false);
    Light = new TLightTool(Chart.get());
    Light->SetParentChart(Chart.get());
  }
};

// qGray weighs the channels by 11, 16 and 5 out of 32. Taking 100 off each channel therefore
// lowers the result by exactly 100, whatever the pixel's colour, as long as no channel reaches
// black.
int Brightness(const QImage& I, int X, int Y) { return qGray(I.pixel(X, Y)); }

} // namespace

TEST(LightTool, LightsTheFinishedChartAroundItsPoint)
{
  auto Plain = ToolGoldenChart(false, false);
  Plain->Draw();
  TLitChart L;
  L.Chart->Draw();
  const QImage& I = L.Chart->Image;
  const int W = I.width(), H = I.height();
  EXPECT_EQ(I.pixel(W / 2, H / 2), Plain->Image.pixel(W / 2, H / 2));
  EXPECT_EQ(Brightness(Plain->Image, 0, 0) - Brightness(I, 0, 0), 100);
  L.Light->SetLeft(0);
  L.Light->SetTop(0);
  L.Chart->Draw();
  // The corner is back at its plain colour, so a second Draw starts from a newly drawn chart and
  // does not light the picture that was already lit.
  EXPECT_EQ(L.Chart->Image.pixel(0, 0), Plain->Image.pixel(0, 0));
  EXPECT_LT(Brightness(L.Chart->Image, W - 1, H - 1), Brightness(Plain->Image, W - 1, H - 1));
}

TEST(LightTool, LightsOnlyAtItsDrawingStep)
{
  auto Plain = ToolGoldenChart(false, false);
  Plain->Draw();
  TLitChart L;
  L.Chart->Draw();
  // A copy of its own, since the chart draws into Image again below.
  const QImage After = L.Chart->Image.copy();
  // Lit before the series, the points are drawn over the light unlit.
  L.Light->SetDrawStyle(ldsBeforeSeries);
  L.Chart->Draw();
  EXPECT_NE(L.Chart->Image, After);
  EXPECT_NE(L.Chart->Image, Plain->Image);
  L.Light->SetDrawStyle(ldsAfterChart);
  L.Light->SetActive(false);
  L.Chart->Draw();
  EXPECT_EQ(L.Chart->Image, Plain->Image);
}

TEST(LightTool, ThePointFollowsTheMouseAndStaysThere)
{
  TLitChart L;
  L.Light->ChartMouseEvent(cmeMove, mbLeft, {}, 30, 40);
  // Still -1, the centre: until following is switched on, a move leaves the point alone.
  EXPECT_EQ(L.Light->Left(), -1);
  L.Light->SetFollowMouse(true);
  L.Light->ChartMouseEvent(cmeMove, mbLeft, {}, 30, 40);
  EXPECT_EQ(L.Light->Left(), 30);
  EXPECT_EQ(L.Light->Top(), 40);
  L.Light->SetFollowMouse(false);
  L.Light->ChartMouseEvent(cmeMove, mbLeft, {}, 90, 90);
  EXPECT_EQ(L.Light->Left(), 30);
}

TEST(LightTool, NoLightInAMetafile)
{
  auto Plain = ToolGoldenChart(false, false);
  TLitChart L;
  TBitmap A(ToolGoldenWidth, ToolGoldenHeight), B(ToolGoldenWidth, ToolGoldenHeight);
  Plain->DrawToMetaCanvas(A.Canvas(), TRect{0, 0, ToolGoldenWidth, ToolGoldenHeight});
  L.Chart->DrawToMetaCanvas(B.Canvas(), TRect{0, 0, ToolGoldenWidth, ToolGoldenHeight});
  // Compares the pixels, not the pointers. Both charts are drawn into equal rectangles, so a
  // difference could come only from the tool.
  EXPECT_EQ(*A.ImageData(), *B.ImageData());
}

TEST(LightTool, Pictures)
{
  for (const bool GDIPlus : {false, true}) {
    SCOPED_TRACE(GDIPlus);
    TLitChart L(GDIPlus);
    L.Light->SetStyle(lsSpotLight);
    L.Light->SetFactor(30);
    L.Light->SetLeft(100);
    L.Light->SetTop(80);
    L.Chart->Draw();
    EXPECT_GOLDEN(L.Chart->Image, GDIPlus ? QStringLiteral("light_gdiplus") : QStringLiteral("light_gdi"));
  }
}

TEST(LightFilter, WorksOnTheRectangleWithItsEdgesAndOnlyMinusOneIsTheCentre)
{
  // 30 x 40: the diagonal is 50, so the default darkens by 4 levels a pixel.
  TLightFilter F;
  TBitmap Empty;
  // A bitmap without pixels has a diagonal of zero to divide by; the call just has to return.
  F.Apply(&Empty);
  auto B = GreyBitmap(30, 40, 200);
  // d = 25: 100 levels; d = sqrt(596): Round(97.65) = 98.
  F.Apply(B.get(), TRect{0, 0, 1, 0});
  // The rectangle's right and bottom edges count as inside: 0,0,1,0 covers the pixels (0,0) and
  // (1,0), while their neighbours (2,0) and (0,1) keep 200.
  EXPECT_EQ(Red(B.get(), 0, 0), 100);
  EXPECT_EQ(Red(B.get(), 1, 0), 102);
  EXPECT_EQ(Red(B.get(), 2, 0), 200);
  EXPECT_EQ(Red(B.get(), 0, 1), 200);
  // A rectangle beyond the bitmap lights the bitmap: d = sqrt(557) gives
  // Round(94.4) = 94.
  F.Apply(B.get(), TRect{-5, -5, 100, 100});
  // The first call did not touch this pixel, so it has been darkened once: 200 - 94.
  EXPECT_EQ(Red(B.get(), 29, 39), 106);
  auto C = GreyBitmap(30, 40, 200);
  // Top stays at -1 and still means the middle, 20, so each coordinate is centred by itself. Were
  // -2 read as the centre too, the pixel at 0,20 would be 15 away and drop to 140.
  F.SetLeft(-2);
  F.Apply(C.get());
  // The point (-2, 20): 2 pixels away, 8 levels.
  EXPECT_EQ(Red(C.get(), 0, 20), 192);
}

TEST(LightTool, RepaintsForItsLightButNotForFollowingTheMouse)
{
  TPaintAskedChart C;
  auto* T = new TLightTool(&C);
  int Before = C.Asked;
  T->SetParentChart(&C);
  EXPECT_GT(C.Asked, Before);
  struct Row {
    const char* What;
    std::function<void()> Change;
    bool Paints;
  } Rows[] = {
      {"draw step", [&] { T->SetDrawStyle(ldsBeforeChart); }, true},
      {"the same draw step", [&] { T->SetDrawStyle(ldsBeforeChart); }, false},
      {"factor", [&] { T->SetFactor(20); }, true},
      {"left", [&] { T->SetLeft(20); }, true},
      {"top", [&] { T->SetTop(20); }, true},
      {"style", [&] { T->SetStyle(lsSpotLight); }, true},
      {"follow the mouse", [&] { T->SetFollowMouse(true); }, false},
      {"a move", [&] { T->ChartMouseEvent(cmeMove, mbLeft, {}, 5, 6); }, true},
      {"a press", [&] { T->ChartMouseEvent(cmeDown, mbLeft, {}, 7, 8); }, false},
  };
  // The rows share one tool and must run in this order: the repeated draw step needs the one
  // before it, and the move shifts the point only because following was switched on just above.
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.What);
    Before = C.Asked;
    R.Change();
    // Asks whether a repaint was requested, not how many times, as one change may request several.
    EXPECT_EQ(C.Asked > Before, R.Paints);
  }
  // The move's 5,6 and not the press's 7,8: a press does not carry the point along.
  EXPECT_EQ(T->Left(), 5);
  EXPECT_EQ(T->Top(), 6);
  // An inactive tool's point stays.
  T->SetActive(false);
  T->ChartMouseEvent(cmeMove, mbLeft, {}, 50, 60);
  EXPECT_EQ(T->Left(), 5);
}

TEST(LightTool, AChartWithoutABufferIsDrawnAnewToBeLit)
{
  for (const bool GDIPlus : {false, true}) {
    SCOPED_TRACE(GDIPlus);
    auto Plain = ToolGoldenChart(GDIPlus, false);
    Plain->SetBufferedDisplay(false);
    Plain->Draw();
    TLitChart L(GDIPlus);
    L.Chart->SetBufferedDisplay(false);
    L.Chart->Draw();
    const QImage& I = L.Chart->Image;
    EXPECT_EQ(I.pixel(I.width() / 2, I.height() / 2), Plain->Image.pixel(I.width() / 2, I.height() / 2));
    // Exactly 100 also shows that drawing the chart anew lays the light on once, not twice.
    EXPECT_EQ(Brightness(Plain->Image, 0, 0) - Brightness(I, 0, 0), 100);
  }
}

// Each drawing step lights at its own chart event and at no other: a step
// whose event does not come never lights.
TEST(LightTool, EachDrawStepLightsAtItsOwnEventOnly)
{
  // Runs parallel to Styles: the event at an index is the one that the style at that index lights
  // at, so reorder both together. The sixth event, cteMouseLeave, has no style and must never
  // light.
  const TChartToolEvent Events[] = {cteAfterDraw,        cteBeforeDraw,     cteAfterDrawSeries,
                                    cteBeforeDrawSeries, cteBeforeDrawAxes, cteMouseLeave};
  const TLightDrawStyle Styles[] = {ldsAfterChart, ldsBeforeChart, ldsAfterSeries, ldsBeforeSeries, ldsBeforeAxes};
  TLitChart L;
  auto Recording = std::make_unique<TRecordingCanvas>();
  // Taken before the move below empties the unique_ptr; the chart owns the canvas from then on.
  TRecordingCanvas* R = Recording.get();
  L.Chart->SetInternalCanvas(std::move(Recording));
  for (size_t S = 0; S < std::size(Styles); ++S) {
    L.Light->SetDrawStyle(Styles[S]);
    for (size_t E = 0; E < std::size(Events); ++E) {
      SCOPED_TRACE(testing::Message() << "style " << S << ", event " << E);
      R->Log.clear();
      L.Light->ChartEvent(Events[E]);
      // The event goes straight to the tool and the chart itself is not drawn, so a "Draw(" in the
      // log is the tool's lit picture. Of the 30 pairs, the 5 with equal indexes give one call
      // each.
      EXPECT_EQ(R->Calls(QStringLiteral("Draw(")).size(), S == E ? 1 : 0);
    }
  }
}

// In the filters editor the light point takes whole pixels from -1 (the
// centre) to 2000, the strength a scroll bar from 1 to 100, the fall-off a
// list.
TEST(LightFilter, AsksTheFiltersEditorForItsPointStrengthAndStyle)
{
  TLightFilter F;
  TRecordingCreator Creator;
  F.CreateEditor(&Creator, {});
  // The lists are compared in order, so the sequence of the questions counts as well as their
  // ranges. The ranges bind the editor alone: the filter itself also takes a point such as -2.
  EXPECT_EQ(Creator.Log, QStringList({"Integer(Left,Left,-1,2000)", "Integer(Top,Top,-1,2000)", "Scroll(Factor,1,100)",
                                      "Combo(Style)"}));
}
