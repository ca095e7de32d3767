/*
 * Shows whole charts inside another chart. The tool owns a collection of entries, each entry holds
 * one inner chart, and after the parent has drawn itself the tool draws the visible inner charts
 * on the parent's canvas. Mouse, key and drag events that reach the tool go on to the inner
 * charts, or become moving and resizing with the state kept in the entry. Tool, entry and chart
 * point at one another while the parent chart may own the inner charts, so back pointers and free
 * notifications must change together. Charts dropped during loading wait in a list of the tool
 * until Loaded or its destructor.
 */
#include "chart/tools/SubChartTool.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/ChartTitle.h"
#include "chart/core/SeriesCreation.h"
#include "chart/core/ZuzGeometry.h"
#include "chart/core/ZuzPanning.h"
#include "chart/core/ZuzProCo.h"
#include "platform/ClassRegistry.h"
#include "platform/Cursors.h"
#include "platform/Filer.h"
#include "platform/Published.h"
#include "rtl/RtlMath.h"
#include "rtl/StringList.h"
#include "rtl/Streams.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>

namespace {

[[maybe_unused]] const TClassInfo& InnerChartClass = PublishClass<TInnerChart>("TInnerChart", "TChart");

// Position and size belong to the inner chart and the entry passes them on; while no chart exists
// the setters keep them in ITempRect.
[[maybe_unused]] const TClassInfo& SubChartClass =
    PublishClass<TSubChart>("TSubChart", "TCollectionItem",
                            {
                                PropBool("AllowDrag", &TSubChart::AllowDrag, &TSubChart::SetAllowDrag, false),
                                PropBool("AllowResize", &TSubChart::AllowResize, &TSubChart::SetAllowResize, false),
                                // The inner chart travels as the "InnerChart" block.
                                PropObj("Chart", &TSubChart::Chart, &TSubChart::SetChart).Stored(false),
                                PropInt("Height", &TSubChart::Height, &TSubChart::SetHeight),
                                PropInt("Left", &TSubChart::Left, &TSubChart::SetLeft),
                                PropInt("Top", &TSubChart::Top, &TSubChart::SetTop),
                                PropInt("Width", &TSubChart::Width, &TSubChart::SetWidth),
                                PropEvent("OnDragged", &TSubChart::OnDragged),
                                PropEvent("OnDragging", &TSubChart::OnDragging),
                                PropEvent("OnResized", &TSubChart::OnResized),
                                PropEvent("OnResizing", &TSubChart::OnResizing),
                            });

[[maybe_unused]] const TClassInfo& ChartCollectionClass =
    PublishClass<TChartCollection>("TChartCollection", "TOwnedCollection");

[[maybe_unused]] const TClassInfo& SubChartToolClass =
    PublishClass<TSubChartTool>("TSubChartTool", "TZuzCustomTool",
                                {
                                    PropBool("Active", &TSubChartTool::Active, &TSubChartTool::SetActive, true),
                                    PropObj("Charts", &TSubChartTool::Charts, &TSubChartTool::SetCharts),
                                    PropInt("Cursor", &TSubChartTool::Cursor, &TSubChartTool::SetCursor, crDefault),
                                    PropEvent("OnAdded", &TSubChartTool::OnAdded),
                                    PropEvent("OnDeleting", &TSubChartTool::OnDeleting),
                                });

// Less than 4 pixels on either side: a distance of 3 counts, 4 doesn't.
bool SubChartNear(int32_t A, int32_t B) { return std::abs(A - B) < 4; }

} // namespace

// Empty until some other code assigns it, so AddChart tests it before calling.
std::function<void(TCustomChart* Destination, TCustomChart* Origin)> ZuzSubChartThemeApply;

// ---------------------------------------------------------------- inner chart

TInnerChart::TInnerChart(TComponent* AOwner) : TChart(AOwner)
{
  // DefaultVisible is set along with the visibility, so hidden is also the default state of these
  // parts in an inner chart.
  const auto Hide = [](TChartTitle* T) {
    T->SetVisible(false);
    T->DefaultVisible = false;
  };
  Legend()->SetVisible(false);
  Legend()->DefaultVisible = false;
  Hide(Title());
  Hide(Foot());
  Hide(SubTitle());
  Hide(SubFoot());
  SetMarginLeft(0);
  SetMarginTop(0);
  SetMarginRight(0);
  SetMarginBottom(0);
  SetBevelOuter(bvNone);
  SetColor(clNone);
  SetTabStop(false);
}

