/*
 * Draws a series' palette as a colour bar by running a small private chart inside the tool's
 * parent chart. After each drawing of the parent, ChartEvent refills the bar series from the
 * palette, works out the rectangle and draws the private chart on the parent's canvas; that chart
 * then calls back into DrawValue for the bands and DrawPointer for the marker. Mouse events take
 * the same way down, and repaint requests go back up through TPaletteChart::Invalidate. The
 * private chart holds most of the look, while the tool keeps position, size, direction and
 * smoothing. The tool owns chart, series and marker and must take them apart in a fixed order.
 */
#include "chart/tools/LegendPaletteTool.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/Geometry.h"
#include "chart/canvas/ZuzBlend.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/AxisPens.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/ChartTitle.h"
#include "chart/core/ZuzGeometry.h"
#include "chart/core/ZuzPanning.h"
#include "chart/core/ZuzProCo.h"
#include "chart/series/polargrid/PolarGridSeries.h"
#include "chart/series/surface/ContourLevels.h"
#include "chart/series/surface/ContourSeries.h"
#include "chart/series/surface/Custom3DPaletteSeries.h"
#include "chart/series/surface/SeriesColorPalette.h"
#include "platform/ClassRegistry.h"
#include "platform/Published.h"
#include "rtl/RtlMath.h"

#include <algorithm>
#include <cmath>

namespace {

// The names are listed in the order of the enum's values, the same order SetAxis relies on for its
// tables.
const TEnumInfo LegendPaletteAxisInfo("TLegendPaletteAxis", {"laDefault", "laOther", "laBoth"});
const TEnumInfo LegendPaletteUnitsInfo("TZuzUnits", {"muPercent", "muPixels"});

using TLPT = TLegendPaletteTool;

[[maybe_unused]] const TClassInfo& LegendPointerClass = PublishClass<TLegendPointer>(
    "TLegendPointer", "TSeriesPointer", {PropFloat("Value", &TLegendPointer::Value, &TLegendPointer::SetValue, 0)});

// The defaults given here repeat those of the field initialisers and the constructor. A property
// at its default can be left out of a chart file, so a change in one place needs the same change
// in the other.
[[maybe_unused]] const TClassInfo& LegendPaletteToolClass = PublishClass<TLPT>(
    "TLegendPaletteTool", "TZuzCustomToolSeries",
    {
        PropBool("Active", &TLPT::Active, &TLPT::SetActive, true),
        PropEnum("Axis", &TLPT::Axis, &TLPT::SetAxis, LegendPaletteAxisInfo, laBoth),
        PropObj("Border", &TLPT::Border, &TLPT::SetBorder),
        PropColor("Color", &TLPT::Color, &TLPT::SetColor, clWhite),
        PropObj("Emboss", &TLPT::Emboss, &TLPT::SetEmboss),
        PropObj("Foot", &TLPT::Foot, &TLPT::SetFoot),
        PropObj("Gradient", &TLPT::Gradient, &TLPT::SetGradient),
        PropInt("Height", &TLPT::Height, &TLPT::SetHeight, 200),
        PropBool("Inverted", &TLPT::Inverted, &TLPT::SetInverted, false),
        PropInt("Left", &TLPT::Left, &TLPT::SetLeft, 10),
        PropObj("Pen", &TLPT::Pen, &TLPT::SetPen),
        PropEnum("PositionUnits", &TLPT::PositionUnits, &TLPT::SetPositionUnits, LegendPaletteUnitsInfo, muPixels),
        PropObj("Series", &TLPT::Series, &TLPT::SetSeries),
        PropObj("Shadow", &TLPT::Shadow, &TLPT::SetShadow),
        PropBool("Smooth", &TLPT::Smooth, &TLPT::SetSmooth, false),
        PropObj("SubFoot", &TLPT::SubFoot, &TLPT::SetSubFoot),
        PropObj("SubTitle", &TLPT::SubTitle, &TLPT::SetSubTitle),
        PropObj("Title", &TLPT::Title, &TLPT::SetTitle),
        PropInt("Top", &TLPT::Top, &TLPT::SetTop, 10),
        PropBool("Transparent", &TLPT::Transparent, &TLPT::SetTransparent, false),
        PropBool("Vertical", &TLPT::Vertical, &TLPT::SetVertical, true),
        PropInt("Width", &TLPT::Width, &TLPT::SetWidth, 100),
    });

} // namespace

