/*
 * Sets up the general custom series as a plain line with hidden pointers, and derives a horizontal
 * variant whose points are ordered by their vertical values. The drawing of the line itself is
 * inherited; the code here fixes flags, gallery variants, the legend pen and brush, and the
 * placement of horizontal marks. The gallery texts and the changes they stand for share one table,
 * used both to list the variants and to apply one.
 */
#include "chart/series/LineSeries.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzShadow.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/SeriesMarks.h"
#include "chart/canvas/CanvasMessages.h"
#include "chart/core/ZuzConst.h"
#include "platform/CanvasTypeInfo.h"
#include "platform/Published.h"

namespace {
using L = TLineSeries;
// The defaults given here must agree with the state of a newly constructed series, because a value
// equal to its default need not be written to a chart file.
[[maybe_unused]] const TClassInfo& LineClass =
    PublishClass<L>("TLineSeries", "TCustomSeries",
                    {
                        PropObj("Brush", &L::Brush, &L::SetBrush),
                        PropBool("ClickableLine", &L::ClickableLine, &L::SetClickableLine, true),
                        PropInt("ClickTolerance", &L::ClickTolerance, &L::SetClickTolerance, 0),
                        PropBool("ColorEachLine", &L::ColorEachLine, &L::SetColorEachLine, true),
                        PropBool("Dark3D", &L::Dark3D, &L::SetDark3D, true),
                        PropEnum("DrawStyle", &L::DrawStyle, &L::SetDrawStyle, CustomSeriesDrawStyleInfo(), dsSegments),
                        PropObj("Emboss", &L::Emboss, &L::SetEmboss),
                        PropObj("Gradient", &L::Gradient, &L::SetGradient),
                        PropBool("InflateMargins", &L::InflateMargins, &L::SetInflateMargins, true),
                        PropBool("InvertedStairs", &L::InvertedStairs, &L::SetInvertedStairs, false),
                        PropEnum("LineBrush", &L::LineBrush, &L::SetLineBrush, BrushStyleInfo, bsSolid),
                        PropInt("LineHeight", &L::LineHeight, &L::SetLineHeight, 0),
                        PropObj("LinePen", &L::LinePen, &L::SetLinePen),
                        PropObj("OutLine", &L::OutLine, &L::SetOutLine),
                        PropObj("Pointer", &L::Pointer, &L::SetPointer),
                        PropBool("PointerBehind", &L::PointerBehind, &L::SetPointerBehind, false),
                        PropObj("Shadow", &L::Shadow, &L::SetShadow),
                        PropEnum("Stacked", &L::Stacked, &L::SetStacked, CustomSeriesStackInfo(), cssNone),
                        PropBool("Stairs", &L::Stairs, &L::SetStairs, false),
                        PropEvent("OnClickPointer", &L::OnClickPointer),
                    });
[[maybe_unused]] const TClassInfo& HorizLineClass = PublishClass<THorizLineSeries>("THorizLineSeries", "TLineSeries");
} // namespace

TLineSeries::TLineSeries(TComponent* AOwner) : TCustomSeries(AOwner)
{
  FDrawLine = true;
  AllowSinglePoint = false;
  // Hidden becomes the pointer's default as well as its state, so a pointer the user shows counts
  // as a change to store.
  Pointer()->DefaultVisible = false;
  Pointer()->SetVisible(false);
  DrawBetweenPoints = true;
  IMandatoryPen2D = true;
}

String TLineSeries::ClassName() const { return QStringLiteral("TLineSeries"); }

void TLineSeries::Assign(TPersistent* Source)
{
  TCustomSeries::Assign(Source);
  if (!dynamic_cast<TLineSeries*>(Source))
    Pointer()->SetVisible(false);
  // Set after the inherited copy, which may bring over the flags of an area or point series.
  FDrawArea = false;
  FDrawLine = true;
}

namespace {
// A variant is chosen by its position, so the order of this table matters. Each entry changes one
// setting and leaves the others as they are.
const TSeriesSubStyle LineSubStyles[] = {
    {&ZuzMsg_Stairs, [](TCustomSeries* S) { S->SetStairs(true); }},
    {&ZuzMsg_Points, [](TCustomSeries* S) { S->Pointer()->SetVisible(true); }},
    {&ZuzMsg_Height, [](TCustomSeries* S) { S->SetLineHeight(5); }},
    {&ZuzMsg_Hollow, [](TCustomSeries* S) { S->SetLineBrush(bsClear); }},
    {&ZuzMsg_Colors, [](TCustomSeries* S) { S->SetColorEachPoint(true); }},
    {&ZuzMsg_Marks, [](TCustomSeries* S) { S->Marks()->SetVisible(true); }},
    {&ZuzMsg_NoBorder, [](TCustomSeries* S) { S->LinePen()->SetVisible(false); }},
    {&ZuzMsg_Outline, [](TCustomSeries* S) { S->OutLine()->SetVisible(true); }},
};
} // namespace

void TLineSeries::CreateSubGallery(const TSubGalleryProc& AddSubChart)
{
  // The inherited entries come first, so "Normal", which is not in the table, stays ahead of these
  // variants.
  TCustomSeries::CreateSubGallery(AddSubChart);
  AddSubStyles(AddSubChart, LineSubStyles);
}

void TLineSeries::SetSubGallery(TChartSeries* ASeries, int32_t Index)
{
  if (dynamic_cast<TLineSeries*>(ASeries))
    ApplySubStyle(ASeries, LineSubStyles, Index);
}

void TLineSeries::PrepareLegendCanvas(int32_t, TColor&, TBrushStyle& BrushStyle)
{
  // The background colour is left as the caller passed it.
  Canvas()->AssignVisiblePen(LinePen());
  BrushStyle = LineBrush();
}

// ---------------------------------------------------------------------------

THorizLineSeries::THorizLineSeries(TComponent* AOwner) : TLineSeries(AOwner)
{
  SetHorizontal();
  CalcVisiblePoints = false;
  // Ordering moves from X to Y, so the line runs up the vertical axis: points added at Y = 3, 1, 2
  // are joined as 1, 2, 3. X values may then go back and forth.
  XValues()->SetOrder(loNone);
  YValues()->SetOrder(loAscending);
}

String THorizLineSeries::ClassName() const { return QStringLiteral("THorizLineSeries"); }

// Marks stand beside the points here, so the room they need is their width, not their height.
int32_t THorizLineSeries::CalcMarkLength() { return MaxMarkWidth(); }

void THorizLineSeries::DrawMark(int32_t ValueIndex, const String& Text, TSeriesMarkPosition& Position)
{
  TMarksCallout* C = Marks()->Callout();
  const int32_t Distance = C->Distance();
  int32_t L = C->Length() + Distance;
  // Decided before ArrowFrom is moved below, since the test needs the original position.
  const bool Left = Position.ArrowFrom.X < GetOriginPos(ValueIndex);
  if (Left)
    L = -L - Position.Width;
  // With Length 10, Distance 2 and Width 40, a right-hand mark has L = 12 and moves 32 pixels
  // right. On the left L = -52 and it moves 32 pixels left, so both sides mirror each other.
  Position.LeftTop.X += L + Position.Width / 2;
  Position.LeftTop.Y += Position.Height / 2;
  Position.ArrowTo.X += L;
  Position.ArrowFrom.X += Left ? -Distance : Distance;
  TCustomSeries::DrawMark(ValueIndex, Text, Position);
}