String TInnerChart::ClassName() const { return QStringLiteral("TInnerChart"); }

// The tool paints the inner chart as part of the parent, so a repaint request has to go to the
// tool. A chart not yet linked to an entry and tool falls back on the usual way, and with
// AutoRepaint off the request is dropped.
void TInnerChart::Invalidate()
{
  if (!AutoRepaint())
    return;
  if (IParent && IParent->ITool)
    IParent->ITool->Repaint();
  else
    TChart::Invalidate();
}

void TInnerChart::SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight)
{
  TChart::SetBounds(ALeft, ATop, AWidth, AHeight);
  // The parent's picture shows the chart at its old place until the tool repaints.
  Invalidate();
}

void TInnerChart::ReadState(TReader* Reader)
{
  TChart::ReadState(Reader);
  if (auto* Tool = dynamic_cast<TSubChartTool*>(Reader->Parent()))
    SetParentComponent(Tool);
}

TComponent* TInnerChart::GetParentComponent() const { return IParent ? IParent->ITool : nullptr; }

// Ties a chart that already has an entry to Tool; without an entry or with another kind of parent
// nothing changes. An entry holds one chart, so a different one it had before is freed.
void TInnerChart::SetParentComponent(TComponent* Value)
{
  auto* Tool = dynamic_cast<TSubChartTool*>(Value);
  if (!Tool || !IParent)
    return;
  // Both links are already in place; going on would have nothing to do.
  if (IParent->ITool == Tool && IParent->FChart == this)
    return;
  IParent->ITool = Tool;
  if (IParent->FChart != this) {
    delete IParent->FChart;
    IParent->FChart = this;
  }
}

// ---------------------------------------------------------------- entry

TSubChart::TSubChart(TCollection* ACollection) : TCollectionItem(ACollection)
{
  // ITool stays null when the collection is of another kind or has no tool as owner; the methods
  // below allow for that.
  if (auto* C = dynamic_cast<TChartCollection*>(ACollection))
    ITool = C->IOwner;
  // While the tool is loading, the chart is expected from ReadChart, so none is made here that
  // would be replaced at once. A call to Chart still makes one.
  if (!ITool || !(ITool->ComponentState() & csLoading))
    Chart();
}

TSubChart::~TSubChart()
{
  // Must come first, while the entry is whole and still has its chart. Once this destructor has
  // finished, the cast to TSubChart in ItemNotify would fail.
  TLeaveTellingCollection::ItemFreed(this);
  if (FChart) {
    // Unlinked before it is freed, so a repaint request from the dying chart no longer goes
    // through this entry.
    FChart->IParent = nullptr;
    // During loading the chart is queued instead of deleted, and Loaded frees it through
    // DestroyPending.
    if (ITool && (ITool->ComponentState() & csLoading)) {
      // The tool keeps hearing of it: its owner may free it before loading
      // ends.
      ITool->AddToDestroy(FChart);
    } else if (ITool) {
      FChart->RemoveFreeNotification(ITool);
      delete FChart;
    } else
      delete FChart;
    FChart = nullptr;
  }
  // The tool's destructor raises csDestroying before it frees the entries, which keeps them from
  // repainting a tool that is going away.
  if (ITool && !(ITool->ComponentState() & csDestroying))
    ITool->Repaint();
}

String TSubChart::ClassName() const { return QStringLiteral("TSubChart"); }

// Makes the chart on first use, so it doesn't return null. The parent chart, if there is one,
// becomes the owner and may free the inner chart before the entry goes; the free notification lets
// the tool clear FChart then.
TChart* TSubChart::Chart()
{
  if (!FChart) {
    TCustomAxisPanel* Parent = ITool ? ITool->ParentChart() : nullptr;
    FChart = new TInnerChart(Parent);
    // The bounds go in before the entry is linked, so the repaint they ask for doesn't reach the
    // tool; one Repaint follows when the links are complete.
    FChart->SetBoundsRect(ITempRect);
    FChart->IParent = this;
    if (ITool) {
      FChart->FreeNotification(ITool);
      ITool->Repaint();
    }
  }
  return FChart;
}

