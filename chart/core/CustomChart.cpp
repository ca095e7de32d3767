/*
 * Ties the walls, four titles, legend, colour palette and tools of a chart to the axis panel that
 * drives the drawing. In one drawing the overrides share the work in two passes: what belongs
 * behind the series comes first, and DrawTitlesAndLegend(false) ends by drawing the walls that lie
 * in front. Titles are made only when asked for and may be null, while the walls and the legend
 * exist from the constructor to the destructor. Input reaches the base class first and is then
 * offered to the active tools. Saving, copying and clearing all go through the same setters, so
 * their order matters where one setter overwrites what another has filled.
 */
#include "chart/core/CustomChart.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/MadePart.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/AxisItems.h"
#include "chart/core/ChartAxes.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartCustomAxes.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/ChartPage.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ChartTitle.h"
#include "chart/core/ChartWalls.h"
#include "chart/core/ColorPalettes.h"
#include "chart/core/EditorOptions.h"
#include "chart/core/SeriesList.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzCustomTool.h"
#include "platform/Colors.h"
#include "platform/ControlTypeInfo.h"
#include "platform/Menus.h"
#include "platform/Filer.h"
#include "platform/Published.h"

#include <QScopeGuard>
#include <QWidget>

#include <algorithm>

namespace {
using C = TCustomChart;
// Nothing reads this reference; initialising it is what runs PublishClass and registers the list.
// The base class is given by name, not by type. Frame has no storage of its own: it reaches the
// pen of the BackWall published beside it.
[[maybe_unused]] const TClassInfo& CustomChartClass =
    PublishClass<C>("TCustomChart", "TCustomAxisPanel",
                    {
                        PropObj("BackWall", &C::BackWall, &C::SetBackWall),
                        PropObj("BottomWall", &C::BottomWall, &C::SetBottomWall),
                        PropObj("Foot", &C::Foot, &C::SetFoot),
                        PropObj("Frame", &C::Frame, &C::SetFrame),
                        PropObj("LeftWall", &C::LeftWall, &C::SetLeftWall),
                        PropObj("Legend", &C::Legend, &C::SetLegend),
                        PropObj("RightWall", &C::RightWall, &C::SetRightWall),
                        PropObj("SubFoot", &C::SubFoot, &C::SetSubFoot),
                        PropObj("SubTitle", &C::SubTitle, &C::SetSubTitle),
                        PropObj("Title", &C::Title, &C::SetTitle),
                        PropEvent("OnAllowScroll", &C::OnAllowScroll),
                        PropEvent("OnClickAxis", &C::OnClickAxis),
                        PropEvent("OnClickBackground", &C::OnClickBackground),
                        PropEvent("OnClickLegend", &C::OnClickLegend),
                        PropEvent("OnClickSeries", &C::OnClickSeries),
                        PropEvent("OnClickTitle", &C::OnClickTitle),
                        PropEvent("OnGetLegendPos", &C::OnGetLegendPos),
                        PropEvent("OnGetLegendRect", &C::OnGetLegendRect),
                        PropEvent("OnGetLegendText", &C::OnGetLegendText),
                    });
// A chart starts with the button face colour, so that is the colour a
// file need not hold.
[[maybe_unused]] const TClassInfo& ChartClass = PublishClass<TChart>(
    "TChart", "TCustomChart",
    {
        PropColor("Color", &TChart::Color, &TChart::SetColor, clBtnFace),
        PropEvent("OnBeforePrint", &TChart::OnBeforePrint),
        // The control's usual ones.
        PropSet("Anchors", &TChart::Anchors, &TChart::SetAnchors, AnchorsInfo, AnchorBit(akLeft) | AnchorBit(akTop)),
        PropObj("Constraints", &TChart::Constraints, &TChart::SetConstraints),
        PropBool("DockSite", &TChart::DockSite, &TChart::SetDockSite, false),
        PropInt("DragCursor", &TChart::DragCursor, &TChart::SetDragCursor, crDrag),
        PropEnum("DragKind", &TChart::DragKind, &TChart::SetDragKind, DragKindInfo, dkDrag),
        PropBool("Locked", &TChart::Locked, &TChart::SetLocked, false),
        PropObj("PopupMenu", &TChart::PopupMenu, &TChart::SetPopupMenu).Stored(&TChart::IsPlaceInWindowStored),
        PropInt("TabOrder", &TChart::TabOrder, &TChart::SetTabOrder, -1).Stored(&TChart::IsPlaceInWindowStored),
        PropObj("Touch", &TChart::Touch, &TChart::SetTouch),
        PropBool("UseDockManager", &TChart::UseDockManager, &TChart::SetUseDockManager, false),
        PropEvent("OnCanResize", &TChart::OnCanResize),
        PropEvent("OnConstrainedResize", &TChart::OnConstrainedResize),
        PropEvent("OnContextPopup", &TChart::OnContextPopup),
        PropEvent("OnDockDrop", &TChart::OnDockDrop),
        PropEvent("OnDockOver", &TChart::OnDockOver),
        PropEvent("OnDragDrop", &TChart::OnDragDrop),
        PropEvent("OnDragOver", &TChart::OnDragOver),
        PropEvent("OnEndDock", &TChart::OnEndDock),
        PropEvent("OnGesture", &TChart::OnGesture),
        PropEvent("OnGetSiteInfo", &TChart::OnGetSiteInfo),
        PropEvent("OnMouseEnter", &TChart::OnMouseEnter),
        PropEvent("OnMouseLeave", &TChart::OnMouseLeave),
        PropEvent("OnMouseWheel", &TChart::OnMouseWheel),
        PropEvent("OnMouseWheelDown", &TChart::OnMouseWheelDown),
        PropEvent("OnMouseWheelUp", &TChart::OnMouseWheelUp),
        PropEvent("OnStartDock", &TChart::OnStartDock),
        PropEvent("OnUnDock", &TChart::OnUnDock),
    });

// Makes the part on first use and keeps it in Field, which goes on owning it; callers get a
// borrowed pointer. T picks the concrete class, so the foot titles become TChartFootTitle although
// the field holds the common base. Code that must not create a title reads the field or the IfAny
// getters instead.
template <class T>
TChartTitle* TitleOf(std::unique_ptr<TChartTitle>& Field, TCustomZuzPanel* Chart)
{
  if (!Field)
    Field = std::make_unique<T>(Chart);
  return Field.get();
}

} // namespace

