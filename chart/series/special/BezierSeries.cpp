/*
 * Turns the points into pixel positions and draws them as a chain of Bezier pieces, followed by
 * the point markers. Pieces decides from the style and the point count alone which points make up
 * each piece; DrawAllValues walks that plan, evaluates the curve formula step by step and draws
 * short straight lines. The pen position carries over from piece to piece, so the plan has to be
 * followed in order.
 */
#include "chart/series/special/BezierSeries.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZuzBlend.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/SeriesPointer.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzProCo.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "platform/ClassRegistry.h"
#include "platform/Published.h"
#include "rtl/RtlMath.h"

#include <cmath>

namespace {
const TEnumInfo& BezierStyleInfo()
{
  // The static local is built on first use, so the class registration below can call this during
  // static initialisation, and the returned reference stays valid. The names stand in the
  // enumerators' order.
  static const TEnumInfo Info("TBezierStyle", {"bsWindows", "bsBezier3", "bsBezier4"});
  return Info;
}

using Bezier = TBezierSeries;
[[maybe_unused]] const TClassInfo& BezierClass = PublishClass<Bezier>(
    "TBezierSeries", "TCustomSeries",
    {
        PropEnum("BezierStyle", &Bezier::BezierStyle, &Bezier::SetBezierStyle, BezierStyleInfo(), bsWindows),
        PropInt("NumBezierPoints", &Bezier::NumBezierPoints, &Bezier::SetBezierPoints, 32),
        // The curve's colour per piece depends on it: a choice the series
        // page offers must come back from a chart file.
        PropBool("ColorEachLine", &Bezier::ColorEachLine, &Bezier::SetColorEachLine, true),
        PropObj("LinePen", &Bezier::LinePen, &Bezier::SetLinePen),
        PropObj("Pointer", &Bezier::Pointer, &Bezier::SetPointer),
        PropEvent("OnClickPointer", &Bezier::OnClickPointer),
    });
} // namespace

TBezierSeries::TBezierSeries(TComponent* AOwner) : TCustomSeries(AOwner) {}

String TBezierSeries::ClassName() const { return QStringLiteral("TBezierSeries"); }

void TBezierSeries::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TBezierSeries*>(Source)) {
    // The fields are copied directly, past the setters; the count needs no check, as the source's
    // own setter has already refused values below 2.
    FBezierStyle = S->FBezierStyle;
    FNumBezierPoints = S->FNumBezierPoints;
  }
  TCustomSeries::Assign(Source);
}

void TBezierSeries::SetBezierStyle(TBezierStyle Value)
{
  if (FBezierStyle != Value) {
    FBezierStyle = Value;
    Repaint();
  }
}

void TBezierSeries::SetBezierPoints(int32_t Value)
{
  // A single step would turn each piece into one straight line, and zero steps would draw no
  // curve.
  if (Value < 2)
    throw ChartException(ZuzMsg_LowBezierPoints);
  SetIntegerProperty(FNumBezierPoints, Value);
}

void TBezierSeries::SetSeriesColor(TColor AColor)
{
  TCustomSeries::SetSeriesColor(AColor);
  LinePen()->SetColor(AColor);
}

void TBezierSeries::PrepareForGallery()
{
  // Names TChartSeries on purpose in the call, so an override in TCustomSeries is not run.
  TChartSeries::PrepareForGallery();
  FillSampleValues(3);
  SetColorEachPoint(true);
  Pointer()->SetDraw3D(false);
  SetBezierStyle(bsBezier3);
}

std::vector<TBezierSeries::TBezierPiece> TBezierSeries::Pieces(TBezierStyle Style, int32_t Count)
{
  // A piece starts where the one before it ended, at EndIndex - Degree. For 9 points bsWindows
  // gives ends 2, 5 and 8, bsBezier3 gives 2, 4, 6 and 8, and bsBezier4 gives 3 and 6, leaving
  // points 7 and 8 off the curve. Too few points for one piece give an empty list.
  std::vector<TBezierPiece> Result;
  switch (Style) {
  case bsWindows:
    if (Count > 2)
      Result.push_back({2, 2});
    for (int32_t I = 5; I < Count; I += 3)
      Result.push_back({3, I});
    break;
  case bsBezier3:
    for (int32_t I = 2; I < Count; I += 2)
      Result.push_back({2, I});
    break;
  case bsBezier4:
    for (int32_t I = 3; I < Count; I += 3)
      Result.push_back({3, I});
    break;
  }
  return Result;
}

