// The ternary triangle's own axes: the chart's bottom, left and right axes
// lend their settings to the C, A and B sides.
#include "chart/series/special/TernarySeries.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/AxisItems.h"
#include "chart/core/AxisPens.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/CustomZuzPanel.h"
#include "chart/core/ZuzCustomShapePosition.h"
#include "rtl/Numbers.h"
#include "rtl/RtlMath.h"
#include "rtl/StringList.h"

#include <QScopeGuard>

#include <algorithm>
#include <cmath>
#include <cstdlib>

// Gives the point Percent of the way along a side; the slope decides which end the count starts
// from. X runs from the right end to the left as Percent grows. Y runs down from the top end, or
// up from the bottom when B lies left of and above A. On the left side (P1, P0) the count thus
// starts at the apex, on the right side (P2, P0) at the bottom right corner, and DrawGrids pairs
// its points by that order.
TPoint TTernarySeries::GetVectorLocation(const TPoint& A, const TPoint& B, int32_t Percent)
{
  // For A (0, 100), B (50, 0) and 25 percent, Fx is 50 - 12 = 38 and Gy is 25: the point (38, 25),
  // a quarter of the way from B. With A (100, 100) the flip turns Gy into 75 and the point is (88,
  // 75), a quarter of the way from A.
  const int32_t Dx = std::abs(B.X - A.X);
  const int32_t Fx = Dx - (Dx * Percent) / 100;
  const int32_t Dy = std::abs(B.Y - A.Y);
  int32_t Gy = (Dy * Percent) / 100;
  if (B.X < A.X && B.Y < A.Y)
    Gy = Dy - Gy;
  return TPoint{std::min(A.X, B.X) + Fx, std::min(A.Y, B.Y) + Gy};
}

// Splits a length along a line at 60 degrees, the slope of the triangle's sides, into X and Y
// parts: 10 gives (5, 9). Callers pick the direction by adding or subtracting the parts.
TPoint TTernarySeries::GetSideOffset(int32_t L) { return TPoint{RoundInt32(L * 0.5), RoundInt32(L * 0.86602540378)}; }

int32_t TTernarySeries::DivisionCount(double Increment)
{
  // Only a count that divides 100 gives whole-numbered percent labels; an
  // increment of 200 or more rounds to no division at all, and one below 1
  // to more than 100.
  const double Q = 100 / Increment;
  // The negated range test also turns away an increment of 0 (Q infinite), a negative one and a
  // NaN. An increment of 20 gives 5 divisions; 30 gives K = 3, which does not divide 100, so 10 is
  // taken.
  if (!(Q >= 1.5 && Q <= 100.5))
    return 10;
  const int32_t K = RoundInt32(Q);
  return 100 % K == 0 ? K : 10;
}

void TTernarySeries::CalcVerticalMargins(int32_t& TopMargin, int32_t& BottomMargin)
{
  TCustom3DPaletteSeries::CalcVerticalMargins(TopMargin, BottomMargin);
  if (!FVertexTitle->Visible() || !FParent)
    return;
  TCanvas3D* C = FParent->InternalCanvas();
  // The room is counted in lines of the title font, and that font stays on the canvas afterwards.
  // The two bottom corners share one strip, as tall as the longer of their titles.
  C->AssignFont(FVertexTitle->Font());
  const int32_t H = C->TextHeight(QStringLiteral("W"));
  TopMargin += FVertexTitles[0]->Count() * H;
  BottomMargin += std::max(FVertexTitles[1]->Count(), FVertexTitles[2]->Count()) * H;
}

void TTernarySeries::DrawAxes()
{
  if (FPlotFormat == tlfPiper || !FParent)
    return;
  // Titles take their texts while the chart paints: no new paint for that.
  const bool Repaints = FParent->AutoRepaint();
  FParent->SetAutoRepaint(false);
  const auto Restore = qScopeGuard([&] { FParent->SetAutoRepaint(Repaints); });
  // The corners come in the order apex, bottom left, bottom right.
  const TPoint &P0 = IPolyList[0], &P1 = IPolyList[1], &P2 = IPolyList[2];
  if (FParent->AxisVisible()) {
    DrawAxis(FParent->BottomAxis(), P1, P2);
    DrawAxis(FParent->LeftAxis(), P0, P1);
    DrawAxis(FParent->RightAxis(), P2, P0);
    // Runs even when the grids are hidden, because it fills the three point lists that the ticks
    // and labels read.
    DrawGrids();
    DrawTicks();
    DrawLabels();
  }
  if (FVertexTitle->Visible())
    DrawVertexTitles();
}