// ---------------------------------------------------------------- bar chart

TPaletteChart::TPaletteChart(TComponent* AOwner) : TChart(AOwner) {}

String TPaletteChart::ClassName() const { return QStringLiteral("TPaletteChart"); }

// Null while the bar has no tool, which is also the state the tool's destructor sets before it
// takes the bar apart.
TCustomAxisPanel* TPaletteChart::IParent() const { return ITool ? ITool->ParentChart() : nullptr; }

// The request is dropped while the bar is being drawn, and also when there is no parent chart to
// pass it to.
void TPaletteChart::Invalidate()
{
  if (!IQuiet)
    if (TCustomAxisPanel* P = IParent())
      P->Invalidate();
}

// ---------------------------------------------------------------- bands

TLegendPaletteSeries::TLegendPaletteSeries(TComponent* AOwner, TLegendPaletteTool* ATool)
    : TChartSeries(AOwner), ITool(ATool)
{
}

// The reported class name is shorter than the C++ type's name; the two are not interchangeable in
// a lookup by name.
String TLegendPaletteSeries::ClassName() const { return QStringLiteral("TPaletteSeries"); }

// Blending is opened once around the whole series, not once per band. On a canvas without alpha
// support the bands are drawn opaque.
void TLegendPaletteSeries::DrawAllValues()
{
  TCanvas3D* C = ParentChart()->InternalCanvas();
  if (Transparency() > 0 && C->SupportsAlpha()) {
    auto Blend = C->BeginBlending(TRect{}, Transparency());
    TChartSeries::DrawAllValues();
    C->EndBlending(std::move(Blend));
  } else
    TChartSeries::DrawAllValues();
}

