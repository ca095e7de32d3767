/*
 * Lets the user pick a part of a chart with the mouse, marks it with small square handles, and
 * drags shapes or resizes the chart. A press goes through GuessClick, which empties the old
 * selection, takes an annotation or the clicked chart part, and reports through DoSelected. The
 * selection is spread over FPart, FAnnotation, FShape and FWall, so each change starts with
 * EmptySelection to keep remains of the old one out. Moves then drag or resize under the I...
 * flags until the release fires the closing event and StopDragging clears them. Notification,
 * ZuzEvent and ForgetAxis drop parts that go away.
 */
#include "chart/tools/SelectorTool.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/AxisItems.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ChartTitle.h"
#include "chart/core/ChartWalls.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/ZuzCustomShapePosition.h"
#include "chart/core/ZuzProCo.h"
#include "chart/tools/AnnotationTool.h"
#include "platform/ClassRegistry.h"
#include "platform/Published.h"
#include "platform/VirtualKeys.h"

#include <algorithm>
#include <cmath>

namespace {

using TSel = TSelectorTool;

[[maybe_unused]] const TClassInfo& SelectorToolClass =
    PublishClass<TSel>("TSelectorTool", "TZuzCustomTool",
                       {
                           PropBool("AllowDrag", &TSel::AllowDrag, &TSel::SetAllowDrag, true),
                           PropBool("AllowResizeChart", &TSel::AllowResizeChart, &TSel::SetAllowResizeChart, false),
                           PropObj("Brush", &TSel::Brush, &TSel::SetBrush),
                           PropInt("Cursor", &TSel::Cursor, &TSel::SetCursor, -21),
                           PropInt("HandleSize", &TSel::HandleSize, &TSel::SetHandleSize, 3),
                           PropObj("Pen", &TSel::Pen, &TSel::SetPen),
                           PropEvent("OnDragged", &TSel::OnDragged),
                           PropEvent("OnDragging", &TSel::OnDragging),
                           PropEvent("OnResized", &TSel::OnResized),
                           PropEvent("OnResizing", &TSel::OnResizing),
                           PropEvent("OnSelected", &TSel::OnSelected),
                       });

} // namespace

TSelectorTool::TSelectorTool(TComponent* AOwner) : TZuzCustomTool(AOwner) {}

TSelectorTool::~TSelectorTool()
{
  // The state is set first because DoSelected and ZuzEvent test it: from here on no handler is
  // called and no chart event is acted upon.
  IncludeState(csDestroying);
  if (FPart.ASeries)
    FPart.ASeries->RemoveFreeNotification(this);
  FPart.ASeries = nullptr;
  // A chart that went first has forgotten the tool (no parent any more).
  if (IListening && IListening == ParentChart() && !(IListening->ComponentState() & csDestroying))
    IListening->RemoveListener(this);
  IListening = nullptr;
}

String TSelectorTool::ClassName() const { return QStringLiteral("TSelectorTool"); }
String TSelectorTool::Description() const { return ZuzMsg_SelectorTool; }
String TSelectorTool::LongDescription() const { return ZuzMsg_SelectorDesc; }
String TSelectorTool::GetEditorClass() const { return QStringLiteral("TSelectorToolEditor"); }

// Null when there is no parent or the parent is not a TCustomChart; legend, titles and walls are
// reached through this, so its users check the result.
TCustomChart* TSelectorTool::Chart() const { return dynamic_cast<TCustomChart*>(ParentChart()); }

void TSelectorTool::Fire(const TNotifyEvent& Event)
{
  if (Event)
    Event(this);
}

// Moves the tool's listening along with its parent. The old chart is left before the base class
// changes ParentChart, because the test compares IListening with the parent still in force.
void TSelectorTool::SetParentChart(TCustomAxisPanel* Value)
{
  if (IListening && IListening != Value && IListening == ParentChart() &&
      !(IListening->ComponentState() & csDestroying))
    IListening->RemoveListener(this);
  TZuzCustomTool::SetParentChart(Value);
  IListening = Value;
  if (Value)
    Value->AddListener(this);
}

