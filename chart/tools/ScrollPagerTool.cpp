/*
 * Keeps a small pager chart and one axis of the main chart in step, in both directions. Setting a
 * series puts a copy into the pager, finds the pager's place beside the plot and lays the band
 * over the middle third of the data. From then on a band move reaches the main axis through
 * ColorBandChanged, and mouse moves and releases on the main chart carry the axis range back to
 * the band under the IFollowing flag. The parts are made on first access by functions that call
 * one another, so each stores its pointer before it asks for the next.
 */
#include "chart/tools/ScrollPagerTool.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartAxes.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ChartTitle.h"
#include "chart/core/ChartValueList.h"
#include "chart/core/CustomChart.h"
#include "chart/core/SeriesCreation.h"
#include "chart/core/ZuzPanning.h"
#include "chart/core/ZuzProCo.h"
#include "chart/tools/ColorBandTool.h"
#include "chart/tools/ColorLineTool.h"
#include "chart/tools/SubChartTool.h"
#include "platform/ClassRegistry.h"
#include "platform/Published.h"
#include "rtl/RtlMath.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The names stand in the order of the enumerators of TScrollPagerAlign; a new alignment has to be
// added at the same place in both.
const TEnumInfo ScrollPagerAlignInfo("TScrollPagerAlign", {"saAfter", "saBefore", "saCustom"});

// The markers add no property of their own; the class is known so that
// their pointer properties can be read back.
[[maybe_unused]] const TClassInfo& ScrollPagerPointerClass =
    PublishClass<TScrollPagerPointer>("TScrollPagerPointer", "TSeriesPointer", {});

using TSPT = TScrollPagerTool;

// DivisionRatio is declared with default 0 but starts at 3, so it is
// always written. The band, the pager chart and its tool are read-only
// component references and so never written; the markers are written
// through their own properties.
[[maybe_unused]] const TClassInfo& ScrollPagerToolClass = PublishClass<TSPT>(
    "TScrollPagerTool", "TZuzCustomToolSeries",
    {
        PropEnum("Align", &TSPT::Align, &TSPT::SetAlign, ScrollPagerAlignInfo, saAfter),
        PropObj("ColorBandTool", &TSPT::ColorBandTool),
        PropFloat("DivisionRatio", &TSPT::DivisionRatio, &TSPT::SetDivisionRatio, 0),
        PropObj("EndLinePointer", &TSPT::EndLinePointer),
        PropBool("NoLimitDrag", &TSPT::NoLimitDrag, &TSPT::SetNoLimitDrag, true),
        PropColor("PointerHighlightColor", &TSPT::PointerHighlightColor, &TSPT::SetPointerHighlightColor, 0x0000FF),
        PropObj("Series", &TSPT::Series, &TSPT::SetSeries),
        PropObj("StartLinePointer", &TSPT::StartLinePointer),
        PropObj("SubChartTChart", &TSPT::SubChartTChart),
        PropObj("SubChartTool", &TSPT::SubChartTool),
        PropEvent("OnScrolled", &TSPT::OnScrolled),
    });

} // namespace

namespace {
// A marker is made on first use on the pager's first series, a copy the
// tool frees and makes again when its series changes; the marker then moves
// to the copy of the moment with all its settings, so that it never reads a
// freed copy.
TScrollPagerPointer* MarkerOnPager(std::unique_ptr<TScrollPagerPointer>& Marker, TChart* Pager)
{
  // With no series in the pager the marker is made or moved to a null series, so callers get a
  // marker in either case.
  TChartSeries* Copy = Pager->SeriesCount() > 0 ? Pager->GetSeries(0) : nullptr;
  if (!Marker) {
    Marker = std::make_unique<TScrollPagerPointer>(Copy);
    Marker->SetStyle(psTriangle);
  } else if (Marker->Series() != Copy) {
    // The same marker moves, whole: a copy through Assign would leave out
    // its selection format and its shadows' clipping, which a marker read
    // from a file must keep once the pager copies its series.
    Marker->SetSeries(Copy);
  }
  return Marker.get();
}
} // namespace