// Draws one band, from the limit of the previous entry to that of this one. With limits 10, 20 and
// 30, band 1 covers 10 to 20; band 0 has no predecessor and starts at the low end of the axis.
void TLegendPaletteSeries::DrawValue(int32_t ValueIndex)
{
  // The cast holds because the tool's constructor adds this series to a TPaletteChart.
  auto* Bar = static_cast<TPaletteChart*>(ParentChart());
  TCanvas3D* C = Bar->InternalCanvas();
  TChartAxis* V = GetVertAxis();
  TChartAxis* Hx = GetHorizAxis();
  const bool Vertical = ITool->Vertical();
  const int32_t I = ValueIndex;
  TRect R;
  if (Vertical) {
    // When the left axis is in use, alone or with the right one, the band starts beside the axis
    // line so that the fill does not cover it. The constructor sets that line's width to 1.
    R.Left = Hx->IStartPos + (VertAxis() != aRightAxis ? Bar->LeftAxis()->Axis()->Width() : 0);
    R.Right = Hx->IEndPos;
    R.Top = CalcYPos(I);
    // Until the edges are sorted below, Top means this entry's limit and Bottom the previous
    // one's, wherever they lie on screen. Both one-pixel shifts move the band's upper screen edge
    // down: here for the last band of an upright axis, further down for band 1 of an inverted one.
    if (I == Count() - 1 && !V->Inverted())
      ++R.Top;
    // Pixels grow downwards, so the low end of the axis is IEndPos normally and IStartPos when
    // inverted.
    R.Bottom = I == 0 ? (V->Inverted() ? V->IStartPos : V->IEndPos) : CalcYPos(I - 1);
    if (I == 1 && V->Inverted())
      ++R.Bottom;
  } else {
    R.Top = V->IStartPos + (HorizAxis() != aBottomAxis ? Bar->BottomAxis()->Axis()->Width() : 0);
    R.Bottom = V->IEndPos;
    R.Left = CalcXPos(I);
    // Along the horizontal axis the low end is at the left, so the choice of start and end is the
    // reverse of the vertical case.
    R.Right = I == 0 ? (Hx->Inverted() ? Hx->IEndPos : Hx->IStartPos) : CalcXPos(I - 1);
  }
  // Inversion and the horizontal layout can leave the edges in the wrong order. The fill and the
  // border lines below need Left <= Right and Top <= Bottom.
  R = TRect{std::min(R.Left, R.Right), std::min(R.Top, R.Bottom), std::max(R.Left, R.Right), std::max(R.Top, R.Bottom)};
  // The fill gets no outline of its own; the lines between bands are drawn afterwards with the
  // series' pen.
  C->Pen()->SetStyle(psClear);
  const TColor Own = ValueColor(I);
  if (ITool->Smooth()) {
    // The vertical axis is asked even for a horizontal bar, which works because SetInverted gives
    // all four axes the same value.
    const bool Inv = V->Inverted();
    const TGradientDirection D = Vertical ? (Inv ? gdBottomTop : gdTopBottom) : (Inv ? gdLeftRight : gdRightLeft);
    // Each band runs from the previous entry's colour to its own, so neighbours meet in the same
    // colour. Band 0 has no previous colour and stays flat.
    C->GradientFill(R, I == 0 ? Own : ValueColor(I - 1), Own, D);
  } else {
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(Own);
    C->FillRect(R);
  }
  if (!Pen()->Visible())
    return;
  C->AssignVisiblePen(Pen());
  if (Vertical) {
    C->DoHorizLine(R.Left, R.Right, R.Top);
    if (I == 1)
      C->DoHorizLine(R.Left, R.Right, R.Bottom);
    // The side without an axis gets a closing line. With both axes shown, each side already has
    // its axis line and neither branch runs.
    if (VertAxis() == aLeftAxis)
      C->DoVertLine(R.Right, R.Top, R.Bottom);
    else if (VertAxis() == aRightAxis)
      C->DoVertLine(R.Left, R.Top, R.Bottom);
  } else {
    C->DoVertLine(R.Right, R.Top, R.Bottom);
    if (I == 1)
      C->DoVertLine(R.Left, R.Top, R.Bottom);
    if (HorizAxis() == aTopAxis)
      C->DoHorizLine(R.Left, R.Right, R.Top);
    else if (HorizAxis() == aBottomAxis)
      C->DoHorizLine(R.Left, R.Right, R.Bottom);
  }
}

// ---------------------------------------------------------------- marker

TLegendPointer::TLegendPointer(TChartSeries* ASeries) : TSeriesPointer(ASeries) {}

String TLegendPointer::ClassName() const { return QStringLiteral("TLegendPointer"); }

// The value is written to the field directly, without the repaint that SetValue asks for.
void TLegendPointer::Assign(TPersistent* Source)
{
  if (auto* P = dynamic_cast<TLegendPointer*>(Source))
    FValue = P->FValue;
  TSeriesPointer::Assign(Source);
}

// The series' chart is the private bar chart, whose Invalidate passes the request on to the chart
// that holds the tool. An unchanged value causes no repaint.
void TLegendPointer::SetValue(double AValue)
{
  if (FValue == AValue)
    return;
  FValue = AValue;
  if (Series() && Series()->ParentChart())
    Series()->ParentChart()->Invalidate();
}

// ---------------------------------------------------------------- tool