void TTernarySeries::DrawAxis(TChartAxis* Axis, const TPoint& From, const TPoint& To)
{
  if (!Axis->Visible())
    return;
  TCanvas3D* C = FParent->InternalCanvas();
  if (Axis->Axis()->Visible()) {
    C->AssignVisiblePen(Axis->Axis());
    C->Line(From, To);
  }
  TChartAxisTitle* Title = Axis->Title();
  const String Caption = Title->Caption();
  if (!Title->Visible() || Caption.isEmpty())
    return;
  C->AssignFont(Title->Font());
  const int32_t W = C->TextWidth(Caption);
  const int32_t H = C->TextHeight(QStringLiteral("W"));
  C->SetBackMode(cbmTransparent);
  C->SetTextAlign(TA_LEFT | TA_TOP);
  const int32_t LabelSize = Axis->LabelsFont()->Size();
  int32_t X = 0, Y = 0, Angle = 0;
  if (Axis->Horizontal()) {
    if (Axis->OtherSide())
      return;
    X = (To.X - From.X) / 2 + From.X - W / 2;
    Y = RoundInt32(H * 0.5) + From.Y + LabelSize;
  } else if (!Axis->OtherSide()) {
    // The start goes back from the midpoint along the side by half the text width, (25, 43) for W
    // = 100, so that text rising at 60 degrees is centred on the side. The other shifts move it
    // outwards, past the labels.
    TPoint M = GetVectorLocation(To, From, 50);
    const TPoint O = GetSideOffset(W / 2);
    M.X = M.X - O.X - RoundInt32(H * 1.4);
    M.Y = M.Y + O.Y;
    const TPoint Q = GetSideOffset(LabelSize * 3);
    X = M.X - Q.X;
    Y = M.Y - Q.Y;
    Angle = 60;
  } else {
    const TPoint M = GetVectorLocation(From, To, 50);
    const TPoint O = GetSideOffset(W / 2);
    X = M.X + O.X;
    Y = M.Y - O.Y;
    Angle = 300;
  }
  const int32_t BW = Title->ShapeBounds.Width(), BH = Title->ShapeBounds.Height();
  Title->ShapeBounds = TRect{X, Y, X + BW, Y + BH};
  Title->CalcBounds(FParent);
  Title->SetAngle(Angle);
  Title->Draw(FParent, Title->ShapeBounds, Angle);
}

void TTernarySeries::DrawGrids()
{
  const TPoint &P0 = IPolyList[0], &P1 = IPolyList[1], &P2 = IPolyList[2];
  const int32_t N = DivisionCount(FParent->BottomAxis()->Increment());
  const auto Count = static_cast<size_t>(N - 1);
  FBottomPoints.assign(Count, TPoint{});
  FLeftPoints.assign(Count, TPoint{});
  FRightPoints.assign(Count, TPoint{});
  const int32_t W = P2.X - P1.X;
  for (int32_t I = 0; I <= N - 2; ++I) {
    const auto K = static_cast<size_t>(I);
    // Bottom points run from right to left. With N = 10 and W = 200 the first lies 180 right of
    // P1, while the first left point is 10 percent down from the apex and the first right point 10
    // percent up from P2. Points of equal index therefore join into lines parallel to a side.
    FBottomPoints[K] = TPoint{RoundInt32(static_cast<double>(N - 1 - I) / N * W + P1.X), P1.Y};
    const int32_t P = RoundInt32(static_cast<double>(I + 1) / N * 100);
    FLeftPoints[K] = GetVectorLocation(P1, P0, P);
    FRightPoints[K] = GetVectorLocation(P2, P0, P);
  }
  TCanvas3D* C = FParent->InternalCanvas();
  const auto GridOf = [](TChartAxis* A) { return A->Visible() && A->Grid()->Visible(); };
  if (TChartAxis* A = FParent->BottomAxis(); GridOf(A)) {
    C->AssignVisiblePen(A->Grid());
    for (size_t I = 0; I < Count; ++I)
      C->Line(FBottomPoints[I], FLeftPoints[I]);
  }
  if (TChartAxis* A = FParent->RightAxis(); GridOf(A)) {
    C->AssignVisiblePen(A->Grid());
    for (size_t I = 0; I < Count; ++I)
      C->Line(FBottomPoints[I], FRightPoints[I]);
  }
  if (TChartAxis* A = FParent->LeftAxis(); GridOf(A) && Count > 0) {
    C->AssignVisiblePen(A->Grid());
    const size_t Last = Count - 1;
    for (size_t I = 0; I <= Last; ++I) {
      // Left points run down and right points run up, so one list is read backwards to pair equal
      // heights. Taking Y from the left point for both ends keeps the line level where rounding
      // set the two a pixel apart.
      const TPoint& L = FLeftPoints[Last - I];
      C->Line(L, TPoint{FRightPoints[I].X, L.Y});
    }
  }
}