// Builds none of its parts here: pager, band and markers come on first access, which leaves Loaded
// free to adopt a stored sub-chart tool instead.
TScrollPagerTool::TScrollPagerTool(TComponent* AOwner) : TZuzCustomToolSeries(AOwner) {}

TScrollPagerTool::~TScrollPagerTool()
{
  // The markers go first because they refer to a series of the pager chart, which ReleaseParts may
  // delete along with the sub-chart tool.
  FEndPointer.reset();
  FStartPointer.reset();
  ReleaseParts();
}

// Gives up both parts and leaves the two pointers null, so it can run again: Loaded calls it
// before adopting a stored tool, the destructor at the end. Ownership decides the rest. A part
// owned by this tool is deleted, while an adopted one lives on and loses the handlers, which
// capture this tool and would otherwise call into it after it is gone.
void TScrollPagerTool::ReleaseParts()
{
  if (TColorBandTool* Band = FBand) {
    // The member is cleared before the delete, so nothing that runs during the band's destruction
    // can reach it through FBand.
    SetReference<TColorBandTool>(FBand, nullptr);
    if (Band->Owner() == this)
      delete Band;
    else {
      Band->OnChanged = nullptr;
      Band->OnDragging = nullptr;
      Band->OnResizing = nullptr;
    }
  }
  if (TSubChartTool* Tool = FSubChartTool) {
    SetReference<TSubChartTool>(FSubChartTool, nullptr);
    if (Tool->Owner() == this)
      delete Tool;
    else if (TChart* Pager = Tool->Charts()->Count() > 0 ? Tool->Charts()->Items(0)->ChartIfAny() : nullptr) {
      Pager->OnAfterDraw = nullptr;
      Pager->OnMouseDown = nullptr;
      Pager->OnMouseUp = nullptr;
      Pager->OnMouseMove = nullptr;
    }
  }
}

void TScrollPagerTool::Notification(TComponent* AComponent, TOperation Operation)
{
  // Clears the pointer to a part that is going away, so that ReleaseParts does not delete it a
  // second time and the accessors make a new one when next asked.
  TZuzCustomToolSeries::Notification(AComponent, Operation);
  if (Operation != opRemove)
    return;
  // A chart freeing its tools may free either part before this tool.
  if (AComponent == FBand)
    FBand = nullptr;
  else if (AComponent == FSubChartTool)
    FSubChartTool = nullptr;
}

String TScrollPagerTool::ClassName() const { return QStringLiteral("TScrollPagerTool"); }
String TScrollPagerTool::Description() const { return ZuzMsg_ScrollPagerTool; }
String TScrollPagerTool::LongDescription() const { return ZuzMsg_ScrollPagerDesc; }
String TScrollPagerTool::GetEditorClass() const { return QStringLiteral("TScrollPagerEditor"); }

// Without a series the tool counts as horizontal: the pager lies along the bottom axis and the
// parent's bottom axis is the one driven.
bool TScrollPagerTool::YMandatorySeries() const { return !Series() || Series()->YMandatory; }

TSubChartTool* TScrollPagerTool::SubChartTool()
{
  if (!FSubChartTool) {
    // The pointer is stored before ColorBandTool is called below. That call comes back here
    // through SubChartTChart, and finding the pointer set is what ends the recursion.
    SetReference(FSubChartTool, new TSubChartTool(this));
    // Tag 1 is the mark by which Loaded knows this tool again among the tools of a chart that has
    // been read.
    FSubChartTool->SetTag(1);
    FSubChartTool->SetShowInEditor(false);
    FSubChartTool->SetParentChart(ParentChart());
    ColorBandTool();
  }
  return FSubChartTool;
}

