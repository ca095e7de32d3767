/*
 * Draws a point series whose third value, a radius in axis units, sets the size of the one pointer
 * all points share. PreparePointer turns the radius into pixels through the axis scale and writes
 * it to that pointer, so drawing, hit testing and the chart rectangle test call it first for their
 * point. The pointer then keeps the sizes of the point prepared last; the hit test alone puts the
 * earlier ones back. The range and margin methods use the same radii to make room for whole
 * bubbles.
 */
#include "chart/series/BubbleSeries.h"

#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "platform/Published.h"
#include "rtl/RtlMath.h"

#include <algorithm>
#include <cmath>

namespace {
using CustomBubble = TCustomBubbleSeries;
// Nothing reads this reference; its initialiser is there to run PublishClass during static
// initialisation.
[[maybe_unused]] const TClassInfo& CustomBubbleClass =
    PublishClass<CustomBubble>("TCustomBubbleSeries", "TPointSeries",
                               {
                                   PropObj("RadiusValues", &CustomBubble::RadiusValues, &CustomBubble::SetRadiusValues),
                               });

using Bubble = TBubbleSeries;
// The last argument of each entry is the property's default, so the true of Squared has to match
// the initialiser of FSquared in the header.
[[maybe_unused]] const TClassInfo& BubbleClass =
    PublishClass<Bubble>("TBubbleSeries", "TCustomBubbleSeries",
                         {
                             PropBool("ColorEachPoint", &Bubble::ColorEachPoint, &Bubble::SetColorEachPoint, true),
                             PropBool("Squared", &Bubble::Squared, &Bubble::SetSquared, true),
                         });

} // namespace

TCustomBubbleSeries::TCustomBubbleSeries(TComponent* AOwner) : TPointSeries(AOwner)
{
  FRadiusValues = new TChartValueList(this, ZuzMsg_ValuesBubbleRadius);
  Pointer()->SetStyle(psCircle);
  // A frame the user shows is the value to store.
  Marks()->Frame()->DefaultVisible = false;
  Marks()->Frame()->SetVisible(false);
  Marks()->InitTransparent(true);
}

String TCustomBubbleSeries::ClassName() const { return QStringLiteral("TCustomBubbleSeries"); }

bool TCustomBubbleSeries::IsValidSourceOf(const TChartSeries* Value) const
{
  // A null Value fails the cast and is refused like the series itself. A TBubbleSeries passes,
  // since it derives from this class.
  return Value != this && dynamic_cast<const TCustomBubbleSeries*>(Value) != nullptr;
}

int32_t TCustomBubbleSeries::AddBubble(double AX, double AY, double ARadius, const String& AXLabel, TColor AColor)
{
  // AddXY has no parameter for the radius, so it must be waiting in the list before the call that
  // creates the point.
  FRadiusValues->SetTempValue(ARadius);
  return AddXY(AX, AY, AXLabel, AColor);
}

float TCustomBubbleSeries::CalcPointerSize(int32_t ValueIndex) const
{
  // On a linear vertical axis where 10 units cover 50 pixels, a radius of 4 gives 20.
  return static_cast<float>(GetVertAxis()->CalcSizeValue(FRadiusValues->GetValue(ValueIndex)));
}

void TCustomBubbleSeries::PreparePointer(int32_t ValueIndex)
{
  // The float size keeps the fraction while the half-sizes are whole pixels: 7.6 is stored as 7.6
  // and as 8 by 8.
  const float S = CalcPointerSize(ValueIndex);
  Pointer()->SetSizeFloat(S);
  Pointer()->ChangeHorizSize(RoundInt32(S));
  Pointer()->ChangeVertSize(RoundInt32(S));
}

void TCustomBubbleSeries::DrawValue(int32_t ValueIndex)
{
  // DrawPointer receives a place and a colour but no size, so the pointer must be sized first. The
  // call is virtual, which is how TBubbleSeries gets its ellipses drawn from here.
  PreparePointer(ValueIndex);
  DrawPointer(CalcXPos(ValueIndex), CalcYPos(ValueIndex), GetValueColor(ValueIndex), ValueIndex);
}