TCustomChart::TCustomChart(TComponent* AOwner) : TCustomAxisPanel(AOwner)
{
  // Repainting stays off until the last line of the constructor, because the walls and legend that
  // a drawing dereferences do not exist yet.
  SetAutoRepaint(false);
  // Only in the designer is a title made at once, so that a newly placed chart shows a caption;
  // otherwise FTitle stays null until someone calls Title().
  if (ComponentState() & csDesigning)
    Title()->SetCaption(ClassName());
  FWalls = std::make_unique<TChartWalls>(this);
  FLegend = std::make_unique<TChartLegend>(this);
  RestoredAxisScales = true;
  // The index starts at -1, so an option value of -1 returns early and applies nothing, while 13
  // goes through ApplyPalette.
  SetColorPaletteIndex(ZuzReadIntegerOption(QStringLiteral("DefaultPalette"), 13));
  // The tools may take drops without an OnDragOver of the chart's.
  SetDropTarget(true);
  SetAutoRepaint(true);
}

// The parts are released by hand because the order matters, and because the base class destructor
// runs only after the members of this class are gone. Each reset also leaves a null pointer, which
// DrawTitles and BackWall test for.
TCustomChart::~TCustomChart()
{
  FSavedScales.clear();
  SetAutoRepaint(false);
  FSubTitle.reset();
  FTitle.reset();
  FSubFoot.reset();
  FFoot.reset();
  // The series still refer to the walls and legend while they go.
  FreeAllSeries();
  FWalls.reset();
  FLegend.reset();
}

String TCustomChart::ClassName() const { return QStringLiteral("TCustomChart"); }

void TCustomChart::Assign(TPersistent* Source)
{
  // A source that is not a chart skips this block and gets only the base class's treatment.
  if (auto* S = dynamic_cast<TCustomChart*>(Source)) {
    SetColorPaletteIndex(S->FColorPaletteIndex);
    // The fields are passed rather than Foot() and its like, so copying does not create titles in
    // the source. A title the source never made arrives as null and puts this chart's title back
    // to its new state.
    SetFoot(S->FFoot.get());
    SetLegend(S->FLegend.get());
    SetSubFoot(S->FSubFoot.get());
    SetSubTitle(S->FSubTitle.get());
    SetTitle(S->FTitle.get());
    SetWalls(S->FWalls.get());
  }
  TCustomAxisPanel::Assign(Source);
}

