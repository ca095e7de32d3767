/*
 * Shows series and function kinds as miniature charts in a scrolling grid, from which the user
 * picks one by mouse or keyboard. A gallery build frees the old charts, creates and fills new ones
 * with layout held back, then sizes the grid and focuses one chart. The panel's chart list gives
 * the grid order, and its selected chart decides which miniature is dressed as focused. Each
 * miniature finds its panel through its parent and takes itself off the list when it is freed
 * alone. Clicks and keys in a miniature come back to the panel, which reports them through its own
 * events.
 */
#include "chart/editor/ChartGalleryPanel.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZuzBlend.h"
#include "chart/canvas/ZuzCanvas3D.h"
#include "chart/canvas/ZuzCanvas.h"
#include "chart/canvas/ZuzFilters.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzShadow.h"
#include "chart/core/AxisLabels.h"
#include "chart/core/AxisPens.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ChartTitle.h"
#include "chart/core/ChartWalls.h"
#include "chart/core/EditorOptions.h"
#include "chart/core/SeriesCreation.h"
#include "chart/core/ZuzFunction.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "chart/core/ZuzStrings.h"
#include "chart/series/FastLineSeries.h"
#include "chart/series/LineSeries.h"
#include "platform/Bitmap.h"
#include "platform/Forms.h"
#include "platform/Published.h"
#include "rtl/Exceptions.h"
#include "rtl/RtlMath.h"
#include "rtl/StringList.h"

#include <QScopeGuard>
#include <QStringList>

#include <QtMath>

#include <algorithm>
#include <cmath>

namespace {

// Only the initialiser's call matters: it publishes the class during static initialisation, and
// the reference is not read afterwards.
[[maybe_unused]] const TClassInfo& GalleryChartClass = PublishClass<TGalleryChart>("TGalleryChart", "TCustomChart");

void DressWall(TCustomChartWall* W)
{
  W->SetColor(ZuzGalleryColor);
  W->SetSize(4);
  W->Pen()->SetColor(0x808080);
  TZuzGradient* G = W->Gradient();
  G->SetStartColor(0x808080);
  G->SetEndColor(0xC0C0C0);
  G->SetVisible(true);
}

} // namespace

// ---------------------------------------------------------------------------
// TGalleryChart

TGalleryChart::TGalleryChart(TComponent* AOwner) : TCustomChart(AOwner)
{
  Legend()->SetVisible(false);
  for (TChartAxis* A : {LeftAxis(), BottomAxis()}) {
    A->SetLabelStyle(talValue);
    A->Grid()->SetColor(0xDDDDDD);
    A->LabelsFont()->SetSize(7);
    A->LabelsFont()->SetColor(0x808080);
  }
  Title()->Font()->SetColor(0x800000);
  View3DOptions()->SetOrthogonal(false);
  View3DOptions()->SetZoom(90);
  View3DOptions()->SetPerspective(55);
  // The owner is asked here because Gallery() goes by the parent, which CreateChart sets only
  // after construction. Rotation 335 is the resting angle that UnFocus returns to.
  if (auto* G = dynamic_cast<TChartGalleryPanel*>(AOwner); G && G->FocusRotation()) {
    View3DOptions()->SetRotation(335);
    View3DOptions()->SetElevation(350);
  }
  SetChart3DPercent(100);
  SetClipPoints(false);
  Frame()->SetVisible(false);
  SetBevelWidth(2);
  SetBevelOuter(bvNone);
  DressWall(LeftWall());
  DressWall(BottomWall());
  SetAllowPanning(pmNone);
  SetAnimatedZoom(true);
  SetColor(ZuzGalleryColor);
  // The smoothing, the arrow, the greying and the hover frame all hang on this event, so assigning
  // another handler to it would drop them together.
  OnAfterDraw = [this](TObject* Sender) { AfterDraw(Sender); };
}

TGalleryChart::~TGalleryChart()
{
  // FreeAll clears the parent before deleting, so a chart freed that way finds no gallery here and
  // does not touch the list.
  if (TChartGalleryPanel* G = Gallery())
    G->ForgetChart(this);
}

String TGalleryChart::ClassName() const { return QStringLiteral("TGalleryChart"); }

TChartGalleryPanel* TGalleryChart::Gallery() const { return dynamic_cast<TChartGalleryPanel*>(Parent()); }

void TGalleryChart::SetSmooth(bool Value)
{
  if (FSmooth == Value)
    return;
  FSmooth = Value;
  Invalidate();
}

// A series knows how its kind's miniature looks in 2D and 3D (a pie keeps
// from turning); an empty chart just switches.
void TGalleryChart::Changed3D(bool Is3D)
{
  if (SeriesCount() > 0)
    GetSeries(0)->GalleryChanged3D(Is3D);
  else
    SetView3D(Is3D);
}

// The margin depends on the 2D or 3D view, so this must follow each switch of view.
// DrawSmoothChart also uses it to take back its wider top margin.
void TGalleryChart::SetMargins()
{
  const int32_t M = View3D() ? 4 : 5;
  for (int32_t I = 0; I < 4; ++I)
    SetMargin(I, M);
}

