/*
 * Draws the points as consecutive pieces of a pipe that narrows to the right, each cut so that its
 * area, not its width, follows its value. DrawAllValues first fixes the outline, wall heights,
 * pixel area and value total, which CalcSegment needs to turn a running sum into a distance from
 * the left edge. The pieces stay in IPolyList, found through IPieceIndex, so DrawMark and Clicked
 * work on the geometry of the last drawing. In 3D each piece is a cone, otherwise a polygon.
 */
#include "chart/series/special/VolumePipeSeries.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/Geometry.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartValueList.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/CustomZuzPanel.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzProCo.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "platform/ClassRegistry.h"
#include "platform/Published.h"
#include "rtl/RtlMath.h"

#include <algorithm>
#include <cmath>

namespace {
using Pipe = TVolumePipeSeries;
[[maybe_unused]] const TClassInfo& VolumePipeSeriesClass =
    PublishClass<Pipe>("TVolumePipeSeries", "TChartSeries",
                       {
                           PropObj("Brush", &Pipe::Brush, &Pipe::SetBrush),
                           PropBool("ColorEachPoint", &Pipe::ColorEachPoint, &Pipe::SetColorEachPoint, true),
                           PropInt("ConePercent", &Pipe::ConePercent, &Pipe::SetConePercent, 30),
                           PropObj("Gradient", &Pipe::GetGradient, &Pipe::SetGradient),
                           PropObj("LinesPen", &Pipe::LinesPen, &Pipe::SetLinesPen),
                           PropObj("Pen", &Pipe::Pen, &Pipe::SetPen),
                       });

} // namespace

TVolumePipeSeries::TVolumePipeSeries(TComponent* AOwner) : TChartSeries(AOwner)
{
  // Matches the default of True published for ColorEachPoint.
  SetColorEachPoint(true);
  FLinesPen = CreateChartPen();
  // The outline is off at the start, and the pen's default is set alike so that the stream sees no
  // difference.
  FLinesPen->SetVisible(false);
  FLinesPen->DefaultVisible = false;
  // What the constructor sets is what a file read starts from, so it is
  // the default a stream compares with.
  Brush()->Gradient()->IDefVisible = true;
  Brush()->Gradient()->SetVisible(true);
  Brush()->Gradient()->SetMidColor(0xFFFFFF);
}

TVolumePipeSeries::~TVolumePipeSeries() = default;

String TVolumePipeSeries::ClassName() const { return QStringLiteral("TVolumePipeSeries"); }

String TVolumePipeSeries::GetEditorClass() const { return QStringLiteral("TVolumePipeSeriesEditor"); }

void TVolumePipeSeries::Assign(TPersistent* Source)
{
  // Only a pipe has a cone percentage and an outline pen to give; any other source goes to the
  // inherited copy alone.
  if (auto* S = dynamic_cast<TVolumePipeSeries*>(Source)) {
    FConePercent = S->FConePercent;
    FLinesPen->Assign(S->FLinesPen.get());
  }
  TChartSeries::Assign(Source);
}

void TVolumePipeSeries::SetLinesPen(TZuzPen* Value) { FLinesPen->Assign(Value); }
// The published Gradient is the brush's own, so a change through either property shows in both.
TZuzGradient* TVolumePipeSeries::GetGradient() const { return Brush()->Gradient(); }
void TVolumePipeSeries::SetGradient(TZuzGradient* Value) { Brush()->Gradient()->Assign(Value); }

void TVolumePipeSeries::DoBeforeDrawChart()
{
  TChartSeries::DoBeforeDrawChart();
  // Heights in the pipe stand for no value, so a vertical scale would mislead. An inactive series
  // leaves the axis alone.
  if (Active() && GetVertAxis())
    GetVertAxis()->SetVisible(false);
}

int32_t TVolumePipeSeries::GetMaxMarkHeight()
{
  // The tallest mark counts: a text with one line break makes two lines, and without any text the
  // height is 0.
  int32_t Lines = 0;
  for (int32_t I = std::max(0, FirstValueIndex()); I <= LastValueIndex() && I < Count(); ++I) {
    const String Text = GetMarkText(I);
    if (!Text.isEmpty())
      Lines = std::max(Lines, static_cast<int32_t>(Text.count(ZuzTextLineBreak)) + 1);
  }
  return Lines * FParent->InternalCanvas()->TextHeight(QStringLiteral("W"));
}

