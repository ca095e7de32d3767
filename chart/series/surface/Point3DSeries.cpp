/*
 * Draws scatter points and bubbles in three dimensions, and answers clicks, legend symbols and
 * gallery samples for them. A drawing pass starts in DrawAllValues, which forgets the previous
 * point, then DrawValue places each point, draws its pointer and base line, and joins it to the
 * point remembered from the call before. StartZ, MiddleZ and EndZ are scratch values shared by the
 * whole series, so CalcZPositions must run for a point before they are read. The bubble series
 * reuses this path: it sets the pointer size from the radius first and supplies its own depths.
 */
#include "chart/series/surface/Point3DSeries.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZuzBlend.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/SeriesPointer.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzProCo.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "platform/Published.h"
#include "rtl/RtlMath.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {
using P3 = TPoint3DSeries;
// A namespace-scope reference, so the class is published during static initialisation; nothing
// here reads it by name.
[[maybe_unused]] const TClassInfo& Point3DSeriesClass =
    PublishClass<P3>("TPoint3DSeries", "TCustom3DPaletteSeries",
                     {
                         PropObj("BaseLine", &P3::BaseLine, &P3::SetBaseLine),
                         PropBool("ColorEachPoint", &P3::ColorEachPoint, &P3::SetColorEachPoint, false),
                         PropFloat("DepthSize", &P3::DepthSize, &P3::SetDepthSize),
                         PropObj("LinePen", &P3::LinePen, &P3::SetLinePen),
                         PropInt("LineTransparency", &P3::LineTransparency, &P3::SetLineTransparency, 0),
                         PropObj("Pointer", &P3::Pointer, &P3::SetPointer),
                         PropEvent("OnClickPointer", &P3::OnClickPointer),
                         PropEvent("OnGetPointerStyle", &P3::OnGetPointerStyle),
                     });

using B3 = TBubble3DSeries;
// The default of True matches the SetColorEachPoint call in the bubble constructor; change both
// together.
[[maybe_unused]] const TClassInfo& Bubble3DSeriesClass =
    PublishClass<B3>("TBubble3DSeries", "TPoint3DSeries",
                     {
                         PropBool("ColorEachPoint", &B3::ColorEachPoint, &B3::SetColorEachPoint, true),
                         PropObj("RadiusValues", &B3::RadiusValues, &B3::SetRadiusValues),
                     });

// The sub-gallery entries after the palette series' two, in order.
enum TPoint3DGalleryEntry : int32_t {
  // The numbers are positions in the list CreateSubGallery builds, where the palette series takes
  // 0 and 1. Adding an entry means changing both places; as it stands pgPoint2D is 9 and
  // pgFirstStyle is 10.
  pgNoPoint = 2,
  pgLines,
  pgNoLine,
  pgColors,
  pgMarks,
  pgHollow,
  pgNoBorder,
  pgPoint2D,
  pgFirstStyle
};
// In the order of the style names in CreateSubGallery, from the triangle on: index 12 gives
// element 2, psCircle.
const TSeriesPointerStyle Point3DGalleryStyles[] = {psTriangle, psStar,    psCircle, psDownTriangle, psCross,
                                                    psDiamond,  psHexagon, psDonut,  psArrow};
} // namespace

TPoint3DSeries::TPoint3DSeries(TComponent* AOwner) : TCustom3DPaletteSeries(AOwner)
{
  FPointer = std::make_unique<TSeriesPointer>(this);
  // The pen reports its changes through this callback, which captures the series; the pen is owned
  // by the series and so does not outlive it.
  FBaseLine = std::make_unique<TZuzHiddenPen>([this](TObject* Sender) { CanvasChanged(Sender); });
}

// Defined here because the header only forward-declares the pointer and pen classes, and
// unique_ptr needs the complete types to delete them.
TPoint3DSeries::~TPoint3DSeries() = default;

String TPoint3DSeries::ClassName() const { return QStringLiteral("TPoint3DSeries"); }

String TPoint3DSeries::GetEditorClass() const { return QStringLiteral("TPoint3DSeriesEditor"); }