// Returns the first inner chart and makes it when there is none. On the very first call
// SubChartTool builds the band, the band asks for this chart, and the nested call creates it; the
// outer call then finds a count of 1 and returns that same chart.
TChart* TScrollPagerTool::SubChartTChart()
{
  TSubChartTool* Tool = SubChartTool();
  if (Tool->Charts()->Count() > 0)
    return Tool->Charts()->Items(0)->Chart();
  TChart* C = Tool->Charts()->AddChart(String());
  C->SetMarginLeft(3);
  C->SetMarginTop(4);
  C->SetMarginRight(3);
  C->SetMarginBottom(4);
  C->SetView3D(false);
  C->Title()->SetVisible(false);
  // The pager's own panning and zooming are off, so a drag inside it is left to the band and the
  // markers.
  C->SetAllowPanning(pmNone);
  C->Zoom()->SetAllow(false);
  HookSubChart();
  return C;
}

// Finds or makes the band. The search through the pager's tools serves two cases: a band that was
// read with the pager chart, and one that a nested call has just made while SubChartTChart was
// building the parts. Without it the second case would end with two bands.
TColorBandTool* TScrollPagerTool::ColorBandTool()
{
  if (FBand)
    return FBand;
  TChart* Pager = SubChartTChart();
  for (TZuzCustomTool* T : Pager->Tools().Items())
    if (auto* B = dynamic_cast<TColorBandTool*>(T); B && B->Tag() == 1) {
      SetReference(FBand, B);
      HookColorBand();
      return FBand;
    }
  SetReference(FBand, new TColorBandTool(this));
  FBand->SetTag(1);
  FBand->SetParentChart(Pager);
  FBand->SetCursor(crHandPoint);
  FBand->Pen()->SetVisible(false);
  FBand->SetDrawBehind(false);
  FBand->SetResizeEnd(true);
  FBand->SetResizeStart(true);
  FBand->SetTransparency(50);
  // Both edge lines must accept dragging, since a pressed marker moves its edge by switching on
  // the drag of the line beneath it.
  FBand->StartLine()->SetAllowDrag(true);
  FBand->EndLine()->SetAllowDrag(true);
  FBand->SetNoLimitDrag(false);
  FBand->SetAxis(SubChartNotMandatoryAxis());
  HookColorBand();
  return FBand;
}

// Change, drag and resize of the band all lead to ColorBandChanged, which compares the values
// itself, so several events for one move do no harm.
void TScrollPagerTool::HookColorBand()
{
  if (!FBand)
    return;
  FBand->OnChanged = [this](TObject*) { ColorBandChanged(); };
  FBand->OnDragging = [this](TObject*) { ColorBandChanged(); };
  FBand->OnResizing = [this](TObject*) { ColorBandChanged(); };
}

void TScrollPagerTool::HookSubChart()
{
  TChart* Pager =
      FSubChartTool && FSubChartTool->Charts()->Count() > 0 ? FSubChartTool->Charts()->Items(0)->Chart() : nullptr;
  if (!Pager)
    return;
  // The markers are painted after the pager has drawn itself, so they lie on top of the series
  // copies and the band.
  Pager->OnAfterDraw = [this](TObject*) {
    if (Active() && Series())
      DrawMarkers();
  };
  Pager->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int32_t X, int32_t Y) {
    if (!Active() || !FBand)
      return;
    // The result of the press is kept in the two flags until the button is released, because
    // GrabPressedEdges needs it again on later mouse moves.
    FStartPointerClicked = SeriesPointerClick(X, Y, StartLinePointer(), true);
    FEndPointerClicked = SeriesPointerClick(X, Y, EndLinePointer(), false);
    GrabPressedEdges();
  };
  Pager->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int32_t, int32_t) {
    FStartPointerClicked = false;
    FEndPointerClicked = false;
  };
  Pager->OnMouseMove = [this](TObject*, TShiftState, int32_t X, int32_t Y) {
    if (!Active() || !FSubChartTool || SubChartTChart()->SeriesCount() == 0)
      return;
    // The member is tested rather than the accessor called, so that merely hovering does not
    // create a marker.
    if (FStartPointer)
      HighLight(StartLinePointer(), X, Y, true);
    if (FEndPointer)
      HighLight(EndLinePointer(), X, Y, false);
  };
}