TLegendPaletteTool::TLegendPaletteTool(TComponent* AOwner) : TZuzCustomToolSeries(AOwner)
{
  // The bar has no component owner; FChart alone owns it. Zoom, panning, 3D view and legend are
  // switched off because the bar is only a picture with axes.
  FChart = std::make_unique<TPaletteChart>(nullptr);
  TPaletteChart* B = FChart.get();
  B->ITool = this;
  B->SetBufferedDisplay(false);
  B->Zoom()->SetAllow(false);
  B->SetAllowPanning(pmNone);
  B->SetView3D(false);
  B->SetClipPoints(false);
  B->SetColor(clWhite);
  B->SetBevelOuter(bvNone);
  B->SetMarginLeft(8);
  B->SetMarginTop(8);
  B->SetMarginRight(8);
  B->SetMarginBottom(8);
  for (TChartAxis* A : {B->LeftAxis(), B->TopAxis(), B->RightAxis(), B->BottomAxis()}) {
    A->Axis()->SetWidth(1);
    A->Axis()->SetEndStyle(esSquare);
    A->Grid()->SetVisible(false);
  }
  // The horizontal axes are hidden by hand to match FVertical, which starts as true:
  // SetVertical(true) would return at once and leave them visible.
  B->BottomAxis()->SetVisible(false);
  B->TopAxis()->SetVisible(false);
  B->Legend()->SetVisible(false);
  // The tool is the series' owner, and the chart only gets it added, so the destructor has to
  // remove it from the chart before deleting it.
  FSeries = new TLegendPaletteSeries(this, this);
  FSeries->CalcVisiblePoints = false;
  FSeries->SetVertAxis(aBothVertAxis);
  FSeries->SetHorizAxis(aBothHorizAxis);
  B->AddSeries(FSeries);
  // The marker goes on while the bar's own drawing is in progress.
  B->OnAfterDraw = [this](TObject*) { DrawPointer(); };
}

// Tests FPointer instead of calling Pointer(), so drawing does not create a marker nobody asked
// for. The marker sits in the middle across the bar and at its value along it.
void TLegendPaletteTool::DrawPointer()
{
  if (!FPointer || !FPointer->Visible())
    return;
  FPointer->PrepareCanvas(FChart->InternalCanvas(), FPointer->Color());
  const TRect B = FChart->ChartRect;
  if (FVertical)
    FPointer->Draw((B.Left + B.Right) / 2, FChart->LeftAxis()->CalcPosValue(FPointer->Value()));
  else
    FPointer->Draw(FChart->BottomAxis()->CalcPosValue(FPointer->Value()), (B.Top + B.Bottom) / 2);
}

// The bar is cut off from the tool first, so that repaint requests raised during the teardown end
// in IParent. The marker was built on the series and goes before it; the series leaves the chart
// and is deleted before the chart itself.
TLegendPaletteTool::~TLegendPaletteTool()
{
  FChart->ITool = nullptr;
  FPointer.reset();
  if (FChart)
    FChart->RemoveSeries(FSeries);
  delete FSeries;
  FSeries = nullptr;
  FChart.reset();
}

String TLegendPaletteTool::ClassName() const { return QStringLiteral("TLegendPaletteTool"); }
String TLegendPaletteTool::Description() const { return ZuzMsg_LegendPalette; }
String TLegendPaletteTool::LongDescription() const { return ZuzMsg_LegendPaletteDesc; }
String TLegendPaletteTool::GetEditorClass() const { return QStringLiteral("TLegendPaletteEditor"); }

// The marker is made visible on creation, so merely asking for it puts it on the bar at the next
// drawing. Use PointerIfAny to look without creating.
TLegendPointer* TLegendPaletteTool::Pointer()
{
  if (!FPointer) {
    FPointer = std::make_unique<TLegendPointer>(FSeries);
    FPointer->SetSize(8);
    FPointer->SetStyle(psDonut);
    FPointer->SetVisible(true);
  }
  return FPointer.get();
}

void TLegendPaletteTool::Assign(TPersistent* Source)
{
  if (auto* T = dynamic_cast<TLegendPaletteTool*>(Source)) {
    FLeft = T->FLeft;
    FTop = T->FTop;
    FWidth = T->FWidth;
    FHeight = T->FHeight;
    FChart->Assign(T->FChart.get());
    Pointer()->Assign(T->Pointer());
    FSmooth = T->FSmooth;
    SetInverted(T->Inverted());
    SetVertical(T->FVertical);
  }
  TZuzCustomToolSeries::Assign(Source);
}

