// The chart's side of the mouse without a window: what lies under a point
// (the order in which parts are tested), a zoom rectangle mapped by the
// axes or by a series with its own mapping, zooming by percent, the scales
// saved before the first zoom and given back by undo, and the scroll veto.
#include "CoreTestSupport.h"

#include "chart/canvas/ZuzCanvas3D.h"
#include "chart/core/AxisItems.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartCustomAxes.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ChartTitle.h"
#include "chart/core/ZuzSelected.h"
#include "chart/core/ZuzPanning.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// A series that maps the plot itself: x = pixel / 10, y = -pixel.
class TOwnMapping : public TChartSeries {
public:
  // ZoomSeries makes the chart ask this series, not the axes, what a zoom rectangle means.
  explicit TOwnMapping(TComponent* AOwner) : TChartSeries(AOwner) { ZoomSeries = true; }
  double XScreenToValue(int32_t Pixel) const override { return Pixel / 10.0; }
  // Pixels grow downward and values upward, hence the sign: the bottom edge of a rectangle gives
  // the smaller value.
  double YScreenToValue(int32_t Pixel) const override { return -Pixel; }
};

// A flat 400 x 300 chart without a legend, holding one series of eleven points from (0, 0) to (10,
// 100). The chart owns the series, so the fixture never deletes it.
class ChartZoom : public ::testing::Test {
protected:
  void SetUp() override
  {
    C.SetInternalCanvas(std::make_unique<TZuzCanvas3D>());
    C.SetView3D(false);
    C.Legend()->SetVisible(false);
    S = new TQuietSeries(&C);
    C.AddSeries(S);
    for (int I = 0; I <= 10; ++I)
      S->AddXY(I, I * I);
    // The first drawing lays out the axes; the tests convert between pixels and values right away
    // and need that done.
    C.Draw();
  }
  TImageTChart C{400, 300};
  TQuietSeries* S = nullptr;
};

} // namespace

TEST(ChartHitTest, WhatLiesUnderAPoint)
{
  TImageTChart C(400, 300);
  C.SetInternalCanvas(std::make_unique<TZuzCanvas3D>());
  C.SetView3D(false);
  C.Title()->SetCaption(QStringLiteral("Cast"));
  auto* S = new TDotSeries(&C);
  C.AddSeries(S);
  S->SetTitle(QStringLiteral("Depth"));
  for (int I = 0; I < 5; ++I)
    S->AddXY(I, 10 + I);
  auto* T = new TDotSeries(&C);
  C.AddSeries(T);
  T->SetTitle(QStringLiteral("Speed"));
  T->AddXY(0, 14);
  // The rectangles and pixel positions below are read from the layout that this drawing makes.
  C.Draw();
  const TRect R = C.ChartRect;
  const TRect L = C.Legend()->GetRectLegend();
  const TRect Ti = C.Title()->ShapeBounds;
  const TPoint Point2{S->CalcXPos(2), S->CalcYPos(2)};
  // Near the bottom of the plot and off the middle, away from the points; the assertion below
  // stops the test if S is hit there after all.
  const TPoint Empty{(R.Left + R.Right) / 2 + 20, R.Bottom - 20};
  ASSERT_EQ(S->Clicked(Empty), -1);
  struct Case {
    const char* Name;
    TPoint P;
    // When set, a series that has no click handler is passed over, so the same pixel that gives
    // cpSeries falls through to the plot behind it.
    bool OnlyNeeded;
    TChartClickedPartStyle Part;
    // The point's index for a series and the row for a legend; the other parts give -1.
    int32_t Index;
  };
  const Case Cases[] = {
      {"a point", Point2, false, cpSeries, 2},
      {"a point nobody asks about", Point2, true, cpChartRect, -1},
      {"the left axis line", {R.Left - 1, (R.Top + R.Bottom) / 2}, false, cpAxis, -1},
      {"a legend row", {(L.Left + L.Right) / 2, C.Legend()->FirstItemTop() + 3}, false, cpLegend, 0},
      {"the title", {(Ti.Left + Ti.Right) / 2, (Ti.Top + Ti.Bottom) / 2}, false, cpTitle, -1},
      {"the plot", Empty, false, cpChartRect, -1},
      {"outside every part", {1, 299}, false, cpNone, -1},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    const TChartClickedPart P = C.CalcNeedClickedPart(K.P, K.OnlyNeeded);
    EXPECT_EQ(P.Part, K.Part);
    EXPECT_EQ(P.PointIndex, K.Index);
    // A legend row is told by its index alone: ASeries stays null even though the row stands for a
    // series.
    EXPECT_EQ(P.ASeries, K.Part == cpSeries ? S : nullptr);
    EXPECT_EQ(P.AAxis, K.Part == cpAxis ? C.LeftAxis() : nullptr);
  }
  // The series drawn last is tested first.
  EXPECT_EQ(C.CalcNeedClickedPart(TPoint{T->CalcXPos(0), T->CalcYPos(0)}, false).ASeries, T);
  // With OnClickSeries assigned every series is tested.
  C.OnClickSeries = [](TCustomChart*, TChartSeries*, int32_t, TMouseButton, TShiftState, int32_t, int32_t) {};
  EXPECT_EQ(C.CalcNeedClickedPart(Point2, true).Part, cpSeries);
  // A legend floating over the plot comes before the series under it.
  C.Legend()->SetLeft(Point2.X - 10);
  // Point2 now lies 10 pixels in from the legend's left edge and 5 below its top.
  C.Legend()->SetTop(Point2.Y - 5);
  C.Draw();
  EXPECT_EQ(C.CalcNeedClickedPart(Point2, false).Part, cpLegend);
  // Without an active series the plot is nobody's.
  S->SetActive(false);
  T->SetActive(false);
  C.Legend()->SetVisible(false);
  C.Draw();
  EXPECT_EQ(C.CalcNeedClickedPart(Empty, false).Part, cpNone);
}