void TScrollPagerTool::GrabPressedEdges()
{
  if (!FBand)
    return;
  // An edge that is already dragging is left alone; setting the flag again with false would stop a
  // drag started on the line itself.
  if (!FBand->StartLine()->Dragging())
    FBand->StartLine()->SetDragging(FStartPointerClicked);
  if (!FBand->EndLine()->Dragging())
    FBand->EndLine()->SetDragging(FEndPointerClicked);
}

TScrollPagerPointer* TScrollPagerTool::StartLinePointer() { return MarkerOnPager(FStartPointer, SubChartTChart()); }

TScrollPagerPointer* TScrollPagerTool::EndLinePointer() { return MarkerOnPager(FEndPointer, SubChartTChart()); }

// The axis along which the series' points are ordered: horizontal when Y is the mandatory value,
// vertical otherwise. The result is null without both a series and a parent chart, and callers
// check for that.
TChartAxis* TScrollPagerTool::ParentNotMandatoryAxis() const
{
  if (TChartSeries* S = Series())
    return S->YMandatory ? S->GetHorizAxis() : S->GetVertAxis();
  return ParentChart() ? ParentChart()->BottomAxis() : nullptr;
}

TChartAxis* TScrollPagerTool::SubChartNotMandatoryAxis()
{
  TChart* Pager = SubChartTChart();
  return YMandatorySeries() ? Pager->BottomAxis() : Pager->LeftAxis();
}

// A copy is recognised by its data source being S. The search creates nothing: with no pager yet
// the answer is null.
TChartSeries* TScrollPagerTool::SeriesLinkExists(TChartSeries* S)
{
  if (!FSubChartTool || FSubChartTool->Charts()->Count() == 0)
    return nullptr;
  TChart* Pager = FSubChartTool->Charts()->Items(0)->Chart();
  for (int32_t I = 0; I < Pager->SeriesCount(); ++I)
    if (Pager->GetSeries(I)->DataSource() == S)
      return Pager->GetSeries(I);
  return nullptr;
}

// The first series added becomes the tool's Series and with it decides the orientation and the
// band's range. Later ones are just copied into the pager beside it.
void TScrollPagerTool::AddSeries(TChartSeries* ASeries)
{
  if (SubChartTChart()->SeriesCount() > 0)
    SetupSeries(ASeries);
  else
    SetSeries(ASeries);
}

// Deletes the pager copy and leaves the series itself alone; without a copy this deletes a null
// pointer, which does nothing.
void TScrollPagerTool::RemoveSeries(TChartSeries* ASeries) { delete SeriesLinkExists(ASeries); }

// Puts a linked copy of S into the pager. The check at the top keeps it to one copy for each
// series, so a repeated call changes nothing.
void TScrollPagerTool::SetupSeries(TChartSeries* S)
{
  if (!S || SeriesLinkExists(S))
    return;
  const bool Manual = S->ManualData;
  // ManualData is off just while the copy is taken and then gets its former value back, so the
  // source series ends as it was.
  S->ManualData = false;
  TChartSeries* Copy = CloneChartSeries(S, S->Owner(), nullptr);
  S->ManualData = Manual;
  // DontSerialize together with a data source is also the mark by which FreeClonedSeries tells
  // copies from other series in the pager.
  Copy->DontSerialize = true;
  Copy->SetDataSource(S);
  Copy->SetParentChart(SubChartTChart());
  Copy->SetSeriesColor(S->SeriesColor());
  SetUpScrollPager();
  Repaint();
}

