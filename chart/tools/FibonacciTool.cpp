/*
 * Draws a trend line between two points given in axis values, and around it one arc, fan line or
 * horizontal line per level. The tool owns the levels, and each level takes its pen from the tool
 * and asks it to repaint when its value changes. On the after-draw event the tool clips to its
 * axes, draws the trend, sets the pixel origin in ISp and then lets DrawLevel draw the levels from
 * it. Points are converted from axis values at each drawing, so the study follows scrolling and
 * zooming.
 */
#include "chart/tools/FibonacciTool.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ChartValueList.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/ZuzProCo.h"
#include "platform/ClassRegistry.h"
#include "platform/Published.h"
#include "rtl/Numbers.h"
#include "rtl/RtlMath.h"

#include <cmath>

namespace {

const TEnumInfo FibonacciStyleInfo("TFibonacciStyle", {"fsArc", "fsFan", "fsRetracement"});

constexpr double FibonacciDefaultLevels[] = {38.2, 50, 61.8};

// These references exist for their initialisers, which publish the classes while the program
// starts up.
[[maybe_unused]] const TClassInfo& FibonacciItemClass =
    PublishClass<TFibonacciItem>("TFibonacciItem", "TCollectionItem",
                                 {
                                     PropObj("Pen", &TFibonacciItem::Pen, &TFibonacciItem::SetPen),
                                     PropFloat("Value", &TFibonacciItem::Value, &TFibonacciItem::SetValue),
                                 });

[[maybe_unused]] const TClassInfo& FibonacciLevelsClass =
    PublishClass<TFibonacciLevels>("TFibonacciLevels", "TOwnedCollection");

using TFib = TFibonacciTool;

[[maybe_unused]] const TClassInfo& FibonacciToolClass =
    PublishClass<TFib>("TFibonacciTool", "TZuzCustomToolSeries",
                       {
                           PropEnum("DrawStyle", &TFib::DrawStyle, &TFib::SetDrawStyle, FibonacciStyleInfo, fsArc),
                           PropFloat("EndX", &TFib::EndX, &TFib::SetEndX),
                           PropFloat("EndY", &TFib::EndY, &TFib::SetEndY),
                           PropInt("LabelsAngle", &TFib::LabelsAngle, &TFib::SetLabelsAngle, 90),
                           PropObj("LabelsFont", &TFib::LabelsFont, &TFib::SetLabelsFont),
                           PropObj("Levels", &TFib::Levels, &TFib::SetLevels),
                           PropObj("Pen", &TFib::Pen, &TFib::SetPen),
                           PropObj("Series", &TFib::Series, &TFib::SetSeries),
                           PropBool("ShowLabels", &TFib::ShowLabels, &TFib::SetShowLabels, true),
                           PropFloat("StartX", &TFib::StartX, &TFib::SetStartX),
                           PropFloat("StartY", &TFib::StartY, &TFib::SetStartY),
                           PropObj("TrendPen", &TFib::TrendPen, &TFib::SetTrendPen),
                       });

} // namespace

// ---------------------------------------------------------------- level

TFibonacciItem::TFibonacciItem(TCollection* ACollection) : TCollectionItem(ACollection)
{
  // An item made in another kind of collection has no tool: it gets a plain pen, and SetValue then
  // repaints nothing.
  if (auto* L = dynamic_cast<TFibonacciLevels*>(ACollection))
    ITool = L->ITool;
  FPen = ITool ? ITool->CreateChartPen() : std::make_unique<TZuzPen>();
}

TFibonacciItem::~TFibonacciItem()
{
  // A level freed directly (not through the collection) is told of too:
  // the tool's page may show its pen.
  TLeaveTellingCollection::ItemFreed(this);
}

String TFibonacciItem::ClassName() const { return QStringLiteral("TFibonacciItem"); }

void TFibonacciItem::Assign(TPersistent* Source)
{
  if (auto* I = dynamic_cast<TFibonacciItem*>(Source)) {
    // The pen's settings are copied into this item's own pen, so the two items do not share one.
    // The return keeps a handled source from reaching the base Assign, which fails for sources it
    // does not know.
    FPen->Assign(I->FPen.get());
    FValue = I->FValue;
    return;
  }
  TCollectionItem::Assign(Source);
}