TEST_F(ChartZoom, ARectangleMappedByASeriesOfItsOwn)
{
  auto* Own = new TOwnMapping(&C);
  C.AddSeries(Own);
  Own->AddXY(0, 0);
  C.Draw();
  // The series turns pixels 100 and 200 into 10 and 20 across, and pixels 150 and 50 into -150 and
  // -50 upward. Both axes of each direction take the same range.
  C.ZoomRect(TRect{100, 50, 200, 150});
  for (TChartAxis* A : {C.BottomAxis(), C.TopAxis()}) {
    EXPECT_DOUBLE_EQ(A->Minimum(), 10);
    EXPECT_DOUBLE_EQ(A->Maximum(), 20);
  }
  for (TChartAxis* A : {C.LeftAxis(), C.RightAxis()}) {
    EXPECT_DOUBLE_EQ(A->Minimum(), -150);
    EXPECT_DOUBLE_EQ(A->Maximum(), -50);
  }
  // Only the last active series that zooms decides.
  C.UndoZoom();
  // With this series inactive, the remaining one has no mapping of its own and the axes convert
  // the rectangle.
  Own->SetActive(false);
  C.Draw();
  // Read after the drawing and before the zoom: the zoom changes the very scale that turns pixel
  // 100 into a value.
  const double Expected = C.BottomAxis()->CalcPosPoint(100);
  C.ZoomRect(TRect{100, 50, 200, 150});
  EXPECT_DOUBLE_EQ(C.BottomAxis()->Minimum(), Expected);
}

TEST_F(ChartZoom, ZoomingByPercent)
{
  struct Case {
    const char* Name;
    TZuzZoomDirection Direction;
    double Percent;
    bool Horizontal, Vertical;
  };
  const Case Cases[] = {
      {"in, both", tzdBoth, 110, true, true},
      {"out, both", tzdBoth, 90, true, true},
      {"in, horizontal only", tzdHorizontal, 110, true, false},
      {"in, vertical only", tzdVertical, 120, false, true},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    // Each case starts from the unzoomed scale, otherwise the zooms would build on one another.
    C.UndoZoom();
    C.Draw();
    C.Zoom()->SetDirection(K.Direction);
    TChartAxis* B = C.BottomAxis();
    TChartAxis* L = C.LeftAxis();
    // The visible range is read back from the axis' two end pixels. On the left axis the start
    // pixel is the top one, so there the minimum comes from IEndPos.
    const double BMin = B->CalcPosPoint(B->IStartPos), BMax = B->CalcPosPoint(B->IEndPos);
    const double LMin = L->CalcPosPoint(L->IEndPos), LMax = L->CalcPosPoint(L->IStartPos);
    ASSERT_LT(BMin, BMax);
    ASSERT_LT(LMin, LMax);
    C.ZoomPercent(K.Percent);
    EXPECT_TRUE(C.Zoomed());
    // Each end moves by this share of the range. At 110 percent it is 0.1, so 0 to 10 becomes 1 to
    // 9; at 90 percent it is -0.1 and the range grows to -1 to 11.
    const double F = (K.Percent - 100) * 0.01;
    // An axis outside the zoom direction must come out with the same ends it showed before.
    EXPECT_NEAR(B->Minimum(), K.Horizontal ? BMin + (BMax - BMin) * F : BMin, 1e-9);
    EXPECT_NEAR(B->Maximum(), K.Horizontal ? BMax - (BMax - BMin) * F : BMax, 1e-9);
    EXPECT_NEAR(L->Minimum(), K.Vertical ? LMin + (LMax - LMin) * F : LMin, 1e-9);
    EXPECT_NEAR(L->Maximum(), K.Vertical ? LMax - (LMax - LMin) * F : LMax, 1e-9);
  }
}