// Starts from 10.8% of the chart's width plus the extra, then shrinks point by point until the
// caption fits half the width. A chart 100 wide starts at 11, or at 13 when focused with an extra
// of 2, and the caption may take 50. The size never goes below 1.
void TGalleryChart::SetTitleFontSize(int32_t ExtraSize)
{
  TZuzFont* F = Title()->Font();
  int32_t Size = ExtraSize + RoundInt32(Width() * 0.108);
  F->SetSize(std::max(Size, 1));
  TCanvas3D* C = InternalCanvas();
  // With no width or no canvas nothing can be measured, so the starting size stands until
  // ResizeChart calls again.
  if (Width() <= 0 || !C)
    return;
  const String Caption = Title()->Caption();
  const int32_t Limit = RoundInt32(Width() * 0.5);
  C->AssignFont(F);
  while (Size > 0 && C->TextWidth(Caption) > Limit) {
    --Size;
    F->SetSize(std::max(Size, 1));
    // The canvas measures with the font last assigned to it, so each smaller size must be assigned
    // before the next TextWidth.
    C->AssignFont(F);
    if (Size == 1)
      break;
  }
}

// Fills the miniature from a registered kind: the title from its description, one title line per
// field, then the series, then their sample values. The type's own series class comes first;
// failing that, a function's preferred source or a fast line, and a plain line when there is no
// function either.
void TGalleryChart::CreateSeriesType(TChartGalleryPanel* Panel, const TZuzSeriesType* AType)
{
  SeriesType = AType;
  const String Description = AType->Description ? *AType->Description : String();
  TStringList Lines;
  const int32_t Count = ZuzNumFields(Description, ZuzLineSeparator);
  for (int32_t I = 1; I <= Count; ++I)
    Lines.Add(ZuzExtractField(Description, I, ZuzLineSeparator));
  Title()->SetText(&Lines);
  const TClassInfo* SeriesClass = AType->SeriesClass;
  std::unique_ptr<TZuzFunction> Function;
  if (AType->FunctionClass) {
    // This instance has no owner and lives only for this call: it names the source class and
    // prepares the chart. The series get the function class itself through CreateNewSeries.
    Function.reset(dynamic_cast<TZuzFunction*>(AType->FunctionClass->CreateComponent(nullptr)));
    if (!SeriesClass)
      SeriesClass = Function && Function->GallerySource() ? Function->GallerySource() : ClassInfoFor<TFastLineSeries>();
  } else if (!SeriesClass) {
    SeriesClass = ClassInfoFor<TLineSeries>();
  }
  // A type with no gallery count still gets one series, which CreateChartList relies on because it
  // does not check the count.
  const int32_t N = std::max(1, AType->NumGallerySeries);
  for (int32_t I = 0; I < N; ++I) {
    TChartSeries* S = CreateNewSeries(nullptr, this, SeriesClass, AType->FunctionClass);
    if (AType->SubIndex != 0)
      S->SetSubGallery(S, AType->SubIndex);
  }
  // A kind is disabled only when the panel checks sources, has a selected series, and the
  // miniature's first series cannot be a source for it. FinishAdd turns the flag into a cursor and
  // missing click handlers.
  DisabledSeries = Panel->CheckSeries && Panel->SelectedSeries && SeriesCount() > 0 &&
                   !GetSeries(0)->IsValidSourceOf(Panel->SelectedSeries);
  SetMargins();
  Changed3D(Panel->View3D());
  if (Function) {
    // The miniature shows the function at work: the series it reads get
    // their kind's sample values first (as the function page of the
    // gallery dialog fills its source), so that the last series computes
    // from them and keeps those points when the function goes. A kind of
    // one series has nothing to read: that series shows its samples.
    const int32_t Read = std::max(1, SeriesCount() - 1);
    // With three series the first two are filled and the third computes; with one, max(1, 0) still
    // fills that one.
    for (int32_t I = 0; I < Read; ++I)
      GetSeries(I)->FillSampleValues(0);
    Function->PrepareForGallery(this);
  } else
    for (int32_t I = 0; I < SeriesCount(); ++I)
      GetSeries(I)->PrepareForGallery();
}

void TGalleryChart::Focus(bool Is3D)
{
  // Repainting is held back so that the changes below appear together, by the one Invalidate at
  // the end.
  SetAutoRepaint(false);
  // The panel's own background, behind the walls: a wall's gradient may be
  // what the chart shows (a gradient preset).
  TZuzGradient* G = Gradient();
  // The gradient's visibility doubles as the focused mark: UnFocus does nothing when it is hidden,
  // and AfterDraw shows the sub-gallery arrow only when it is visible.
  G->SetVisible(true);
  G->SetDirection(gdFromTopLeft);
  G->SetStartColor(0xC0C0C0);
  G->SetEndColor(ZuzGalleryColor);
  TChartGalleryPanel* Panel = Gallery();
  if (Panel && Panel->FocusRotation()) {
    // Turns the chart ten degrees from its resting 335. The first series is then asked again,
    // since its kind may want a different view.
    View3DOptions()->SetRotation(345);
    if (SeriesCount() > 0)
      GetSeries(0)->GalleryChanged3D(Is3D);
  }
  TZuzFont* F = Title()->Font();
  F->SetStyle(FontStyleBit(fsBold));
  F->SetColor(clBlack);
  // The title is measured after the bold style is set, because bold text is wider and must still
  // fit.
  SetTitleFontSize(2);
  F->Shadow()->SetVisible(true);
  F->Shadow()->SetSize(1);
  F->Shadow()->SetColor(0x808080);
  F->Shadow()->SetSmoothBlur(2);
  SetBevelOuter(bvRaised);
  // Keyboard focus is taken only by a chart that is allowed it and is on screen; otherwise
  // selecting changes just the look.
  if (CanSetFocus && Showing() && CanFocus())
    SetFocus();
  SetAutoRepaint(true);
  Invalidate();
}