void TPoint3DSeries::SetParentChart(TCustomAxisPanel* Value)
{
  TCustom3DPaletteSeries::SetParentChart(Value);
  // The pointer keeps a parent of its own, which has to follow the series from chart to chart.
  FPointer->SetParent(Value);
}

void TPoint3DSeries::CalcHorizMargins(int32_t& LeftMargin, int32_t& RightMargin)
{
  TCustom3DPaletteSeries::CalcHorizMargins(LeftMargin, RightMargin);
  // The pointer receives the margins as the base class left them, so this call comes second.
  FPointer->CalcHorizMargins(LeftMargin, RightMargin);
}

void TPoint3DSeries::CalcVerticalMargins(int32_t& TopMargin, int32_t& BottomMargin)
{
  TCustom3DPaletteSeries::CalcVerticalMargins(TopMargin, BottomMargin);
  FPointer->CalcVerticalMargins(TopMargin, BottomMargin);
}

void TPoint3DSeries::AssignFormatting(TChartSeries* Source)
{
  // A source of another class has no pointer, depth size or base line to give, so it passes on
  // just the base formatting. A bubble series does qualify, being derived from this class.
  if (auto* S = dynamic_cast<TPoint3DSeries*>(Source)) {
    FPointer->Assign(S->FPointer.get());
    FDepthSize = S->FDepthSize;
    FBaseLine->Assign(S->FBaseLine.get());
  }
  TCustom3DPaletteSeries::AssignFormatting(Source);
}

// The joining line has no pen of its own: it is the series' pen under another name.
TZuzPen* TPoint3DSeries::LinePen() const { return Pen(); }

void TPoint3DSeries::SetLinePen(TZuzPen* Value) { SetPen(Value); }

void TPoint3DSeries::SetPointer(TSeriesPointer* Value) { FPointer->Assign(Value); }

void TPoint3DSeries::SetBaseLine(TZuzHiddenPen* Value) { FBaseLine->Assign(Value); }

void TPoint3DSeries::SetLineTransparency(uint8_t Value)
{
  if (FLineTransparency != Value) {
    FLineTransparency = Value;
    Repaint();
  }
}

void TPoint3DSeries::SetDepthSize(double Value) { SetDoubleProperty(FDepthSize, Value); }

// The whole DepthSize is added beyond the largest Z: values up to 100 with a DepthSize of 10 give
// 110.
double TPoint3DSeries::MaxZValue() const { return TCustom3DPaletteSeries::MaxZValue() + FDepthSize; }

// Halved because CalcZPositions applies it on both sides of the point; the integer division drops
// an odd pixel, so 7 gives 3. The series must have a parent.
int32_t TPoint3DSeries::GetDepthSize(int32_t) const { return FParent->DepthAxis()->CalcSizeValue(FDepthSize) / 2; }

void TPoint3DSeries::CalcZPositions(int32_t ValueIndex)
{
  MiddleZ = CalcZPos(ValueIndex);
  // At least one pixel each way, so a DepthSize of 0 still leaves StartZ before EndZ. With MiddleZ
  // 50, a half size of 5 gives 45 to 55, and 0 gives 49 to 51.
  const int32_t A = std::max(1, GetDepthSize(ValueIndex));
  StartZ = MiddleZ - A;
  EndZ = MiddleZ + A;
}

TSeriesPointerStyle TPoint3DSeries::PointerStyleOf(int32_t ValueIndex)
{
  // An assigned handler decides the style for each point; the pointer's own style counts only
  // without one.
  return OnGetPointerStyle ? OnGetPointerStyle(this, ValueIndex) : FPointer->Style();
}

void TPoint3DSeries::DrawAllValues()
{
  // Without this the first line could start at the last point of the previous pass.
  IHasOld = false;
  if (Transparency() == 0 || !FParent) {
    TCustom3DPaletteSeries::DrawAllValues();
    return;
  }
  TCanvas3D* C = FParent->InternalCanvas();
  // One blend encloses the whole pass rather than one per point; EndBlending takes ownership of it
  // back.
  std::unique_ptr<TZuzBlend> Blend = C->BeginBlending(TRect{}, Transparency());
  TCustom3DPaletteSeries::DrawAllValues();
  C->EndBlending(std::move(Blend));
}