// The common end of every selection change: repaint so that the handles move, then tell
// OnSelected. Handlers may change the selection again from here.
void TSelectorTool::DoSelected()
{
  if (ComponentState() & csDestroying)
    return;
  Repaint();
  Fire(OnSelected);
}

// Clears the selection silently; telling is left to the caller. The free notification is withdrawn
// while FPart still names the series, since the next line loses it.
void TSelectorTool::EmptySelection()
{
  if (FPart.ASeries)
    FPart.ASeries->RemoveFreeNotification(this);
  FPart = TChartClickedPart{};
  FAnnotation = nullptr;
  FShape = nullptr;
  FWall = nullptr;
}

// Unlike EmptySelection this tells OnSelected, and only if there was something to clear.
void TSelectorTool::ClearSelection()
{
  if (FPart.Part != cpNone || FPart.ASeries || FAnnotation || FShape || FWall) {
    EmptySelection();
    DoSelected();
  }
}

void TSelectorTool::StopDragging()
{
  IDragging = false;
  IDragged = false;
  IResizingChart = false;
  IResized = false;
}

// Choosing the series already selected raises no event. SetSeries with null still leaves the part
// as cpSeries, so GetSelection then gives null and not the chart.
void TSelectorTool::SetSeries(TChartSeries* Value)
{
  if (FPart.Part == cpSeries && FPart.ASeries == Value)
    return;
  SelectSeries(Value);
}

void TSelectorTool::SelectSeries(TChartSeries* Value)
{
  EmptySelection();
  FPart.Part = cpSeries;
  FPart.ASeries = Value;
  if (Value) {
    // The tool asks to hear of the series' end, so that Notification can drop the pointer in time.
    Value->FreeNotification(this);
    // A series of another chart takes the tool with it, as the handles are drawn on the tool's
    // parent chart.
    if (Value->ParentChart() && Value->ParentChart() != ParentChart())
      SetParentChart(Value->ParentChart());
  }
  // The series is selected as a whole; -1 stands for no single point.
  FPart.PointIndex = -1;
  DoSelected();
}

// A selected annotation goes with the part cpNone, which is why both are compared here and why
// GetSelection looks at FAnnotation first.
void TSelectorTool::SetAnnotation(TAnnotationTool* Value)
{
  if (FPart.Part == cpNone && FAnnotation == Value)
    return;
  EmptySelection();
  TakeAnnotation(Value);
  DoSelected();
}

void TSelectorTool::SetWall(TChartWall* Value)
{
  if (FPart.Part == cpNone && FWall == Value)
    return;
  EmptySelection();
  FWall = Value;
  // The back wall is paired with cpChartRect, the same pairing TakePart makes for a click on the
  // plot area.
  if (TCustomChart* C = Chart(); C && Value && Value == C->BackWall())
    FPart.Part = cpChartRect;
  DoSelected();
}

// Turns the selection into one object. The annotation comes first, because its part is cpNone and
// would otherwise yield the chart; legend and titles fall to the default case, where FShape holds
// them. Null is possible, for instance for cpSeriesPointer.
TPersistent* TSelectorTool::GetSelection() const
{
  if (FAnnotation)
    return FAnnotation;
  switch (FPart.Part) {
  case cpNone:
    return ParentChart();
  case cpAxis:
    return FPart.AAxis;
  case cpSeries:
    return FPart.ASeries;
  case cpChartRect:
    return FWall;
  case cpSeriesMarks:
    return FPart.ASeries ? FPart.ASeries->Marks() : nullptr;
  case cpAxisTitle:
    return FPart.AAxis ? FPart.AAxis->Title() : nullptr;
  case cpSeriesPointer:
    return nullptr;
  default:
    return FShape;
  }
}

TChartTitle* TSelectorTool::SelectedTitle() const
{
  TCustomChart* C = Chart();
  if (!C)
    return nullptr;
  switch (FPart.Part) {
  case cpTitle:
    return C->Title();
  case cpFoot:
    return C->Foot();
  case cpSubTitle:
    return C->SubTitle();
  case cpSubFoot:
    return C->SubFoot();
  default:
    return nullptr;
  }
}