void TGalleryChart::UnFocus(bool Is3D)
{
  TZuzGradient* G = Gradient();
  // A chart that was not focused has nothing to restore, so the loops that unfocus the other
  // charts repaint only the one that loses its focus.
  if (!G->Visible())
    return;
  SetAutoRepaint(false);
  G->SetVisible(false);
  SetBevelOuter(bvNone);
  TZuzFont* F = Title()->Font();
  F->SetStyle(0);
  F->SetColor(0x800000);
  SetTitleFontSize(0);
  F->Shadow()->SetVisible(false);
  if (TChartGalleryPanel* Panel = Gallery(); Panel && Panel->FocusRotation()) {
    View3DOptions()->SetRotation(335);
    if (SeriesCount() > 0)
      GetSeries(0)->GalleryChanged3D(Is3D);
  }
  SetAutoRepaint(true);
  Invalidate();
}

// The box of the sub-gallery arrow in the lower left corner, used both to draw it and to test
// clicks. For a chart of 120 by 100 with no border or shadow it runs from 4 to 15 across and from
// 88 to 96 down.
TRect TGalleryChart::ArrowRect() const
{
  int32_t B = Border()->Visible() ? Border()->Width() : 0;
  // The smoothed picture is drawn at twice the size and then halved, which leaves its border half
  // as wide.
  if (FSmooth)
    B /= 2;
  TRect R;
  R.Left = B + 4;
  R.Right = Width() / 12 + B + 5;
  R.Bottom = Height() - 4;
  R.Top = Height() - (B + Width() / 12 + std::max(0, Shadow()->Size())) - 2;
  return R;
}

// Takes a point in the chart's own coordinates. The whole box counts, edges included, not just the
// triangle inside it.
bool TGalleryChart::ClickedArrow(const TPoint& P) const
{
  const TRect R = ArrowRect();
  return P.X >= R.Left && P.X <= R.Right && P.Y >= R.Top && P.Y <= R.Bottom;
}

void TGalleryChart::DrawSubGalleryArrow()
{
  const TRect R = ArrowRect();
  TCanvas3D* C = InternalCanvas();
  C->Pen()->SetStyle(psClear);
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(clBlack);
  C->AssignBrush(C->Brush(), clBlack, clNone);
  // A triangle pointing down: for the box 4 to 15 by 88 to 96 its points are (4, 88), (15, 88) and
  // (9, 96).
  const TPoint P[3] = {{R.Left, R.Top}, {R.Right, R.Top}, {(R.Left + R.Right) / 2, R.Bottom}};
  C->Polygon(P);
}

void TGalleryChart::Draw(TCanvas* UserCanvas, const TRect& UserRect)
{
  // The target is remembered because DrawSmoothChart, run from within this drawing, has to put the
  // window's picture back on it.
  IDrawCanvas = UserCanvas;
  IDrawRect = UserRect;
  TCustomChart::Draw(UserCanvas, UserRect);
}

// Smooths by drawing the chart at double size and shrinking it, so 120 by 100 is drawn as 240 by
// 200 and four pixels blend into one. The title is left out of that and drawn afterwards at its
// real size, which keeps its text sharp.
void TGalleryChart::DrawSmoothChart()
{
  const int32_t W = Width(), H = Height();
  if (W < 2 || H < 2 || !IDrawCanvas)
    return;
  // Drawing the big picture reaches AfterDraw again; this flag keeps that pass from starting
  // another smoothing or drawing the arrow.
  ICreatingBitmap = true;
  const bool OldRepaint = AutoRepaint();
  SetAutoRepaint(false);
  // Draw overwrites both members whenever the chart is drawn elsewhere, so the window's target is
  // copied before the big drawing.
  TCanvas* Surface = IDrawCanvas;
  const TRect SurfaceRect = IDrawRect;
  TChartTitle* T = Title();
  const TRect TitleBounds = T->ShapeBounds;
  const bool TitleVisible = T->Visible();
  // Runs on an exception too, so the chart cannot be left without its title, with the wide top
  // margin or with repainting switched off.
  const auto Done = qScopeGuard([&] {
    T->SetVisible(TitleVisible);
    SetMargins();
    SetAutoRepaint(OldRepaint);
    ICreatingBitmap = false;
  });
  LeftAxis()->SetLabels(true);
  BottomAxis()->SetLabels(true);
  T->SetVisible(false);
  // Keeps room at the top for the title, which is hidden during the big drawing and so claims no
  // space itself.
  SetMarginTop(30);
  const std::unique_ptr<TBitmap> Big = ZuzCreateBitmap(Color(), TRect{0, 0, 2 * W, 2 * H}, pf24bit, 0);
  TBitmap Small;
  Small.SetPixelFormat(pf24bit);
  Small.SetSize(W, H);
  SmoothStretch(Big.get(), &Small, ssBestQuality);
  // Back on the picture the window shows, which the big drawing replaced.
  TCanvas3D* C = InternalCanvas();
  C->InitWindow(Surface, View3DOptions(), PanelColor(GetBackColor()), View3D(), SurfaceRect);
  C->Draw(0, 0, &Small);
  T->SetVisible(TitleVisible);
  T->ShapeBounds = TitleBounds;
  // A custom position makes the title stay at the bounds saved from the normal drawing instead of
  // being placed anew.
  T->SetCustomPosition(true);
  T->DrawTitle();
  T->SetCustomPosition(false);
}