// Unlike Chart, this makes nothing and may return null.
TChart* TSubChart::ChartIfAny() const { return FChart; }

// Copies the content into the entry's own chart. Value stays with the caller, and null is ignored.
void TSubChart::SetChart(TChart* Value)
{
  if (Value)
    Chart()->Assign(Value);
}

// Takes another entry or a plain chart as source. A source entry without a chart gets one here,
// since its Chart is called.
void TSubChart::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TSubChart*>(Source))
    Chart()->Assign(S->Chart());
  else if (auto* C = dynamic_cast<TCustomChart*>(Source))
    Chart()->Assign(C);
  else
    TCollectionItem::Assign(Source);
}

void TSubChart::DefineProperties(TFiler* Filer)
{
  TCollectionItem::DefineProperties(Filer);
  // The last argument decides about writing: the block is written when the filer has no ancestor
  // to compare with.
  Filer->DefineBinaryProperty(
      QStringLiteral("InnerChart"), [this](TStream& S) { ReadChart(S); }, [this](TStream& S) { WriteChart(S); },
      Filer->Ancestor() == nullptr);
}

void TSubChart::WriteChart(TStream& Stream) { WriteComponentToStream(Stream, Chart()); }

// Replaces the entry's chart by the one in the stream. What was read has no owner at first, so it
// is deleted by hand when it is of the wrong class, before the exception leaves; the entry's old
// chart is still untouched then.
void TSubChart::ReadChart(TStream& Stream)
{
  TComponent* Read = ReadComponentFromStream(Stream, nullptr);
  auto* Inner = dynamic_cast<TInnerChart*>(Read);
  if (!Inner) {
    delete Read;
    throw EInvalidCast(QStringLiteral("Invalid class typecast"));
  }
  if (FChart && FChart != Inner) {
    // The old chart is cut off from entry and tool before it is deleted, so neither hears from it
    // while the new one takes its place.
    FChart->IParent = nullptr;
    if (ITool)
      FChart->RemoveFreeNotification(ITool);
    delete FChart;
  }
  FChart = Inner;
  // From here the parent chart owns the new chart, and the tool asks to be told when it is freed,
  // just as for a chart made by Chart.
  if (ITool) {
    if (TCustomAxisPanel* Parent = ITool->ParentChart())
      Parent->InsertComponent(Inner);
    Inner->FreeNotification(ITool);
  }
  Inner->IParent = this;
  // Bounds set while there was no chart were kept in ITempRect; they replace those the chart
  // brought from its own stream.
  Inner->SetBoundsRect(ITempRect);
}

TRect TSubChart::GetBounds() { return Chart()->BoundsRect(); }

// All four borders count as inside: with Left 10 and Right 110, both X = 10 and X = 110 hit.
bool TSubChart::Clicked(int32_t X, int32_t Y)
{
  const TRect R = GetBounds();
  return R.Left <= X && X <= R.Right && R.Top <= Y && Y <= R.Bottom;
}

// Codes: 0 left, 1 top, 2 right, 3 bottom, 4 top left, 5 bottom left, 6 top right, 7 bottom right,
// -1 none. ResizeStep and the cursor table in ChooseCursor rely on these numbers. With bounds 10,
// 10, 110, 60 the point 12, 58 is near the left and the bottom and gives 5. A point outside gives
// -1 however near it is, and in a very narrow chart left wins over right.
int32_t TSubChart::ClickedEdge(int32_t X, int32_t Y)
{
  if (!Clicked(X, Y))
    return -1;
  const TRect R = GetBounds();
  if (SubChartNear(X, R.Left))
    return SubChartNear(Y, R.Top) ? 4 : SubChartNear(Y, R.Bottom) ? 5 : 0;
  if (SubChartNear(Y, R.Top))
    return SubChartNear(X, R.Right) ? 6 : 1;
  if (SubChartNear(X, R.Right))
    return SubChartNear(Y, R.Bottom) ? 7 : 2;
  return SubChartNear(Y, R.Bottom) ? 3 : -1;
}

// The four getters go through Chart, so reading a position creates the chart if there is none; the
// setters below don't.
int32_t TSubChart::Left() { return Chart()->Left(); }
int32_t TSubChart::Top() { return Chart()->Top(); }
int32_t TSubChart::Width() { return Chart()->Width(); }
int32_t TSubChart::Height() { return Chart()->Height(); }