void TCustomChart::DefineProperties(TFiler* Filer)
{
  TCustomAxisPanel::DefineProperties(Filer);
  const auto* Ancestor = dynamic_cast<const TCustomChart*>(Filer->Ancestor());
  // Without an ancestor, -1 (no palette chosen) is left out and 0 and above or -2 (custom colours)
  // are written. With an ancestor only a difference counts: 13 against an inherited 13 is not
  // written, but -1 against 13 is.
  const bool IndexStored = Ancestor ? Ancestor->FColorPaletteIndex != FColorPaletteIndex
                                    : (FColorPaletteIndex >= 0 || FColorPaletteIndex == -2);
  Filer->DefineProperty(
      QStringLiteral("ColorPaletteIndex"), [this](TReader& R) { SetColorPaletteIndex(R.ReadInteger()); },
      [this](TWriter& W) { W.WriteInteger(FColorPaletteIndex); }, IndexStored);
  // Must follow the index. Reading index -2 fills ColorPalette with the colours then in use, and
  // the list read afterwards replaces them; the other way round the index would overwrite the
  // custom colours. The list is written only for -2, since other indexes need no colours of their
  // own.
  Filer->DefineProperty(
      QStringLiteral("ColorPalette"), [this](TReader& R) { ReadColorPalette(R); },
      [this](TWriter& W) {
        W.WriteListBegin();
        for (const TColor Col : ColorPalette)
          W.WriteInteger(static_cast<int32_t>(Col));
        W.WriteListEnd();
      },
      FColorPaletteIndex == -2);
  // Has no writer and is never stored, so it is accepted from a file but not put into one.
  Filer->DefineProperty(
      QStringLiteral("BackColor"),
      [this](TReader& R) {
        // The colour may be stored as a name or as a number. The name is consumed even when
        // IdentToColor does not know it, so reading goes on at the right place and the colour
        // stays as it was.
        if (R.NextValue() == vaIdent) {
          int32_t Col = 0;
          if (IdentToColor(R.ReadIdent(), Col))
            SetBackColor(static_cast<TColor>(Col));
        } else
          SetBackColor(static_cast<TColor>(R.ReadInteger()));
      },
      {}, false);
}

void TCustomChart::ReadColorPalette(TReader& Reader)
{
  ColorPalette.clear();
  Reader.ReadListBegin();
  while (!Reader.EndOfList())
    ColorPalette.push_back(static_cast<TColor>(Reader.ReadInteger()));
  Reader.ReadListEnd();
  // An empty list means no custom palette. The field is set directly, so no palette is applied to
  // the series here.
  if (ColorPalette.empty())
    FColorPaletteIndex = -1;
}

void TCustomChart::GetChildren(const TGetChildProc& Proc, TComponent* Root)
{
  TCustomAxisPanel::GetChildren(Proc, Root);
  // The loop runs over a copy of the list, so a Proc that changes the list does not invalidate the
  // iteration. The other loops over tools copy it for the same reason.
  for (TZuzCustomTool* T : std::vector<TZuzCustomTool*>(Tools().Items()))
    if (!T->DontSerialize)
      Proc(T);
  for (TZuzCustomTool* A : std::vector<TZuzCustomTool*>(Animations().Items()))
    Proc(A);
}

// ---------------------------------------------------------------------------
// Titles

TChartTitle* TCustomChart::Title() { return TitleOf<TChartTitle>(FTitle, this); }
TChartTitle* TCustomChart::SubTitle() { return TitleOf<TChartTitle>(FSubTitle, this); }
TChartTitle* TCustomChart::Foot() { return TitleOf<TChartFootTitle>(FFoot, this); }
TChartTitle* TCustomChart::SubFoot() { return TitleOf<TChartFootTitle>(FSubFoot, this); }

namespace {
// Passes AssignMadePart a way to build the part, so that a title made during the assignment has
// the class its field needs and belongs to this chart.
template <class T>
void CopyTitle(std::unique_ptr<TChartTitle>& Field, TChartTitle* Value, TCustomZuzPanel* Chart)
{
  AssignMadePart(Field, Value, [Chart]() -> std::unique_ptr<TChartTitle> { return std::make_unique<T>(Chart); });
}
} // namespace

void TCustomChart::SetTitle(TChartTitle* Value) { CopyTitle<TChartTitle>(FTitle, Value, this); }
void TCustomChart::SetSubTitle(TChartTitle* Value) { CopyTitle<TChartTitle>(FSubTitle, Value, this); }
void TCustomChart::SetFoot(TChartTitle* Value) { CopyTitle<TChartFootTitle>(FFoot, Value, this); }
void TCustomChart::SetSubFoot(TChartTitle* Value) { CopyTitle<TChartFootTitle>(FSubFoot, Value, this); }

// ---------------------------------------------------------------------------
// Walls

