// Volume lines over a recording canvas whose fixed axes make values
// pixels: where the lines start, clicks on them, the pen of each line
// while a point is hovered, and the legend symbol.
#include "chart/series/special/VolumeSeries.h"
#include "chart/series/tests/SeriesTestSupport.h"

#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/tests/RecordingCanvas.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ZuzSelected.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Records the pen colour each line is drawn in.
class TPenColourCanvas : public TRecordingCanvas {
public:
  QStringList Colours;
  void LineTo(int32_t X, int32_t Y) override
  {
    Colours << QString::number(Pen()->Color(), 16);
    TRecordingCanvas::LineTo(X, Y);
  }
};

} // namespace

TEST(VolumeSeries, LinesStartAtTheAxisOrTheOrigin)
{
  const struct {
    const char* Name;
    bool Inverted;
    bool UseOrigin;
    QStringList Lines;
  } Cases[] = {
      {"from the bottom", false, false, {"50,199-50,150", "100,199-100,60"}},
      {"inverted axis: from the top", true, false, {"50,1-50,50", "100,1-100,140"}},
      {"from the origin, up and down", false, true, {"50,120-50,150", "100,120-100,60"}},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TPixelChart C;
    auto* S = Add<TVolumeSeries>(C);
    S->AddXY(50, C.Y(150));
    S->AddXY(100, C.Y(60));
    S->SetUseYOrigin(K.UseOrigin);
    S->SetYOrigin(C.Y(120));
    C.LeftAxis()->SetInverted(K.Inverted);
    EXPECT_EQ(C.Redraw(), K.Lines);
  }
}

TEST(VolumeSeries, ClicksOnTheLinesWithinThePenWidth)
{
  const struct {
    int32_t PenWidth, X, Y, Expected;
  } Cases[] = {
      // The chart's point-on-line test allows one pixel beyond the tolerance.
      {1, 51, 170, 0}, {1, 52, 170, -1}, {3, 53, 170, 0},  {3, 54, 170, -1},
      {1, 100, 80, 1}, {1, 100, 40, -1}, {1, 50, 140, -1},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(testing::Message() << K.PenWidth << " " << K.X << "," << K.Y);
    TPixelChart C;
    auto* S = Add<TVolumeSeries>(C);
    S->AddXY(50, C.Y(150));
    S->AddXY(100, C.Y(60));
    S->Pen()->SetWidth(K.PenWidth);
    C.Redraw();
    EXPECT_EQ(S->Clicked(K.X, K.Y), K.Expected);
  }
}

TEST(VolumeSeries, PenFollowsTheSeriesColour)
{
  TPixelChart C;
  auto* S = Add<TVolumeSeries>(C);
  S->SetSeriesColor(clBlue);
  EXPECT_EQ(S->Pen()->Color(), clBlue);
  C.Canvas->Log.clear();
  S->DrawLegendShape(-1, TRect{10, 20, 30, 31});
  EXPECT_EQ(C.Segments(), QStringList{"10,25-30,25"});
}

TEST(VolumeSeries, OnlyTheHighlightedLineTakesTheHoverPen)
{
  // Three lines of one colour (blue, ff0000); the hover pen is lime
  // (ff00). The lines after a highlighted one must take the series pen
  // again, although their colour is the one last asked for.
  const struct {
    const char* Name;
    THoverElements Elements;
    TSeriesClickedPartStyle Part;
    int32_t HoverIndex;
    QStringList Colours;
  } Cases[] = {
      {"nothing hovered", heCurrent, scpNone, -1, {"ff0000", "ff0000", "ff0000"}},
      {"the mark of the first point, next element", heNext, scpMark, 0, {"ff00", "ff0000", "ff0000"}},
      {"the mark of the second point, next element", heNext, scpMark, 1, {"ff0000", "ff00", "ff0000"}},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    auto Owned = std::make_unique<TPenColourCanvas>();
    TPenColourCanvas* Canvas = Owned.get();
    TPixelChart C(std::move(Owned));
    auto* S = Add<TVolumeSeries>(C);
    S->SetSeriesColor(clBlue);
    for (const int32_t X : {50, 60, 70})
      S->AddXY(X, C.Y(150));
    S->SetHoverElement(K.Elements);
    S->Selected()->Hover()->SetVisible(true);
    S->Selected()->Hover()->Pen()->SetColor(clLime);
    // What the chart's mouse move leaves when it finds a mark under the
    // mouse.
    S->IClickedPart = K.Part;
    S->Selected()->SetHoverIndex(K.HoverIndex);
    C.Redraw();
    EXPECT_EQ(Canvas->Colours, K.Colours);
  }
}