TFourPoints TVolumePipeSeries::GetBoundingRectangle()
{
  const TRect R = FParent->ChartRect;
  // Visible marks sit at the top of the chart rectangle, so the pipe starts below the tallest of
  // them.
  int32_t T = R.Top;
  if (MarksIfAny() && MarksIfAny()->Visible())
    T += GetMaxMarkHeight();
  // Half the percentage is taken off the right end at the top and half at the bottom. With 30
  // percent and a height of 400, H is 60: the left wall measures 396 after its margins of 2, the
  // right one 280.
  const double K = (FConePercent / 2) * 0.01;
  const double H = (R.Bottom - T) * K;
  return TFourPoints{TPoint{R.Left + 2, T + 2}, TPoint{R.Right - 2, T + RoundInt32(H)},
                     TPoint{R.Right - 2, R.Bottom - RoundInt32(H)}, TPoint{R.Left + 2, R.Bottom - 2}};
}

int32_t TVolumePipeSeries::CalcSegment(int32_t ValueIndex) const
{
  // A total of 0 puts every cut at the left edge and avoids the division below.
  if (totalVals == 0)
    return 0;
  double S = 0;
  for (int32_t I = 0; I <= ValueIndex && I < Count(); ++I)
    S += YValue(I);
  // A is the pixel area that must lie left of the cut: the share of the values up to and including
  // this point, applied to the whole outline.
  const double A = totalPxArea * (S / totalVals * 100) * 0.01;
  const double Slope = leftWall - rightWall;
  const double W = overallWidth;
  if (Slope == 0)
    // Equal end heights: the area grows linearly along the pipe.
    return leftWall == 0 ? 0 : RoundInt32(A / leftWall);
  // The wall shrinks linearly, so the area up to a distance x is quadratic in x. B comes to minus
  // twice the left wall times the width. Walls of 100 and 50 over a width of 100 hold 7500; for
  // half of that, B is -20000, C is 750000 and the cut falls at 42.
  const double B = -(2 * A + Slope * W + 2 * (totalPxArea - A));
  const double C = 2 * A * W;
  // The smaller root is the one inside the pipe; in that example the other is about 358. The floor
  // of 0 absorbs rounding that could make the root's argument slightly negative.
  return RoundInt32((-B - std::sqrt(std::max(0.0, B * B - 4 * Slope * C))) / (2 * Slope));
}

const TFourPoints* TVolumePipeSeries::PieceOf(int32_t ValueIndex) const
{
  // Points added since the last drawing have no entry yet. The returned pointer lasts only until
  // the next drawing clears the pieces.
  if (ValueIndex < 0 || ValueIndex >= static_cast<int32_t>(IPieceIndex.size()))
    return nullptr;
  const int32_t P = IPieceIndex[static_cast<size_t>(ValueIndex)];
  return P < 0 ? nullptr : &IPolyList[static_cast<size_t>(P)];
}

void TVolumePipeSeries::CalcFirstLastVisibleIndex()
{
  // All points share the one outline, so none may be dropped by an axis range. An empty series
  // gives 0 and -1, which makes the index loops run zero times.
  FFirstVisibleIndex = 0;
  FLastVisibleIndex = Count() - 1;
}