void TCustomChart::SetWalls(TChartWalls* Value)
{
  // Null changes nothing. The settings are copied into the existing walls, so pointers handed out
  // by Walls() stay valid.
  if (Value)
    FWalls->Assign(Value);
}

// FWalls is null before the constructor makes it and again once the destructor resets it, so this
// getter answers null then. Frame, SetFrame and GetBackColor rely on that; the other three wall
// getters need the walls to exist.
TChartBackWall* TCustomChart::BackWall() const { return FWalls ? FWalls->Back() : nullptr; }
TChartLeftWall* TCustomChart::LeftWall() const { return FWalls->Left(); }
TChartBottomWall* TCustomChart::BottomWall() const { return FWalls->Bottom(); }
TChartRightWall* TCustomChart::RightWall() const { return FWalls->Right(); }
void TCustomChart::SetBackWall(TChartBackWall* Value) { FWalls->SetBack(Value); }
void TCustomChart::SetLeftWall(TChartLeftWall* Value) { FWalls->SetLeft(Value); }
void TCustomChart::SetBottomWall(TChartBottomWall* Value) { FWalls->SetBottom(Value); }
void TCustomChart::SetRightWall(TChartRightWall* Value) { FWalls->SetRight(Value); }

TZuzPen* TCustomChart::Frame() const { return BackWall() ? BackWall()->Pen() : nullptr; }

void TCustomChart::SetFrame(TZuzPen* Value)
{
  if (BackWall())
    BackWall()->SetPen(Value);
}

int32_t TCustomChart::CalcWallSize(TChartAxis* Axis)
{
  if (!View3D() || !View3DWalls() || !FWalls)
    return 0;
  // An axis that is not the left, bottom or right one gets the back wall, and so does null, which
  // CalcWallsRect passes for that purpose. RightIfAny is used because asking for the size must not
  // create a right wall.
  const TCustomChartWall* W = nullptr;
  if (Axis == LeftAxis())
    W = FWalls->Left();
  else if (Axis == BottomAxis())
    W = FWalls->Bottom();
  else if (Axis == RightAxis())
    W = FWalls->RightIfAny();
  else
    W = FWalls->Back();
  return W && W->Visible() ? W->Size() : 0;
}

void TCustomChart::CalcWallsRect()
{
  CalcSize3DWalls();
  // A rectangle set by the user is left alone, and only the orthogonal 3D view needs room for the
  // depth cut out of the plot.
  if (CustomChartRect() || !View3D() || !View3DOptions()->Orthogonal())
    return;
  const int32_t Back = View3DWalls() && ActiveSeriesUseAxis() ? CalcWallSize(nullptr) : 0;
  const int32_t Depth = std::abs(Width3D()) + Back;
  // The angle decides which side gives up the room. With a Width3D of 20, a back wall of 5 and a
  // visible right wall of 3, an angle of 45 moves Right in by 25 and then by 4, so 400 becomes
  // 371. Above 90 the left edge moves in the same way, with the left wall. Width3D may be
  // negative, hence the abs.
  if (View3DOptions()->OrthoAngle() <= 90) {
    ChartRect.Right -= Depth;
    if (FWalls->RightIfAny() && FWalls->RightIfAny()->Visible())
      ChartRect.Right -= FWalls->RightIfAny()->Size() + 1;
  } else {
    ChartRect.Left += Depth;
    if (FWalls->Left()->Visible())
      ChartRect.Left += FWalls->Left()->Size() + 1;
  }
  ChartRect.Top += std::abs(Height3D()) + Back;
  ReCalcWidthHeight();
}

void TCustomChart::DrawWalls()
{
  if (!ActiveSeriesUseAxis())
    return;
  TCanvas3D* Cv = InternalCanvas();
  const TEntityScope Entity(Cv, QStringLiteral("Walls"));
  // When the canvas supports full rotation, every visible wall is drawn in this pass and
  // DrawWallsInFront returns at once. Otherwise each wall that must lie in front is held back here
  // and drawn there, so the conditions in the two methods have to stay opposites or a wall is
  // drawn twice or not at all.
  const bool Rotates = Cv->SupportsFullRotation();
  const bool Walls3D = View3D() && View3DWalls();
  if (Walls3D) {
    TChartRightWall* R = FWalls->RightIfAny();
    if (R && R->Visible() && (Rotates || !FWalls->DrawRightWallAfter()))
      FWalls->DrawRightWall();
  }
  // Unlike the other walls, the back wall is also drawn in a flat view, provided View3DWalls is
  // on.
  if (View3DWalls() && FWalls->Back()->Visible() && (!View3D() || Rotates || !DrawBackWallAfter(Width3D())))
    FWalls->DrawBackWall();
  if (Walls3D) {
    // Go by the use, not the name: when DrawLeftWallFirst is true the left wall is kept out of
    // this pass and comes after the series. The bottom wall has no such test and is not held back.
    if (FWalls->Left()->Visible() && (Rotates || !FWalls->DrawLeftWallFirst()))
      FWalls->DrawLeftWall();
    if (FWalls->Bottom()->Visible())
      FWalls->DrawBottomWall();
  }
  // The axes are tested with 0 and the back wall with Width3D(), so the two answers can differ for
  // the same view.
  if (!Rotates && DrawBackWallAfter(0))
    for (TChartAxis* A : {TopAxis(), BottomAxis()})
      if (IsAxisVisible(A))
        A->Draw(false);
}