// Copies are collected first and deleted afterwards, since deleting a series while counting
// through the pager would shift the indices. Copies made through AddSeries bear the same marks and
// go too.
void TScrollPagerTool::FreeClonedSeries()
{
  if (!FSubChartTool || FSubChartTool->Charts()->Count() == 0)
    return;
  TChart* Pager = FSubChartTool->Charts()->Items(0)->Chart();
  std::vector<TChartSeries*> Copies;
  for (int32_t I = 0; I < Pager->SeriesCount(); ++I)
    if (TChartSeries* S = Pager->GetSeries(I); S->DontSerialize && S->DataSource())
      Copies.push_back(S);
  for (TChartSeries* S : Copies)
    delete S;
}

// Changes the series and rebuilds the pager's copy. Passing the current series again is
// meaningful: Loaded and ChartEvent do so to have the copy and the band set up afresh. A null
// value removes the old copy and leaves the pager and the band standing.
void TScrollPagerTool::SetSeries(TChartSeries* Value)
{
  TChartSeries* Old = Series();
  TZuzCustomToolSeries::SetSeries(Value);
  if (!Value) {
    if (Old)
      RemoveSeries(Old);
    return;
  }
  // While the tool is still being read and has no pager, copying waits for Loaded; making parts
  // now would forestall the stored ones.
  if (FSubChartTool || !(ComponentState() & csLoading)) {
    FreeClonedSeries();
    SetupSeries(Value);
  }
  // The two setters call each other without looping: SetParentChart sees the series already set
  // and goes to ResetZoomPanning instead of coming back here.
  if (ParentChart())
    ResetZoomPanning();
  else
    SetParentChart(Value->ParentChart());
}

// Limits zooming and panning of the main chart to the direction the band can show. A parent that
// is not a TCustomChart is left as it is.
void TScrollPagerTool::ResetZoomPanning()
{
  auto* P = dynamic_cast<TCustomChart*>(ParentChart());
  if (!P)
    return;
  const bool Y = YMandatorySeries();
  P->Zoom()->SetDirection(Y ? tzdHorizontal : tzdVertical);
  P->SetAllowPanning(Y ? pmHorizontal : pmVertical);
}

void TScrollPagerTool::SetUpScrollPager()
{
  SetUpChartLayout();
  SetUpColorBand();
}

// Lays the band over the middle third of the data. For values from 0 to 90 the range is 90, so the
// band starts at 0 + 30 and ends at 90 - 30, and the main axis is set to 30..60.
void TScrollPagerTool::SetUpColorBand()
{
  TColorBandTool* Band = ColorBandTool();
  Band->SetAxis(SubChartNotMandatoryAxis());
  TChartSeries* S = Series();
  if (!S)
    return;
  TChartValueList* X = S->NotMandatoryValueList;
  const double R = X->Range(), Lo = X->MinValue(), Hi = X->MaxValue();
  // The band's own change moves the main axis and tells OnScrolled, as any
  // other move of the band does.
  Band->SetStartValue(Lo + R * 1 / 3);
  Band->SetEndValue(Hi - R * 1 / 3);
  Band->SetColor(S->SeriesColor());
  if (TChartAxis* A = ParentNotMandatoryAxis())
    A->SetMinMax(Band->StartValue(), Band->EndValue());
}

