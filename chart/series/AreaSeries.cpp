/*
 * Turns the general custom series into a filled area by overriding where the fill starts, how far
 * the axes reach, and how stacked series share depth and drawing direction. FUseOrigin and FOrigin
 * work as a pair: the same two fields move the base of the fill and stretch the axis extent, so
 * the base stays in view. SameClassOrigin decides which series belong to one stack, and CalcZOrder
 * relies on it to put them in one depth slot. The horizontal twin reuses all of this and changes
 * only its setup, class name and mark placement.
 */
#include "chart/series/AreaSeries.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzShadow.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/SeriesList.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/ZuzConst.h"
#include "platform/CanvasTypeInfo.h"
#include "platform/Published.h"

#include <algorithm>

namespace {
const TEnumInfo MultiAreaInfo("TMultiArea", {"maNone", "maStacked", "maStacked100"});

using A = TAreaSeries;
// Publishing happens as a side effect of initialising this reference at program start, which is
// why nothing reads it. The last argument of most entries is the declared default. DrawArea
// declares false although the constructor turns the area on, so an ordinary area series differs
// from that default.
[[maybe_unused]] const TClassInfo& AreaClass =
    PublishClass<A>("TAreaSeries", "TCustomSeries",
                    {
                        PropEnum("AreaBrush", &A::AreaBrush, &A::SetAreaBrush, BrushStyleInfo, bsSolid),
                        PropObj("AreaChartBrush", &A::AreaChartBrush, &A::SetAreaChartBrush),
                        PropColor("AreaColor", &A::AreaColor, &A::SetAreaColor, clDefault),
                        PropObj("AreaLinesPen", &A::AreaLinesPen, &A::SetAreaLinesPen),
                        PropObj("Brush", &A::Brush, &A::SetBrush),
                        PropBool("ClickableLine", &A::ClickableLine, &A::SetClickableLine, true),
                        PropInt("ClickTolerance", &A::ClickTolerance, &A::SetClickTolerance, 0),
                        PropBool("ColorEachLine", &A::ColorEachLine, &A::SetColorEachLine, true),
                        PropBool("Dark3D", &A::Dark3D, &A::SetDark3D, true),
                        PropBool("DrawArea", &A::DrawArea, &A::SetDrawArea, false),
                        PropEnum("DrawStyle", &A::DrawStyle, &A::SetDrawStyle, CustomSeriesDrawStyleInfo(), dsSegments),
                        PropObj("Gradient", &A::Gradient, &A::SetGradient),
                        PropBool("InflateMargins", &A::InflateMargins, &A::SetInflateMargins, true),
                        PropBool("InvertedStairs", &A::InvertedStairs, &A::SetInvertedStairs, false),
                        PropObj("LinePen", &A::LinePen, &A::SetLinePen),
                        PropEnum("MultiArea", &A::MultiArea, &A::SetMultiArea, MultiAreaInfo, maNone),
                        PropObj("Pointer", &A::Pointer, &A::SetPointer),
                        PropBool("PointerBehind", &A::PointerBehind, &A::SetPointerBehind, false),
                        PropBool("Stairs", &A::Stairs, &A::SetStairs, false),
                        PropInt("StackGroup", &A::StackGroup, &A::SetStackGroup, 0),
                        PropBool("UseYOrigin", &A::UseYOrigin, &A::SetUseYOrigin, false),
                        PropFloat("YOrigin", &A::YOrigin, &A::SetYOrigin),
                        PropEvent("OnClickPointer", &A::OnClickPointer),
                    });
[[maybe_unused]] const TClassInfo& HorizAreaClass = PublishClass<THorizAreaSeries>("THorizAreaSeries", "TAreaSeries");
} // namespace

TAreaSeries::TAreaSeries(TComponent* AOwner) : TCustomSeries(AOwner)
{
  FDrawArea = true;
  AllowSinglePoint = false;
  // The default and the current state are both set to hidden, so a newly built series agrees with
  // its own default.
  Pointer()->DefaultVisible = false;
  Pointer()->SetVisible(false);
  DrawBetweenPoints = true;
}

String TAreaSeries::ClassName() const { return QStringLiteral("TAreaSeries"); }

String TAreaSeries::GetEditorClass() const { return QStringLiteral("TAreaSeriesEditor"); }

void TAreaSeries::Assign(TPersistent* Source)
{
  TCustomSeries::Assign(Source);
  // These come after the inherited Assign so that they override whatever the source had: a source
  // that draws only a line still yields a filled area here.
  FDrawArea = true;
  FDrawLine = true;
  auto* S = dynamic_cast<TAreaSeries*>(Source);
  // The types must match exactly, not merely be related. A THorizAreaSeries assigned to a
  // TAreaSeries passes the cast but fails the typeid test, so its pointer is hidden and its origin
  // and stack group are not taken. The null test has to come first because typeid dereferences S.
  if (!S || typeid(*S) != typeid(*this)) {
    Pointer()->SetVisible(false);
    return;
  }
  FOrigin = S->FOrigin;
  FStackGroup = S->FStackGroup;
  FUseOrigin = S->FUseOrigin;
}