void TCustomChart::DrawWallsInFront()
{
  TCanvas3D* Cv = InternalCanvas();
  if (Cv->SupportsFullRotation() || !ActiveSeriesUseAxis() || !View3D())
    return;
  if (FWalls->DrawRightWallAfter()) {
    TChartRightWall* R = FWalls->RightIfAny();
    if (R && R->ShouldDraw())
      FWalls->DrawRightWall();
    if (IsAxisVisible(RightAxis()))
      RightAxis()->Draw(false);
  }
  // The same test that made DrawWalls skip the left wall; the left axis is drawn after it, so that
  // the wall does not cover the axis.
  if (FWalls->DrawLeftWallFirst()) {
    if (FWalls->Left()->ShouldDraw())
      FWalls->DrawLeftWall();
    if (IsAxisVisible(LeftAxis()))
      LeftAxis()->Draw(false);
  }
  // Must pass Width3D() just as DrawWalls does, so that the back wall falls into exactly one of
  // the two passes.
  if (DrawBackWallAfter(Width3D())) {
    for (TChartAxis* A : {TopAxis(), BottomAxis()})
      if (IsAxisVisible(A))
        A->DrawGrids(static_cast<int32_t>(A->Tick.size()));
    if (FWalls->Back()->ShouldDraw())
      FWalls->DrawBackWall();
  }
}

// ---------------------------------------------------------------------------
// Titles and legend in the pipeline

void TCustomChart::DrawTitles(bool CustomOnes)
{
  // Titles and Names run in parallel, so their order must be changed together. A title nobody
  // asked for is null here and Due skips it.
  TChartTitle* const Titles[] = {FTitle.get(), FSubTitle.get(), FFoot.get(), FSubFoot.get()};
  const char* const Names[] = {"Title", "Subtitle", "Foot", "Subfoot"};
  const auto Due = [CustomOnes](const TChartTitle* T) {
    return T && T->ShouldDraw() && T->CustomPosition() == CustomOnes;
  };
  // Leaves before the scope is opened, so no empty "Titles" entity is produced when nothing is
  // due.
  if (std::none_of(std::begin(Titles), std::end(Titles), Due))
    return;
  TCanvas3D* Cv = InternalCanvas();
  const TEntityScope Entity(Cv, QStringLiteral("Titles"));
  for (int I = 0; I < 4; ++I)
    if (Due(Titles[I])) {
      const TEntityScope One(Cv, QString::fromLatin1(Names[I]));
      Titles[I]->DrawTitle();
    }
}

void TCustomChart::DrawTitlesAndLegend(bool BeforeSeries)
{
  TCanvas3D* Cv = InternalCanvas();
  {
    Cv->FrontPlaneBegin();
    // Ends the front plane when the inner block is left, also by an exception.
    const auto End = qScopeGuard([Cv] { Cv->FrontPlaneEnd(); });
    // The legend's rectangle is worked out only in the pass before the series. The later pass
    // draws with that result, so the two calls must come in order within one drawing.
    const bool Legend = FLegend->ShouldDraw();
    if (BeforeSeries) {
      if (Legend && FLegend->Vertical()) {
        FLegend->CalcRect();
        if (FLegend->DrawBehind())
          FLegend->DrawLegend();
        DrawTitles(false);
      } else {
        DrawTitles(false);
        if (Legend) {
          FLegend->CalcRect();
          if (FLegend->DrawBehind())
            FLegend->DrawLegend();
        }
      }
    } else {
      if (Legend && !FLegend->DrawBehind())
        FLegend->DrawLegend();
      DrawTitles(true);
    }
  }
  // Stands outside the block because the walls must be drawn after the front plane has ended.
  if (!BeforeSeries)
    DrawWallsInFront();
}