// Places the pager and trims one side of the parent's plot. With a height of 300, a ratio of 3 and
// saAfter the pager takes 200..300; a bottom margin of 4 percent is then 4 * 200 / 100 = 8, and
// the plot ends at 192. FDivisionRatio is at least 1, so the division is defined.
void TScrollPagerTool::SetUpChartLayout()
{
  TCustomAxisPanel* Parent = ParentChart();
  if (!Parent)
    return;
  if (FAlign == saCustom) {
    Repaint();
    return;
  }
  if (!Active())
    return;
  TChart* Pager = SubChartTChart();
  Pager->SetMarginUnits(Parent->MarginUnits());
  const auto M = [Parent](int32_t Margin, int32_t Size) {
    return Parent->MarginUnits() == muPixels ? Margin : Margin * Size / 100;
  };
  const int32_t W = Parent->Width(), H = Parent->Height();
  // This is a reference, so the assignments below change the parent's own rectangle. The three
  // sides not written keep what ApplyMargins gave them.
  TRect& Plot = Parent->ChartRect;
  if (YMandatorySeries()) {
    const int32_t PH = RoundInt32(H / FDivisionRatio);
    Pager->SetMarginLeft(Parent->MarginLeft());
    Pager->SetMarginRight(Parent->MarginRight());
    const int32_t Top = FAlign == saBefore ? 0 : H - PH;
    Pager->SetBoundsRect(TRect{0, Top, W, Top + PH});
    if (FAlign == saBefore)
      Plot.Top = Top + PH + M(Parent->MarginTop(), Top + PH);
    else
      Plot.Bottom = Top - M(Parent->MarginBottom(), Top);
  } else {
    const int32_t PW = RoundInt32(W / FDivisionRatio);
    Pager->SetMarginTop(Parent->MarginTop());
    Pager->SetMarginBottom(Parent->MarginBottom());
    const int32_t Left = FAlign == saBefore ? 0 : W - PW;
    Pager->SetBoundsRect(TRect{Left, 0, Left + PW, H});
    if (FAlign == saBefore)
      Plot.Left = PW + M(Parent->MarginLeft(), PW);
    else
      Plot.Right = Left - M(Parent->MarginRight(), Left);
  }
}

void TScrollPagerTool::ChartEvent(TChartToolEvent AEvent)
{
  TZuzCustomToolSeries::ChartEvent(AEvent);
  TCustomAxisPanel* Parent = ParentChart();
  if (!Active() || AEvent != cteBeforeDraw || !Parent)
    return;
  // The margins are applied anew on each draw, so the layout below cuts from a full plot rectangle
  // and not from one already cut.
  Parent->ApplyMargins();
  if (FAlign != saCustom)
    SetUpChartLayout();
  // A band lying on another axis than the one now wanted means that the series' orientation has
  // changed. The pager is emptied, the parent's axes are reset, and SetSeries builds copy, layout
  // and band again for the new direction.
  if (FBand && FBand->Axis() != SubChartNotMandatoryAxis()) {
    TChart* Pager = SubChartTChart();
    while (Pager->SeriesCount() > 0)
      delete Pager->GetSeries(0);
    Parent->Axes().Reset();
    SetSeries(Series());
  }
}

// Carries the band's range to the main axis. OnScrolled fires just when the range really differs,
// so it is not raised for events that leave the values equal.
void TScrollPagerTool::ColorBandChanged()
{
  if (IFollowing || !FBand)
    return;
  TChartAxis* A = ParentNotMandatoryAxis();
  if (!A)
    return;
  if (FBand->StartValue() != A->Minimum() || FBand->EndValue() != A->Maximum()) {
    A->SetMinMax(FBand->StartValue(), FBand->EndValue());
    if (OnScrolled)
      OnScrolled(this);
  }
}

void TScrollPagerTool::ChartMouseEvent(TChartMouseEvent AEvent, TMouseButton Button, TShiftState Shift, int32_t X,
                                       int32_t Y)
{
  TCustomAxisPanel* Parent = ParentChart();
  if (!Active() || !Series() || !Parent)
    return;
  // The pager chart tells of a press before its tools take it, and the
  // band's edge lines then let go of a press off their own grip (the press
  // may come twice: through this tool and as the sub-chart tool's own): a
  // pressed marker's edge is given the drag again as the mouse moves.
  if (AEvent == cmeMove)
    GrabPressedEdges();
  // The event is passed on to the pager first, so a band drag has already moved the main axis when
  // the two ranges are compared below.
  SubChartTool()->ChartMouseEvent(AEvent, Button, Shift, X, Y);
  TChart* Pager = SubChartTChart();
  const TRect B = Pager->BoundsRect();
  // Over the pager the main chart must not zoom or pan as well, hence the cancel. The bounds count
  // as inside.
  if (B.Left <= X && X <= B.Right && B.Top <= Y && Y <= B.Bottom && !FStartPointerClicked && !FEndPointerClicked) {
    Parent->SetCursor(Pager->Cursor());
    Parent->SetCancelMouse(true);
  }
  if ((AEvent == cmeMove && !Parent->CancelMouse()) || AEvent == cmeUp) {
    TChartAxis* A = ParentNotMandatoryAxis();
    TColorBandTool* Band = ColorBandTool();
    if (A && (Band->StartValue() != A->Minimum() || Band->EndValue() != A->Maximum())) {
      // The band follows the main chart without feeding back.
      IFollowing = true;
      // The flag matters between these two calls. With the axis at 10..20 and the band at 30..60,
      // the first call would otherwise send 10..60 back to the axis, and the next line would read
      // 60 instead of 20.
      Band->SetStartValue(A->Minimum());
      Band->SetEndValue(A->Maximum());
      IFollowing = false;
    }
  }
}