bool TPoint3DSeries::LineDue(int32_t ValueIndex) const
{
  if (TreatNulls() != tnDontPaint)
    return true;
  // The neighbour that was due just before this one, which depends on the drawing direction.
  // Drawing forwards with point 1 null, point 2 looks at 1 and gets no line, leaving a gap; other
  // null modes have returned True above.
  const int32_t Other = DrawValuesForward() ? ValueIndex - 1 : ValueIndex + 1;
  return Other >= 0 && Other < Count() && !IsNull(Other);
}

void TPoint3DSeries::DrawValue(int32_t ValueIndex)
{
  const TColor Color = GetValueColor(ValueIndex);
  // Leaves before IOldX to IOldZ are updated, so they still hold the last drawn point. Unless
  // LineDue objects, the next line then bridges the skipped point.
  if (Color == clNone && TreatNulls() != tnIgnore)
    return;
  TCanvas3D* C = FParent->InternalCanvas();
  // Virtual, so bubbles get their own depths here; MiddleZ serves below as the depth of the line's
  // end.
  CalcZPositions(ValueIndex);
  const int32_t X = CalcXPos(ValueIndex), Y = CalcYPos(ValueIndex);
  if (FPointer->Visible()) {
    FPointer->PrepareCanvas(C, Color);
    FPointer->DrawPointer(C, FParent->View3D(), X, Y, FPointer->HorizSize(), FPointer->VertSize(), Color,
                          PointerStyleOf(ValueIndex));
  }
  if (FBaseLine->Visible()) {
    // The point's own Z rather than MiddleZ: the two can differ for bubbles, whose MiddleZ may lie
    // one radius further on.
    const int32_t Z = CalcZPos(ValueIndex);
    // Starts at the pointer's lower edge, as pixels grow downwards: Y 100 with a VertSize of 4 and
    // a Bottom of 300 draws from 104 to 300. A pointer that already reaches the bottom gets no
    // base line.
    const int32_t Y2 = Y + FPointer->VertSize();
    const int32_t Bottom = GetVertAxis()->IEndPos;
    if (Y2 < Bottom) {
      C->AssignVisiblePenColor(FBaseLine.get(), FBaseLine->Color());
      C->LineWithZ(X, Y2, X, Bottom, Z);
    }
  }
  // IHasOld is tested besides the index because a null first point is skipped without leaving a
  // start for the line.
  if (IHasOld && ValueIndex != FirstDisplayedIndex() && Pen()->Visible() && LineDue(ValueIndex)) {
    C->AssignVisiblePenColor(Pen(), Pen()->Color());
    C->SetBackMode(cbmTransparent);
    TZuzBlendScope Blend;
    if (FLineTransparency > 0) {
      TRect R{};
      // Only a canvas without alpha support is given an area: the box around both projected ends,
      // widened by the pen width so that the stroke fits. Ends (10, 20) and (40, 5) with width 2
      // give 8, 3, 42, 22.
      if (!C->SupportsAlpha()) {
        const TPoint A = C->Calculate3DPosition(IOldX, IOldY, IOldZ), B = C->Calculate3DPosition(X, Y, MiddleZ);
        const int32_t W = Pen()->Width();
        R = TRect{std::min(A.X, B.X) - W, std::min(A.Y, B.Y) - W, std::max(A.X, B.X) + W, std::max(A.Y, B.Y) + W};
      }
      Blend.Begin(C, R, FLineTransparency);
    }
    C->MoveTo3D(IOldX, IOldY, IOldZ);
    C->LineTo3D(X, Y, MiddleZ);
    Blend.End();
  }
  // Stored even when no line was drawn, since the next point may still need this one as its start.
  IOldX = X;
  IOldY = Y;
  IOldZ = MiddleZ;
  IHasOld = true;
}

void TPoint3DSeries::DrawMark(int32_t ValueIndex, const String& Text, TSeriesMarkPosition& Position)
{
  // Worked out again because the shared depths may belong to another point by the time marks are
  // drawn.
  CalcZPositions(ValueIndex);
  Marks()->ZPosition = FPointer->Visible() ? MiddleZ : StartZ;
  // Adjusts Position in place, so it has to precede the inherited drawing that receives it.
  Marks()->ApplyArrowLength(Position);
  TChartSeries::DrawMark(ValueIndex, Text, Position);
}