TEST_F(ChartZoom, CustomAxesKeepTheirScalesAndUndoRestoresEveryAxis)
{
  TChartAxis* Custom = C.CustomAxes()->Add();
  // A fixed range, which the zoom has to leave alone and the undo must not turn automatic.
  Custom->SetMinMax(-5, 5);
  const bool WasAutomatic = C.LeftAxis()->Automatic();
  // The left axis must start out automatic, or the later check that undo gives this back would
  // prove nothing.
  ASSERT_TRUE(WasAutomatic);
  C.Draw();
  // The scale in effect after drawing, kept to compare with the one drawn after the undo.
  const double LMin = C.LeftAxis()->IMinimum, LMax = C.LeftAxis()->IMaximum;
  C.ZoomRect(TRect{C.ChartRect.Left + 10, C.ChartRect.Top + 10, C.ChartRect.Left + 100, C.ChartRect.Top + 100});
  EXPECT_DOUBLE_EQ(Custom->Minimum(), -5);
  EXPECT_DOUBLE_EQ(Custom->Maximum(), 5);
  EXPECT_FALSE(C.LeftAxis()->Automatic());
  // A second zoom and a wheel scroll later, undo goes back to the start.
  C.Draw();
  C.ZoomPercent(120);
  C.ScrollVerticalAxes(true);
  // Still false after three changes of scale: the scales saved at the first zoom are waiting to be
  // given back.
  EXPECT_FALSE(C.RestoredAxisScales);
  C.UndoZoom();
  EXPECT_TRUE(C.RestoredAxisScales);
  EXPECT_FALSE(C.Zoomed());
  EXPECT_TRUE(C.LeftAxis()->Automatic());
  // The undone axis is automatic again, so its effective scale is compared only after a new
  // drawing.
  C.Draw();
  EXPECT_DOUBLE_EQ(C.LeftAxis()->IMinimum, LMin);
  EXPECT_DOUBLE_EQ(C.LeftAxis()->IMaximum, LMax);
  EXPECT_FALSE(Custom->Automatic());
  EXPECT_DOUBLE_EQ(Custom->Minimum(), -5);
}

TEST_F(ChartZoom, TheScrollVeto)
{
  TChartAxis* L = C.LeftAxis();
  const double Min = L->Minimum(), Max = L->Maximum();
  // The wheel asks but does not take changed values.
  C.OnAllowScroll = [](TChartAxis*, double& AMin, double& AMax, bool&) {
    // Values far from the real scale, so that taking them over would show at once. Allow is left
    // as it came in, and the scroll goes ahead.
    AMin = 1000;
    AMax = 2000;
  };
  C.ScrollVerticalAxes(true);
  // One wheel step moves both ends by 3 percent of the range: a scale of 0 to 100 becomes 3 to
  // 103.
  const double Step = (Max - Min) * 0.03;
  EXPECT_DOUBLE_EQ(L->Minimum(), Min + Step);
  // A refusal leaves the axis where it is.
  C.OnAllowScroll = [](TChartAxis*, double&, double&, bool& Allow) { Allow = false; };
  C.ScrollVerticalAxes(false);
  // The refused scroll goes the other way, so if it took effect the axis would lose the first
  // step. Both ends must still show exactly that one step.
  EXPECT_DOUBLE_EQ(L->Minimum(), Min + Step);
  EXPECT_DOUBLE_EQ(L->Maximum(), Max + Step);
}

namespace {
// Makes the mouse handlers public, so that a test can move the mouse over the chart and off it
// without a window.
class THoverChart : public TImageTChart {
public:
  using TCustomChart::MouseMove;
  using TCustomZuzPanel::MouseLeave;
  using TImageTChart::TImageTChart;
};
} // namespace