// The order matters: smoothing replaces the whole picture, so the arrow comes after it, the
// greying covers both, and the hover frame goes on last in its own colours.
void TGalleryChart::AfterDraw(TObject*)
{
  if (Smooth() && !ICreatingBitmap)
    DrawSmoothChart();
  TChartGalleryPanel* Panel = Gallery();
  if (!ICreatingBitmap && GradientIfAny() && GradientIfAny()->Visible() && Panel && Panel->DisplaySub())
    DrawSubGalleryArrow();
  // A kind that cannot be chosen shows in grey, whatever was drawn above:
  // the picture just drawn is the buffer the window will show.
  if (DisabledSeries)
    if (auto* C = dynamic_cast<TZuzCanvas3D*>(InternalCanvas());
        C && C->Bitmap() && C->ReferenceCanvas() == C->Bitmap()->Canvas()) {
      TGrayScaleFilter Grey(nullptr);
      Grey.Apply(C->Bitmap());
    }
  if (IMouseInside && Cursor() != crNoDrop) {
    TRect R{0, 0, Width(), Height()};
    // On a white chart a white edge would not show, so light grey takes its place.
    InternalCanvas()->Frame3D(R, Color() == 0xFFFFFF ? TColor(0xC0C0C0) : clWhite, 0x808080, 1);
  }
}

bool TGalleryChart::DrawCoversAll() const
{
  // Greyed in the buffer after drawing: never drawn straight on the window.
  return !DisabledSeries && TCustomChart::DrawCoversAll();
}

void TGalleryChart::MouseEnter()
{
  TCustomChart::MouseEnter();
  IMouseInside = true;
  Invalidate();
}

void TGalleryChart::MouseLeave()
{
  TCustomChart::MouseLeave();
  IMouseInside = false;
  Invalidate();
}

// ---------------------------------------------------------------------------
// TChartGalleryPanel

TChartGalleryPanel::TChartGalleryPanel(TComponent* AOwner) : TScrollBox(AOwner)
{
  SetControlStyle(ControlStyle() | csParentBackground);
  SetColor(ZuzGalleryColor);
  SetTabStop(true);
  FCharts.IGallery = this;
  FSmooth = DefaultSmooth();
  FOldSmooth = FSmooth;
  // The anti-aliased canvas unless the user chose plain drawing; a kind
  // not registered leaves the charts their own.
  if (ZuzReadIntegerOption(QStringLiteral("GalleryRender"), 1) != 0 &&
      FindCanvasClass(QStringLiteral("TGDIPlusCanvas")))
    CanvasClass = QStringLiteral("TGDIPlusCanvas");
  else if (FindCanvasClass(QStringLiteral("TZuzCanvas3D")))
    CanvasClass = QStringLiteral("TZuzCanvas3D");
  VertScrollBar()->SetTracking(true);
  VertScrollBar()->SetSmooth(true);
  // The charts are laid out across the width: only the rows scroll.
  HorzScrollBar()->SetVisible(false);
}

TChartGalleryPanel::~TChartGalleryPanel()
{
  if (FSmooth != FOldSmooth)
    SaveSmooth(FSmooth);
  // Keeps ResizeCharts from laying out the grid while charts leave it.
  IRemoving = true;
  // A chart owned by another component may outlive the panel, so it must not keep the panel as its
  // parent.
  for (TGalleryChart* C : FCharts)
    if (C->Owner() != this)
      C->SetParent(nullptr);
  FCharts.clear();
  ISelectedChart = nullptr;
}

String TChartGalleryPanel::ClassName() const { return QStringLiteral("TChartGalleryPanel"); }

void TChartGalleryPanel::SetNumCols(int32_t Value)
{
  FNumCols = Value;
  ResizeCharts();
}

void TChartGalleryPanel::SetNumRows(int32_t Value)
{
  FNumRows = Value;
  ResizeCharts();
}

void TChartGalleryPanel::SetAspectRatio(float Value)
{
  FAspectRatio = Value;
  ResizeCharts();
}

void TChartGalleryPanel::SetView3D(bool Value)
{
  if (FView3D == Value)
    return;
  FView3D = Value;
  for (TGalleryChart* C : FCharts) {
    C->Changed3D(Value);
    // Comes after the switch, because the margins are chosen by the chart's new view.
    C->SetMargins();
  }
}

void TChartGalleryPanel::Loaded()
{
  TScrollBox::Loaded();
  VertScrollBar()->SetSmooth(false);
}