void TPoint3DSeries::DrawLegendShape(int32_t ValueIndex, const TRect& Rect)
{
  if (!FPointer->Visible()) {
    TCustom3DPaletteSeries::DrawLegendShape(ValueIndex, Rect);
    return;
  }
  // An index of -1 stands for the series as a whole: it takes the series colour, and the style
  // handler is not asked.
  TColor Color = ValueIndex == -1 ? SeriesColor() : GetValueColor(ValueIndex);
  TSeriesPointerStyle Style = FPointer->Style();
  if (OnGetPointerStyle && ValueIndex != -1) {
    Style = OnGetPointerStyle(this, ValueIndex);
    Color = FPointer->Color();
  }
  ZuzPointerDrawLegend(FPointer.get(), Color, Rect, Style, Pen()->Visible());
}

bool TPoint3DSeries::ClickedPointer(int32_t ValueIndex, int32_t X, int32_t Y, const TPoint& P)
{
  if (!FParent)
    return false;
  // P is a position before projection, while X and Y are on screen, so P is projected at the
  // point's depth first. The hit area is a box with inclusive edges: a centre at 100 with a
  // HorizSize of 4 accepts 96 to 104.
  const TPoint S = FParent->InternalCanvas()->Calculate3DPosition(P, CalcZPos(ValueIndex));
  return std::abs(S.X - X) <= FPointer->HorizSize() && std::abs(S.Y - Y) <= FPointer->VertSize();
}

int32_t TPoint3DSeries::Clicked(int32_t X, int32_t Y)
{
  // A hit found by the base class wins, and is returned even when the pointers are hidden.
  const int32_t Result = TCustom3DPaletteSeries::Clicked(X, Y);
  if (Result != -1 || !FPointer->Visible() || !FParent)
    return Result;
  // Where pointers overlap, the lowest index wins, whichever was drawn on top.
  for (int32_t I = 0; I < Count(); ++I)
    if (ClickedPointer(I, X, Y, TPoint{CalcXPos(I), CalcYPos(I)})) {
      IClickedPart = scpPointer;
      return I;
    }
  return -1;
}

void TPoint3DSeries::MouseDown(int32_t ValueIndex, bool OnPointer, TMouseButton Button, TShiftState Shift, int32_t X,
                               int32_t Y)
{
  TCustom3DPaletteSeries::MouseDown(ValueIndex, OnPointer, Button, Shift, X, Y);
  // CancelMouse is read after the inherited call, so a cancellation made there also holds back
  // this event.
  if (OnPointer && OnClickPointer && FParent && !FParent->CancelMouse())
    OnClickPointer(this, ValueIndex, X, Y);
}

bool TPoint3DSeries::RaiseClicked() const
{
  return TCustom3DPaletteSeries::RaiseClicked() || (FPointer->Visible() && OnClickPointer);
}

void TPoint3DSeries::CreateSubGallery(const TSubGalleryProc& AddSubChart)
{
  TCustom3DPaletteSeries::CreateSubGallery(AddSubChart);
  for (const String* S : {&ZuzMsg_NoPoint, &ZuzMsg_Lines, &ZuzMsg_NoLine, &ZuzMsg_Colors, &ZuzMsg_Marks, &ZuzMsg_Hollow,
                          &ZuzMsg_NoBorder})
    AddSubChart(*S);
  // The bubble series answers False here and so offers no entries from index 9 on.
  if (SubGalleryStyles())
    for (const String* S :
         {&ZuzMsg_Point2D, &ZuzMsg_Triangle, &ZuzMsg_Star, &ZuzMsg_Circle, &ZuzMsg_DownTri, &ZuzMsg_Cross,
          &ZuzMsg_Diamond, &ZuzMsg_Hexagon, &ZuzMsg_GalleryDonut, &ZuzMsg_GalleryArrow})
      AddSubChart(*S);
}