TMultiArea TAreaSeries::MultiArea() const
{
  switch (Stacked()) {
  case cssStack:
    return maStacked;
  case cssStack100:
    return maStacked100;
  // Any other stacking mode reads as maNone, so writing the result back through SetMultiArea would
  // replace that mode with cssNone.
  default:
    return maNone;
  }
}

void TAreaSeries::SetMultiArea(TMultiArea Value)
{
  SetStacked(Value == maStacked ? cssStack : Value == maStacked100 ? cssStack100 : cssNone);
}

void TAreaSeries::SetStackGroup(int32_t Value) { SetIntegerProperty(FStackGroup, Value); }

void TAreaSeries::SetUseYOrigin(bool Value) { SetBooleanProperty(FUseOrigin, Value); }

void TAreaSeries::SetYOrigin(double Value) { SetDoubleProperty(FOrigin, Value); }

bool TAreaSeries::SameClassOrigin(const TCustomSeries* Series) const
{
  const auto* Area = dynamic_cast<const TAreaSeries*>(Series);
  // Both the inherited test and equal groups are required. Two areas that pass the inherited test
  // but have groups 0 and 1 do not stack on each other.
  return TCustomSeries::SameClassOrigin(Series) && Area && Area->FStackGroup == FStackGroup;
}

int32_t TAreaSeries::GetOriginPos(int32_t ValueIndex) const
{
  // A fixed origin wins over the inherited position, stacked or not, and gives the same pixel for
  // every ValueIndex.
  return FUseOrigin ? CalcPosValue(FOrigin) : TCustomSeries::GetOriginPos(ValueIndex);
}

double TAreaSeries::MaxYValue() const
{
  const double V = TCustomSeries::MaxYValue();
  // YMandatory tells which axis carries the values, so only that axis is stretched. With values
  // from 5 to 20, an origin of 0 gives 0 to 20, while an origin of 10 changes nothing. The X
  // methods below mirror this for the opposite case.
  return FUseOrigin && YMandatory ? std::max(V, FOrigin) : V;
}

double TAreaSeries::MinYValue() const
{
  const double V = TCustomSeries::MinYValue();
  return FUseOrigin && YMandatory ? std::min(V, FOrigin) : V;
}

double TAreaSeries::MaxXValue() const
{
  const double V = TCustomSeries::MaxXValue();
  return FUseOrigin && !YMandatory ? std::max(V, FOrigin) : V;
}

double TAreaSeries::MinXValue() const
{
  const double V = TCustomSeries::MinXValue();
  return FUseOrigin && !YMandatory ? std::min(V, FOrigin) : V;
}

bool TAreaSeries::DrawSeriesForward(int32_t ValueIndex) const
{
  if (MultiArea() == maNone)
    return TCustomSeries::DrawSeriesForward(ValueIndex);
  const TChartAxis* Axis = MandatoryAxis();
  // A missing axis counts as not inverted, so a stacked area then draws forward.
  return !(Axis && Axis->Inverted());
}

void TAreaSeries::CalcZOrder()
{
  if (MultiArea() == maNone) {
    TCustomSeries::CalcZOrder();
    return;
  }
  // Series are visited in list order and the first match supplies the slot, so its own order must
  // already be calculated. With A, B and C in one stack, A opens a slot and both B and C take A's.
  // If A is inactive, B opens the slot and C takes B's.
  if (FParent)
    for (TChartSeries* S : FParent->SeriesList()) {
      // Stopping here keeps a series from copying its own order or that of a later one. The first
      // of a stack therefore falls through to the call below.
      if (S == this)
        break;
      const auto* Below = dynamic_cast<const TCustomSeries*>(S);
      if (Below && S->Active() && SameClassOrigin(Below)) {
        IZOrder = S->ZOrderValue();
        return;
      }
    }
  // The first of its stack opens a slot of its own.
  TCustomLineSeries::CalcZOrder();
}

void TAreaSeries::ResetBrush()
{
  TCustomSeries::ResetBrush();
  // clDefault is not a real colour: DrawLegendShape replaces it with the item's colour when it
  // paints a graphic.
  AreaChartBrush()->SetStyle(bsSolid);
  AreaChartBrush()->SetColor(clDefault);
  AreaChartBrush()->SetBackColor(clDefault);
}

// The gradient belongs to AreaChartBrush, so changing it here also changes that brush.
TZuzGradient* TAreaSeries::GetGradient() const { return AreaChartBrush()->Gradient(); }

void TAreaSeries::PrepareLegendCanvas(int32_t, TColor& BackColor, TBrushStyle& BrushStyle)
{
  TCanvas3D* C = FParent->InternalCanvas();
  // The result depends on the brush colour already on the canvas, and a parent chart must be set.
  BackColor = GetAreaBrushColor(C->Brush()->Color());
  C->AssignVisiblePen(AreaLinesPen());
  BrushStyle = AreaBrush();
}

