/*
 * Draws each point as an arrow that starts at the inherited X and Y values and ends at the values
 * held under the same index in two extra lists. GetArrowPoints turns both ends into pixels, and
 * OutlinePoints builds the arrow's shape from them. Painting and hit testing share that outline,
 * so a change to it affects both. The head's width and height are kept in the series pointer, not
 * in fields of their own.
 */
#include "chart/series/ArrowSeries.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/Geometry.h"
#include "chart/canvas/ZuzBlend.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzGeometry.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "platform/Published.h"
#include "rtl/RtlMath.h"

#include <QScopeGuard>

#include <cmath>

namespace {
using Arrows = TArrowSeries;
// ArrowHeight and ArrowWidth are marked as not stored because they only forward to the pointer's
// sizes, which hold the real values.
[[maybe_unused]] const TClassInfo& ArrowClass =
    PublishClass<Arrows>("TArrowSeries", "TPointSeries",
                         {
                             PropInt("ArrowHeight", &Arrows::ArrowHeight, &Arrows::SetArrowHeight).Stored(false),
                             PropInt("ArrowPercent", &Arrows::ArrowPercent, &Arrows::SetArrowPercent, 50),
                             PropInt("ArrowWidth", &Arrows::ArrowWidth, &Arrows::SetArrowWidth).Stored(false),
                             PropObj("EndXValues", &Arrows::EndXValues, &Arrows::SetEndXValues),
                             PropObj("EndYValues", &Arrows::EndYValues, &Arrows::SetEndYValues),
                             PropBool("Fill2D", &Arrows::Fill2D, &Arrows::SetFill2D, false),
                             PropObj("StartXValues", &Arrows::StartXValues, &Arrows::SetStartXValues),
                             PropObj("StartYValues", &Arrows::StartYValues, &Arrows::SetStartYValues),
                         });

// The extreme of the starts (Inherited) and of the ends in List.
double ArrowExtreme(double Inherited, TChartValueList* List, bool Largest)
{
  // An empty end list has no extreme to offer, so the starts alone decide. Otherwise the wider
  // value wins: starts reaching 10 and ends reaching 14 give a maximum of 14.
  if (List->Count() == 0)
    return Inherited;
  return Largest ? std::max(Inherited, List->MaxValue()) : std::min(Inherited, List->MinValue());
}
} // namespace

TArrowSeries::TArrowSeries(TComponent* AOwner) : TPointSeries(AOwner)
{
  FEndXValues = new TChartValueList(this, ZuzMsg_ValuesArrowEndX);
  // Both X lists get the same date-time setting, so an arrow's start and end are treated as the
  // same kind of value.
  FEndXValues->InitDateTime(true);
  FEndYValues = new TChartValueList(this, ZuzMsg_ValuesArrowEndY);
  XValues()->InitDateTime(true);
  // The start alone does not tell whether an arrow is in view, since one that starts outside the
  // axis range can still end inside it.
  CalcVisiblePoints = false;
  Pointer()->SetInflateMargins(false);
  // Framed and transparent marks the user sets are the values to store.
  Marks()->Frame()->DefaultVisible = false;
  Marks()->Frame()->SetVisible(false);
  Marks()->InitTransparent(true);
}

String TArrowSeries::ClassName() const { return QStringLiteral("TArrowSeries"); }

String TArrowSeries::GetEditorClass() const { return QStringLiteral("TArrowSeriesEditor"); }

bool TArrowSeries::IsValidSourceOf(const TChartSeries* Value) const
{
  // A series cannot be its own source, and a null or non-arrow series is refused.
  return Value != this && dynamic_cast<const TArrowSeries*>(Value) != nullptr;
}

void TArrowSeries::AssignFormatting(TChartSeries* Source)
{
  // Only the arrow's look is taken here, not its end values. A source of another type contributes
  // just what the inherited method copies.
  if (auto* S = dynamic_cast<TArrowSeries*>(Source)) {
    FPercent = S->FPercent;
    FFill2D = S->FFill2D;
  }
  TPointSeries::AssignFormatting(Source);
}

int32_t TArrowSeries::AddArrow(double X0, double Y0, double X1, double Y1, const String& ALabel, TColor AColor)
{
  // The end values must be set aside before AddXY, because that call adds the point and takes only
  // the start coordinates. The index it returns is the arrow's index.
  FEndXValues->SetTempValue(X1);
  FEndYValues->SetTempValue(Y1);
  return AddXY(X0, Y0, ALabel, AColor);
}

double TArrowSeries::MaxXValue() const { return ArrowExtreme(TPointSeries::MaxXValue(), FEndXValues, true); }
double TArrowSeries::MinXValue() const { return ArrowExtreme(TPointSeries::MinXValue(), FEndXValues, false); }
double TArrowSeries::MaxYValue() const { return ArrowExtreme(TPointSeries::MaxYValue(), FEndYValues, true); }
double TArrowSeries::MinYValue() const { return ArrowExtreme(TPointSeries::MinYValue(), FEndYValues, false); }

// ---------------------------------------------------------------------------
// Drawing and hits

void TArrowSeries::GetArrowPoints(int32_t ValueIndex, TPoint& FromPoint, TPoint& ToPoint) const
{
  FromPoint = TPoint{CalcXPos(ValueIndex), CalcYPos(ValueIndex)};
  // The ends go through the same axis conversion as the starts but are looked up by index, so both
  // end lists need an entry for each point.
  ToPoint = TPoint{CalcXPosValue(FEndXValues->GetValue(ValueIndex)), CalcYPosValue(FEndYValues->GetValue(ValueIndex))};
}