TEST(ChartHitTest, TheHoveredLegendItemFollowsTheMouse)
{
  THoverChart C(400, 300);
  C.SetInternalCanvas(std::make_unique<TZuzCanvas3D>());
  C.SetView3D(false);
  C.Hover()->SetVisible(true);
  std::vector<TDotSeries*> S;
  for (int K = 0; K < 3; ++K) {
    S.push_back(new TDotSeries(&C));
    C.AddSeries(S.back());
    S.back()->SetTitle(QStringLiteral("S%1").arg(K));
    // At each x the three series lie one unit apart, so a mouse placed on a point of one is not on
    // a point of another.
    for (int I = 0; I < 6; ++I)
      S.back()->AddXY(I, I + K);
    S.back()->Selected(); // its hover format shows: it follows the mouse
  }
  C.Draw();
  TChartLegend* L = C.Legend();
  const TRect B = L->GetRectLegend();
  const int32_t X = (B.Left + B.Right) / 2;
  // The middle of row R, worked out at each call from the legend's current layout: with rows 16
  // pixels high, row 1 is hit 25 pixels below the first item's top.
  const auto Row = [&](int32_t R) { return L->FirstItemTop() + 1 + R * L->ItemHeight + L->ItemHeight / 2; };
  const auto On = [&](int K, int32_t I) {
    C.MouseMove(0, S[static_cast<size_t>(K)]->CalcXPos(I), S[static_cast<size_t>(K)]->CalcYPos(I));
  };

  // A series legend: the row under the mouse, else the series with a
  // hovered point, counted among those in the legend.
  C.MouseMove(0, X, Row(1));
  EXPECT_EQ(L->Selected()->HoverIndex(), 1);
  On(2, 4);
  EXPECT_EQ(S[2]->Selected()->HoverIndex(), 4);
  EXPECT_EQ(L->Selected()->HoverIndex(), 2);
  // With the first series gone from the legend, the third moves up from row 2 to row 1.
  S[0]->SetShowInLegend(false);
  On(2, 3);
  EXPECT_EQ(L->Selected()->HoverIndex(), 1);
  // A series without a row still has its point hovered, but there is no legend row to go with it.
  S[2]->SetShowInLegend(false);
  On(2, 4);
  EXPECT_EQ(L->Selected()->HoverIndex(), -1);

  // A values legend: the row hovers the point, the point hovers the row.
  S[0]->SetShowInLegend(true);
  S[2]->SetShowInLegend(true);
  L->SetLegendStyle(lsValues);
  L->SetSeries(S[1]);
  // The legend has to be laid out anew with one row per point of S[1] before Row can find them. X
  // is still the middle of the former series legend.
  C.Draw();
  C.MouseMove(0, X, Row(3));
  EXPECT_EQ(S[1]->Selected()->HoverIndex(), 3);
  EXPECT_EQ(L->Selected()->HoverIndex(), 3);
  On(1, 5);
  EXPECT_EQ(S[1]->Selected()->HoverIndex(), 5);
  EXPECT_EQ(L->Selected()->HoverIndex(), 5);
}

namespace {

// Dark pixels in a box: the ink of the text drawn there.
int Ink(const QImage& Image, const TRect& R)
{
  int N = 0;
  // The box is cut to the picture, so it may reach past the edges; its right and bottom sides are
  // not counted.
  for (int32_t Y = std::max(0, R.Top); Y < std::min(Image.height(), R.Bottom); ++Y)
    for (int32_t X = std::max(0, R.Left); X < std::min(Image.width(), R.Right); ++X)
      if (qGray(Image.pixel(X, Y)) < 128)
        ++N;
  return N;
}

class AxisLabelsHover : public ::testing::Test {
protected:
  void SetUp() override
  {
    C.SetInternalCanvas(std::make_unique<TZuzCanvas3D>());
    C.SetView3D(false);
    C.Legend()->SetVisible(false);
    C.Hover()->SetVisible(true);
    auto* S = new TQuietSeries(&C);
    C.AddSeries(S);
    for (int I = 0; I <= 10; ++I)
      S->AddXY(I, I);
    A = C.BottomAxis();
    // Puts labels at the even values, among them 4 and 6, which the tests aim at.
    A->SetIncrement(2);
    A->Texts()->Selected(); // the labels' hover look exists, and shows
    C.Draw();
  }
  // Just below the top of the label at Value, at its middle.
  TPoint OnLabel(double Value) const { return TPoint{A->CalcXPosValue(Value), A->PosLabels() + 4}; }
  // The box around the label at Value (labels are narrower than the
  // 2-value spacing of 70 pixels).
  TRect AroundLabel(double Value) const
  {
    const int32_t X = A->CalcXPosValue(Value);
    return TRect{X - 15, A->PosLabels() - 2, X + 15, A->PosLabels() + 16};
  }
  int32_t Hovered() const { return A->Texts()->Selected()->HoverIndex(); }
  int32_t IndexOf(double Value) const
  {
    for (int32_t I = 0; I < A->Items()->Count(); ++I)
      if (A->Items()->Get(I)->Value() == Value)
        return I;
    // Differs from the -1 that means nothing is hovered, so a missing label cannot pass for an
    // expected "none".
    return -2;
  }
  THoverChart C{400, 300};
  TChartAxis* A = nullptr;
};

} // namespace

