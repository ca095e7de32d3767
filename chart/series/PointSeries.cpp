/*
 * Draws a series as bare pointers by holding a general custom series to fixed settings: pointers
 * shown, line and area off. SetFixed imposes them at construction and again after each Assign.
 * Colour and transparency changes are passed on to the pointer as well. The gallery variants come
 * from one table, which CreateSubGallery lists and SetSubGallery applies by index; both see the
 * same leading part of it, as decided by CanDoExtra.
 */
#include "chart/series/PointSeries.h"

#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzShadow.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/SeriesList.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/ZuzConst.h"
#include "platform/Published.h"

#include <iterator>

namespace {
using PointSeries = TPointSeries;
// The reference exists for its initialiser, which publishes the class and its properties at
// program start; nothing reads it afterwards.
[[maybe_unused]] const TClassInfo& PointClass = PublishClass<PointSeries>(
    "TPointSeries", "TCustomSeries",
    {
        PropBool("ClickableLine", &PointSeries::ClickableLine, &PointSeries::SetClickableLine, true),
        PropInt("ClickTolerance", &PointSeries::ClickTolerance, &PointSeries::SetClickTolerance, 0),
        PropObj("Pointer", &PointSeries::Pointer, &PointSeries::SetPointer),
        PropEnum("Stacked", &PointSeries::Stacked, &PointSeries::SetStacked, CustomSeriesStackInfo(), cssNone),
        PropEvent("OnClickPointer", &PointSeries::OnClickPointer),
    });

// Position matters here, because variants are chosen by index. A new variant for every point
// series must go before Point2D, with PlainSubStyles raised to match.
const TSeriesSubStyle PointSubStyles[] = {
    {&ZuzMsg_Colors, [](TCustomSeries* S) { S->SetColorEachPoint(true); }},
    {&ZuzMsg_Marks, [](TCustomSeries* S) { S->Marks()->SetVisible(true); }},
    {&ZuzMsg_Hollow, [](TCustomSeries* S) { S->Pointer()->Brush()->SetStyle(bsClear); }},
    {&ZuzMsg_NoBorder, [](TCustomSeries* S) { S->Pointer()->Pen()->SetVisible(false); }},
    {&ZuzMsg_Gradient, [](TCustomSeries* S) { S->Pointer()->Gradient()->SetVisible(true); }},
    // From here on only where CanDoExtra.
    {&ZuzMsg_Point2D, [](TCustomSeries* S) { S->Pointer()->SetDraw3D(false); }},
    {&ZuzMsg_Triangle, [](TCustomSeries* S) { S->Pointer()->SetStyle(psTriangle); }},
    {&ZuzMsg_Star, [](TCustomSeries* S) { S->Pointer()->SetStyle(psStar); }},
    {&ZuzMsg_Circle,
     [](TCustomSeries* S) {
       S->Pointer()->SetStyle(psCircle);
       S->Pointer()->SetHorizSize(8);
       S->Pointer()->SetVertSize(8);
     }},
    {&ZuzMsg_DownTri, [](TCustomSeries* S) { S->Pointer()->SetStyle(psDownTriangle); }},
    {&ZuzMsg_Cross, [](TCustomSeries* S) { S->Pointer()->SetStyle(psCross); }},
    {&ZuzMsg_Diamond, [](TCustomSeries* S) { S->Pointer()->SetStyle(psDiamond); }},
    {&ZuzMsg_Hexagon, [](TCustomSeries* S) { S->Pointer()->SetStyle(psHexagon); }},
    {&ZuzMsg_GalleryDonut, [](TCustomSeries* S) { S->Pointer()->SetStyle(psDonut); }},
    {&ZuzMsg_GalleryArrow, [](TCustomSeries* S) { S->Pointer()->SetStyle(psArrow); }},
};
// The sub-kinds every point series offers; the pointer styles follow.
constexpr size_t PlainSubStyles = 5;

// The sub-kinds this point series offers.
std::span<const TSeriesSubStyle> OfferedSubStyles(const TPointSeries& S)
{
  // Takes a prefix of the table, so a variant keeps its index whether or not the extra ones are
  // offered.
  return std::span<const TSeriesSubStyle>(PointSubStyles)
      .first(S.CanDoExtra() ? std::size(PointSubStyles) : PlainSubStyles);
}
} // namespace

TPointSeries::TPointSeries(TComponent* AOwner) : TCustomSeries(AOwner)
{
  SetFixed();
  // The default length is set along with the length itself, so that 0 counts as the default for
  // this series.
  Marks()->Callout()->DefaultLength = 0;
  Marks()->Callout()->SetLength(0);
}

String TPointSeries::ClassName() const { return QStringLiteral("TPointSeries"); }

String TPointSeries::GetEditorClass() const { return QStringLiteral("TSeriesPointerEditor"); }

void TPointSeries::SetFixed()
{
  Pointer()->SetVisible(true);
  FDrawArea = false;
  FDrawLine = false;
  SetClickableLine(false);
}

void TPointSeries::Assign(TPersistent* Source)
{
  TCustomSeries::Assign(Source);
  // The source may be a custom series with a line or an area, so the fixed settings are imposed
  // again after the copy.
  SetFixed();
}

void TPointSeries::SetColorEachPoint(bool Value)
{
  TCustomSeries::SetColorEachPoint(Value);
  // An explicit brush colour would stand in the way of the point colours. Switching the option off
  // does not bring the earlier colour back.
  if (Value)
    Pointer()->Brush()->SetColor(clDefault);
}

void TPointSeries::SetTransparency(uint8_t Value)
{
  TCustomSeries::SetTransparency(Value);
  Pointer()->SetTransparency(Value);
}

void TPointSeries::PrepareForGallery()
{
  TCustomSeries::PrepareForGallery();
  PrepareForGallery(true);
}

void TPointSeries::PrepareForGallery(bool)
{
  // Without a chart the smaller size is used, just as in a narrow one.
  const int32_t Size = FParent && FParent->Width() >= 50 ? 6 : 4;
  Pointer()->SetHorizSize(Size);
  Pointer()->SetVertSize(Size);
  if (FParent && FParent->SeriesCount() > 1 && FParent->SeriesList().Items(1) == this)
    Pointer()->SetStyle(psTriangle);
}

void TPointSeries::CreateSubGallery(const TSubGalleryProc& AddSubChart)
{
  TCustomSeries::CreateSubGallery(AddSubChart);
  AddSubStyles(AddSubChart, OfferedSubStyles(*this));
}

void TPointSeries::SetSubGallery(TChartSeries* ASeries, int32_t Index)
{
  // The variants offered are those of this object, but they are applied to ASeries; a series that
  // is not a point series is left alone.
  if (dynamic_cast<TPointSeries*>(ASeries))
    ApplySubStyle(ASeries, OfferedSubStyles(*this), Index);
}