void TVolumePipeSeries::DrawAllValues()
{
  TChartSeries::DrawAllValues();
  TCanvas3D* C = FParent->InternalCanvas();
  int32_t Z0 = StartZ, Z1 = EndZ;
  C->Brush()->SetStyle(bsClear);
  // Above 100 the right wall's ends would cross; the limit must come before the outline is
  // computed.
  if (FConePercent > 100)
    FConePercent = 100;
  BoundingPoints = GetBoundingRectangle();
  const TPoint TL = BoundingPoints[0], TR = BoundingPoints[1], BR = BoundingPoints[2], BL = BoundingPoints[3];
  IMin = TL.Y;
  IMax = TR.Y;
  // How far the upper edge drops, and the lower one rises, over the full width; each cut takes its
  // proportion of it.
  IDiff = IMax - IMin;
  leftWall = BL.Y - TL.Y;
  rightWall = BR.Y - TR.Y;
  overallWidth = TR.X - TL.X;
  totalPxArea = RoundInt32((leftWall + rightWall) * 0.5 * overallWidth);
  totalVals = YValues()->TotalABS();
  IPolyList.clear();
  // -1 marks a point without a piece, which is how null points stay.
  IPieceIndex.assign(static_cast<size_t>(Count()), -1);
  lastX = TL.X;
  lastYDisp = 0;
  if (overallWidth != 0)
    for (int32_t I = 0; I < Count(); ++I) {
      // lastX is left as it is, so the next drawn piece joins the previous one without a gap.
      if (IsNull(I))
        continue;
      const int32_t X = TL.X + CalcSegment(I);
      const int32_t YDisp = RoundInt32(static_cast<double>(X - TL.X) / overallWidth * IDiff);
      // Corners run from bottom right over top right and top left to bottom left; DrawMark relies
      // on 0 lying on the right edge and 2 on the left.
      IPolyList.push_back(TFourPoints{TPoint{X, BL.Y - YDisp}, TPoint{X, TL.Y + YDisp}, TPoint{lastX, TL.Y + lastYDisp},
                                      TPoint{lastX, BL.Y - lastYDisp}});
      IPieceIndex[static_cast<size_t>(I)] = static_cast<int32_t>(IPolyList.size()) - 1;
      const TColor Color = GetValueColor(I);
      C->AssignVisiblePen(Pen());
      C->AssignBrush(Brush(), Color, Brush()->BackColor());
      C->Gradient()->SetEndColor(Color);
      if (FParent->View3D()) {
        const int32_t Left = (BL.Y - lastYDisp) - (TL.Y + lastYDisp), Right = (BL.Y - YDisp) - (TL.Y + YDisp);
        // The last argument is the right end's height in percent of the left one's: 338 after 396
        // gives 85.
        C->Cone(false, lastX, TL.Y + lastYDisp, X, BL.Y - lastYDisp, Z0, Z1, true,
                Left == 0 ? 0 : RoundInt32(static_cast<double>(Right) / Left * 100));
        // The depth narrows along with the pieces: one covering a quarter of the width at a depth
        // of 40 moves front and back by 5 each.
        const int32_t Shrink = RoundInt32((EndZ - StartZ) * static_cast<double>(X - lastX) / overallWidth / 2);
        Z0 += Shrink;
        Z1 -= Shrink;
      } else
        C->Polygon(IPolyList.back());
      lastX = X;
      lastYDisp = YDisp;
    }
  if (FLinesPen->Visible()) {
    // Drawn after the pieces and with a clear brush, so the outline lies over them without
    // covering them.
    C->Brush()->SetStyle(bsClear);
    C->AssignVisiblePen(FLinesPen.get());
    C->Polygon(BoundingPoints);
  }
}

void TVolumePipeSeries::DrawMark(int32_t ValueIndex, const String& Text, TSeriesMarkPosition& Position)
{
  // A null point has no piece to stand over.
  const TFourPoints* P = PieceOf(ValueIndex);
  if (!P)
    return;
  // Centres the mark between the piece's edges: edges at 100 and 180 with a mark 30 wide give a
  // left of 125.
  Position.LeftTop.X = ((*P)[0].X + (*P)[2].X) / 2 - Position.Width / 2;
  Position.LeftTop.Y = FParent->ChartRect.Top;
  TChartSeries::DrawMark(ValueIndex, Text, Position);
}

int32_t TVolumePipeSeries::Clicked(int32_t X, int32_t Y)
{
  // A hit found by the inherited test wins; the pieces are searched only after it.
  const int32_t Result = TChartSeries::Clicked(X, Y);
  if (Result != -1)
    return Result;
  for (int32_t I = std::max(0, FirstValueIndex()); I <= LastValueIndex() && I < Count(); ++I)
    if (const TFourPoints* P = PieceOf(I); P && PointInPolygon(TPoint{X, Y}, *P))
      return I;
  return -1;
}

int32_t TVolumePipeSeries::AddSampleValues(int32_t NumValues, bool)
{
  const String* Labels[] = {&ZuzMsg_PieSample1, &ZuzMsg_PieSample2, &ZuzMsg_PieSample3, &ZuzMsg_PieSample4,
                            &ZuzMsg_PieSample5};
  int32_t Last = -1;
  // The five labels repeat from the sixth point on, and adding 1 keeps a draw of 0 from making a
  // piece without area.
  for (int32_t I = 0; I < NumValues; ++I)
    Last = Add(RandomValue(1000) + 1, *Labels[I % 5]);
  return Last;
}

void RegisterVolumePipeSeries()
{
  RegisterZuzSeries(ClassInfoFor<TVolumePipeSeries>(), &ZuzMsg_GalleryVolumePipe, &ZuzMsg_GalleryStats, 1);
}

void UnRegisterVolumePipeSeries() { UnRegisterZuzSeries({ClassInfoFor<TVolumePipeSeries>()}); }