void TChartGalleryPanel::Notification(TComponent* AComponent, TOperation Operation)
{
  TScrollBox::Notification(AComponent, Operation);
  SelectedSeries.Forget(AComponent, Operation);
}

void TChartGalleryPanel::SetSmooth(bool Value)
{
  // A value arriving while the panel loads is ignored, so the saved option read in the constructor
  // stands.
  if ((ComponentState() & csLoading) || FSmooth == Value)
    return;
  FSmooth = Value;
  for (TGalleryChart* C : FCharts)
    C->SetSmooth(Value);
}

TGalleryChart* TChartGalleryPanel::Chart(int32_t Index) const
{
  if (Index < 0 || Index >= ChartCount())
    RaiseListIndexError(Index);
  return FCharts[static_cast<size_t>(Index)];
}

int32_t TChartGalleryPanel::IndexOfChart(const TGalleryChart* C) const
{
  const auto It = std::find(FCharts.begin(), FCharts.end(), C);
  return It == FCharts.end() ? -1 : static_cast<int32_t>(It - FCharts.begin());
}

// Adds one miniature for a kind and returns it ready to select. Layout is held back meanwhile and
// the chart is sized with the cells of the last layout, so whoever adds charts must call
// ResizeCharts afterwards.
TCustomAxisPanel* TChartGalleryPanel::CreateChart(const TZuzSeriesType* AType)
{
  ICreating = true;
  auto* C = new TGalleryChart(this);
  // The tag carries the sub-kind that GetSeriesClass hands back; CreateSubChart replaces it with
  // the variant's number.
  C->SetTag(AType->SubIndex);
  C->SetAllowZoom(false);
  C->SetAutoRepaint(false);
  // The chart joins the list before it is sized, because its cell follows from its place in the
  // list.
  FCharts.push_back(C);
  C->SetParent(this);
  C->SetName(ZuzGetUniqueName(this, QStringLiteral("ZuzGalleryChart")));
  ResizeChart(C, 0);
  C->CreateSeriesType(this, AType);
  C->SetSmooth(FSmooth);
  C->CanSetFocus = CanSetFocus;
  FinishAdd(C, C->DisabledSeries);
  C->SetAutoRepaint(true);
  ICreating = false;
  return C;
}

// Makes a chart selectable or not. The cursor is more than a hint: ShowSelectedChart passes over a
// no-drop chart, KeyDown moves only to one with the hand, and the hover frame is not drawn on a
// no-drop chart.
void TChartGalleryPanel::FinishAdd(TGalleryChart* AChart, bool IsDisabled)
{
  AChart->SetView3D(FView3D);
  if (AChart->Parent() != this)
    AChart->SetParent(this);
  // A focused miniature receives the keys itself, so it hands them to the panel, which moves the
  // selection.
  AChart->OnKeyDown = [this](TObject*, uint16_t& Key, TShiftState Shift) { ChartKeyDown(Key, Shift); };
  if (AChart->DisabledSeries != IsDisabled) {
    AChart->DisabledSeries = IsDisabled;
    AChart->Invalidate();
  }
  if (IsDisabled) {
    AChart->SetCursor(crNoDrop);
    AChart->SetOriginalCursor(crNoDrop);
    AChart->OnClick = nullptr;
    AChart->OnDblClick = nullptr;
    AChart->OnMouseUp = nullptr;
  } else {
    AChart->SetCursor(crHandPoint);
    AChart->SetOriginalCursor(crHandPoint);
    AChart->OnDblClick = [this, AChart](TObject*) { ChooseChart(AChart); };
    AChart->OnClick = [this, AChart](TObject*) { SelectChart(AChart); };
  }
  // The canvas is replaced only when the chart's default is of another class and the wanted one
  // can be created; otherwise the chart keeps its own.
  if (!CanvasClass.isEmpty() && AChart->DefaultCanvas() != CanvasClass)
    if (const TCanvasClass* K = FindCanvasClass(CanvasClass); K && K->Create)
      AChart->SetInternalCanvas(K->Create());
}

void TChartGalleryPanel::ForgetChart(TGalleryChart* C)
{
  // Quietly: the chart may go while its editor is being freed, and no
  // choice is made by a chart going.
  FCharts.erase(std::remove(FCharts.begin(), FCharts.end(), C), FCharts.end());
  if (ISelectedChart == C)
    ISelectedChart = nullptr;
}

void TChartGalleryPanel::ChooseChart(TGalleryChart* C)
{
  // The click before the double click selected the chart and asked for the
  // sub-gallery when it hit the arrow: choosing only names the chart.
  SetSelectedChart(C);
  FireNotify(OnSelectedChart, this);
}

void TChartGalleryPanel::CreateGalleryPage(const String& PageName)
{
  FreeAllCharts();
  const TZuzSeriesTypes& Types = ZuzSeriesTypes();
  for (int32_t I = 0; I < Types.Count(); ++I) {
    const TZuzSeriesType* T = Types.Items(I);
    if (T->NumGallerySeries <= 0 || !T->GalleryPage || *T->GalleryPage != PageName)
      continue;
    // A page shows either functions or plain series, as FunctionsVisible says; types of the other
    // sort are passed over.
    if ((T->FunctionClass != nullptr) != FunctionsVisible)
      continue;
    CreateChart(T);
  }
  ResizeCharts();
  // First looks for the selected series' own kind; if none matches, ShowSelectedChart falls back
  // to the first chart that can be chosen.
  FindSelectedChart();
  ShowSelectedChart();
}