void TAreaSeries::DrawLegendShape(int32_t ValueIndex, const TRect& Rect)
{
  TCanvas3D* C = FParent->InternalCanvas();
  if (AreaChartBrush()->HasGradient())
    FParent->SetBrushCanvas(SeriesColor(), AreaChartBrush(), Brush()->BackColor());
  else
    FParent->SetBrushCanvas(SeriesColor(), Brush(), Brush()->Color());
  if (AreaChartBrush()->HasGraphic()) {
    // An index of -1 stands for the whole series rather than one point, so the series colour is
    // used.
    const TColor ItemColor = ValueIndex == -1 ? SeriesColor() : LegendItemColor(ValueIndex);
    const TColor Color = AreaChartBrush()->Color() == clDefault ? ItemColor : AreaChartBrush()->Color();
    // This reads the canvas brush that SetBrushCanvas has just prepared, so it must stay between
    // that call and AssignBrushColor.
    TColor Back = GetAreaBrushColor(C->Brush()->Color());
    // A pattern whose two colours are equal would not show, so a background matching the
    // foreground is switched to white.
    if (Back == Color)
      Back = clWhite;
    C->AssignBrushColor(AreaChartBrush(), Color, Back);
  }
  TCustomSeries::DrawLegendShape(ValueIndex, Rect);
}

namespace {
// Creating the gallery entries and applying a chosen one both use this table, so adding or moving
// a row changes both together.
const TSeriesSubStyle AreaSubStyles[] = {
    {&ZuzMsg_Stairs, [](TCustomSeries* S) { S->SetStairs(true); }},
    {&ZuzMsg_Marks, [](TCustomSeries* S) { S->Marks()->SetVisible(true); }},
    {&ZuzMsg_Colors, [](TCustomSeries* S) { S->SetColorEachPoint(true); }},
    {&ZuzMsg_Hollow, [](TCustomSeries* S) { S->SetAreaBrush(bsClear); }},
    {&ZuzMsg_NoLines, [](TCustomSeries* S) { S->AreaLinesPen()->SetVisible(false); }},
    {&ZuzMsg_Stack, [](TCustomSeries* S) { S->SetStacked(cssStack); }},
    {&ZuzMsg_Stack100, [](TCustomSeries* S) { S->SetStacked(cssStack100); }},
    {&ZuzMsg_Points, [](TCustomSeries* S) { S->Pointer()->SetVisible(true); }},
    {&ZuzMsg_Gradient, [](TCustomSeries* S) { S->Gradient()->SetVisible(true); }},
};
} // namespace

void TAreaSeries::CreateSubGallery(const TSubGalleryProc& AddSubChart)
{
  TCustomSeries::CreateSubGallery(AddSubChart);
  AddSubStyles(AddSubChart, AreaSubStyles);
}

void TAreaSeries::SetSubGallery(TChartSeries* ASeries, int32_t Index)
{
  // A null series or one that is not an area is left untouched.
  if (dynamic_cast<TAreaSeries*>(ASeries))
    ApplySubStyle(ASeries, AreaSubStyles, Index);
}

// ---------------------------------------------------------------------------

THorizAreaSeries::THorizAreaSeries(TComponent* AOwner) : TAreaSeries(AOwner)
{
  SetHorizontal();
  // Points now run along Y, so sorting moves to the Y list and X values keep the order they were
  // added in.
  XValues()->SetOrder(loNone);
  YValues()->SetOrder(loAscending);
  // What the constructor sets is what a file read starts from, so it is
  // the default a stream compares with.
  AreaChartBrush()->Gradient()->InitDirection(gdRightLeft);
}

String THorizAreaSeries::ClassName() const { return QStringLiteral("THorizAreaSeries"); }

void THorizAreaSeries::DrawMark(int32_t ValueIndex, const String& Text, TSeriesMarkPosition& Position)
{
  // Moves the mark from above the point to its right, centred vertically on the arrow. With Length
  // 8, Distance 2, a 40 by 20 mark, LeftTop.X 80 and ArrowTo (100, 50), Beside is 10. LeftTop
  // becomes (110, 40), ArrowTo.X becomes 110, and an ArrowFrom.X of 100 becomes 102, so the arrow
  // ends at the mark's left edge.
  TMarksCallout* C = Marks()->Callout();
  const int32_t Beside = C->Length() + C->Distance();
  Position.LeftTop.Y = Position.ArrowTo.Y - Position.Height / 2;
  Position.LeftTop.X += Beside + Position.Width / 2;
  Position.ArrowTo.X += Beside;
  Position.ArrowFrom.Y = Position.ArrowTo.Y;
  Position.ArrowFrom.X += C->Distance();
  TCustomSeries::DrawMark(ValueIndex, Text, Position);
}