void TSubChart::SetLeft(int32_t Value)
{
  if (FChart)
    FChart->SetLeft(Value);
  else {
    // The width is saved first so that this moves the rectangle: 10 to 60 with Value 30 becomes 30
    // to 80.
    const int32_t W = ITempRect.Width();
    ITempRect.Left = Value;
    ITempRect.Right = Value + W;
  }
}

void TSubChart::SetTop(int32_t Value)
{
  if (FChart)
    FChart->SetTop(Value);
  else {
    const int32_t H = ITempRect.Height();
    ITempRect.Top = Value;
    ITempRect.Bottom = Value + H;
  }
}

void TSubChart::SetWidth(int32_t Value)
{
  if (FChart)
    FChart->SetWidth(Value);
  else
    ITempRect.Right = ITempRect.Left + Value;
}

void TSubChart::SetHeight(int32_t Value)
{
  if (FChart)
    FChart->SetHeight(Value);
  else
    ITempRect.Bottom = ITempRect.Top + Value;
}

// Handlers get the tool as sender, not the entry.
void TSubChart::Fire(const TNotifyEvent& Event)
{
  if (Event)
    Event(ITool);
}

// ---------------------------------------------------------------- collection

TChartCollection::TChartCollection(TPersistent* AOwner) : TLeaveTellingCollection(AOwner, ClassInfoFor<TSubChart>())
{
  // Null when the owner is no tool; then items raise no tool events and new charts get no theme.
  IOwner = dynamic_cast<TSubChartTool*>(AOwner);
}

String TChartCollection::ClassName() const { return QStringLiteral("TChartCollection"); }

// The constructor names TSubChart as the item class, which is what the static cast relies on.
TSubChart* TChartCollection::Items(int32_t Index) const { return static_cast<TSubChart*>(TCollection::Items(Index)); }

void TChartCollection::SetItems(int32_t Index, TSubChart* Value) { TCollection::SetItems(Index, Value); }

TSubChart* TChartCollection::GetLast() const { return Count() > 0 ? Items(Count() - 1) : nullptr; }

// The theme comes last, on the finished and named chart, and just when the parent's Theme is
// itself a chart and the hook is set.
TChart* TChartCollection::AddChart(const String& AName)
{
  auto* Item = static_cast<TSubChart*>(Add());
  TChart* C = Item->Chart();
  C->SetName(AName);
  if (IOwner && IOwner->ParentChart() && ZuzSubChartThemeApply)
    if (auto* Theme = dynamic_cast<TCustomChart*>(IOwner->ParentChart()->Theme()))
      ZuzSubChartThemeApply(C, Theme);
  return C;
}

// AChart's content is copied into the chart the new entry made for itself, which keeps its owner;
// AChart stays with the caller.
TSubChart* TChartCollection::Clone(TChart* AChart)
{
  auto* Item = static_cast<TSubChart*>(Add());
  TChart* C = Item->Chart();
  CloneChart(C, AChart, C->Owner(), false);
  return Item;
}

void TChartCollection::Notify(TCollectionItem* Item, TCollectionNotification Action)
{
  TLeaveTellingCollection::Notify(Item, Action);
  if (Item && IOwner)
    IOwner->ItemNotify(Item, Action);
}

// ---------------------------------------------------------------- tool

TSubChartTool::TSubChartTool(TComponent* AOwner) : TZuzCustomTool(AOwner)
{
  // The collection casts this pointer back to TSubChartTool. That works from this constructor body
  // on; in a base class constructor the cast would give null.
  FCharts = std::make_unique<TChartCollection>(this);
}

TSubChartTool::~TSubChartTool()
{
  // The order matters: the flag stops the entries from repainting, then the entries go, and
  // DestroyPending comes last because entries freed during loading have just put their charts in
  // the queue.
  IncludeState(csDestroying);
  FCharts.reset();
  DestroyPending();
}

String TSubChartTool::ClassName() const { return QStringLiteral("TSubChartTool"); }
String TSubChartTool::Description() const { return ZuzMsg_SubChartTool; }
String TSubChartTool::LongDescription() const { return ZuzMsg_SubChartDesc; }
String TSubChartTool::GetEditorClass() const { return QStringLiteral("TSubChartEditor"); }