// ---------------------------------------------------------------------------
// Legend

void TCustomChart::SetLegend(TChartLegend* Value)
{
  if (Value)
    FLegend->Assign(Value);
}

String TCustomChart::FormattedLegend(int32_t Index) { return InternalFormattedLegend(FLegend.get(), Index); }

String TCustomChart::InternalFormattedLegend(TCustomChartLegend* ALegend, int32_t Index)
{
  String Text = ALegend->FormattedLegend(Index);
  // The handler receives Text by reference and may replace it; without a handler the legend's own
  // text is returned.
  if (OnGetLegendText)
    OnGetLegendText(this, ALegend->CalcLegendStyle(), Index, Text);
  return Text;
}

String TCustomChart::FormattedValueLegend(TChartSeries* ASeries, int32_t ValueIndex)
{
  if (!ASeries)
    return String();
  // ILegend counts only if it really is a legend; null or another kind of object falls back to the
  // chart's legend. This path does not raise OnGetLegendText itself.
  auto* Own = dynamic_cast<TCustomChartLegend*>(ASeries->ILegend);
  return (Own ? Own : FLegend.get())->FormattedValue(ASeries, ValueIndex);
}

bool TCustomChart::LegendShowsValues() const
{
  const TChartLegend* L = Legend();
  // A legend that is not drawn answers false whatever its style; for a drawn one every style but
  // lsSeries counts as showing values.
  return L && L->ShouldDraw() && L->CalcLegendStyle() != lsSeries;
}

void TCustomChart::DrawLegendShape(const TRect& Rect, const TGraphic* Graphic)
{
  // Without a graphic the symbol is drawn even when it is set to use images.
  if (!Graphic || !FLegend->Symbol()->UseImages()) {
    FLegend->Symbol()->Draw(InternalCanvas()->Brush()->Color(), Rect);
    return;
  }
  InternalCanvas()->StretchDraw(Rect, Graphic);
}

// ---------------------------------------------------------------------------
// Palette

void TCustomChart::SetColorPaletteIndex(int32_t Value)
{
  // Choosing the current index again does not reapply its palette.
  if (Value == FColorPaletteIndex)
    return;
  // Runs while FColorPaletteIndex still holds the old choice, since that says which colours to
  // keep. Going from 13 to -2 copies palette 13; going from 0 or -1 copies ZuzColorPalette.
  if (Value == -2) {
    if (FColorPaletteIndex > 0)
      ColorPalettes().GetPalette(FColorPaletteIndex, ColorPalette);
    else
      ColorPalette = ZuzColorPalette;
  }
  FColorPaletteIndex = Value;
  if (Value != -2)
    ColorPalettes().ApplyPalette(this, Value);
}

// ---------------------------------------------------------------------------
// Services

TColor TCustomChart::GetBackColor()
{
  TChartBackWall* B = BackWall();
  if (B && View3DWalls() && B->Visible() && !B->Transparent()) {
    if (B->Gradient()->Visible())
      return B->Gradient()->StartColor();
    return B->Color();
  }
  return TCustomAxisPanel::GetBackColor();
}

void TCustomChart::SetBackColor(TColor Color)
{
  BackWall()->SetColor(Color);
  // While loading, or without a parent, the brush style is left alone, so a style read from the
  // file is not overridden by the colour.
  if (Parent() && !(ComponentState() & csLoading))
    BackWall()->Brush()->SetStyle(bsSolid);
}

bool TCustomChart::IsFreeSeriesColor(TColor AColor, bool CheckBackground, const TChartSeries* ASeries)
{
  // Inactive series count too. ASeries is left out so that a series' own colour does not block it;
  // null compares against every series.
  for (const TChartSeries* S : SeriesList())
    if (S != ASeries && S->SeriesColor() == AColor)
      return false;
  return !(CheckBackground && (AColor == this->Color() || (BackWall() && AColor == BackWall()->Color())));
}

TChartSeries* TCustomChart::GetASeries() const
{
  for (TChartSeries* S : SeriesList())
    if (S->Active())
      return S;
  return nullptr;
}

// One active series with axes is enough for true, and only active series that all do without them
// give false. With nothing active the answer is true, so an empty chart still shows its walls.
bool TCustomChart::ActiveSeriesUseAxis() const
{
  bool AnyActive = false;
  for (const TChartSeries* S : SeriesList())
    if (S->Active()) {
      if (S->UseAxis())
        return true;
      AnyActive = true;
    }
  return !AnyActive;
}