TPointArray TArrowSeries::OutlinePoints(int32_t ValueIndex, TPoint& FromPoint, TPoint& ToPoint) const
{
  GetArrowPoints(ValueIndex, FromPoint, ToPoint);
  return Canvas()->GetArrowPoints(static_cast<float>(FPercent), FromPoint, ToPoint, ArrowWidth(), ArrowHeight(),
                                  MiddleZ);
}

void TArrowSeries::DrawValue(int32_t ValueIndex)
{
  TCanvas3D* C = Canvas();
  const TColor Color = GetValueColor(ValueIndex);
  // In 3D the arrow is always filled; Fill2D matters only in a flat chart. An unfilled arrow takes
  // its colour through the pen alone.
  const bool Filled = FFill2D || Is3D();
  if (Filled)
    Pointer()->PrepareCanvas(C, Color);
  else
    C->AssignVisiblePenColor(Pointer()->Pen(), Color);
  PrepareHoverPen(ValueIndex);
  TPoint From, To;
  const TPointArray Outline = OutlinePoints(ValueIndex, From, To);
  // Declared outside the if so that the blend lasts until the arrow has been drawn; inside, it
  // would end before there was anything to blend.
  TZuzBlendScope Blend;
  if (Transparency() > 0) {
    TRect Area{};
    // The bounding area is worked out only for a canvas without alpha support. Otherwise, or when
    // the outline is empty, Begin receives an empty rectangle.
    if (!C->SupportsAlpha() && !Outline.empty()) {
      Area = RectFromPolygon(Outline, static_cast<int32_t>(Outline.size()));
      // One extra pixel on the right and bottom keeps the outermost edge inside the rectangle: a
      // Right of 30 becomes 31.
      ++Area.Right;
      ++Area.Bottom;
    }
    Blend.Begin(C, Area, Transparency());
  }
  C->Arrow(Filled, From, To, ArrowWidth(), ArrowHeight(), StartZ, EndZ, FPercent);
}

int32_t TArrowSeries::Clicked(int32_t X, int32_t Y)
{
  if (!FParent)
    return -1;
  const TPoint P{X, Y};
  const bool In3D = Is3D();
  // Arrows are tested in index order and the first hit is returned, so where two overlap the lower
  // index wins. The result is -1 when nothing is hit or there is no parent.
  for (int32_t I = 0; I < Count(); ++I) {
    TPoint From, To;
    const TPointArray Outline = OutlinePoints(I, From, To);
    if (Outline.empty()) {
      // An arrow without length is the single pixel it is drawn at.
      if (From == To &&
          (In3D ? P == Canvas()->Calculate3DPosition(From.X, From.Y, MiddleZ) : PointInLine(P, From, To, 3)))
        return I;
      continue;
    }
    // In 3D the projected shape is tested as a polygon. In 2D the test is for closeness, with a
    // tolerance of 3, to the shaft or to either stroke running from the tip to outline points 5
    // and 3. A non-empty outline must therefore hold at least six points.
    const bool Hit =
        In3D ? PointInPolygon(P, Outline, static_cast<int32_t>(Outline.size()) - 1)
             : PointInLine(P, From, To, 3) || PointInLine(P, To, Outline[5], 3) || PointInLine(P, To, Outline[3], 3);
    if (Hit)
      return I;
  }
  return -1;
}

// ---------------------------------------------------------------------------
// Settings

int32_t TArrowSeries::ArrowHeight() const { return Pointer()->VertSize(); }
// The sizes live in the pointer, so setting them here or on the pointer has the same effect.
void TArrowSeries::SetArrowHeight(int32_t Value) { Pointer()->SetVertSize(Value); }
int32_t TArrowSeries::ArrowWidth() const { return Pointer()->HorizSize(); }
void TArrowSeries::SetArrowWidth(int32_t Value) { Pointer()->SetHorizSize(Value); }
void TArrowSeries::SetArrowPercent(int32_t Value) { SetIntegerProperty(FPercent, Value); }
void TArrowSeries::SetFill2D(bool Value) { SetBooleanProperty(FFill2D, Value); }

void TArrowSeries::SetEndXValues(TChartValueList* Value) { SetChartValueList(FEndXValues, Value); }

void TArrowSeries::SetEndYValues(TChartValueList* Value) { SetChartValueList(FEndYValues, Value); }

// ---------------------------------------------------------------------------
// Gallery and samples

int32_t TArrowSeries::AddSampleValues(int32_t NumValues, bool)
{
  const TSeriesRandomBounds R = RandomBounds(NumValues);
  const int32_t A = RoundInt32(R.DifY);
  // The X spread covers the whole sample: 3 values with a StepX of 2 give 6. tmpX is not advanced
  // in the loop, so every start is drawn from that one range.
  const int32_t B = static_cast<int32_t>(RoundFloat(NumValues * R.StepX));
  int32_t Last = -1;
  for (int32_t I = 0; I < NumValues; ++I) {
    const double X0 = R.tmpX + RandomValue(B);
    const double Y0 = R.MinY + RandomValue(A);
    // The end is offset from its own start rather than from the lower bound, so an arrow can reach
    // beyond the range the starts are drawn from.
    const double X1 = X0 + RandomValue(B);
    const double Y1 = Y0 + RandomValue(A);
    Last = AddArrow(X0, Y0, X1, Y1);
  }
  // Holds the index of the last arrow added, or -1 when NumValues is zero or negative.
  return Last;
}

void TArrowSeries::PrepareForGallery()
{
  TPointSeries::PrepareForGallery();
  // Three arrows with 12 by 12 heads replace the usual amount and size for the gallery preview.
  FillSampleValues(3);
  SetArrowWidth(12);
  SetArrowHeight(12);
}

void RegisterZuzArrowSeries()
{
  RegisterZuzSeries(ClassInfoFor<TArrowSeries>(), &ZuzMsg_GalleryArrow, &ZuzMsg_GalleryExtended, 2);
}