void TBezierSeries::DrawAllValues()
{
  const int32_t N = Count();
  // The code below reads P[0], so an empty series has to leave here.
  if (N == 0 || !FParent)
    return;
  std::vector<TPoint> P(N);
  for (int32_t I = 0; I < N; ++I)
    P[I] = {CalcXPos(I), CalcYPos(I)};
  TCanvas3D* C = Canvas();
  TZuzBlendScope Blend;
  if (Transparency() > 0)
    Blend.Begin(C, TRect{}, Transparency());
  const bool In3D = FParent->View3D();
  C->AssignVisiblePenColor(LinePen(), LinePen()->Color());
  C->Brush()->SetStyle(bsClear);
  C->SetBackMode(cbmTransparent);
  // The only move: each later piece goes on from the pen position, because its last step lands on
  // its end point, which is the next piece's first control point.
  if (In3D)
    C->MoveTo3D(P[0].X, P[0].Y, StartZ);
  else
    C->MoveTo(P[0].X, P[0].Y);
  const int32_t Steps = FNumBezierPoints;
  for (const TBezierPiece& Piece : Pieces(FBezierStyle, N)) {
    const int32_t I = Piece.EndIndex;
    // A piece takes the colour of its end point, so the one from point 2 to point 4 is drawn in
    // the colour of point 4.
    if (ColorEachPoint() && ColorEachLine())
      C->AssignVisiblePenColor(LinePen(), GetValueColor(I));
    for (int32_t K = 1; K <= Steps; ++K) {
      // The cast avoids integer division, which would give 0 for each step but the last. With 32
      // steps T runs from 1/32 to exactly 1.
      const double T = double(K) / Steps, U = 1 - T;
      double X, Y;
      if (Piece.Degree == 2) {
        const TPoint &P0 = P[I - 2], &P1 = P[I - 1], &P2 = P[I];
        // With X values 0, 10 and 40, T = 0.5 gives 0 + 5 + 10 = 15: the curve is pulled towards
        // the middle point without passing through it.
        X = U * U * P0.X + 2 * T * U * P1.X + T * T * P2.X;
        Y = U * U * P0.Y + 2 * T * U * P1.Y + T * T * P2.Y;
      } else {
        const TPoint &P0 = P[I - 3], &P1 = P[I - 2], &P2 = P[I - 1], &P3 = P[I];
        X = U * U * U * P0.X + 3 * T * U * U * P1.X + 3 * T * T * U * P2.X + T * T * T * P3.X;
        Y = U * U * U * P0.Y + 3 * T * U * U * P1.Y + 3 * T * T * U * P2.Y + T * T * T * P3.Y;
      }
      // Each step is worked out afresh from the control points, so rounding errors don't add up
      // along the curve.
      const int32_t RX = RoundInt32(X), RY = RoundInt32(Y);
      if (In3D)
        C->LineTo3D(RX, RY, StartZ);
      else
        C->LineTo(RX, RY);
    }
  }
  if (Pointer()->Visible())
    for (int32_t I = 0; I < N; ++I) {
      const TColor Color = GetValueColor(I);
      if (Color == clNone && TreatNulls() == tnDontPaint)
        continue;
      DrawPointer(P[I].X, P[I].Y, Color, I);
    }
  // Ended after the pointers, so that they are blended along with the curve.
  Blend.End();
}

void RegisterBezierSeries()
{
  RegisterZuzSeries(ClassInfoFor<TBezierSeries>(), &ZuzMsg_GalleryBezier, &ZuzMsg_GalleryExtended, 1);
}

void UnRegisterBezierSeries() { UnRegisterZuzSeries({ClassInfoFor<TBezierSeries>()}); }