int32_t TScrollPagerTool::PagerAxisPosition() { return SubChartNotMandatoryAxis()->PosAxis(); }

// Gives the pixel of a band edge along the band's axis. It uses that axis unchecked, so the band
// must have one.
int32_t TScrollPagerTool::MarkerPosition(bool IsStart)
{
  TColorBandTool* Band = ColorBandTool();
  return Band->Axis()->CalcPosValue(IsStart ? Band->StartValue() : Band->EndValue());
}

void TScrollPagerTool::DrawMarkers()
{
  TChart* Pager = SubChartTChart();
  TChartAxis* A = ColorBandTool()->Axis();
  if (!A)
    return;
  const bool Horizontal = YMandatorySeries();
  for (const bool IsStart : {true, false}) {
    TScrollPagerPointer* Pointer = IsStart ? StartLinePointer() : EndLinePointer();
    const int32_t P = MarkerPosition(IsStart);
    // A marker whose edge lies outside the pager axis, or exactly on one of its ends, is not
    // drawn.
    if (!Pointer->Visible() || !(A->IStartPos < P && P < A->IEndPos))
      continue;
    TCanvas3D* C = Pager->InternalCanvas();
    Pointer->PrepareCanvas(C, Pointer->Brush()->BackColor());
    // P runs along the axis and Pos is the axis line itself; which of them is X depends on the
    // orientation.
    const int32_t Pos = PagerAxisPosition();
    Pointer->DrawPointer(C, false, Horizontal ? P : Pos, Horizontal ? Pos : P, Pointer->HorizSize(),
                         Pointer->VertSize(), Pointer->Brush()->Color(), Pointer->Style());
  }
}

// Tests a box around the marker's centre, its borders excluded. With a centre at 100 and a
// HorizSize of 4, X hits from 97 to 103.
bool TScrollPagerTool::SeriesPointerClick(int32_t X, int32_t Y, TScrollPagerPointer* Pointer, bool IsStart)
{
  if (!FBand || !FBand->Axis())
    return false;
  const int32_t P = MarkerPosition(IsStart);
  const int32_t Pos = PagerAxisPosition();
  if (YMandatorySeries())
    return std::abs(P - X) < Pointer->HorizSize() && std::abs(Pos - Y) < Pointer->VertSize();
  return std::abs(P - Y) < Pointer->VertSize() && std::abs(Pos - X) < Pointer->HorizSize();
}

// Acts only when the mouse enters or leaves. Saving the colour on every move inside would store
// the highlight colour as the old one, and the marker could not get its own back.
void TScrollPagerTool::HighLight(TScrollPagerPointer* Pointer, int32_t X, int32_t Y, bool IsStart)
{
  const bool In = SeriesPointerClick(X, Y, Pointer, IsStart);
  if (In == Pointer->FMouseIn)
    return;
  Pointer->FMouseIn = In;
  if (In) {
    Pointer->FOldColor = Pointer->Pen()->Color();
    Pointer->Pen()->SetColor(FPointerHighlightColor);
    Pointer->FOldColorSaved = true;
  } else {
    if (!Pointer->FOldColorSaved)
      return;
    Pointer->Pen()->SetColor(Pointer->FOldColor);
  }
  Repaint();
}