void TLegendPaletteTool::SetParentChart(TCustomAxisPanel* Value) { TZuzCustomToolSeries::SetParentChart(Value); }

void TLegendPaletteTool::SetSeries(TChartSeries* Value)
{
  TZuzCustomToolSeries::SetSeries(Value);
  Repaint();
}

// Read back from the series' vertical axis, so the tool stores no setting of its own. Whatever is
// neither left nor right counts as laBoth.
TLegendPaletteAxis TLegendPaletteTool::Axis() const
{
  switch (FSeries->VertAxis()) {
  case aLeftAxis:
    return laDefault;
  case aRightAxis:
    return laOther;
  default:
    return laBoth;
  }
}

// The enum value is the index into both tables: laOther, for example, is 1 and selects the right
// and the top axis. Both directions are set together so that the choice survives a later change of
// Vertical.
void TLegendPaletteTool::SetAxis(TLegendPaletteAxis Value)
{
  static constexpr TVertAxis Verts[3] = {aLeftAxis, aRightAxis, aBothVertAxis};
  static constexpr THorizAxis Horizs[3] = {aBottomAxis, aTopAxis, aBothHorizAxis};
  FSeries->SetVertAxis(Verts[Value]);
  FSeries->SetHorizAxis(Horizs[Value]);
  Repaint();
}

// From here on the accessors pass straight to the bar chart, which is the only place these
// settings are kept.
TZuzHiddenPen* TLegendPaletteTool::Border() const { return FChart->Border(); }
void TLegendPaletteTool::SetBorder(TZuzHiddenPen* Value) { FChart->SetBorder(Value); }
TColor TLegendPaletteTool::Color() const { return FChart->Color(); }
void TLegendPaletteTool::SetColor(TColor Value) { FChart->SetColor(Value); }
TZuzEmboss* TLegendPaletteTool::Emboss() const { return FChart->Emboss(); }
void TLegendPaletteTool::SetEmboss(TZuzEmboss* Value) { FChart->SetEmboss(Value); }
TChartTitle* TLegendPaletteTool::Foot() const { return FChart->Foot(); }
void TLegendPaletteTool::SetFoot(TChartTitle* Value) { FChart->SetFoot(Value); }
TZuzGradient* TLegendPaletteTool::Gradient() const { return FChart->Gradient(); }
void TLegendPaletteTool::SetGradient(TZuzGradient* Value) { FChart->SetGradient(Value); }
TZuzShadow* TLegendPaletteTool::Shadow() const { return FChart->Shadow(); }
void TLegendPaletteTool::SetShadow(TZuzShadow* Value) { FChart->SetShadow(Value); }
TChartTitle* TLegendPaletteTool::SubFoot() const { return FChart->SubFoot(); }
void TLegendPaletteTool::SetSubFoot(TChartTitle* Value) { FChart->SetSubFoot(Value); }
TChartTitle* TLegendPaletteTool::SubTitle() const { return FChart->SubTitle(); }
void TLegendPaletteTool::SetSubTitle(TChartTitle* Value) { FChart->SetSubTitle(Value); }
TChartTitle* TLegendPaletteTool::Title() const { return FChart->Title(); }
void TLegendPaletteTool::SetTitle(TChartTitle* Value) { FChart->SetTitle(Value); }

// The left axis answers for all four, since SetInverted writes them together.
bool TLegendPaletteTool::Inverted() const { return FChart->LeftAxis()->Inverted(); }

void TLegendPaletteTool::SetInverted(bool Value)
{
  for (TChartAxis* A : {FChart->LeftAxis(), FChart->TopAxis(), FChart->RightAxis(), FChart->BottomAxis()})
    A->SetInverted(Value);
}

void TLegendPaletteTool::SetPositionUnits(TZuzUnits Value)
{
  if (FPositionUnits != Value) {
    FPositionUnits = Value;
    Repaint();
  }
}