// The bottom right corner reaches 8 pixels to either side. In a chart of 400 by 300 a press at
// (393, 295) is 7 and 5 away and counts.
bool TSelectorTool::ClickedCorner(int32_t X, int32_t Y) const
{
  TCustomAxisPanel* C = ParentChart();
  return C && std::abs(X - C->Width()) <= 8 && std::abs(Y - C->Height()) <= 8;
}

// Draws a square around each corner, reaching FHandleSize to each side: with 3, a corner at (10,
// 20) gives 7..13 by 17..23. Pen and brush must be set before, as ChartEvent does.
void TSelectorTool::DrawHandle(const TRect& R)
{
  TCanvas3D* C = ParentChart()->InternalCanvas();
  const int32_t H = FHandleSize;
  for (const TPoint& P :
       {TPoint{R.Left, R.Top}, TPoint{R.Right, R.Top}, TPoint{R.Left, R.Bottom}, TPoint{R.Right, R.Bottom}})
    C->Rectangle(P.X - H, P.Y - H, P.X + H, P.Y + H);
}

// Marks points of the selected series, or the corners of their marks, thinned out when there are
// many. With 100 points and both visible indices at -1, N becomes 100 and the step 5, which gives
// 20 handles at 0, 5 and so on up to 95.
void TSelectorTool::DrawSeriesHandles(bool Marks)
{
  TChartSeries* S = FPart.ASeries;
  if (!S)
    return;
  TCanvas3D* C = ParentChart()->InternalCanvas();
  // An index of -1 means that no visible range is known, so the whole series is used. For an empty
  // series Last becomes -1 and the loop does not run.
  const int32_t First = S->FirstValueIndex() == -1 ? 0 : S->FirstValueIndex();
  const int32_t Last = S->LastValueIndex() == -1 ? S->Count() - 1 : S->LastValueIndex();
  int32_t N = S->LastValueIndex() - S->FirstValueIndex();
  if (N == 0)
    N = S->Count();
  const int32_t Step = N <= 20 ? 1 : N / 20;
  const int32_t H = FHandleSize;
  for (int32_t I = First; I <= Last; I += Step) {
    if (Marks) {
      // Points without a stored mark position are skipped.
      TSeriesMarks* M = S->MarksIfAny();
      TSeriesMarkPosition* P = M ? M->Positions().Get(I) : nullptr;
      if (!P)
        continue;
      const TRect B = P->Bounds();
      for (const TPoint& Corner :
           {TPoint{B.Left, B.Top}, TPoint{B.Right, B.Top}, TPoint{B.Left, B.Bottom}, TPoint{B.Right, B.Bottom}}) {
        const TPoint Q = C->Calculate3DPosition(Corner, M->ZPosition);
        C->Rectangle(Q.X - H, Q.Y - H, Q.X + H, Q.Y + H);
      }
    } else {
      int32_t X = 0, Y = 0;
      S->CalcSelectionPos(I, X, Y);
      // Handles are drawn flat, so the point is first projected from the series' depth to the
      // screen.
      const TPoint Q = C->Calculate3DPosition(TPoint{X, Y}, S->MiddleZ);
      C->Rectangle(Q.X - H, Q.Y - H, Q.X + H, Q.Y + H);
    }
  }
}