void TPoint3DSeries::SetSubGallery(TChartSeries* ASeries, int32_t Index)
{
  // The change goes to ASeries, not to this object. Another class of series, or an index below 2,
  // is left to the palette series.
  auto* S = dynamic_cast<TPoint3DSeries*>(ASeries);
  if (!S || Index < pgNoPoint) {
    TCustom3DPaletteSeries::SetSubGallery(ASeries, Index);
    return;
  }
  switch (Index) {
  case pgNoPoint:
    S->Pointer()->SetVisible(false);
    break;
  case pgLines:
    // This entry shows the drop lines to the axis; pgNoLine below hides the joining line, a
    // different pen.
    S->BaseLine()->SetVisible(true);
    break;
  case pgNoLine:
    S->LinePen()->SetVisible(false);
    break;
  case pgColors:
    S->SetColorEachPoint(true);
    break;
  case pgMarks:
    S->Marks()->SetVisible(true);
    break;
  case pgHollow:
    S->Pointer()->Brush()->SetStyle(bsClear);
    break;
  case pgNoBorder:
    S->Pointer()->Pen()->SetVisible(false);
    break;
  case pgPoint2D:
    S->Pointer()->SetDraw3D(false);
    break;
  default:
    // An index past the table is ignored: 19 gives 9, which is not below the nine styles.
    if (const size_t K = static_cast<size_t>(Index - pgFirstStyle); K < std::size(Point3DGalleryStyles))
      S->Pointer()->SetStyle(Point3DGalleryStyles[K]);
    break;
  }
}

int32_t TPoint3DSeries::AddSampleValues(int32_t NumValues, bool)
{
  int32_t Last = -1;
  for (int32_t I = 0; I < NumValues; ++I) {
    // X and Y are drawn in statements of their own because C++ leaves the evaluation order of call
    // arguments open; this fixes which random number goes to which coordinate.
    const double X = RandomValue(100);
    const double Y = RandomValue(100);
    Last = AddXYZ(X, Y, RandomValue(100));
  }
  return Last;
}

void TPoint3DSeries::PrepareForGallery()
{
  TCustom3DPaletteSeries::PrepareForGallery();
  LinePen()->SetColor(0x800000);
  // Changes the view of the whole chart, not just of this series.
  if (FParent)
    FParent->View3DOptions()->SetZoom(60);
}

// ---------------------------------------------------------------------------
// TBubble3DSeries

TBubble3DSeries::TBubble3DSeries(TComponent* AOwner) : TPoint3DSeries(AOwner)
{
  FRadiusValues = new TChartValueList(this, ZuzMsg_ValuesBubbleRadius);
  // DrawValue overwrites the pointer's size for each bubble, so the size is not a setting here.
  Pointer()->AllowChangeSize = false;
  Pointer()->SetStyle(psCircle);
  SetColorEachPoint(true);
  // Hidden from the start: a file then keeps a line the user shows.
  LinePen()->SetVisible(false);
  LinePen()->DefaultVisible = false;
}

String TBubble3DSeries::ClassName() const { return QStringLiteral("TBubble3DSeries"); }

bool TBubble3DSeries::IsValidSourceOf(const TChartSeries* Value) const
{
  // Only bubble series carry radii to copy, and a series cannot be its own source.
  return Value != this && dynamic_cast<const TBubble3DSeries*>(Value) != nullptr;
}

int32_t TBubble3DSeries::AddBubble(double AX, double AY, double AZ, double ARadius, const String& AXLabel,
                                   TColor AColor)
{
  // AddXYZ has no radius parameter, so the value must be waiting in the list before the point is
  // added.
  FRadiusValues->SetTempValue(ARadius);
  return AddXYZ(AX, AY, AZ, AXLabel, AColor);
}

void TBubble3DSeries::SetRadiusValues(TChartValueList* Value)
{
  FRadiusValues->Assign(Value);
  Repaint();
}

int32_t TBubble3DSeries::GetDepthSize(int32_t ValueIndex) const
{
  // The full radius, not half as in the base class, because CalcZPositions uses it as the distance
  // from the centre to either end.
  return FParent->DepthAxis()->CalcSizeValue(FRadiusValues->GetValue(ValueIndex));
}