// Shows one chart per class in the order given, using the first registered type without a
// function. A class with no such type is left out, and one listed twice appears twice.
void TChartGalleryPanel::CreateChartList(const std::vector<const TClassInfo*>& SeriesClasses)
{
  FreeAllCharts();
  const TZuzSeriesTypes& Types = ZuzSeriesTypes();
  for (const TClassInfo* Class : SeriesClasses)
    for (int32_t I = 0; I < Types.Count(); ++I)
      if (const TZuzSeriesType* T = Types.Items(I); T->SeriesClass == Class && !T->FunctionClass) {
        CreateChart(T);
        break;
      }
  ResizeCharts();
  FindSelectedChart();
  ShowSelectedChart();
}

void TChartList::FreeAll()
{
  // Works on a copy with the list already empty, and clears each parent first, so nothing called
  // while a chart is deleted finds a half-freed list.
  const std::vector<TGalleryChart*> Charts = *this;
  clear();
  for (TGalleryChart* C : Charts) {
    C->SetParent(nullptr);
    delete C;
  }
}

void TChartGalleryPanel::FreeAllCharts()
{
  // Cleared here because charts freed by FreeAll do not pass through ForgetChart, which would
  // otherwise drop the selection.
  ISelectedChart = nullptr;
  IRemoving = true;
  FCharts.FreeAll();
  IRemoving = false;
}

// Shows the variants of one series class, a chart for each caption that a sample series reports.
// With no class, or one that is not a series, the gallery is left empty and OnChangeChart still
// fires.
void TChartGalleryPanel::CreateGallery(const TClassInfo* AClass)
{
  SetDisplaySub(false);
  tmpG = this;
  TZuzSeriesType Type;
  Type.SeriesClass = AClass;
  Type.NumGallerySeries = 1;
  tmpType = &Type;
  FreeAllCharts();
  std::unique_ptr<TChartSeries> Sample(AClass ? dynamic_cast<TChartSeries*>(AClass->CreateComponent(nullptr))
                                              : nullptr);
  tmpSeries = Sample.get();
  // The members point at locals of this call. The guard is declared after them, so it clears the
  // pointers before the sample and the record go, even on an exception.
  const auto Done = qScopeGuard([this] {
    tmpSeries = nullptr;
    tmpType = nullptr;
    tmpG = nullptr;
  });
  if (Sample) {
    TChartGalleryPanel* Target = tmpG;
    Sample->CreateSubGallery([Target](const String& Caption) { Target->CreateSubChart(Caption); });
  }
  ResizeCharts();
  ShowSelectedChart();
}

// Works only while CreateGallery runs; at other times there is no record to build from and the
// result is null.
TCustomAxisPanel* TChartGalleryPanel::CreateSubChart(const String& ACaption)
{
  if (!tmpG || !tmpType)
    return nullptr;
  // The record holds only a pointer to the text, so this copy must live until the chart has read
  // its title, and the pointer is cleared right after.
  const String Caption = ACaption;
  tmpType->Description = &Caption;
  // Taken before the chart is added, so the first variant is 0 and the second is 1.
  const int32_t Variant = tmpG->ChartCount();
  auto* C = static_cast<TGalleryChart*>(tmpG->CreateChart(tmpType));
  tmpType->Description = nullptr;
  // The record lives only while the gallery is built: the chart must not
  // point at it afterwards.
  C->SeriesType = nullptr;
  C->SetTag(Variant);
  // The sample dresses the new chart's series as the variant; a sub-gallery index is applied to a
  // series other than the one asked.
  if (tmpSeries && C->SeriesCount() > 0)
    tmpSeries->SetSubGallery(C->GetSeries(0), Variant);
  return C;
}

void TChartGalleryPanel::UseTheme(TChartThemeClass Theme)
{
  if (!Theme || FCharts.empty())
    return;
  // One theme object serves the whole gallery: it is made for the first chart and then pointed at
  // each in turn.
  const std::unique_ptr<TChartTheme> T = Theme(FCharts.front());
  for (TGalleryChart* C : FCharts) {
    T->Chart = C;
    T->Apply();
    // Preparing the series again after the theme lets their gallery look win over what the theme
    // set.
    for (int32_t I = 0; I < C->SeriesCount(); ++I)
      C->GetSeries(I)->PrepareForGallery();
  }
}

void TChartGalleryPanel::SelectChart(TGalleryChart* AChart)
{
  // Clicking the chart already selected does not fire OnChangeChart again, but its arrow is still
  // tested below.
  if (AChart != ISelectedChart) {
    ISelectedChart = AChart;
    ShowSelectedChart();
  }
  // The OnChangeChart handler may have moved the selection, so the arrow counts only if this chart
  // still holds it. One click can thus both select a chart and open its sub-gallery.
  if (AChart && FDisplaySub && ISelectedChart == AChart &&
      AChart->ClickedArrow(AChart->ScreenToClient(MouseCursorPos())))
    FireNotify(OnShowSubGallery, this);
}

