// Volume lines over a recording canvas whose fixed axes make values
// pixels: where the lines start, clicks on them, the pen of each line
// while a point is hovered, the blending of a translucent series, the
// margins, the gallery kinds, sample values, copies and the legend symbol.
#include "chart/series/special/VolumeSeries.h"
#include "chart/series/tests/SeriesTestSupport.h"

#include "chart/canvas/ZuzBlend.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/tests/RecordingCanvas.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ZuzSelected.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Records the pen colour each line is drawn in, and where blending
// begins and ends among the lines.
class TPenColourCanvas : public TBlendStepsCanvas {
public:
  QStringList Colours;
  void LineTo(int32_t X, int32_t Y) override
  {
    Colours << QString::number(Pen()->Color(), 16);
    Steps << QStringLiteral("line");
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

TEST(VolumeSeries, TranslucentByTheSeriesOrByThePenColoursAlpha)
{
  // The alpha byte A of the pen colour counts as a transparency of
  // Round(A / 2.55) percent: 128 is 50, 255 is 100, 13 is 5.
  const struct {
    int32_t Transparency;
    TColor PenColour;
    int32_t Expected; // 0: no blending
  } Cases[] = {
      {0, clBlue, 0},
      {0, TColor(0x80FF0000), 50},
      {0, TColor(0xFFFF0000), 100},
      {0, TColor(0x0DFF0000), 5},
      {30, TColor(0x80FF0000), 50},
      {70, TColor(0x80FF0000), 70},
      {40, clBlue, 40},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(testing::Message() << K.Transparency << " " << std::hex << K.PenColour);
    auto Owned = std::make_unique<TPenColourCanvas>();
    TPenColourCanvas* Canvas = Owned.get();
    TPixelChart C(std::move(Owned));
    auto* S = Add<TVolumeSeries>(C);
    S->AddXY(50, C.Y(150));
    S->AddXY(60, C.Y(100));
    S->SetTransparency(K.Transparency);
    S->Pen()->SetColor(K.PenColour);
    C.Redraw();
    QStringList Expected{QStringLiteral("line"), QStringLiteral("line")};
    if (K.Expected > 0) {
      // Over the whole chart rectangle, around all the lines.
      const TRect& R = C.ChartRect;
      Expected.prepend(
          QStringLiteral("begin %1,%2,%3,%4 %5").arg(R.Left).arg(R.Top).arg(R.Right).arg(R.Bottom).arg(K.Expected));
      Expected.append(QStringLiteral("end"));
    }
    EXPECT_EQ(Canvas->Steps, Expected);
  }
}

TEST(VolumeSeries, MarginsMakeRoomForHalfThePen)
{
  // Round(width x 0.5) + 1 each side, halves to even: 2.5 rounds to 2.
  const struct {
    int32_t Width, Extra;
  } Cases[] = {{1, 1}, {2, 2}, {3, 3}, {4, 3}, {5, 3}, {6, 4}, {7, 5}};
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Width);
    TPixelChart C;
    auto* S = Add<TVolumeSeries>(C);
    int32_t BaseLeft = 0, BaseRight = 0;
    S->TCustomSeries::CalcHorizMargins(BaseLeft, BaseRight);
    S->Pen()->SetWidth(K.Width);
    int32_t Left = 0, Right = 0;
    S->CalcHorizMargins(Left, Right);
    EXPECT_EQ(Left, BaseLeft + K.Extra);
    EXPECT_EQ(Right, BaseRight + K.Extra);
  }
}

TEST(VolumeSeries, GalleryKindsSamplesAndCopies)
{
  TPixelChart C;
  auto* S = Add<TVolumeSeries>(C);
  QStringList Captions;
  S->CreateSubGallery([&](const String& Caption) { Captions << Caption; });
  EXPECT_EQ(Captions, (QStringList{"Normal", "Dotted", "Colors", "Origin"}));
  S->SetSubGallery(S, 1);
  EXPECT_TRUE(S->Pen()->SmallDots());
  S->SetSubGallery(S, 2);
  EXPECT_TRUE(S->ColorEachPoint());
  S->SetSubGallery(S, 3);
  EXPECT_TRUE(S->UseYOrigin());

  // Sample volumes without other series: the range is 1000, so whole
  // numbers 0 .. 1000 div 15 - 1 = 65, one X step apart.
  ZuzSeedSampleValues(3);
  auto* V = Add<TVolumeSeries>(C);
  V->FillSampleValues(400);
  ASSERT_EQ(V->Count(), 400);
  double Highest = 0;
  for (int32_t I = 0; I < V->Count(); ++I) {
    const double Y = V->YValue(I);
    EXPECT_EQ(Y, std::floor(Y)) << I;
    EXPECT_GE(Y, 0) << I;
    EXPECT_LE(Y, 65) << I;
    Highest = std::max(Highest, Y);
    if (I > 0) {
      EXPECT_DOUBLE_EQ(V->XValue(I) - V->XValue(I - 1), V->XValue(1) - V->XValue(0)) << I;
    }
  }
  EXPECT_EQ(Highest, 65);

  // A copy takes the origin; a copy of the look shows the pen.
  auto* From = Add<TVolumeSeries>(C);
  From->SetUseYOrigin(true);
  From->SetYOrigin(7.5);
  From->Pen()->SetVisible(false);
  auto* To = Add<TVolumeSeries>(C);
  To->Assign(From);
  EXPECT_TRUE(To->UseYOrigin());
  EXPECT_DOUBLE_EQ(To->YOrigin(), 7.5);
  To->AssignFormatting(From);
  EXPECT_TRUE(To->Pen()->Visible());
}
