/*
 * Draws the points as circles packed against one another, with the text of each mark inside its
 * circle. Before each draw DoBeforeDrawValues sorts the points, derives the area to fill, packs
 * the centres, measures their bounds and leaves in IOffset the shift that centres the cloud.
 * DrawValue, DrawMark and Clicked then read ICenters by value index and add that shift, so the
 * packing has to be current when they run. Two radii are in play: Radius is what is drawn,
 * CalcRadius adds the separation and is what the packing uses.
 */
#include "chart/series/surface/BubbleCloudSeries.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/Geometry.h"
#include "chart/canvas/ZuzBlend.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzCanvas.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartValueList.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/ZuzGeometry.h"
#include "platform/Published.h"
#include "platform/TypInfo.h"
#include "rtl/RtlMath.h"

#include <QScopeGuard>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
const TEnumInfo BubbleCloudUnitsInfo("TZuzUnits", {"muPercent", "muPixels"});
using CloudPub = TBubbleCloudSeries;
[[maybe_unused]] const TClassInfo& BubbleCloudSeriesClass = PublishClass<CloudPub>(
    "TBubbleCloudSeries", "TCustom3DPaletteSeries",
    {
        PropInt("Rotation", &CloudPub::Rotation, &CloudPub::SetRotation, 0),
        PropInt("Separation", &CloudPub::Separation, &CloudPub::SetSeparation, 0),
        PropEnum("SeparationUnits", &CloudPub::SeparationUnits, &CloudPub::SetSeparationUnits, BubbleCloudUnitsInfo,
                 muPercent),
        PropFloat("SizeRatio", &CloudPub::SizeRatio, &CloudPub::SetSizeRatio).Stored(&CloudPub::IsSizeRatioStored),
    });

float BubbleCloudDist(const TPoint& P, const TPoint& Q)
{
  return std::hypot(static_cast<float>(P.X - Q.X), static_cast<float>(P.Y - Q.Y));
}
} // namespace

TBubbleCloudSeries::TBubbleCloudSeries(TComponent* AOwner) : TCustom3DPaletteSeries(AOwner)
{
  SetTimesZOrder(1);
  HasZValues = false;
  DefaultLegend = true;
  FSizeRatio = 1.2;
  TSeriesMarks* M = Marks();
  // DrawMark places each text itself, and with AutoSize on it also picks the font size from the
  // circle.
  M->SetAutoPosition(false);
  M->SetAutoSize(true);
  // Shown, transparent and white from the start: hidden, opaque or black
  // marks the user sets are the values to store.
  M->DefaultVisible = true;
  M->SetVisible(true);
  M->InitTransparent(true);
  M->Font()->InitColor(0xFFFFFF);
}

String TBubbleCloudSeries::ClassName() const { return QStringLiteral("TBubbleCloudSeries"); }

String TBubbleCloudSeries::GetEditorClass() const { return QStringLiteral("TBubbleCloudEditor"); }

void TBubbleCloudSeries::Assign(TPersistent* Source)
{
  // The fields are written directly, so no setter runs for each of them. A source of another class
  // only goes through the base copy.
  if (auto* S = dynamic_cast<TBubbleCloudSeries*>(Source)) {
    FRotation = S->FRotation;
    FSeparation = S->FSeparation;
    FSeparationUnits = S->FSeparationUnits;
    FSizeRatio = S->FSizeRatio;
  }
  TCustom3DPaletteSeries::Assign(Source);
}

void TBubbleCloudSeries::SetSizeRatio(double Value) { SetDoubleProperty(FSizeRatio, Value); }
void TBubbleCloudSeries::SetRotation(int32_t Value) { SetIntegerProperty(FRotation, Value); }
void TBubbleCloudSeries::SetSeparation(int32_t Value) { SetIntegerProperty(FSeparation, Value); }

void TBubbleCloudSeries::SetSeparationUnits(TZuzUnits Value)
{
  if (Value != FSeparationUnits) {
    FSeparationUnits = Value;
    Repaint();
  }
}

double TBubbleCloudSeries::Radius(int32_t ValueIndex) const
{
  double A = 1;
  if (Count() >= 2) {
    TChartValueList* Y = YValues();
    const double Min = Y->MinValue(), Range = Y->MaxValue() - Min;
    const double B = Range * (FSizeRatio - 1);
    A = Range + B == 0 ? 0 : std::max(0.0, B + YValue(ValueIndex) - Min) / (Range + B);
  }
  return IScale * 0.5 * 0.5 * A * std::min(IRect.Right - IRect.Left, IRect.Bottom - IRect.Top);
}

// The radius used for packing, in which the separation is a margin around the circle: a radius of
// 50 with separation 10 becomes 55 in percent and 60 in pixels.
float TBubbleCloudSeries::CalcRadius(int32_t ValueIndex) const
{
  const double R = Radius(ValueIndex);
  return static_cast<float>(FSeparationUnits == muPercent ? R * (FSeparation * 0.01 + 1) : R + FSeparation);
}