void TSelectorTool::DoDrawHandles()
{
  TCustomChart* Chart = this->Chart();
  if (!Chart)
    return;
  TCanvas3D* C = Chart->InternalCanvas();
  // Stays empty when the part has nothing to outline, such as a hidden legend; the width test at
  // the end then draws nothing.
  TRect R{};
  switch (FPart.Part) {
  case cpNone: {
    R = Chart->Showing() ? Chart->ClientRect() : TRect{0, 0, Chart->Width(), Chart->Height()};
    // Drawn inwards by the handle size, so the squares stay within the chart: with 3, the one at
    // the top left covers 0..6.
    R = TRect{R.Left + FHandleSize, R.Top + FHandleSize, R.Right - FHandleSize, R.Bottom - FHandleSize};
    break;
  }
  case cpLegend:
    if (Chart->Legend()->Visible())
      R = Chart->Legend()->ShapeBounds;
    break;
  case cpAxis:
    if (TChartAxis* A = FPart.AAxis) {
      R = A->AxisRect();
      // An axis on the other side is projected at the full 3D depth, others at depth 0.
      const int32_t Z = A->OtherSide() ? Chart->Width3D() : 0;
      const TPoint P0 = C->Calculate3DPosition(TPoint{R.Left, R.Top}, Z);
      const TPoint P1 = C->Calculate3DPosition(TPoint{R.Right, R.Bottom}, Z);
      R = TRect{P0.X, P0.Y, P1.X, P1.Y};
    }
    break;
  case cpSeries:
    DrawSeriesHandles(false);
    return;
  case cpSeriesMarks:
    DrawSeriesHandles(true);
    return;
  case cpTitle:
  case cpFoot:
  case cpSubTitle:
  case cpSubFoot:
    if (TChartTitle* T = SelectedTitle())
      R = T->ShapeBounds;
    break;
  case cpChartRect: {
    const TRect& CR = Chart->ChartRect;
    const int32_t H = FHandleSize;
    for (const TPoint& P :
         {TPoint{CR.Left, CR.Top}, TPoint{CR.Right, CR.Top}, TPoint{CR.Left, CR.Bottom}, TPoint{CR.Right, CR.Bottom}}) {
      const TPoint Q = C->Calculate3DPosition(P, Chart->Width3D());
      C->Rectangle(Q.X - H, Q.Y - H, Q.X + H, Q.Y + H);
    }
    return;
  }
  case cpAxisTitle:
    if (FPart.AAxis && FPart.AAxis->TitleIfAny()) {
      TChartAxisTitle* T = FPart.AAxis->TitleIfAny();
      R = T->ShapeBounds;
      if (T->Angle() != 0) {
        // The bounding box of the four corners turned by the angle.
        const double A = T->Angle() * M_PI / 180, Cx = (R.Left + R.Right) / 2.0, Cy = (R.Top + R.Bottom) / 2.0;
        double MinX = 1e9, MinY = 1e9, MaxX = -1e9, MaxY = -1e9;
        for (const TPoint& P :
             {TPoint{R.Left, R.Top}, TPoint{R.Right, R.Top}, TPoint{R.Left, R.Bottom}, TPoint{R.Right, R.Bottom}}) {
          const double X = Cx + (P.X - Cx) * std::cos(A) + (P.Y - Cy) * std::sin(A);
          const double Y = Cy - (P.X - Cx) * std::sin(A) + (P.Y - Cy) * std::cos(A);
          MinX = std::min(MinX, X);
          MaxX = std::max(MaxX, X);
          MinY = std::min(MinY, Y);
          MaxY = std::max(MaxY, Y);
        }
        R = TRect{static_cast<int32_t>(MinX), static_cast<int32_t>(MinY), static_cast<int32_t>(MaxX),
                  static_cast<int32_t>(MaxY)};
      }
    }
    break;
  case cpSeriesPointer:
    return;
  }
  if (R.Right - R.Left > 0)
    DrawHandle(R);
}

void TSelectorTool::ChartEvent(TChartToolEvent AEvent)
{
  TZuzCustomTool::ChartEvent(AEvent);
  TCustomAxisPanel* P = ParentChart();
  // Handles come after the drawing, on top of everything drawn so far, and are left out of a
  // printed chart.
  if (AEvent != cteAfterDraw || !P || P->Printing() || !FDrawHandles)
    return;
  TCanvas3D* C = P->InternalCanvas();
  C->AssignVisiblePen(Pen());
  C->AssignBrush(Brush());
  if (FAnnotation)
    DrawHandle(FAnnotation->Shape()->ShapeBounds);
  else if (FShape)
    DrawHandle(FShape->ShapeBounds);
  else
    DoDrawHandles();
}