void TSubChartTool::Assign(TPersistent* Source)
{
  if (auto* T = dynamic_cast<TSubChartTool*>(Source))
    FCharts->Assign(T->FCharts.get());
  TZuzCustomTool::Assign(Source);
}

void TSubChartTool::SetCharts(TChartCollection* Value)
{
  if (Value)
    FCharts->Assign(Value);
}

// Loading is over, so the charts that entries gave up meanwhile can be freed.
void TSubChartTool::Loaded()
{
  TZuzCustomTool::Loaded();
  DestroyPending();
}

void TSubChartTool::AddToDestroy(TCustomChart* Chart) { IToDestroy.push_back(Chart); }

void TSubChartTool::DestroyPending()
{
  // The queue is moved to a local list first, because a deleted chart notifies the tool, and
  // Notification erases from IToDestroy; the loop must not walk a vector that changes under it.
  std::vector<TCustomChart*> Pending;
  Pending.swap(IToDestroy);
  for (TCustomChart* C : Pending)
    delete C;
}

void TSubChartTool::Notification(TComponent* AComponent, TOperation Operation)
{
  TZuzCustomTool::Notification(AComponent, Operation);
  // FCharts is null before the constructor body has made it and while the destructor frees it, as
  // reset clears the pointer before it deletes the collection.
  if (Operation != opRemove || !FCharts)
    return;
  // The parent chart frees the components it owns, inner charts among them.
  for (int32_t I = 0; I < FCharts->Count(); ++I)
    if (FCharts->Items(I)->FChart == AComponent)
      FCharts->Items(I)->FChart = nullptr;
  // A queued chart freed by its owner must leave the queue, or DestroyPending would delete it a
  // second time.
  std::erase(IToDestroy, AComponent);
}

void TSubChartTool::ItemNotify(TCollectionItem* Item, TCollectionNotification Action)
{
  // The cast also gives null for an item whose TSubChart part isn't built yet or is already gone;
  // such a call raises no event.
  auto* S = dynamic_cast<TSubChart*>(Item);
  if (!S)
    return;
  if (Action == cnAdded && OnAdded)
    OnAdded(this, S);
  else if (Action == cnDeleting && OnDeleting)
    OnDeleting(this, S);
}

void TSubChartTool::SetParentChart(TCustomAxisPanel* Value)
{
  TZuzCustomTool::SetParentChart(Value);
  Repaint();
}

// The tool stores no cursor of its own: reading and setting go to the parent chart, and without
// one a set value is lost.
TCursor TSubChartTool::Cursor() const { return ParentChart() ? ParentChart()->Cursor() : crDefault; }

void TSubChartTool::SetCursor(TCursor Value)
{
  if (ParentChart())
    ParentChart()->SetCursor(Value);
}

// The canvas the parent currently draws on, or null without a parent or an internal canvas;
// callers test for that.
TCanvas* TSubChartTool::ParentReferenceCanvas() const
{
  TCustomAxisPanel* P = ParentChart();
  return P && P->InternalCanvas() ? P->InternalCanvas()->ReferenceCanvas() : nullptr;
}

void TSubChartTool::ChartEvent(TChartToolEvent AEvent)
{
  TZuzCustomTool::ChartEvent(AEvent);
  TCustomAxisPanel* Parent = ParentChart();
  // Drawing after the parent is what puts the inner charts on top of it.
  if (!Active() || AEvent != cteAfterDraw || !Parent)
    return;
  TCanvas* Canvas = ParentReferenceCanvas();
  if (!Canvas)
    return;
  // Extra scaling applies just when the parent prints through a metafile to the printer canvas.
  const bool Scaled = Parent->Printing() && Parent->InternalCanvas()->Metafiling() && Parent->IsPrinterCanvas;
  for (int32_t I = 0; I < FCharts->Count(); ++I) {
    TSubChart* Item = FCharts->Items(I);
    // Read from FChart and not through Chart, so painting doesn't create charts.
    TInnerChart* C = Item->FChart;
    if (!C || !C->Visible())
      continue;
    C->SetBufferedDisplay(false);
    TRect R = C->BoundsRect();
    // Inner bounds count from the parent's top left corner, so they are shifted by where the
    // parent itself is drawn.
    const TPoint Origin = TPoint{Parent->ChartBounds().Left, Parent->ChartBounds().Top};
    R = TRect{R.Left + Origin.X, R.Top + Origin.Y, R.Right + Origin.X, R.Bottom + Origin.Y};
    if (Scaled) {
      const TRect P = Parent->ChartPrintRect();
      const TRect Q = Parent->GetRectangle();
      // Both axes have their own factor. If the print rectangle is 2000 wide and the chart 500, Sx
      // is 4 and a left edge at 50 lands at 200.
      const float Sx = static_cast<float>(P.Right - P.Left) / static_cast<float>(Q.Right - Q.Left);
      const float Sy = static_cast<float>(P.Bottom - P.Top) / static_cast<float>(Q.Bottom - Q.Top);
      R = TRect{RoundInt32(R.Left * Sx), RoundInt32(R.Top * Sy), RoundInt32(R.Right * Sx), RoundInt32(R.Bottom * Sy)};
    }
    C->Draw(Canvas, R);
  }
}