void TTernarySeries::DrawTicks()
{
  TCanvas3D* C = FParent->InternalCanvas();
  const auto TicksOf = [](TChartAxis* A) { return A->Visible() && A->Ticks()->Visible(); };
  if (TChartAxis* A = FParent->BottomAxis(); TicksOf(A)) {
    const TPoint T = GetSideOffset(A->TickLength());
    C->AssignVisiblePen(A->Ticks());
    for (const TPoint& P : FBottomPoints) {
      C->Line(P, TPoint{P.X + T.X, P.Y - T.Y});
      C->Line(P, TPoint{P.X - T.X, P.Y - T.Y});
    }
  }
  if (TChartAxis* A = FParent->LeftAxis(); TicksOf(A)) {
    const TPoint T = GetSideOffset(A->TickLength());
    C->AssignVisiblePen(A->Ticks());
    for (const TPoint& P : FLeftPoints) {
      C->Line(P, TPoint{P.X + T.X, P.Y + T.Y});
      C->Line(P, TPoint{P.X + A->TickLength(), P.Y});
    }
  }
  if (TChartAxis* A = FParent->RightAxis(); TicksOf(A)) {
    const TPoint T = GetSideOffset(A->TickLength());
    C->AssignVisiblePen(A->Ticks());
    // DrawGrids gives the lists one common length, so the mirrored index stays in range.
    const auto N = static_cast<int32_t>(FRightPoints.size());
    for (int32_t I = 0; I < N; ++I) {
      const TPoint& P = FRightPoints[static_cast<size_t>(I)];
      // The tick starts level with the left point at the same height.
      const int32_t Y = FLeftPoints[static_cast<size_t>(N - 1 - I)].Y;
      C->Line(TPoint{P.X, Y}, TPoint{P.X - T.X, P.Y + T.Y});
      C->Line(TPoint{P.X, Y}, TPoint{P.X - A->TickLength(), Y});
    }
  }
}

// Angle counts only for rotated labels and Right only for flat ones. Flat text on the right stands
// 5 pixels off the point and is raised by about three quarters of its height: 18 gives 4 * 3 = 12.
void TTernarySeries::WriteRotatedLabel(const TPoint& P, const String& Text, int32_t Angle, bool Right)
{
  TCanvas3D* C = FParent->InternalCanvas();
  if (FRotateLabels) {
    C->IUseTextCenter = true;
    C->ITextCenter = P;
    C->RotateLabel(P.X, P.Y, Text, Angle);
    C->IUseTextCenter = false;
  } else if (Right)
    C->TextOut(P.X + 5, P.Y - (C->TextHeight(Text) / 4) * 3, Text);
  else
    C->TextOut(P.X - C->TextWidth(Text) / 2, P.Y + 2, Text);
}