// The first active annotation hit in the order of the tool list wins; inactive ones cannot be
// picked.
TAnnotationTool* TSelectorTool::AnnotationAt(int32_t X, int32_t Y) const
{
  if (TCustomAxisPanel* P = ParentChart())
    for (TZuzCustomTool* T : P->Tools().Items())
      if (auto* A = dynamic_cast<TAnnotationTool*>(T); A && A->Active() && A->Clicked(X, Y))
        return A;
  return nullptr;
}

// Stores a clicked part with the object that belongs to it. It does not clear FAnnotation or the
// other pointers, so EmptySelection has to run before it.
void TSelectorTool::TakePart(const TChartClickedPart& Value)
{
  TCustomChart* C = Chart();
  // FPart is set before the switch, because SelectedTitle reads it to find the title.
  FPart = Value;
  if (FPart.ASeries)
    FPart.ASeries->FreeNotification(this);
  if (!C)
    return;
  switch (FPart.Part) {
  case cpLegend:
    FShape = C->Legend();
    break;
  case cpTitle:
  case cpSubTitle:
  case cpFoot:
  case cpSubFoot:
    FShape = SelectedTitle();
    break;
  case cpChartRect:
    FWall = C->BackWall();
    break;
  default:
    break;
  }
}

// FShape is set as well, and that is what makes an annotation draggable like a legend or a title.
void TSelectorTool::TakeAnnotation(TAnnotationTool* Value)
{
  FAnnotation = Value;
  FShape = Value ? Value->Shape() : nullptr;
  // Program code may free the annotation while it is selected.
  if (Value)
    Value->FreeNotification(this);
}

void TSelectorTool::SelectPart(const TChartClickedPart& Value)
{
  EmptySelection();
  TakePart(Value);
  DoSelected();
}

// Selects what lies under the mouse and prepares a drag. Annotations are asked before the chart's
// own parts, so one lying over a series or the legend gets the click.
void TSelectorTool::GuessClick(int32_t X, int32_t Y)
{
  IResizingChart = false;
  EmptySelection();
  TCustomChart* C = Chart();
  if (TAnnotationTool* A = AnnotationAt(X, Y)) {
    TakeAnnotation(A);
  } else if (C) {
    TChartClickedPart Clicked;
    C->CalcClickedPart(TPoint{X, Y}, Clicked);
    TakePart(Clicked);
  }
  DoSelected();
  // Tested after DoSelected, so if an OnSelected handler changes the selection, the drag concerns
  // the new shape or none.
  if (FAllowDrag && FShape) {
    IDragging = true;
    // The distance from the mouse to the shape's corner is kept so that the shape does not jump.
    // With its left at 50 and a press at 60 this is -10, and a move to 75 puts the left at 65.
    IDif = TPoint{FShape->ShapeBounds.Left - X, FShape->ShapeBounds.Top - Y};
    IDragged = false;
    if (C)
      C->SetCancelMouse(true);
  }
}

// Moves the selected shape with the mouse; the caller has made sure that FShape is set.
void TSelectorTool::DoDragShape(int32_t X, int32_t Y)
{
  TCustomAxisPanel* C = ParentChart();
  C->SetCancelMouse(true);
  TRect& B = FShape->ShapeBounds;
  const int32_t NewLeft = X + IDif.X;
  // A drag begins only beyond 2 pixels, so a slightly shaky click moves nothing. Once either
  // direction has passed that, IDragged lifts the limit for both and the shape follows each pixel.
  if (NewLeft != B.Left && (IDragged || std::abs(NewLeft - B.Left) > 2)) {
    const int32_t W = B.Width();
    FShape->SetCustomPosition(true);
    FShape->SetLeft(NewLeft);
    // The width was taken before the move and is put back here, so the shape moves without being
    // stretched.
    B.Right = B.Left + W;
    IDragged = true;
  }
  const int32_t NewTop = Y + IDif.Y;
  if (NewTop != B.Top && (IDragged || std::abs(NewTop - B.Top) > 2)) {
    const int32_t H = B.Height();
    FShape->SetCustomPosition(true);
    FShape->SetTop(NewTop);
    B.Bottom = B.Top + H;
    IDragged = true;
  }
  Fire(OnDragging);
}