void TSubChartTool::ResizeStep(TSubChart* Item, int32_t X, int32_t Y)
{
  TRect R = Item->GetBounds();
  // P holds the distance from the grabbed edge to the pointer at the press, so the edge follows
  // without jumping under the pointer.
  const int32_t NX = X - Item->P.X, NY = Y - Item->P.Y;
  // The opposite edge stays put and at least 3 pixels remain: with Right 100 and NX 118 the left
  // edge stops at 97, so the rectangle can't turn over.
  const auto L = [&] { R.Left = std::min(R.Right - 3, NX); };
  const auto T = [&] { R.Top = std::min(R.Bottom - 3, NY); };
  const auto Rt = [&] { R.Right = std::max(R.Left + 3, NX); };
  const auto B = [&] { R.Bottom = std::max(R.Top + 3, NY); };
  // The cases are the codes of ClickedEdge; a corner moves its two edges.
  switch (Item->IEdge) {
  case 0:
    L();
    break;
  case 1:
    T();
    break;
  case 2:
    Rt();
    break;
  case 3:
    B();
    break;
  case 4:
    L();
    T();
    break;
  case 5:
    L();
    B();
    break;
  case 6:
    Rt();
    T();
    break;
  case 7:
    Rt();
    B();
    break;
  default:
    break;
  }
  // The bounds are set before OnResizing fires, so its handler reads the new size.
  Item->Chart()->SetBoundsRect(R);
  Repaint();
  Item->Fire(Item->OnResizing);
}

bool TSubChartTool::ChooseCursor(TSubChart* Item, int32_t X, int32_t Y)
{
  // Edges are tried before the body, as a point on an edge also lies inside. The table is indexed
  // by the codes of ClickedEdge.
  if (Item->FAllowResize) {
    static constexpr TCursor EdgeCursors[8] = {crSizeWE,   crSizeNS,   crSizeWE,   crSizeNS,
                                               crSizeNWSE, crSizeNESW, crSizeNESW, crSizeNWSE};
    const int32_t Edge = Item->ClickedEdge(X, Y);
    if (Edge >= 0) {
      SetCursor(EdgeCursors[Edge]);
      return true;
    }
  }
  if (Item->FAllowDrag && Item->Clicked(X, Y)) {
    SetCursor(crHandPoint);
    return true;
  }
  // False leaves the cursor alone and, through the caller, lets the mouse go on to the chart's own
  // handling.
  return false;
}