void TFibonacciItem::SetPen(TZuzPen* Value)
{
  if (Value)
    FPen->Assign(Value);
}

void TFibonacciItem::SetValue(double AValue)
{
  if (FValue == AValue)
    return;
  FValue = AValue;
  if (ITool)
    ITool->Repaint();
}

// ---------------------------------------------------------------- levels

TFibonacciLevels::TFibonacciLevels(TFibonacciTool* ATool)
    : TLeaveTellingCollection(ATool, ClassInfoFor<TFibonacciItem>()), ITool(ATool)
{
}

String TFibonacciLevels::ClassName() const { return QStringLiteral("TFibonacciLevels"); }

TFibonacciItem* TFibonacciLevels::Items(int32_t Index) const
{
  // The cast relies on the constructor, which names TFibonacciItem as the class of the
  // collection's items.
  return static_cast<TFibonacciItem*>(TCollection::Items(Index));
}

void TFibonacciLevels::SetItems(int32_t Index, TFibonacciItem* Value) { TCollection::SetItems(Index, Value); }

// ---------------------------------------------------------------- tool

TFibonacciTool::TFibonacciTool(TComponent* AOwner) : TZuzCustomToolSeries(AOwner)
{
  FLabelsFont = std::make_unique<TZuzFont>([this](TObject* S) { CanvasChanged(S); });
  FTrendPen = CreateChartPen();
  // Red as the pen's own default: a user's black trend is stored.
  FTrendPen->InitColor(clRed);
  // The new levels call back into this tool for their pens and repaints, so they are made after
  // its other parts.
  FLevels = std::make_unique<TFibonacciLevels>(this);
  CreateDefaultLevels();
}

TFibonacciTool::~TFibonacciTool()
{
  // Freed here, while the object is still a whole TFibonacciTool, since the levels tell of their
  // leaving as they go. reset() clears the pointer before deleting, so Levels() is already null at
  // that time.
  FTrendPen.reset();
  FLabelsFont.reset();
  FLevels.reset();
}

String TFibonacciTool::ClassName() const { return QStringLiteral("TFibonacciTool"); }
String TFibonacciTool::Description() const { return ZuzMsg_Fibonacci; }
String TFibonacciTool::LongDescription() const { return ZuzMsg_FibonacciDesc; }
String TFibonacciTool::GetEditorClass() const { return QStringLiteral("TFibonacciEditor"); }

void TFibonacciTool::CreateDefaultLevels()
{
  FLevels->BeginUpdate();
  // Clearing first makes a later call replace the user's levels instead of adding three more.
  FLevels->Clear();
  for (const double V : FibonacciDefaultLevels)
    static_cast<TFibonacciItem*>(FLevels->Add())->SetValue(V);
  FLevels->EndUpdate();
}

void TFibonacciTool::Assign(TPersistent* Source)
{
  // Font, pen and levels are assigned into the objects this tool owns. ISp is left out, as the
  // next drawing of arcs or fans works it out again.
  if (auto* T = dynamic_cast<TFibonacciTool*>(Source)) {
    FDrawStyle = T->FDrawStyle;
    FEndX = T->FEndX;
    FEndY = T->FEndY;
    FLabelsAngle = T->FLabelsAngle;
    FLabelsFont->Assign(T->FLabelsFont.get());
    FLevels->Assign(T->FLevels.get());
    FShowLabels = T->FShowLabels;
    FStartX = T->FStartX;
    FStartY = T->FStartY;
    FTrendPen->Assign(T->FTrendPen.get());
  }
  TZuzCustomToolSeries::Assign(Source);
}

void TFibonacciTool::SetDrawStyle(TFibonacciStyle Value)
{
  if (FDrawStyle != Value) {
    FDrawStyle = Value;
    Repaint();
  }
}

void TFibonacciTool::SetLabelsFont(TZuzFont* Value)
{
  // A null is ignored, here as in SetLevels and SetTrendPen, so the owned object stays in place
  // and the drawing code can use it without a test.
  if (Value)
    FLabelsFont->Assign(Value);
}

void TFibonacciTool::SetLevels(TFibonacciLevels* Value)
{
  if (Value)
    FLevels->Assign(Value);
}