bool TLegendPaletteTool::Transparent() const { return FChart->Color() == clNone; }

// Transparency is stored as the colour clNone, so the previous colour is lost: switching on and
// off again ends in white. Setting false on a bar that already has a colour leaves that colour
// alone.
void TLegendPaletteTool::SetTransparent(bool Value)
{
  if (Value != Transparent())
    FChart->SetColor(Value ? clNone : clWhite);
}

void TLegendPaletteTool::SetVertical(bool Value)
{
  if (FVertical == Value)
    return;
  FVertical = Value;
  // A chart file holds the size the bar had when it was written: turning
  // it then would swap what is read, and a side left out as a default
  // would come back as the other one.
  if (!(ComponentState() & csLoading)) {
    // Turning the bar swaps its sides, so 100 by 200 becomes 200 by 100. The old width is saved
    // first because SetWidth overwrites it.
    const int32_t W = FWidth;
    SetWidth(FHeight);
    SetHeight(W);
  }
  // Only the axes that run along the bar carry values. The points themselves change direction at
  // the next FillPalette, which reads FVertical through AddPoint.
  FChart->BottomAxis()->SetVisible(!Value);
  FChart->TopAxis()->SetVisible(!Value);
  FChart->LeftAxis()->SetVisible(Value);
  FChart->RightAxis()->SetVisible(Value);
}

// The limit goes on the axis along the bar and the entry's index on the one across it.
void TLegendPaletteTool::AddPoint(int32_t Index, double Limit, TColor AColor)
{
  if (FVertical)
    FSeries->AddXY(Index, Limit, String(), AColor);
  else
    FSeries->AddXY(Limit, Index, String(), AColor);
}

void TLegendPaletteTool::FillPalette()
{
  // Clearing comes before the type tests, so a missing or unsuitable series leaves an empty bar
  // instead of the last palette.
  FSeries->Clear();
  TChartSeries* S = Series();
  // Contour series are tested first because they also belong to the palette series family and
  // would otherwise be caught by the next branch, without their levels.
  if (auto* Contour = dynamic_cast<TContourSeries*>(S)) {
    TContourLevels* Levels = Contour->Levels();
    for (int32_t K = 0; K < Levels->Count(); ++K)
      AddPoint(K, Levels->Get(K)->UpToValue(), Levels->Get(K)->Color());
  } else if (auto* P = dynamic_cast<TCustom3DPaletteSeries*>(S)) {
    const TCustom3DPalette& Palette = P->Palette();
    // With UsePalette off the stored entry colours are not the ones in use, so the series is asked
    // for its colour at each limit.
    for (size_t K = 0; K < Palette.size(); ++K)
      AddPoint(static_cast<int32_t>(K), Palette[K].UpToValue,
               P->UsePalette() ? Palette[K].Color : P->GetValueColorValue(Palette[K].UpToValue));
  } else if (auto* G = dynamic_cast<TPolarGridSeries*>(S)) {
    const TCustom3DPalette& Palette = G->Palette()->GetPalette();
    for (size_t K = 0; K < Palette.size(); ++K)
      AddPoint(static_cast<int32_t>(K), Palette[K].UpToValue, G->GetCellColor(Palette[K].UpToValue));
  }
}

// In percent units only the position is scaled; width and height remain pixels. Left 10 in a
// parent 400 wide gives 40, and with Width 100 the right edge is 140.
TRect TLegendPaletteTool::BarRect() const
{
  TCustomAxisPanel* P = ParentChart();
  if (FPositionUnits == muPixels || !P)
    return TRect{FLeft, FTop, FLeft + FWidth, FTop + FHeight};
  const int32_t L = RoundInt32(FLeft * P->Width() * 0.01);
  const int32_t T = RoundInt32(FTop * P->Height() * 0.01);
  return TRect{L, T, L + FWidth, T + FHeight};
}