TCustomBubbleSeries::TPointerSizes TCustomBubbleSeries::SavePointer() const
{
  return TPointerSizes{Pointer()->HorizSize(), Pointer()->VertSize(), Pointer()->SizeFloat()};
}

void TCustomBubbleSeries::RestorePointer(const TPointerSizes& Sizes)
{
  // Goes through the same calls as PreparePointer, so putting the sizes back asks for no repaint
  // either.
  Pointer()->ChangeHorizSize(Sizes.HorizSize);
  Pointer()->ChangeVertSize(Sizes.VertSize);
  Pointer()->SetSizeFloat(Sizes.SizeFloat);
}

bool TCustomBubbleSeries::ClickedPointer(int32_t ValueIndex, int32_t X, int32_t Y, const TPoint& P)
{
  // The sizes are saved before and restored right after the test, so a query about one point does
  // not disturb what the pointer held for another.
  const TPointerSizes Saved = SavePointer();
  PreparePointer(ValueIndex);
  const bool Hit = Pointer()->Clicked(DoGetPointerStyle(ValueIndex), P, X, Y);
  RestorePointer(Saved);
  // Written on a hit only; a miss leaves the part found earlier.
  if (Hit)
    IClickedPart = scpPointer;
  return Hit;
}

double TCustomBubbleSeries::MaxRadius() const { return Count() > 0 ? FRadiusValues->MaxValue() : 0; }

void TCustomBubbleSeries::SetRadiusValues(TChartValueList* Value) { SetChartValueList(FRadiusValues, Value); }

// ---------------------------------------------------------------------------
// TBubbleSeries

TBubbleSeries::TBubbleSeries(TComponent* AOwner) : TCustomBubbleSeries(AOwner)
{
  // The size is overwritten for each point, so one set by hand would not last.
  Pointer()->AllowChangeSize = false;
  SetColorEachPoint(true);
}

String TBubbleSeries::ClassName() const { return QStringLiteral("TBubbleSeries"); }

String TBubbleSeries::GetEditorClass() const { return QStringLiteral("TBubbleSeriesEditor"); }

void TBubbleSeries::AssignFormatting(TChartSeries* Source)
{
  // A source of another kind leaves FSquared alone and still hands over the inherited formatting.
  if (auto* S = dynamic_cast<TBubbleSeries*>(Source))
    FSquared = S->FSquared;
  TCustomBubbleSeries::AssignFormatting(Source);
}

void TBubbleSeries::PreparePointer(int32_t ValueIndex)
{
  const float S = CalcPointerSize(ValueIndex);
  Pointer()->ChangeVertSize(RoundInt32(S));
  // With 5 pixels per unit vertically and 2 horizontally, a radius of 4 gives half-sizes of 20 by
  // 20 when Squared, else 8 wide by 20 high.
  if (FSquared) {
    Pointer()->ChangeHorizSize(RoundInt32(S));
    Pointer()->SetSizeFloat(S);
  } else {
    // An ellipse as wide as the radius on the horizontal scale.
    Pointer()->ChangeHorizSize(GetHorizAxis()->CalcSizeValue(RadiusValues()->GetValue(ValueIndex)));
    // One float cannot describe two different half-sizes, so it is cleared instead of keeping the
    // value of an earlier point.
    Pointer()->SetSizeFloat(0);
  }
}

bool TBubbleSeries::IsPointInChartRect(int32_t ValueIndex) const
{
  // The inherited test depends on the pointer's current size, so the pointer is sized for this
  // point even though the method is const.
  const_cast<TBubbleSeries*>(this)->PreparePointer(ValueIndex);
  return TCustomBubbleSeries::IsPointInChartRect(ValueIndex);
}