// Follows the same rule as ActiveSeriesUseAxis, so a chart with no active series can still be
// zoomed and scrolled.
bool TCustomChart::ActiveSeriesCanZoomScroll() const
{
  bool AnyActive = false;
  for (const TChartSeries* S : SeriesList())
    if (S->Active()) {
      if (S->CanZoomScroll())
        return true;
      AnyActive = true;
    }
  return !AnyActive;
}

void TCustomChart::SeriesUp(TChartSeries* ASeries)
{
  const int32_t I = IndexOfSeries(ASeries);
  if (I > 0)
    ExchangeSeries(I, I - 1);
}

void TCustomChart::SeriesDown(TChartSeries* ASeries)
{
  const int32_t I = IndexOfSeries(ASeries);
  // Both bounds are needed: an index of -1 would pass the upper test alone and ask for a swap of
  // -1 and 0.
  if (I >= 0 && I < SeriesCount() - 1)
    ExchangeSeries(I, I + 1);
}

void TCustomChart::NextPage() { Pages()->NextPage(); }

void TCustomChart::PreviousPage() { Pages()->PreviousPage(); }

void TCustomChart::RemoveAllSeries()
{
  // Takes the first series each time because the list shrinks. The loop ends only because
  // RemoveSeries lowers the count.
  while (SeriesCount() > 0)
    RemoveSeries(0);
}

void TCustomChart::ClearChart()
{
  // Data sources are detached before any series is freed, so that no series is still bound to
  // another one that goes first.
  for (TChartSeries* S : std::vector<TChartSeries*>(SeriesList().Items()))
    S->SetDataSource(nullptr);
  FreeAllSeries();
  Tools().Clear();
  Animations().Clear();
  for (int32_t I = 0; I < Axes().Count(); ++I)
    Axes().Get(I)->Items()->Clear();
  Axes().Reset();
  // A new chart of the same kind holds every default.
  std::unique_ptr<TCustomChart> Fresh(dynamic_cast<TCustomChart*>(ClassInfoOf(this)->CreateComponent(nullptr)));
  // Used when the class cannot be created by its registration or the result is not a chart.
  if (!Fresh)
    Fresh = std::make_unique<TCustomChart>(nullptr);
  // The new chart has no titles yet, so Assign puts this chart's titles back to their new state.
  // Its palette comes from the "DefaultPalette" option, so a cleared chart follows the user's
  // choice rather than a fixed 13. The temporary chart is freed on return.
  Assign(Fresh.get());
}

String TCustomChart::AxisTitleOrName(TChartAxis* Axis)
{
  // Looks at the title only if there is one, so asking for a name does not create it. An empty
  // caption counts as no title.
  String S = Axis->TitleIfAny() ? Axis->TitleIfAny()->Caption() : String();
  if (!S.isEmpty())
    return S;
  // The depth axes are compared first, since the tests below look only at direction and side and
  // would give them the name of another axis. An untitled custom axis does get such a name: a
  // horizontal one that is not on the other side is called the bottom axis.
  if (Axis == DepthAxis())
    return ZuzMsg_DepthAxis;
  if (Axis == DepthTopAxis())
    return ZuzMsg_DepthTopAxis;
  if (Axis->Horizontal())
    return Axis->OtherSide() ? ZuzMsg_TopAxis : ZuzMsg_BottomAxis;
  return Axis->OtherSide() ? ZuzMsg_RightAxis : ZuzMsg_LeftAxis;
}

void TCustomChart::FillValueSourceItems(TChartValueList* ValueList, const std::function<void(const String&)>& Proc)
{
  // Each step yields null when the one before fails, so a null list, an owner that is not a series
  // and a source that is not a series all end at the same return.
  auto* Owner = ValueList ? dynamic_cast<TChartSeries*>(ValueList->Owner()) : nullptr;
  auto* Source = Owner ? dynamic_cast<TChartSeries*>(Owner->DataSource()) : nullptr;
  if (!Source)
    return;
  for (int32_t I = 0; I < Source->ValuesList().Count(); ++I)
    Proc(Source->ValuesList()[I]->Name());
}

// ---------------------------------------------------------------------------
// Input to the tools

void TCustomChart::BroadcastKeyEvent(TChartKeyEvent Event, uint16_t& Key, char16_t& KeyChar, TShiftState Shift)
{
  for (TZuzCustomTool* T : std::vector<TZuzCustomTool*>(Tools().Items()))
    if (T->Active())
      T->ChartKeyEvent(Event, Key, KeyChar, Shift);
}