void TScrollPagerTool::SetParentChart(TCustomAxisPanel* Value)
{
  TZuzCustomToolSeries::SetParentChart(Value);
  if (Value) {
    // Read from a chart file, the pager joins a chart whose legend and 3D
    // view the file has just given back as the user left them.
    if (!(ComponentState() & (csReading | csLoading))) {
      if (auto* C = dynamic_cast<TCustomChart*>(Value))
        C->Legend()->SetVisible(false);
      Value->SetView3D(false);
    }
    // A tool without a series takes the chart's first one, but not while loading, when Loaded
    // settles the series.
    if (Series())
      ResetZoomPanning();
    else if (!(ComponentState() & csLoading) && Value->SeriesCount() > 0)
      SetSeries(Value->GetSeries(0));
  }
  // The sub-chart tool follows to the new chart, and also to null when the pager is taken off.
  if (FSubChartTool)
    FSubChartTool->SetParentChart(Value);
}

void TScrollPagerTool::SetActive(bool Value)
{
  if (Value == Active())
    return;
  TZuzCustomToolSeries::SetActive(Value);
  if (FSubChartTool)
    FSubChartTool->SetActive(Value);
  SetUpChartLayout();
}

// Adopts a stored sub-chart tool with Tag 1 in place of any made so far. ColorBandTool then finds
// the band stored in its chart or makes one, and the closing SetSeries supplies the copies, which
// are not stored.
void TScrollPagerTool::Loaded()
{
  TZuzCustomToolSeries::Loaded();
  if (TCustomAxisPanel* Parent = ParentChart())
    for (TZuzCustomTool* T : std::vector<TZuzCustomTool*>(Parent->Tools().Items()))
      if (auto* Streamed = dynamic_cast<TSubChartTool*>(T);
          Streamed && Streamed->Tag() == 1 && Streamed != FSubChartTool) {
        ReleaseParts();
        SetReference(FSubChartTool, Streamed);
        HookSubChart();
        ColorBandTool();
        HookColorBand();
      }
  SetSeries(Series());
}

void TScrollPagerTool::SetAlign(TScrollPagerAlign Value)
{
  if (FAlign != Value) {
    FAlign = Value;
    SetUpChartLayout();
  }
}

void TScrollPagerTool::SetDivisionRatio(double Value)
{
  if (FDivisionRatio != Value) {
    // Values below 1 become 1, at which the pager takes the full height or width of the parent;
    // 0.5 is thus kept as 1.
    FDivisionRatio = std::max(Value, 1.0);
    SetUpChartLayout();
    if (ParentChart())
      ParentChart()->Invalidate();
  }
}

// Reading the property does not make a band; true is reported until there is one.
bool TScrollPagerTool::NoLimitDrag() const { return FBand ? FBand->NoLimitDrag() : true; }

void TScrollPagerTool::SetNoLimitDrag(bool Value)
{
  // Setting it would create the pager and the band, so during loading the value is passed over.
  if (!(ComponentState() & csLoading))
    ColorBandTool()->SetNoLimitDrag(Value);
}

void TScrollPagerTool::SetPointerHighlightColor(TColor Value)
{
  if (FPointerHighlightColor != Value) {
    FPointerHighlightColor = Value;
    Repaint();
  }
}

void TScrollPagerTool::Assign(TPersistent* Source)
{
  if (auto* T = dynamic_cast<TScrollPagerTool*>(Source)) {
    FDivisionRatio = T->FDivisionRatio;
    FPointerHighlightColor = T->FPointerHighlightColor;
    // The other tool's markers and pager only when it has made them.
    if (T->FEndPointer)
      EndLinePointer()->Assign(T->FEndPointer.get());
    if (T->FStartPointer)
      StartLinePointer()->Assign(T->FStartPointer.get());
    if (T->FSubChartTool)
      SubChartTool()->Assign(T->FSubChartTool);
  }
  TZuzCustomToolSeries::Assign(Source);
}