// Changes the focused look without scrolling or firing OnChangeChart, unlike ShowSelectedChart.
// Null unfocuses every chart.
void TChartGalleryPanel::SetSelectedChart(TGalleryChart* AChart)
{
  ISelectedChart = AChart;
  for (TGalleryChart* C : FCharts)
    if (C == AChart)
      C->Focus(FView3D);
    else
      C->UnFocus(FView3D);
}

// Selects the first chart whose first series has the same class. With no match, or a null series,
// the selection stays as it is.
void TChartGalleryPanel::SelectSeries(const TChartSeries* Series)
{
  for (TGalleryChart* C : FCharts)
    if (C->SeriesCount() > 0 && Series && C->GetSeries(0)->SameClass(Series)) {
      SelectChart(C);
      return;
    }
}

const TClassInfo* TChartGalleryPanel::SelectedSeriesClass()
{
  if (!ISelectedChart || ISelectedChart->SeriesCount() == 0)
    return nullptr;
  tmpSeries = ISelectedChart->GetSeries(0);
  return FindClass(tmpSeries->ClassName());
}

bool TChartGalleryPanel::GetSeriesClass(const TClassInfo*& AClass, const TClassInfo*& AFunctionClass,
                                        int32_t& ASubIndex)
{
  // With nothing selected the outputs are left untouched.
  if (!ISelectedChart)
    return false;
  AClass = SelectedSeriesClass();
  ASubIndex = static_cast<int32_t>(ISelectedChart->Tag());
  AFunctionClass = nullptr;
  return true;
}

void TChartGalleryPanel::Resize()
{
  TScrollBox::Resize();
  if (!ICreating)
    ResizeCharts();
}

void TChartGalleryPanel::ResizeCharts()
{
  // Setting the charts' bounds can resize the box again, for instance when a scroll bar appears;
  // IResizing stops that from starting a second layout inside this one.
  if (ICreating || IRemoving || IResizing || FCharts.empty())
    return;
  IResizing = true;
  CalcChartWidthHeight();
  // The scroll range is worked out once after the last chart is placed, not after each one.
  DisableAutoRange();
  for (TGalleryChart* C : FCharts)
    ResizeChart(C, 0);
  EnableAutoRange();
  IResizing = false;
}

// With rows given but no columns, the cells are taken as square: a box of 600 by 300 with 2 rows
// has rows 150 high and so 4 columns. The result can be 0, which callers must check before
// dividing.
int32_t TChartGalleryPanel::CalcNumCols() const
{
  if (FNumCols != 0 || FNumRows <= 0)
    return FNumCols;
  const int32_t RowH = Height() / FNumRows;
  return RowH == 0 ? FNumCols : Width() / RowH;
}

void TChartGalleryPanel::CalcChartWidthHeight()
{
  if (FNumRows == 0) {
    if (FNumCols < 1)
      FNumCols = 4;
    // Rounds up to whole rows: with 4 columns, 8 charts give 7 / 4 + 1 = 2 rows and 9 give 8 / 4 +
    // 1 = 3.
    FNumRows = (ChartCount() - 1) / FNumCols + 1;
  }
  const int32_t Cols = CalcNumCols();
  if (Cols < 1) {
    FColWidth = 0;
    FRowHeight = 0;
    return;
  }
  // What the box's frame takes from the width: the border width of a
  // single border, and a bevel width for each bevel it has.
  int32_t Frame = BorderStyle() == bsSingle ? BorderWidth() : 0;
  for (const TBevelCut Bevel : {BevelInner(), BevelOuter()})
    if (Bevel != bvNone)
      Frame += BevelWidth();
  // For a width of 401, no frame, 4 columns and an aspect ratio of 0.75, cells are 100 wide and 75
  // high.
  auto Calc = [&](int32_t W) {
    FColWidth = (W - Frame - 1) / Cols;
    FRowHeight = RoundInt32(FColWidth * static_cast<double>(FAspectRatio));
  };
  Calc(Width());
  // When the rows do not fit, a scroll bar will take part of the width, so the cells are computed
  // again without it. In that example a 17 pixel bar leaves 383 / 4 = 95 across and 71 down.
  if (Height() < FRowHeight * FNumRows)
    Calc(Width() - ScrollBarWidth());
}

// The cell follows from how many visible charts come earlier in the list, so a hidden chart leaves
// no gap. With 4 columns, a chart with five visible ones before it sits in column 1 of row 1.
TPoint TChartGalleryPanel::GetChartXY(const TGalleryChart* C) const
{
  int32_t N = 0;
  for (TGalleryChart* Other : FCharts) {
    if (Other == C)
      break;
    if (Other->Visible())
      ++N;
  }
  const int32_t Cols = CalcNumCols();
  if (Cols <= 0)
    return TPoint{0, 0};
  return TPoint{N % Cols, N / Cols};
}

// Null for a cell with no chart, which KeyDown relies on at the edges of the grid.
TGalleryChart* TChartGalleryPanel::FindChartXY(int32_t Col, int32_t Row) const
{
  for (TGalleryChart* C : FCharts)
    if (C->Visible()) {
      const TPoint P = GetChartXY(C);
      if (P.X == Col && P.Y == Row)
        return C;
    }
  return nullptr;
}