void TFibonacciTool::SetTrendPen(TZuzPen* Value)
{
  if (Value)
    FTrendPen->Assign(Value);
}

TChartAxis* TFibonacciTool::HorizAxis() const { return GetHorizAxis(); }
TChartAxis* TFibonacciTool::VertAxis() const { return GetVertAxis(); }

TPoint TFibonacciTool::AxisPoint(double X, double Y) const
{
  TChartAxis* H = HorizAxis();
  TChartAxis* V = VertAxis();
  // A missing axis gives 0 for its coordinate; ChartEvent does not draw at all in that case, so
  // this matters to other callers.
  return TPoint{H ? H->CalcPosValue(X) : 0, V ? V->CalcPosValue(Y) : 0};
}

double TFibonacciTool::Radius() const
{
  TChartAxis* H = HorizAxis();
  TChartAxis* V = VertAxis();
  if (!H || !V)
    return 0;
  // The two axes have different scales, so each distance is turned into pixels before they are
  // combined: 30 pixels across and 40 down give a radius of 50.
  const double Dx = std::abs(H->CalcSizeValue(std::fabs(FEndX - FStartX)));
  const double Dy = std::abs(V->CalcSizeValue(std::fabs(FEndY - FStartY)));
  return std::sqrt(Dx * Dx + Dy * Dy);
}

double TFibonacciTool::RetracementValue(double Level) const
{
  // The percentage is measured upwards from the lower of the two Y values, whichever way the trend
  // runs. Between 10 and 60, level 38.2 spans 19.1 and lands on 29.1 for a rising and a falling
  // trend alike.
  const double Span = std::fabs(FStartY - FEndY) * Level * 0.01;
  return FStartY > FEndY ? FEndY + Span : FStartY + Span;
}

void TFibonacciTool::ClipDrawingRegion()
{
  TCustomAxisPanel* C = ParentChart();
  // The whole chart rectangle serves when there is no series; with one, the region becomes the box
  // spanned by its two axes, which may cover just a part of the chart. Both axes are used
  // unchecked, so the caller must have tested them, as ChartEvent does.
  TRect R = C->ChartRect;
  if (Series()) {
    TChartAxis* H = HorizAxis();
    TChartAxis* V = VertAxis();
    R = TRect{H->IStartPos, V->IStartPos, H->IEndPos, V->IEndPos};
  }
  if (C->CanClip())
    C->InternalCanvas()->ClipCube(R, 0, C->Width3D());
}

void TFibonacciTool::DrawLabel(int32_t X, int32_t Y, const String& Text, int32_t Angle)
{
  TCanvas3D* C = ParentChart()->InternalCanvas();
  C->AssignFont(FLabelsFont.get());
  if (Angle == 0)
    C->TextOut(X, Y, Text);
  else
    C->RotateLabel(X, Y, Text, Angle);
}