void TSelectorTool::GuessCursor(int32_t X, int32_t Y)
{
  TCustomChart* C = Chart();
  if (!C)
    return;
  bool Over = AnnotationAt(X, Y) != nullptr;
  if (!Over) {
    TChartClickedPart P;
    C->CalcClickedPart(TPoint{X, Y}, P);
    // The plot area does not count as something to pick here, or the cursor would change over
    // nearly the whole chart.
    Over = P.Part != cpNone && P.Part != cpChartRect;
  }
  if (Over) {
    C->SetCursor(FCursor);
    C->SetCancelMouse(true);
  }
}

void TSelectorTool::ChartMouseEvent(TChartMouseEvent AEvent, TMouseButton Button, TShiftState Shift, int32_t X,
                                    int32_t Y)
{
  TZuzCustomTool::ChartMouseEvent(AEvent, Button, Shift, X, Y);
  TCustomAxisPanel* C = ParentChart();
  // The second press of a double click is ignored, so it neither selects again nor starts a drag.
  if (!C || (Shift & ssDouble))
    return;
  switch (AEvent) {
  case cmeDown:
    if (Button != mbLeft)
      return;
    // The corner is tested first; a press there resizes the chart and leaves the selection as it
    // is.
    if (FAllowResizeChart && ClickedCorner(X, Y)) {
      IResizingChart = true;
      IResized = false;
      C->SetCancelMouse(true);
    } else
      GuessClick(X, Y);
    break;
  case cmeMove:
    if (IDragging && FShape)
      DoDragShape(X, Y);
    else if (IResizingChart) {
      // An aligned chart gets its size from its container, so the alignment has to go before width
      // and height can follow the mouse.
      if (C->Align() != alNone)
        C->SetAlign(alNone);
      if (C->Width() != X)
        C->SetWidth(X);
      if (C->Height() != Y)
        C->SetHeight(Y);
      IResized = true;
      C->SetCancelMouse(true);
      Fire(OnResizing);
    } else if (FCursor != 0)
      GuessCursor(X, Y);
    break;
  case cmeUp:
    // IDragged is set only after a real move, so a plain click ends without OnDragged.
    // StopDragging has to come last, as it clears the flags read here.
    if (IDragged)
      Fire(OnDragged);
    if (IResized)
      Fire(OnResized);
    StopDragging();
    break;
  }
}

// Drops the selection when the selected series is shown or hidden; events of other kinds or of
// other series are ignored.
void TSelectorTool::ZuzEvent(TZuzEvent* Event)
{
  if (ComponentState() & csDestroying)
    return;
  auto* E = dynamic_cast<TZuzSeriesEvent*>(Event);
  if (E && E->Event == seChangeActive && FPart.ASeries && E->Series == FPart.ASeries)
    ClearSelection();
}

void TSelectorTool::Notification(TComponent* AComponent, TOperation Operation)
{
  TZuzCustomTool::Notification(AComponent, Operation);
  if (Operation != opRemove || !AComponent)
    return;
  if (AComponent == FPart.ASeries) {
    // Deselected as by SetSeries (nil); the series going hears no more
    // of the tool.
    FPart.ASeries = nullptr;
    SelectSeries(nullptr);
  } else if (AComponent == FAnnotation) {
    FAnnotation = nullptr;
    FShape = nullptr;
    // The dragged shape belonged to the annotation, so a drag in progress ends here, without
    // OnDragged.
    IDragging = false;
    IDragged = false;
    DoSelected();
  }
}

void TSelectorTool::ForgetAxis(const TChartAxis* Gone)
{
  TZuzCustomTool::ForgetAxis(Gone);
  // A null Gone stands for all axes. Otherwise a selection that does not involve the axis being
  // freed stays as it is.
  if (!FPart.AAxis || (Gone && Gone != FPart.AAxis))
    return;
  // The selected axis (or its title) is being freed: nothing of it stays
  // selected. With the whole chart going there is nobody to tell.
  if (Gone)
    ClearSelection();
  else
    EmptySelection();
}