void TCustomChart::KeyDown(uint16_t& Key, TShiftState Shift)
{
  TCustomAxisPanel::KeyDown(Key, Shift);
  // A key press down carries no character, so the tools get a throwaway zero to refer to. The base
  // class runs first, and the tools see Key as it left it.
  char16_t None = 0;
  BroadcastKeyEvent(ckeDown, Key, None, Shift);
}

void TCustomChart::KeyUp(uint16_t& Key, TShiftState Shift)
{
  TCustomAxisPanel::KeyUp(Key, Shift);
  char16_t None = 0;
  BroadcastKeyEvent(ckeUp, Key, None, Shift);
}

void TCustomChart::KeyPress(char16_t& Key)
{
  TCustomAxisPanel::KeyPress(Key);
  uint16_t NoKey = 0;
  BroadcastKeyEvent(ckePress, NoKey, Key, 0);
}

void TCustomChart::BroadcastMouseEvent(TChartMouseEvent Event, TMouseButton Button, TShiftState Shift, int32_t X,
                                       int32_t Y)
{
  // The casts give both lists one common type, which the braced list needs.
  for (TChartTools* List : {static_cast<TChartTools*>(&Tools()), static_cast<TChartTools*>(&Animations())})
    for (TZuzCustomTool* T : std::vector<TZuzCustomTool*>(List->Items())) {
      if (!T->Active())
        continue;
      T->ChartMouseEvent(Event, Button, Shift, X, Y);
      // Leaves only the inner loop. If a tool sets CancelMouse, the later tools are skipped, but
      // the first active animation still hears the event before the same test stops that list too.
      // The flag is not cleared here.
      if (CancelMouse())
        break;
    }
}

void TCustomChart::BroadcastWheelEvent(TWheelMouseEvent Event, int32_t Delta, int32_t X, int32_t Y)
{
  // Wheel events go to the tools only, not to the animations.
  for (TZuzCustomTool* T : std::vector<TZuzCustomTool*>(Tools().Items())) {
    if (!T->Active())
      continue;
    T->WheelMouseEvent(Event, Delta, X, Y);
    if (CancelMouse())
      break;
  }
}

void TCustomChart::DragToTools(TChartDragDropEvent Event, TObject* Source, int32_t X, int32_t Y, TDragState State,
                               bool& Accept, TObject*& DragObject)
{
  // Accept and DragObject are shared by all the tools, so each one sees what the earlier ones
  // decided and the last to change them wins. Nothing stops the round early.
  for (TZuzCustomTool* T : std::vector<TZuzCustomTool*>(Tools().Items()))
    if (T->Active())
      T->ChartDragDropEvent(Event, Source, X, Y, State, Accept, DragObject);
}

void TCustomChart::DragOver(TObject* Source, int32_t X, int32_t Y, TDragState State, bool& Accept)
{
  TCustomAxisPanel::DragOver(Source, X, Y, State, Accept);
  TObject* DragObject = nullptr;
  DragToTools(cdeOver, Source, X, Y, State, Accept, DragObject);
}

void TCustomChart::DragDrop(TObject* Source, int32_t X, int32_t Y)
{
  TCustomAxisPanel::DragDrop(Source, X, Y);
  // What the tools leave in Accept and DragObject is dropped here, as the drop has already
  // happened.
  bool Accept = true;
  TObject* DragObject = nullptr;
  DragToTools(cdeDrop, Source, X, Y, dsDragMove, Accept, DragObject);
}

void TCustomChart::DoStartDrag(TObject*& DragObject)
{
  TCustomAxisPanel::DoStartDrag(DragObject);
  // No position comes with the start of a drag, so the mouse is read and converted to chart
  // coordinates. A tool may replace DragObject, and the caller receives that object.
  const TPoint At = ScreenToClient(MouseCursorPos());
  bool Accept = true;
  DragToTools(cdeStart, this, At.X, At.Y, dsDragMove, Accept, DragObject);
}

void TCustomChart::DoEndDrag(TObject* Target, int32_t X, int32_t Y)
{
  TCustomAxisPanel::DoEndDrag(Target, X, Y);
  // Tells the tools how the drag ended: true when there was a target, false when there was none.
  bool Accept = Target != nullptr;
  TObject* DragObject = nullptr;
  DragToTools(cdeEnd, this, X, Y, dsDragMove, Accept, DragObject);
}

// ---------------------------------------------------------------------------

TChart::TChart(TComponent* AOwner) : TCustomChart(AOwner) {}

String TChart::ClassName() const { return QStringLiteral("TChart"); }