double TBubbleSeries::MaxYValue() const
{
  double Result = TCustomBubbleSeries::MaxYValue();
  // Every point is checked because the highest bubble need not have the highest Y: Y 10 with
  // radius 5 reaches 15, above Y 12 with radius 1. Without points the inherited value stands.
  for (int32_t I = 0; I < Count(); ++I)
    Result = std::max(Result, YValue(I) + RadiusValues()->GetValue(I));
  return Result;
}

double TBubbleSeries::MinYValue() const
{
  double Result = TCustomBubbleSeries::MinYValue();
  for (int32_t I = 0; I < Count(); ++I)
    Result = std::min(Result, YValue(I) - RadiusValues()->GetValue(I));
  return Result;
}

double TBubbleSeries::MaxZValue() const { return Pointer()->Draw3D() ? MaxRadius() : TCustomBubbleSeries::MaxZValue(); }

// The depth range is symmetrical about zero: a largest radius of 5 gives -5 to 5.
double TBubbleSeries::MinZValue() const
{
  return Pointer()->Draw3D() ? -MaxRadius() : TCustomBubbleSeries::MinZValue();
}

void TBubbleSeries::RecalcAxisMargins(TChartAxis* Axis, TRect& Margins)
{
  TCustomBubbleSeries::RecalcAxisMargins(Axis, Margins);
  if (Count() == 0 || !FParent || !Pointer()->InflateMargins())
    return;
  // A series on both horizontal axes needs the room on the top axis too, which GetHorizAxis alone
  // would not match.
  const bool Horizontal = Axis == GetHorizAxis() || (HorizAxis() == aBothHorizAxis && Axis == FParent->TopAxis());
  if (!Horizontal)
    return;
  // Margins only grow: 12 becomes 20 for a bubble of 20 pixels, while 30 stays 30. A fixed axis
  // end gets no extra room.
  if (Axis->AutomaticMaximum())
    Margins.Right = std::max(Margins.Right, RoundInt32(CalcPointerSize(Count() - 1)));
  if (Axis->AutomaticMinimum())
    Margins.Left = std::max(Margins.Left, RoundInt32(CalcPointerSize(0)));
}

void TBubbleSeries::DrawLegendShape(int32_t ValueIndex, const TRect& Rect)
{
  // Taking the smaller side keeps both directions equal: a box of 30 by 12 gives 12.
  const int32_t Size = std::min(Rect.Right - Rect.Left, Rect.Bottom - Rect.Top);
  Pointer()->ChangeHorizSize(Size);
  Pointer()->ChangeVertSize(Size);
  TCustomBubbleSeries::DrawLegendShape(ValueIndex, Rect);
}

TZuzGradient* TBubbleSeries::GetGradient() const { return Pointer()->Gradient(); }

void TBubbleSeries::SetSquared(bool Value) { SetBooleanProperty(FSquared, Value); }

int32_t TBubbleSeries::AddSampleValues(int32_t NumValues, bool)
{
  TSeriesRandomBounds R = RandomBounds(NumValues);
  int32_t Last = -1;
  for (int32_t I = 0; I < NumValues; ++I) {
    const double Y = RandomValue(RoundInt32(R.DifY));
    // Adding 10 keeps the divisor away from zero. With DifY 150 and a random 5, D is 15 and the
    // radius 10 + 10 = 20.
    const double D = RandomValue(15) + 10;
    const double Radius = RoundFloat(R.DifY / D) + R.DifY / 15;
    Last = AddBubble(R.tmpX, Y, Radius);
    R.tmpX += R.StepX;
  }
  // Still -1 when NumValues is zero or less, as no bubble was added.
  return Last;
}

void TBubbleSeries::PrepareForGallery()
{
  TCustomBubbleSeries::PrepareForGallery();
  Pointer()->Gradient()->SetVisible(true);
}

void RegisterZuzBubbleSeries()
{
  RegisterZuzSeries(ClassInfoFor<TBubbleSeries>(), &ZuzMsg_GalleryBubble, &ZuzMsg_GalleryStandard, 1);
}