TEST_F(AxisLabelsHover, TheLabelUnderTheMouseIsHovered)
{
  ASSERT_GE(IndexOf(4), 0);
  ASSERT_GE(IndexOf(6), 0);
  const TPoint Plot{(C.ChartRect.Left + C.ChartRect.Right) / 2, (C.ChartRect.Top + C.ChartRect.Bottom) / 2};
  struct Case {
    const char* Name;
    bool ChartHover, LabelsHover;
    TPoint P;
    int32_t Expected;
  };
  const Case Cases[] = {
      {"on the label of 4", true, true, OnLabel(4), IndexOf(4)},
      {"on the label of 6", true, true, OnLabel(6), IndexOf(6)},
      {"in the plot", true, true, Plot, -1},
      {"below the labels", true, true, TPoint{OnLabel(4).X, A->PosLabels() + 40}, -1},
      {"chart hover off", false, true, OnLabel(4), -1},
      {"labels hover off", true, false, OnLabel(4), -1},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    // Clears what the previous case left, so that each result comes from this case's mouse move
    // alone.
    A->Texts()->Selected()->SetHoverIndex(-1);
    // Both switches have to be on for a label to be hovered; the last two cases turn off one at a
    // time.
    C.Hover()->SetVisible(K.ChartHover);
    A->Texts()->Selected()->Hover()->SetVisible(K.LabelsHover);
    C.MouseMove(0, K.P.X, K.P.Y);
    EXPECT_EQ(Hovered(), K.Expected);
  }
}

TEST_F(AxisLabelsHover, TheHoveredLabelIsDrawnInTheBoldHoverFont)
{
  // Measured on the picture from SetUp, before the mouse has touched the chart, as the measure for
  // both later drawings.
  const int Plain4 = Ink(C.Image, AroundLabel(4)), Plain6 = Ink(C.Image, AroundLabel(6));
  // An empty box would mean the label was missed, and the comparisons below would say nothing.
  ASSERT_GT(Plain4, 0);
  EXPECT_TRUE(A->Texts()->Selected()->Hover()->Font()->Style() & FontStyleBit(fsBold));
  C.MouseMove(0, OnLabel(4).X, OnLabel(4).Y);
  // The mouse move sets the hovered index; the picture is measured after a new drawing.
  C.Draw();
  EXPECT_GT(Ink(C.Image, AroundLabel(4)), Plain4) << "the hovered label is bolder";
  EXPECT_EQ(Ink(C.Image, AroundLabel(6)), Plain6) << "the others are not";
  EXPECT_EQ(A->LabelsFont()->Style(), 0) << "the labels font itself is kept";

  // Leaving the chart takes the hover away from every label.
  C.MouseLeave();
  EXPECT_EQ(Hovered(), -1);
  C.Draw();
  EXPECT_EQ(Ink(C.Image, AroundLabel(4)), Plain4);
}

TEST_F(AxisLabelsHover, TheSelectedLabelIsFramedInTheSelectionPen)
{
  const TRect Box = AroundLabel(6);
  // Counts strongly red pixels, red being the colour this test expects of the selection pen. The
  // box is widened by 6 pixels on every side to take in a frame around the text. Unlike Ink it
  // does not cut the box to the picture, so the label must lie well inside it.
  const auto Red = [&] {
    int N = 0;
    for (int32_t Y = Box.Top - 6; Y < Box.Bottom + 6; ++Y)
      for (int32_t X = Box.Left - 6; X < Box.Right + 6; ++X) {
        const QColor Q = C.Image.pixelColor(X, Y);
        if (Q.red() > 200 && Q.green() < 60 && Q.blue() < 60)
          ++N;
      }
    return N;
  };
  // No red may be there beforehand, or the counts below could come from something other than the
  // frame.
  EXPECT_EQ(Red(), 0);
  TZuzSelected* Sel = A->Texts()->Selected();
  // Choosing the item and showing the selection are separate steps: the index alone must not
  // change the picture.
  Sel->SetItemIndex(IndexOf(6));
  C.Draw();
  EXPECT_EQ(Red(), 0) << "a hidden selection draws nothing";
  Sel->SetVisible(true);
  C.Draw();
  // The limit asks for a real line of pixels rather than a few stray ones, without fixing the
  // frame's exact size.
  EXPECT_GT(Red(), 20);
}