void TSubChartTool::ChartMouseEvent(TChartMouseEvent AEvent, TMouseButton Button, TShiftState Shift, int32_t X,
                                    int32_t Y)
{
  if (!Active()) {
    TZuzCustomTool::ChartMouseEvent(AEvent, Button, Shift, X, Y);
    return;
  }
  TCustomAxisPanel* Parent = ParentChart();
  for (int32_t I = 0; I < FCharts->Count(); ++I) {
    TSubChart* Item = FCharts->Items(I);
    TInnerChart* C = Item->FChart;
    if (!C || !C->Visible())
      continue;
    // An entry being dragged or resized goes on getting events after the pointer has left its
    // bounds; otherwise a fast move would lose it and the release would be missed.
    const bool Holding = Item->IResize || Item->IEdge != -1 || Item->IDrag;
    if (!PointInRect(TPoint{X, Y}, C->BoundsRect()) && !Holding)
      continue;
    if (TCanvas* Canvas = ParentReferenceCanvas())
      C->InternalCanvas()->SetReferenceCanvas(Canvas);
    switch (AEvent) {
    case cmeDown:
      // An entry that can be dragged keeps the mouse to itself; its inner chart sees no press,
      // move or release.
      if (!Item->FAllowDrag)
        C->InnerMouseDown(Button, Shift, X, Y);
      if (Button == mbLeft) {
        Item->IEdge = Item->FAllowResize ? Item->ClickedEdge(X, Y) : -1;
        const TRect R = C->BoundsRect();
        if (Item->IEdge != -1) {
          const int32_t E = Item->IEdge;
          // Picks the side that was grabbed. With the right edge at 110 and the press at 108, P.X
          // is -2, and a move to 150 puts the edge at 152. For a plain top or bottom edge SideX
          // has no effect, as ResizeStep leaves the X side alone.
          const int32_t SideX = (E == 2 || E == 6 || E == 7) ? R.Right : R.Left;
          const int32_t SideY = (E == 3 || E == 5 || E == 7) ? R.Bottom : R.Top;
          Item->P = TPoint{X - SideX, Y - SideY};
          C->SetCancelMouse(true);
          Item->IResize = true;
        } else if (Item->FAllowDrag && Item->Clicked(X, Y)) {
          Item->P = TPoint{X - R.Left, Y - R.Top};
          Item->IDrag = true;
          C->SetCancelMouse(true);
        }
      }
      break;
    case cmeMove:
      if (Item->IDrag) {
        if (Item->P.X != X || Item->P.Y != Y) {
          // Size is read before the move and written back after it, so a drag can't change it. P
          // is now the distance from the top left corner: grabbed 15 pixels in, a pointer at 200
          // gives Left 185.
          const int32_t W = Item->Width(), H = Item->Height();
          Item->SetLeft(X - Item->P.X);
          Item->SetTop(Y - Item->P.Y);
          Item->SetWidth(W);
          Item->SetHeight(H);
          Item->Fire(Item->OnDragging);
        }
      } else {
        if (!Item->FAllowDrag)
          C->InnerMouseMove(Shift, X, Y);
        if (Item->IEdge != -1 || Item->IResize) {
          ResizeStep(Item, X, Y);
        } else if (Parent)
          C->SetCancelMouse(ChooseCursor(Item, X, Y));
      }
      break;
    case cmeUp:
      if (Item->IDrag) {
        // The event fires before the flag is cleared, so a handler still finds the entry in its
        // dragging state.
        Item->Fire(Item->OnDragged);
        Item->IDrag = false;
      } else {
        if (!Item->FAllowDrag)
          C->InnerMouseUp(Button, Shift, X, Y);
        if (Item->IEdge != -1 || Item->IResize) {
          Item->Fire(Item->OnResized);
          Item->IEdge = -1;
          Item->IResize = false;
        }
      }
      break;
    }
    // The inner chart may have gone with the handlers (an entry deleted).
    if (!Item->FChart)
      break;
    // Zooming or panning inside the inner chart counts as taking the mouse too, so that the parent
    // doesn't start its own at the same time.
    const bool Cancel = C->CancelMouse() || C->Zoom()->Active() || C->Panning()->Active();
    // Set also when false, which lifts a cancel left by an earlier event. Once an entry takes the
    // mouse, the remaining ones aren't asked.
    if (Parent)
      Parent->SetCancelMouse(Cancel);
    if (Cancel)
      break;
  }
}

void TSubChartTool::ChartKeyEvent(TChartKeyEvent AEvent, uint16_t& Key, char16_t& KeyChar, TShiftState Shift)
{
  if (!Active()) {
    TZuzCustomTool::ChartKeyEvent(AEvent, Key, KeyChar, Shift);
    return;
  }
  // Keys carry no position, so all visible inner charts get them, wherever the pointer is.
  for (int32_t I = 0; I < FCharts->Count(); ++I) {
    TInnerChart* C = FCharts->Items(I)->FChart;
    if (!C || !C->Visible())
      continue;
    if (TCanvas* Canvas = ParentReferenceCanvas())
      C->InternalCanvas()->SetReferenceCanvas(Canvas);
    if (AEvent == ckeDown)
      C->InnerKeyDown(Key, Shift);
    else if (AEvent == ckeUp)
      C->InnerKeyUp(Key, Shift);
    else
      C->InnerKeyPress(KeyChar);
  }
}