void TLegendPaletteTool::ChartEvent(TChartToolEvent AEvent)
{
  TZuzCustomToolSeries::ChartEvent(AEvent);
  TCustomAxisPanel* Parent = ParentChart();
  if (AEvent != cteAfterDraw || !Parent)
    return;
  FSeries->BeginUpdate();
  // The palette is read anew at each drawing, so changed levels or colours show up without any
  // notice to the tool.
  FillPalette();
  TCanvas3D* PC = Parent->InternalCanvas();
  // The bar may lie outside the plotting area, where a clip still in force would cut it off.
  PC->UnClipRectangle();
  FSeries->Pen()->Assign(Pen());
  // The lower bound of 1 keeps the divisions below from dividing by zero. In a parent 400 wide,
  // Left 10 and Width 100 give 0.025 and 0.275 in pixel units, but 0.10 and 0.35 in percent units.
  TRect R = BarRect();
  // The bar keeps its place in the parent's proportions when printed.
  const double PW = std::max(1, Parent->Width()), PH = std::max(1, Parent->Height());
  double Fl = 0, Ft = 0, Fr = 0, Fb = 0;
  if (FPositionUnits == muPixels) {
    Fl = FLeft / PW;
    Ft = FTop / PH;
    Fr = (FLeft + FWidth) / PW;
    Fb = (FTop + FHeight) / PH;
  } else {
    Fl = FLeft / 100.0;
    Ft = FTop / 100.0;
    Fr = FWidth / PW + FLeft / 100.0;
    Fb = FHeight / PH + FTop / 100.0;
  }
  FSeries->EndUpdate();
  if (Parent->Printing() && Parent->IsPrinterCanvas) {
    // A custom printer rectangle is used once and then cleared; one less than a pixel wide counts
    // as not set, and the chart's normal print rectangle takes its place.
    TRect P = OrientRectangle(Parent->ICustomPrinterRect);
    if (P.Right - P.Left >= 1)
      Parent->ICustomPrinterRect = TRect{};
    else
      P = Parent->ChartPrintRect();
    // The page's rectangle in the units the chart is drawn in on paper:
    // its own pixels, stretched onto the rectangle by the printer canvas'
    // mapping.
    int32_t ViewWidth = 0, ViewHeight = 0, WinWidth = 0, WinHeight = 0;
    Parent->CalcMetaBounds(P, Parent->GetRectangle(), ViewWidth, ViewHeight, WinWidth, WinHeight);
    const double W = P.Right - P.Left, H = P.Bottom - P.Top;
    R = TRect{P.Left + RoundInt32(W * Fl), P.Top + RoundInt32(H * Ft), P.Left + RoundInt32(W * Fr),
              P.Top + RoundInt32(H * Fb)};
  }
  TCanvas* Canvas = PC->ReferenceCanvas();
  if (!Canvas)
    return;
  // IQuiet is raised only after the canvas test, so the early return cannot leave the bar muted.
  FChart->IQuiet = true;
  FChart->Draw(Canvas, R);
  FChart->IQuiet = false;
}

void TLegendPaletteTool::ChartMouseEvent(TChartMouseEvent AEvent, TMouseButton Button, TShiftState Shift, int32_t X,
                                         int32_t Y)
{
  TZuzCustomToolSeries::ChartMouseEvent(AEvent, Button, Shift, X, Y);
  // The coordinates need no conversion, as the bar is drawn on the parent's own canvas. Events
  // outside the bar are forwarded too; only those inside it are cancelled for the parent.
  switch (AEvent) {
  case cmeDown:
    FChart->PassMouseDown(Button, Shift, X, Y);
    break;
  case cmeMove:
    FChart->PassMouseMove(Shift, X, Y);
    break;
  case cmeUp:
    FChart->PassMouseUp(Button, Shift, X, Y);
    break;
  }
  // The bar as drawn: in percent units its stored numbers are not pixels.
  if (ParentChart() && PointInRect(TPoint{X, Y}, BarRect()))
    ParentChart()->SetCancelMouse(true);
}