void TFibonacciTool::DrawLevel(int32_t Index)
{
  TCanvas3D* C = ParentChart()->InternalCanvas();
  TFibonacciItem* Item = FLevels->Items(Index);
  const double V = Item->Value();
  // Set again for each level, since every level has its own pen and the one before has left its
  // pen on the canvas.
  C->AssignVisiblePen(Item->Pen());
  C->Brush()->SetStyle(bsClear);
  switch (FDrawStyle) {
  case fsArc: {
    // The level is a percentage of the trend's length in pixels: with a radius of 50, level 61.8
    // gives 30.9, rounded to 31. Level 100 would pass through the start point.
    const int32_t R = static_cast<int32_t>(RoundFloat(Radius() * V * 0.01));
    // A rising trend's arcs open upwards over the end point. A falling
    // trend's arc starts and ends at 180 degrees: what that gives is the
    // canvas' own rule for an arc without a sweep.
    const float StartAngle = FEndY > FStartY ? 0.0f : 180.0f;
    C->Arc(ISp.X - R, ISp.Y - R, ISp.X + R, ISp.Y + R, StartAngle, 180.0f);
    if (FShowLabels)
      DrawLabel(ISp.X - R, ISp.Y, FloatToStr(V), FLabelsAngle);
    break;
  }
  case fsFan: {
    // A vertical trend has no slope to fan out from.
    if (FEndX == FStartX)
      return;
    // The fan lines run on to the X of the series' last point by index, or stop at the trend's end
    // when there is no series or it is empty.
    const double X1 = Series() && Series()->Count() > 0 ? (*Series()->XValues())[Series()->Count() - 1] : FEndX;
    // The level is taken off the trend's slope: level 0 would repeat the trend and level 100 would
    // be flat. From (0, 10) to (10, 60) the slope is 5, so level 38.2 leaves 3.09, and at X = 20
    // the line reaches 71.8.
    const double Slope = (100 - V) * ((FEndY - FStartY) / (FEndX - FStartX)) * 0.01;
    const double Y1 = (X1 - FStartX) * Slope + FStartY;
    const TPoint P = AxisPoint(X1, Y1);
    C->MoveTo(ISp.X, ISp.Y);
    C->LineTo(P.X, P.Y);
    if (FShowLabels)
      DrawLabel(P.X, P.Y, FloatToStr(V), FLabelsAngle);
    break;
  }
  case fsRetracement: {
    const double Y = RetracementValue(V);
    const TPoint A = AxisPoint(FStartX, Y), B = AxisPoint(FEndX, Y);
    C->MoveTo(A.X, A.Y);
    C->LineTo(B.X, B.Y);
    // Retracement labels are drawn level at the line's end; LabelsAngle applies to arcs and fans.
    if (FShowLabels)
      DrawLabel(B.X, B.Y, FloatToStr(V), 0);
    break;
  }
  }
}

void TFibonacciTool::ChartEvent(TChartToolEvent AEvent)
{
  TZuzCustomToolSeries::ChartEvent(AEvent);
  TCustomAxisPanel* Chart = ParentChart();
  // Everything below, including ClipDrawingRegion and DrawLevel, relies on the chart and both axes
  // being there.
  if (AEvent != cteAfterDraw || !Chart || !HorizAxis() || !VertAxis())
    return;
  TCanvas3D* C = Chart->InternalCanvas();
  // Undone by UnClipRectangle at the end, so an early return added in between would leave later
  // drawing clipped.
  ClipDrawingRegion();
  C->SetBackMode(cbmTransparent);
  const TPoint Start = AxisPoint(FStartX, FStartY), End = AxisPoint(FEndX, FEndY);
  if (FTrendPen->Visible()) {
    C->AssignVisiblePen(FTrendPen.get());
    // A retracement shows no slanted trend but two horizontal lines, at the start and end values,
    // which frame the levels. They and their labels disappear together when the trend pen is
    // hidden.
    if (FDrawStyle == fsRetracement) {
      const TPoint A0 = AxisPoint(FStartX, FStartY), A1 = AxisPoint(FEndX, FStartY);
      const TPoint B0 = AxisPoint(FStartX, FEndY), B1 = AxisPoint(FEndX, FEndY);
      C->MoveTo(A0.X, A0.Y);
      C->LineTo(A1.X, A1.Y);
      C->MoveTo(B0.X, B0.Y);
      C->LineTo(B1.X, B1.Y);
      if (FShowLabels) {
        // The higher value is labelled 100 and the lower 0, in line with RetracementValue, which
        // counts up from the lower one. A trend from 60 down to 10 has 100 at its start and 0 at
        // its end.
        const bool Down = FStartY >= FEndY;
        DrawLabel(A1.X, A1.Y, Down ? QStringLiteral("100") : QStringLiteral("0"), 0);
        DrawLabel(B1.X, B1.Y, Down ? QStringLiteral("0") : QStringLiteral("100"), 0);
      }
    } else {
      C->MoveTo(Start.X, Start.Y);
      C->LineTo(End.X, End.Y);
    }
  }
  // Compared in pixels, as two different axis values may fall on the same pixel and leave a trend
  // with no length to divide into levels.
  if (FLevels->Count() > 0 && Start != End) {
    // The origin must be set before DrawLevel, which reads it for arcs and fans. Retracement lines
    // do not use it, so ISp keeps its former value for them.
    if (FDrawStyle == fsArc)
      ISp = End;
    else if (FDrawStyle == fsFan)
      ISp = Start;
    for (int32_t I = 0; I < FLevels->Count(); ++I)
      DrawLevel(I);
  }
  C->UnClipRectangle();
}