// Each circle from the third on is laid against two others: the anchor T, with radius RT, and the
// one placed just before it, with radius RP. The result is relative to the size of IRect and not
// to its position; IOffset makes up the difference.
void TBubbleCloudSeries::CalcCenters()
{
  const int32_t N = Count();
  ICenters.assign(static_cast<size_t>(N), TPoint{});
  if (N == 0)
    return;
  std::vector<TPoint>& C = ICenters;
  C[0] = TPoint{(IRect.Right - IRect.Left) / 2, (IRect.Bottom - IRect.Top) / 2};
  float RT = CalcRadius(0);
  int32_t T = 0;
  if (N == 1)
    return;
  float RP = CalcRadius(1);
  // Sine goes to X and cosine to Y, so rotation 0 puts the second circle straight below the first,
  // and 90 puts it to the right.
  const double Theta = FRotation * std::numbers::pi / 180;
  const float D0 = RT + RP;
  C[1] = TPoint{C[0].X + static_cast<int32_t>(RoundFloat(std::sin(Theta) * D0)),
                C[0].Y + static_cast<int32_t>(RoundFloat(std::cos(Theta) * D0))};
  // Finds the centre that touches both circles, as the crossing of two circles of radius RT + RI
  // and RP + RI. With RT 30 at (0,0), RP 20 at (0,50) and RI 10: D is 50, A is 32, the foot F is
  // (0,32), H is 24, and the centre is (24,32), which is 40 and 30 away from the two.
  const auto Place = [&](int32_t I, float RI) {
    const TPoint& PT = C[static_cast<size_t>(T)];
    const TPoint& PP = C[static_cast<size_t>(I - 1)];
    const double D = BubbleCloudDist(PT, PP);
    // Coinciding centres give no direction and would divide by zero below.
    if (D == 0) {
      C[static_cast<size_t>(I)] = PP;
      return;
    }
    const double Dx = PP.X - PT.X, Dy = PP.Y - PT.Y;
    const double A = ((RT + RI) * (RT + RI) - (RP + RI) * (RP + RI) + D * D) / (2 * D);
    const TPoint F{static_cast<int32_t>(RoundFloat(PT.X + Dx * A / D)),
                   static_cast<int32_t>(RoundFloat(PT.Y + Dy * A / D))};
    // When the two circles lie too far apart to be touched at once, the difference turns negative;
    // the absolute value keeps the root real.
    const double H = std::sqrt(std::fabs((RT + RI) * (RT + RI) - A * A));
    C[static_cast<size_t>(I)] =
        TPoint{static_cast<int32_t>(RoundFloat(F.X + Dy * H / D)), static_cast<int32_t>(RoundFloat(F.Y - Dx * H / D))};
  };
  for (int32_t I = 2; I < N; ++I) {
    const float RI = CalcRadius(I);
    Place(I, RI);
    // The 2 pixels of tolerance absorb the rounding of centres to whole pixels, so circles that
    // merely touch do not count as overlapping.
    for (int32_t J = 0; J < I; ++J)
      if (CalcRadius(J) + RI - 2 > BubbleCloudDist(C[static_cast<size_t>(J)], C[static_cast<size_t>(I)])) {
        // The overlapped circle becomes the anchor, for this placement and for the circles after
        // it.
        RT = CalcRadius(J);
        T = J;
        Place(I, RI);
        break;
      }
    RP = RI;
  }
}

// Measured with the packing radius, so the separation counts as part of the cloud. Without points
// the bounds stay empty.
void TBubbleCloudSeries::CalcBounds()
{
  IBounds = TRect{};
  for (int32_t I = 0; I < Count(); ++I) {
    const auto R = static_cast<int32_t>(RoundFloat(CalcRadius(I)));
    const TPoint& P = ICenters[static_cast<size_t>(I)];
    const TRect Q{P.X - R, P.Y - R, P.X + R, P.Y + R};
    // The first circle replaces the empty rectangle, which would otherwise pull the point (0,0)
    // into the bounds.
    if (I == 0)
      IBounds = Q;
    else
      IBounds = TRect{std::min(IBounds.Left, Q.Left), std::min(IBounds.Top, Q.Top), std::max(IBounds.Right, Q.Right),
                      std::max(IBounds.Bottom, Q.Bottom)};
  }
}

void TBubbleCloudSeries::DoBeforeDrawValues()
{
  TCustom3DPaletteSeries::DoBeforeDrawValues();
  // Sorting comes before the packing because centres are stored by value index: a later sort would
  // hand them to other points. It also puts the largest circle at index 0, where the packing
  // starts.
  YValues()->SetOrder(loDescending);
  YValues()->Sort();
  if (!FParent)
    return;
  const TChartAxis* H = GetHorizAxis();
  const TChartAxis* V = GetVertAxis();
  const int32_t Cx = (H->IStartPos + H->IEndPos) / 2, Cy = (V->IStartPos + V->IEndPos) / 2;
  const int32_t Hw = (H->IEndPos - H->IStartPos) / 2, Hh = (V->IEndPos - V->IStartPos) / 2;
  // The full width but only the middle half of the height: a vertical axis from 100 to 300 gives
  // 150 to 250.
  IRect = TRect{Cx - Hw, RoundInt32(Cy - Hh * 0.5), Cx + Hw, RoundInt32(Cy + Hh * 0.5)};
  IScale = 1;
  // The order matters: the radii need IRect and IScale, the bounds need the centres, and the
  // offset needs the bounds.
  CalcCenters();
  CalcBounds();
  IOffset.Y = (IRect.Top + IRect.Bottom) / 2 - (IBounds.Top + IBounds.Bottom) / 2;
  // Centred across as well as up and down: the packing starts from a
  // column counted from the panel's left edge, which would otherwise
  // leave the cloud off to one side of its area.
  IOffset.X = Count() ? (IRect.Left + IRect.Right) / 2 - (IBounds.Left + IBounds.Right) / 2 : 0;
}