void TSubChartTool::ChartDragDropEvent(TChartDragDropEvent AEvent, TObject* Source, int32_t X, int32_t Y,
                                       TDragState State, bool& Accept, TObject*& DragObject)
{
  if (!Active()) {
    TZuzCustomTool::ChartDragDropEvent(AEvent, Source, X, Y, State, Accept, DragObject);
    return;
  }
  // There is no break after a hit: where inner charts overlap, each one under the point gets the
  // event. Accept and DragObject go through to them, so their answer reaches the caller.
  for (int32_t I = 0; I < FCharts->Count(); ++I) {
    TInnerChart* C = FCharts->Items(I)->FChart;
    if (!C || !C->Visible() || !PointInRect(TPoint{X, Y}, C->BoundsRect()))
      continue;
    if (TCanvas* Canvas = ParentReferenceCanvas())
      C->InternalCanvas()->SetReferenceCanvas(Canvas);
    switch (AEvent) {
    case cdeOver:
      C->DragOver(Source, X, Y, State, Accept);
      break;
    case cdeDrop:
      C->DragDrop(Source, X, Y);
      break;
    case cdeStart:
      C->InnerStartDrag(DragObject);
      break;
    case cdeEnd:
      C->InnerEndDrag(Source, X, Y);
      break;
    }
  }
}

void TSubChartTool::GridLayout(int32_t AColumns)
{
  TCustomAxisPanel* Parent = ParentChart();
  const int32_t N = FCharts->Count();
  if (!Parent || N == 0)
    return;
  // Without a column count the grid is made roughly square: 7 charts have a root of about 2.65,
  // hence 3 columns. The rows are rounded up, 7 / 3 giving 2 full rows and one more for the rest.
  const int32_t C = AColumns < 1 ? std::max(1, RoundInt32(std::sqrt(static_cast<double>(N)))) : AColumns;
  const int32_t Rows = N / C + (C * (N / C) < N ? 1 : 0);
  int32_t TitleH = 0, FootH = 0;
  if (auto* Chart = dynamic_cast<TCustomChart*>(Parent)) {
    // Height taken by a title: 0 when hidden or when its first line is empty. A title with no
    // height yet hasn't been laid out, so the chart is drawn once to get its shape.
    const auto Measure = [Chart](TChartTitle* T) {
      if (!T->Visible() || T->GetText()->Count() == 0 || T->GetText()->Strings(0).isEmpty())
        return 0;
      if (T->ShapeBounds.Bottom - T->ShapeBounds.Top == 0)
        Chart->Draw();
      return T->ShapeBounds.Bottom - T->ShapeBounds.Top;
    };
    TitleH = Measure(Chart->Title());
    FootH = Measure(Chart->Foot());
  }
  const int32_t RowH = (Parent->Height() - TitleH - FootH) / Rows;
  const int32_t ColW = Parent->Width() / C;
  // Sizes are whole pixels rounded to the nearest, as the margins taken
  // from them: cutting the fraction off would shrink a chart by a pixel.
  const int32_t ChartW = RoundInt32(ColW * 0.9), ChartH = RoundInt32(RowH * 0.9);
  // For a column 200 wide the chart is 180 and the margin 5 percent of that, 9, which leaves 11 at
  // the other side.
  const int32_t MX = RoundInt32(ChartW * 0.05), MY = RoundInt32(ChartH * 0.05);
  TPoint Origin{0, 0};
  // A parent that is itself an inner chart has an offset of its own, which is added to the cells.
  if (dynamic_cast<TInnerChart*>(Parent))
    Origin = TPoint{Parent->Left(), Parent->Top()};
  for (int32_t K = 0; K < N; ++K) {
    TSubChart* Item = FCharts->Items(K);
    // Filled row by row: with 3 columns, entry 4 goes to column 1 of row 1, both counted from 0.
    const int32_t Col = K % C, Row = K / C;
    Item->SetLeft(Origin.X + MX + ColW * Col);
    Item->SetWidth(ChartW);
    Item->SetTop(Origin.Y + TitleH + MY + RowH * Row);
    Item->SetHeight(ChartH);
    if (TInnerChart* IC = Item->FChart; IC && IC->OnResize)
      IC->OnResize(IC);
  }
}