void TTernarySeries::DrawLabels()
{
  TCanvas3D* C = FParent->InternalCanvas();
  // Must be the count DrawGrids used, or the values would not fit the stored points.
  const int32_t N = DivisionCount(FParent->BottomAxis()->Increment());
  const double Step = 100.0 / N;
  const auto Text = [this](double V) {
    // Values are counted in percent on both scales and divided only when written, so 20 becomes
    // 0.2 on the unit scale.
    return FAxisScale == tlasPercent ? FloatToStr(V) : FormatFloat(QStringLiteral("0.0"), V * 0.01);
  };
  // Inner labels pass through the chart's label event, always with the
  // bottom axis as the sender whichever side they are on.
  const auto Inner = [this](double V, int32_t Index, const auto& ToText) {
    String S = ToText(V);
    if (FParent->OnGetAxisLabel)
      FParent->OnGetAxisLabel(FParent->BottomAxis(), nullptr, Index, S);
    return S;
  };
  const auto LabelsOf = [C](TChartAxis* A) {
    if (!A->Visible() || !A->Labels())
      return false;
    C->AssignFont(A->LabelsFont());
    C->SetBackMode(cbmTransparent);
    C->SetTextAlign(TA_LEFT | TA_TOP);
    return true;
  };
  if (TChartAxis* A = FParent->BottomAxis(); LabelsOf(A)) {
    const bool Ends = GetHorizAxis() && GetHorizAxis()->LabelsOnAxis();
    if (Ends)
      WriteRotatedLabel(VertexB, QStringLiteral("0"), 300, false);
    // Values grow from B on the right to C on the left, as the bottom points run: 20, 40, 60, 80
    // with 5 divisions.
    double V = 0;
    for (size_t I = 0; I < FBottomPoints.size(); ++I) {
      V += Step;
      WriteRotatedLabel(FBottomPoints[I], Inner(V, static_cast<int32_t>(I), Text), 300, false);
    }
    if (Ends)
      WriteRotatedLabel(VertexC, QStringLiteral("100"), 300, false);
  }
  if (TChartAxis* A = FParent->LeftAxis(); LabelsOf(A)) {
    const auto Write = [C](const TPoint& P, const String& S) {
      C->TextOut(P.X - C->TextWidth(S) - 5, P.Y - (C->TextHeight(S) / 4) * 3, S);
    };
    const bool Ends = A->LabelsOnAxis();
    if (Ends)
      Write(VertexA, QStringLiteral("100"));
    double V = 100;
    for (size_t I = 0; I < FLeftPoints.size(); ++I) {
      V -= Step;
      Write(FLeftPoints[I], Inner(V, static_cast<int32_t>(I), Text));
    }
    if (Ends)
      Write(VertexC, QStringLiteral("0"));
  }
  if (TChartAxis* A = FParent->RightAxis(); LabelsOf(A)) {
    const bool Ends = A->LabelsOnAxis();
    if (Ends)
      WriteRotatedLabel(VertexB, QStringLiteral("100"), 60, true);
    double V = 100;
    for (size_t I = 0; I < FRightPoints.size(); ++I) {
      V -= Step;
      WriteRotatedLabel(FRightPoints[I], Inner(V, static_cast<int32_t>(I), Text), 60, true);
    }
    if (Ends)
      WriteRotatedLabel(VertexA, QStringLiteral("0"), 60, true);
  }
}

// Measures in whatever font the canvas holds, so the title font must be set before the call; a
// title without lines gives 0.
int32_t TTernarySeries::TitleWidth(int32_t Index)
{
  TCanvas3D* C = FParent->InternalCanvas();
  int32_t W = 0;
  const TStringList& L = *FVertexTitles[static_cast<size_t>(Index)];
  for (int32_t I = 0; I < L.Count(); ++I)
    W = std::max(W, C->TextWidth(L.Strings(I)));
  return W;
}

void TTernarySeries::DrawVertexTitles()
{
  TCanvas3D* C = FParent->InternalCanvas();
  C->AssignFont(FVertexTitle->Font());
  int32_t Top = 0, Bottom = 0;
  CalcVerticalMargins(Top, Bottom);
  C->AssignFont(FVertexTitle->Font());
  // One shape serves the three corners in turn, so afterwards it holds the text and place of the
  // last title drawn.
  const auto DrawVertex = [this](int32_t Index, int32_t X, int32_t Y) {
    const TStringList& L = *FVertexTitles[static_cast<size_t>(Index)];
    String Text;
    for (int32_t I = 0; I < L.Count(); ++I) {
      if (I > 0)
        Text += ZuzTextLineBreak;
      Text += L.Strings(I);
    }
    FVertexTitle->SetText(Text);
    const int32_t W = FVertexTitle->ShapeBounds.Width(), H = FVertexTitle->ShapeBounds.Height();
    FVertexTitle->ShapeBounds = TRect{X, Y, X + W, Y + H};
    FVertexTitle->CalcBounds(FParent);
    FVertexTitle->Draw(FParent, FVertexTitle->ShapeBounds);
  };
  // End labels on the right axis put a 0 at the apex, and the title has to clear it: with a top
  // margin of 16 and a line height of 16 it rises by 32.
  const int32_t Raise = FParent->RightAxis()->LabelsOnAxis() ? Top + C->TextHeight(QStringLiteral("W")) : 0;
  DrawVertex(0, VertexA.X - TitleWidth(0) / 2, VertexA.Y - Raise);
  const int32_t Lower = GetHorizAxis() && GetHorizAxis()->LabelsOnAxis() ? Bottom : 0;
  DrawVertex(1, VertexB.X, VertexB.Y + Lower);
  const int32_t CW = TitleWidth(2);
  // Set back by its own width, this title ends at the left corner, while the one at B starts at
  // the right corner.
  DrawVertex(2, VertexC.X - CW, VertexC.Y + Lower);
}