// Gives the packed centre without IOffset; the drawing code adds the offset itself. An index that
// has not been packed gets the base position.
int32_t TBubbleCloudSeries::CalcXPos(int32_t ValueIndex) const
{
  if (ValueIndex >= 0 && ValueIndex < static_cast<int32_t>(ICenters.size()))
    return ICenters[static_cast<size_t>(ValueIndex)].X;
  return TCustom3DPaletteSeries::CalcXPos(ValueIndex);
}

int32_t TBubbleCloudSeries::CalcYPos(int32_t ValueIndex) const
{
  if (ValueIndex >= 0 && ValueIndex < static_cast<int32_t>(ICenters.size()))
    return ICenters[static_cast<size_t>(ValueIndex)].Y;
  return TCustom3DPaletteSeries::CalcYPos(ValueIndex);
}

// The index must lie within ICenters, which the callers check first. The drawn radius is used
// here, so the separation shows as a gap between circles.
TRect TBubbleCloudSeries::BubbleRect(int32_t ValueIndex) const
{
  const TPoint& P = ICenters[static_cast<size_t>(ValueIndex)];
  const auto R = static_cast<int32_t>(RoundFloat(Radius(ValueIndex)));
  return RectFromCenter(TPoint{P.X + IOffset.X, P.Y + IOffset.Y}, R, R);
}

int32_t TBubbleCloudSeries::Clicked(int32_t X, int32_t Y)
{
  // After points are added or removed the centres are out of step until the next draw, and
  // indexing them could read past the end.
  if (static_cast<int32_t>(ICenters.size()) != Count())
    return -1;
  for (int32_t I = Count() - 1; I >= 0; --I)
    if (PointInEllipse(TPoint{X, Y}, BubbleRect(I)))
      return I;
  return -1;
}

void TBubbleCloudSeries::DrawValue(int32_t ValueIndex)
{
  TCustom3DPaletteSeries::DrawValue(ValueIndex);
  if (ValueIndex >= static_cast<int32_t>(ICenters.size()))
    return;
  TCanvas3D* C = FParent->InternalCanvas();
  if (!PrepareHoverPen(ValueIndex))
    C->AssignVisiblePenColor(Pen(), Pen()->Color());
  // The point supplies the colour, the brush the alpha.
  C->AssignBrush(Brush(), TZuzCanvas::ColorFrom(GetValueColor(ValueIndex), TZuzCanvas::ColorAlpha(Brush()->Color())));
  const TRect R = BubbleRect(ValueIndex);
  // Declared outside the condition so that it is still alive when the ellipse is drawn.
  TZuzBlendScope Blend;
  if (Transparency() > 0)
    Blend.Begin(C, TRect{}, Transparency());
  if (FParent->View3D())
    C->EllipseWithZ(R, StartZ);
  else
    C->Ellipse(R.Left, R.Top, R.Right, R.Bottom);
}

void TBubbleCloudSeries::DrawMark(int32_t ValueIndex, const String& Text, TSeriesMarkPosition& Position)
{
  if (ValueIndex >= static_cast<int32_t>(ICenters.size()))
    return;
  TSeriesMarks* M = Marks();
  if (M->AutoSize()) {
    // The radius is shared out among the characters: radius 60 and 5 characters give size 12. An
    // empty text skips the division, and the size never falls below 1.
    const auto N = Text.length();
    double Size = N == 0 ? 1 : Radius(ValueIndex) / N;
    if (Size < 1)
      Size = 1;
    M->Font()->SetSizeFloat(static_cast<float>(Size));
  }
  const TPoint& P = ICenters[static_cast<size_t>(ValueIndex)];
  TCanvas3D* C = FParent->InternalCanvas();
  C->AssignFont3D(M->Font());
  const int32_t T = C->TextHeight(QStringLiteral("W"));
  Position.LeftTop = TPoint{P.X + IOffset.X - Position.Width / 2, P.Y + IOffset.Y - T / 2};
  const TColor Old = M->Font()->Color();
  // Text in the colour of its own circle could not be read, so such a mark is written in black.
  const bool Same = Old == GetValueColor(ValueIndex);
  if (Same)
    M->Font()->SetColor(clBlack);
  // The font belongs to all the marks, so its colour is put back on leaving, even by an exception.
  const auto Restore = qScopeGuard([M, Old, Same] {
    if (Same)
      M->Font()->SetColor(Old);
  });
  TCustom3DPaletteSeries::DrawMark(ValueIndex, Text, Position);
}