void TBubble3DSeries::CalcZPositions(int32_t ValueIndex)
{
  if (Pointer()->Draw3D() && FParent->InternalCanvas()->SupportsFullRotation()) {
    TPoint3DSeries::CalcZPositions(ValueIndex);
    return;
  }
  // Without full rotation or a 3D pointer, the bubble starts at its Z and extends backwards from
  // it. Z 100 with a radius of 20 pixels gives 100, 120 and 140, where the inherited way gives 80,
  // 100 and 120.
  StartZ = CalcZPos(ValueIndex);
  const int32_t A = std::max(1, GetDepthSize(ValueIndex));
  MiddleZ = StartZ + A;
  EndZ = MiddleZ + A;
}

void TBubble3DSeries::DrawValue(int32_t ValueIndex)
{
  // Both sizes come from the vertical axis, so the bubble stays round whatever the horizontal
  // scale. They must be set before the inherited drawing, which reads them.
  const int32_t Size = GetVertAxis()->CalcSizeValue(FRadiusValues->GetValue(ValueIndex));
  Pointer()->ChangeHorizSize(Size);
  Pointer()->ChangeVertSize(Size);
  TPoint3DSeries::DrawValue(ValueIndex);
}

double TBubble3DSeries::ApplyRadius(double Inherited, const TChartValueList* List, bool Maximum) const
{
  double Result = Inherited;
  for (int32_t I = 0; I < Count(); ++I) {
    // The inherited bound alone is not enough, as a smaller value with a large radius may reach
    // further. Values 10 and 12 with radii 3 and 0.5 give a maximum of 13 and a minimum of 7. With
    // no points the inherited bound is returned unchanged.
    const double V = List->Value[static_cast<size_t>(I)], R = FRadiusValues->Value[static_cast<size_t>(I)];
    Result = Maximum ? std::max(Result, V + R) : std::min(Result, V - R);
  }
  return Result;
}

double TBubble3DSeries::MaxYValue() const { return ApplyRadius(TPoint3DSeries::MaxYValue(), YValues(), true); }

double TBubble3DSeries::MinYValue() const { return ApplyRadius(TPoint3DSeries::MinYValue(), YValues(), false); }

double TBubble3DSeries::MaxZValue() const { return ApplyRadius(TPoint3DSeries::MaxZValue(), ZValues(), true); }

double TBubble3DSeries::MinZValue() const { return ApplyRadius(TPoint3DSeries::MinZValue(), ZValues(), false); }

int32_t TBubble3DSeries::AddSampleValues(int32_t NumValues, bool)
{
  TSeriesRandomBounds R = RandomBounds(NumValues);
  int32_t Last = -1;
  for (int32_t I = 0; I < NumValues; ++I) {
    const double Y = RandomValue(RoundInt32(R.DifY));
    const double Z = RandomValue(200);
    // The 10 keeps the divisor above zero, and the last term keeps small bubbles visible. With
    // DifY 300 and a random 5, the radius is 20 + 20 = 40.
    const double Radius = RoundFloat(R.DifY / (10 + RandomValue(15))) + R.DifY / 15;
    Last = AddBubble(R.tmpX, Y, Z, Radius);
    R.tmpX += R.StepX;
  }
  return Last;
}

void TBubble3DSeries::PrepareForGallery()
{
  TPoint3DSeries::PrepareForGallery();
  Pointer()->Gradient()->SetVisible(true);
}

void RegisterPoint3DSeries()
{
  RegisterZuzSeries(ClassInfoFor<TPoint3DSeries>(), &ZuzMsg_GalleryPoint3D, &ZuzMsg_Gallery3D, 1);
  RegisterZuzSeries(ClassInfoFor<TBubble3DSeries>(), &ZuzMsg_GalleryBubble3D, &ZuzMsg_Gallery3D, 1);
}

void UnRegisterPoint3DSeries()
{
  // Lists the same classes as the registration above; a series added there belongs here too.
  UnRegisterZuzSeries({ClassInfoFor<TPoint3DSeries>(), ClassInfoFor<TBubble3DSeries>()});
}