void TChartGalleryPanel::ResizeChart(TGalleryChart* C, int32_t Offset)
{
  const int32_t Cols = CalcNumCols();
  if (!C || (C->ComponentState() & csDestroying) || Cols <= 0 || FNumRows <= 0)
    return;
  // Child positions count from the visible part of the box, so the distance already scrolled is
  // taken off the top.
  if (VertScrollBar()->IsScrollBarVisible())
    Offset += VertScrollBar()->Position();
  const TPoint P = GetChartXY(C);
  const int32_t Left = FColWidth * P.X;
  const int32_t Top = FRowHeight * P.Y - Offset;
  const int32_t ClientW = Parent() ? ClientWidth() : Width();
  // Each cell's last column and row of pixels stay free: the charts never
  // touch one another.
  C->SetBounds(Left, Top, std::min(FColWidth, ClientW) - 1, std::min(FRowHeight, Height()) - 1);
  // The title's size follows the chart's width, so it is fitted after the bounds are set.
  C->SetTitleFontSize(0);
}

void TChartGalleryPanel::FindSelectedChart()
{
  ISelectedChart = nullptr;
  if (!SelectedSeries)
    return;
  // A chart with a function is passed over: its series may have the same class but stands for the
  // function.
  for (TGalleryChart* C : FCharts)
    if (C->SeriesCount() > 0 && C->GetSeries(0)->ClassName() == SelectedSeries->ClassName() &&
        !C->GetSeries(0)->FunctionType()) {
      ISelectedChart = C;
      return;
    }
}

// Dresses the selected chart, scrolls it into view and fires OnChangeChart, even if the selection
// did not change. If every chart is disabled or there are none, nothing is selected and listeners
// are still told.
void TChartGalleryPanel::ShowSelectedChart()
{
  if (!ISelectedChart)
    for (TGalleryChart* C : FCharts)
      if (C->Cursor() != crNoDrop) {
        ISelectedChart = C;
        break;
      }
  for (TGalleryChart* C : FCharts)
    if (C == ISelectedChart)
      C->Focus(FView3D);
    else
      C->UnFocus(FView3D);
  if (ISelectedChart)
    ScrollInView(ISelectedChart);
  FireNotify(OnChangeChart, this);
}

void TChartGalleryPanel::ChartKeyDown(uint16_t& Key, TShiftState Shift) { KeyDown(Key, Shift); }

void TChartGalleryPanel::KeyDown(uint16_t& Key, TShiftState Shift)
{
  TScrollBox::KeyDown(Key, Shift);
  if (!ISelectedChart)
    return;
  const TPoint P = GetChartXY(ISelectedChart);
  int32_t Col = P.X;
  int32_t Row = P.Y;
  switch (Key) {
  case VK_RETURN:
    FireNotify(OnSelectedChart, this);
    return;
  case VK_UP:
    if (Row > 0)
      --Row;
    break;
  case VK_LEFT:
    if (Col > 0)
      --Col;
    break;
  case VK_RIGHT:
    // The column may step one past the last, as the row may below; no chart is found there, so the
    // selection stays without wrapping round.
    if (Col < CalcNumCols())
      ++Col;
    break;
  case VK_DOWN:
    // Alt with the down arrow opens the sub-gallery, as it opens a drop-down list, and does not
    // move the selection.
    if (Shift & ssAlt) {
      if (FDisplaySub)
        FireNotify(OnShowSubGallery, this);
      return;
    }
    if (Row < FNumRows)
      ++Row;
    break;
  default:
    break;
  }
  // Only a chart with the hand cursor can be reached, so the selection stops in front of a
  // disabled one.
  if (TGalleryChart* C = FindChartXY(Col, Row); C && C->Cursor() == crHandPoint)
    SelectChart(C);
}

// Asks Windows for the arrow keys, which a dialog would otherwise use to move between its
// controls.
uint32_t TChartGalleryPanel::WMGetDlgCode() { return DLGC_WANTARROWS; }

bool TChartGalleryPanel::DoMouseWheel(TShiftState Shift, int32_t WheelDelta, const TPoint& MousePos)
{
  TWinControl::DoMouseWheel(Shift, WheelDelta, MousePos);
  // One wheel notch is 120, so it scrolls 24 pixels; turning towards the user gives a negative
  // delta and moves down.
  VertScrollBar()->SetPosition(VertScrollBar()->Position() - WheelDelta / 5);
  return true;
}

// The constructor reads this option and the destructor writes it back only if it changed, so the
// choice carries over to the next gallery.
bool TChartGalleryPanel::DefaultSmooth() { return ZuzReadBoolOption(QStringLiteral("SmoothGallery"), false); }
void TChartGalleryPanel::SaveSmooth(bool Value) { ZuzSaveBoolOption(QStringLiteral("SmoothGallery"), Value); }
int32_t TChartGalleryPanel::DefaultMode() { return ZuzReadIntegerOption(QStringLiteral("GalleryMode"), 0); }
void TChartGalleryPanel::SaveMode(int32_t Value) { ZuzSaveIntegerOption(QStringLiteral("GalleryMode"), Value); }
