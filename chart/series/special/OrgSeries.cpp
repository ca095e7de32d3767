/*
 * Keeps a tree of text boxes as series points and draws it as rows of linked boxes. A point's X
 * value is the index of its superior (-1 for a top node) and its label is the text, while a
 * parallel collection holds one node per point with its box and optional own format. Code that
 * adds, deletes or swaps points must therefore keep both sides in step. Drawing first measures
 * every node, then places and paints rows from the top down, since a row is centred under a box
 * that already has its place. Mouse tests use the boxes the last drawing left behind.
 */
#include "chart/series/special/OrgSeries.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzShadow.h"
#include "chart/core/ChartValueList.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzProCo.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "platform/CanvasTypeInfo.h"
#include "platform/ClassRegistry.h"
#include "platform/Published.h"
#include "platform/TypInfo.h"
#include "rtl/RtlMath.h"

#include <QScopeGuard>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {
using OrgShapePub = TOrgShape;
[[maybe_unused]] const TClassInfo& OrgShapeClass = PublishClass<OrgShapePub>(
    "TOrgShape", "TTextShape",
    {PropEnum("TextAlignment", &OrgShapePub::TextAlignment, &OrgShapePub::SetTextAlignment, AlignmentInfo)
         .Stored(&OrgShapePub::IsOrgTextAlignmentStored)});

[[maybe_unused]] const TClassInfo& SpacingClass = PublishClass<TSpacing>(
    "TSpacing", "TPersistent",
    {
        // A tree map starts with 5 and 5: 8 and 16 must still be written.
        PropInt("Horizontal", &TSpacing::Horizontal, &TSpacing::SetHoriz).Stored(&TSpacing::IsHorizontalStored),
        PropInt("Vertical", &TSpacing::Vertical, &TSpacing::SetVert).Stored(&TSpacing::IsVerticalStored),
    });

using OrgItemPub = TOrgItem;
[[maybe_unused]] const TClassInfo& OrgItemClass = PublishClass<OrgItemPub>(
    "TOrgItem", "TCollectionItem",
    {
        PropObj("Format", &OrgItemPub::GetFormat, &OrgItemPub::SetFormat).Stored(&OrgItemPub::HasFormat),
        // These live in the series' values or are measured anew.
        PropInt("Height", &OrgItemPub::Height, &OrgItemPub::SetHeight).Stored(false),
        PropInt("Superior", &OrgItemPub::Superior, &OrgItemPub::SetSuperior).Stored(false),
        PropStr("Text", &OrgItemPub::Text, &OrgItemPub::SetText).Stored(false),
        PropInt("Width", &OrgItemPub::Width, &OrgItemPub::SetWidth).Stored(false),
    });
[[maybe_unused]] const TClassInfo& OrgItemsClass =
    PublishClass<TOrgItemCollection>("TOrgItemCollection", "TOwnedCollection");

using CustomOrg = TCustomOrgSeries;
[[maybe_unused]] const TClassInfo& CustomOrgSeriesClass =
    PublishClass<CustomOrg>("TCustomOrgSeries", "TChartSeries",
                            {
                                PropObj("Format", &CustomOrg::Format, &CustomOrg::SetDefault),
                                PropObj("Items", &CustomOrg::Items, &CustomOrg::SetNodes),
                                PropObj("Spacing", &CustomOrg::Spacing, &CustomOrg::SetSpacing),
                            });

const TEnumInfo OrgLineStyleInfo("TOrgLineStyle", {"lsSquared", "lsDiagonal"});
using Org = TOrgSeries;
[[maybe_unused]] const TClassInfo& OrgSeriesClass =
    PublishClass<Org>("TOrgSeries", "TCustomOrgSeries",
                      {
                          PropEnum("LineStyle", &Org::LineStyle, &Org::SetLineStyle, OrgLineStyleInfo, lsSquared),
                      });

int32_t OrgCentre(const TRect& R) { return (R.Left + R.Right) / 2; }
} // namespace

// ---------------------------------------------------------------------------
// TOrgShape, TSpacing

TOrgShape::TOrgShape(TCustomZuzPanel* AOwner, TChartSeries* ASeries) : TTextShape(AOwner), IOwner(ASeries) {}

String TOrgShape::ClassName() const { return QStringLiteral("TOrgShape"); }

void TOrgShape::Repaint()
{
  // With an owner the whole series is redrawn. Without one the base class handles the request,
  // which is why Quietly detaches the parent as well as the owner.
  if (IOwner)
    IOwner->Repaint();
  else
    TTextShape::Repaint();
}

TSpacing::TSpacing(TChartSeries* ASeries) : ISeries(ASeries) {}

String TSpacing::ClassName() const { return QStringLiteral("TSpacing"); }

void TSpacing::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TSpacing*>(Source)) {
    // Only the current distances are copied; the defaults stay this object's own, and no repaint
    // is requested here.
    FHoriz = S->FHoriz;
    FVert = S->FVert;
    return;
  }
  TPersistent::Assign(Source);
}

void TSpacing::SetHoriz(int32_t Value)
{
  if (Value != FHoriz) {
    FHoriz = Value;
    if (ISeries)
      ISeries->Repaint();
  }
}

void TSpacing::InitValues(int32_t AHoriz, int32_t AVert)
{
  // Value and default move together, so a series that starts with 5 and 5 has these as its
  // defaults too. The setters change the value alone.
  FHoriz = FDefaultHoriz = AHoriz;
  FVert = FDefaultVert = AVert;
}

void TSpacing::SetVert(int32_t Value)
{
  if (Value != FVert) {
    FVert = Value;
    if (ISeries)
      ISeries->Repaint();
  }
}

// ---------------------------------------------------------------------------
// TOrgItem

TOrgItem::TOrgItem(TCollection* ACollection) : TCollectionItem(ACollection) {}

TOrgItem::~TOrgItem()
{
  // The organisation page may be showing the node.
  TLeaveTellingCollection::ItemFreed(this);
  // Released only after the page has been told, so the format still exists while the page lets go
  // of the node.
  FFormat.reset();
}

String TOrgItem::ClassName() const { return QStringLiteral("TOrgItem"); }

void TOrgItem::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TOrgItem*>(Source)) {
    // Only the format travels. Text and superior belong to the series' points, and a source
    // without an own format removes this node's.
    SetFormat(S->FFormat.get());
    return;
  }
  TCollectionItem::Assign(Source);
}

TCustomOrgSeries* TOrgItem::Series() const
{
  // Null for an item outside a collection, or in one whose owner is not a series of this family.
  return Collection() ? dynamic_cast<TCustomOrgSeries*>(Collection()->Owner()) : nullptr;
}

bool TOrgItem::HasValue() const
{
  const TCustomOrgSeries* S = Series();
  // A node can exist before its point does, until MatchItems evens the counts. The text then reads
  // as empty, the superior as -1, and writing either does nothing.
  return S && Index() >= 0 && Index() < S->Count();
}

String TOrgItem::Text() const { return HasValue() ? Series()->XLabel(Index()) : String(); }

void TOrgItem::SetText(const String& Value)
{
  if (HasValue())
    Series()->SetXLabel(Index(), Value);
}

int32_t TOrgItem::Superior() const { return HasValue() ? Series()->SuperiorOf(Index()) : -1; }

void TOrgItem::SetSuperior(int32_t Value)
{
  // The superior is simply the point's X value. A number that closes a loop is stored as given, so
  // code walking up or down the tree has to cope with loops.
  if (HasValue())
    Series()->SetXValue(Index(), Value);
}

TOrgItem* TOrgItem::Parent() const
{
  const TCustomOrgSeries* S = Series();
  const int32_t P = Superior();
  // Superior gives -1 when there is no series, so S is used only once P >= 0 has shown that it
  // exists. A superior beyond the points or the nodes counts as no parent.
  if (P < 0 || P >= S->Count() || P >= S->Items()->Count())
    return nullptr;
  return S->Item(P);
}

int32_t TOrgItem::Level() const
{
  // A chart file can hold nodes that name each other as superiors.
  std::vector<const TOrgItem*> Seen{this};
  // A node under node 2, itself under top node 0, gets level 2. If nodes 1 and 2 name each other,
  // the walk from 1 counts 2, meets 1 again and stops with level 1.
  int32_t Result = 0;
  for (const TOrgItem* P = Parent(); P; P = P->Parent()) {
    if (std::find(Seen.begin(), Seen.end(), P) != Seen.end())
      break;
    Seen.push_back(P);
    ++Result;
  }
  return Result;
}

TOrgItem* TOrgItem::AddChild(const String& AText)
{
  TCustomOrgSeries* S = Series();
  // AddXY makes the node along with the point, so Item can look it up by the index Add returns.
  // The new node comes last in the series, whatever its superior's position.
  return S->Item(S->Add(AText, Index()));
}

TOrgItem* TOrgItem::AddBrother(const String& AText)
{
  TCustomOrgSeries* S = Series();
  // For a top node Superior is -1, so the brother becomes another top node.
  return S->Item(S->Add(AText, Superior()));
}

// Nodes without an own format share the series' single default object, so whatever is set on the
// result can affect all of them. Such a node must belong to a series.
TOrgShape* TOrgItem::ActiveFormat() const { return FFormat ? FFormat.get() : Series()->Format(); }

TOrgShape* TOrgItem::GetFormat()
{
  return FFormat.Get([this] { return MakeFormat(); });
}

std::unique_ptr<TOrgShape> TOrgItem::MakeFormat()
{
  TCustomOrgSeries* S = Series();
  auto F = std::make_unique<TOrgShape>(nullptr, S);
  // A node's format read from a chart file starts as the plain shape its
  // writing compared against: a setting the file leaves out is the plain
  // shape's, not the series' default format's.
  if (!(S->ComponentState() & csLoading))
    F->Assign(S->Format());
  F->IOwnFormat = true;
  F->SetParent(S->ParentChart());
  // The format takes over the node's current box, so that measuring starts from this node's
  // bounds.
  F->ShapeBounds = ShapeBounds;
  return F;
}

void TOrgItem::SetFormat(TOrgShape* Value)
{
  if (!Value) {
    RemoveFormat();
    return;
  }
  GetFormat()->Assign(Value);
  // The text has to be this node's label, whatever the assigned format brought along.
  FFormat->SetText(Text());
}

void TOrgItem::RemoveFormat()
{
  // The series draws the node with its default again; the format object
  // stays, at a first use's state, while the node's editor page may show it.
  if (!FFormat)
    return;
  TCustomOrgSeries* S = Series();
  if (!S) {
    // No series: no page, and no default to take the state of.
    FFormat.reset();
    return;
  }
  FFormat.Set(nullptr, [this] { return MakeFormat(); });
  S->Repaint();
}

void TOrgItem::SetWidth(int32_t Value)
{
  if (Value != Width()) {
    // The left edge stays: with Left 10 a width of 50 puts Right at 60. The next drawing measures
    // the box anew unless the node has its own format with AutoSize off.
    ShapeBounds.Right = ShapeBounds.Left + Value;
    Series()->Repaint();
  }
}

void TOrgItem::SetHeight(int32_t Value)
{
  if (Value != Height()) {
    ShapeBounds.Bottom = ShapeBounds.Top + Value;
    Series()->Repaint();
  }
}

// ---------------------------------------------------------------------------
// TOrgItemCollection

TOrgItemCollection::TOrgItemCollection(TCustomOrgSeries* AOwner, const TClassInfo* AItemClass)
    : TLeaveTellingCollection(AOwner, AItemClass ? AItemClass : ClassInfoFor<TOrgItem>())
{
}

String TOrgItemCollection::ClassName() const { return QStringLiteral("TOrgItemCollection"); }

// The unchecked cast relies on the item class given to the constructor being TOrgItem or derived
// from it.
TOrgItem* TOrgItemCollection::Get(int32_t Index) const { return static_cast<TOrgItem*>(Items(Index)); }

void TOrgItemCollection::Put(int32_t Index, TOrgItem* Value) { SetItems(Index, Value); }

// ---------------------------------------------------------------------------
// TCustomOrgSeries

TCustomOrgSeries::TCustomOrgSeries(TComponent* AOwner, const TClassInfo* AItemClass) : TChartSeries(AOwner)
{
  // Superiors are point indexes, so the points must stay in the order they were added; sorting by
  // X would make the links name other nodes.
  XValues()->SetOrder(loNone);
  // X holds superiors rather than positions, so an axis range says nothing about which nodes are
  // in view.
  CalcVisiblePoints = false;
  FNodes = std::make_unique<TOrgItemCollection>(this, AItemClass);
  FDefault = std::make_unique<TOrgShape>(nullptr, this);
  FDefault->InitTextAlignment(taCenter);
  FSpacing = std::make_unique<TSpacing>(this);
  Pen()->SetEndStyle(esFlat);
  SetShowInLegend(false);
}

TCustomOrgSeries::~TCustomOrgSeries()
{
  // The nodes go before the default format that ActiveFormat falls back on for them.
  FNodes.reset();
  FDefault.reset();
  FSpacing.reset();
}

String TCustomOrgSeries::ClassName() const { return QStringLiteral("TCustomOrgSeries"); }

String TCustomOrgSeries::GetEditorClass() const { return QStringLiteral("TOrgSeriesEditor"); }

void TCustomOrgSeries::Assign(TPersistent* Source)
{
  TChartSeries::Assign(Source);
  // The nodes are copied last because a ClearLists or AddXY during the base's work changes the
  // collection.
  if (auto* S = dynamic_cast<TCustomOrgSeries*>(Source))
    FNodes->Assign(S->FNodes.get());
}

void TCustomOrgSeries::AssignFormatting(TChartSeries* Source)
{
  if (auto* S = dynamic_cast<TCustomOrgSeries*>(Source)) {
    FDefault->Assign(S->FDefault.get());
    FSpacing->Assign(S->FSpacing.get());
  }
  TChartSeries::AssignFormatting(Source);
}

void TCustomOrgSeries::SetNodes(TOrgItemCollection* Value) { FNodes->Assign(Value); }
void TCustomOrgSeries::SetDefault(TOrgShape* Value) { FDefault->Assign(Value); }
void TCustomOrgSeries::SetSpacing(TSpacing* Value) { FSpacing->Assign(Value); }

void TCustomOrgSeries::SetParentChart(TCustomAxisPanel* Value)
{
  TChartSeries::SetParentChart(Value);
  if (FDefault)
    FDefault->SetParent(FParent);
  if (!FNodes)
    return;
  // Object reaches a format that already exists; GetFormat here would make one for each node just
  // because the chart changed.
  for (int32_t I = 0; I < FNodes->Count(); ++I)
    if (TOrgShape* F = FNodes->Get(I)->FFormat.Object())
      F->SetParent(FParent);
}

void TCustomOrgSeries::MatchItems()
{
  // Surplus nodes are taken from the end and missing ones added there, so the nodes that stay keep
  // their index and with it their point.
  while (FNodes->Count() > Count())
    FNodes->Delete(FNodes->Count() - 1);
  while (FNodes->Count() < Count())
    FNodes->Add();
}

void TCustomOrgSeries::Loaded()
{
  TChartSeries::Loaded();
  MatchItems();
}

void TCustomOrgSeries::ClearLists()
{
  TChartSeries::ClearLists();
  // While a chart file loads, clearing the values must not throw away nodes already read with
  // their formats; Loaded evens the counts afterwards.
  if (FNodes && !(ComponentState() & csLoading))
    FNodes->Clear();
}

// The Y value is just the running number: the third node added under node 0 is stored as X = 0, Y
// = 2.
int32_t TCustomOrgSeries::Add(const String& Text, int32_t Superior) { return AddXY(Superior, Count(), Text); }

int32_t TCustomOrgSeries::AddXY(double AXValue, double AYValue, const String& ALabel, TColor AColor)
{
  const int32_t Result = TChartSeries::AddXY(AXValue, AYValue, ALabel, AColor);
  // Compares counts instead of adding one node per call, so nodes that already wait for their
  // points are used and a refused point gets none.
  while (FNodes->Count() < Count())
    FNodes->Add();
  return Result;
}

void TCustomOrgSeries::Delete(int32_t ValueIndex)
{
  if (ValueIndex < 0 || ValueIndex >= Count()) {
    TChartSeries::Delete(ValueIndex);
    return;
  }
  // The whole subtree, each node once: superiors that form a loop (as a
  // chart file can hold) or point to later nodes must neither recurse
  // without end nor take nodes outside the subtree with them.
  std::vector<int32_t> Doomed{ValueIndex};
  // Doomed grows while it is walked, so subordinates of subordinates are picked up in later
  // rounds.
  for (size_t K = 0; K < Doomed.size(); ++K)
    for (int32_t I = 0; I < Count(); ++I)
      if (SuperiorOf(I) == Doomed[K] && std::find(Doomed.begin(), Doomed.end(), I) == Doomed.end())
        Doomed.push_back(I);
  // Highest index first, so that a deletion never shifts an index still waiting in the list.
  std::sort(Doomed.begin(), Doomed.end(), std::greater<>());
  for (int32_t Index : Doomed) {
    TChartSeries::Delete(Index);
    if (Index < FNodes->Count())
      FNodes->Delete(Index);
    // Nodes behind the deleted one move down by one, and links to them must follow. If node 1 goes
    // and another node has superior 2, that superior is now at index 1, so the link becomes 1.
    for (int32_t I = 0; I < Count(); ++I)
      if (XValue(I) > Index)
        XValues()->Value[static_cast<size_t>(I)] = XValue(I) - 1;
  }
  // The loop wrote the values directly, so the list is told once at the end that they changed.
  XValues()->SetModified(true);
}

void TCustomOrgSeries::SwapValueIndex(int32_t A, int32_t B)
{
  TChartSeries::SwapValueIndex(A, B);
  if (A == B || A < 0 || B < 0 || A >= FNodes->Count() || B >= FNodes->Count())
    return;
  // Both items are fetched before either moves, because SetIndex shifts the ones between. Swapping
  // 0 and 2 in a, x, b gives x, b, a after the first move and b, x, a after the second.
  TOrgItem* IA = FNodes->Get(A);
  TOrgItem* IB = FNodes->Get(B);
  IA->SetIndex(B);
  IB->SetIndex(A);
}

// The number of indexes valid in both the nodes and the points, for use even while the counts
// differ.
int32_t TCustomOrgSeries::NodeCount() const { return std::min(FNodes->Count(), Count()); }

int32_t TCustomOrgSeries::SuperiorOf(int32_t ValueIndex) const
{
  const double V = XValue(ValueIndex);
  // A value that is not finite or does not fit 32 bits becomes -2. That is neither an index nor
  // the -1 of a top node, so such a node hangs nowhere in the tree and is not drawn.
  return std::isfinite(V) && std::fabs(V) < 2147483647.0 ? RoundInt32(V) : -2;
}

int32_t TCustomOrgSeries::FirstChild(int32_t ValueIndex) const
{
  // Returns the subordinate with the lowest index, hidden or not; a ValueIndex of -1 finds the
  // first top node.
  for (int32_t I = 0; I < Count(); ++I)
    if (SuperiorOf(I) == ValueIndex)
      return I;
  return -1;
}

void TCustomOrgSeries::GetChilds(int32_t Parent, bool VisibleOnly, std::vector<int32_t>& Result) const
{
  Result.clear();
  // Ascending index order becomes the order from left to right in a row. With VisibleOnly a hidden
  // node also hides its subtree, as callers that go down the tree only follow the nodes returned.
  for (int32_t I = 0; I < NodeCount(); ++I)
    if (SuperiorOf(I) == Parent && (!VisibleOnly || FNodes->Get(I)->ActiveFormat()->Visible()))
      Result.push_back(I);
}

// Level by level rather than by recursion: a chart file may hold a chain
// of subordinates deeper than any stack.
int32_t TCustomOrgSeries::MaxLevels() const
{
  std::vector<int32_t> Row, Childs;
  GetChilds(-1, true, Row);
  // Sized by NodeCount, the same bound GetChilds uses, so every index it returns fits. A node is
  // marked when it enters a row and is not queued twice; a tree without visible top nodes has 0
  // levels.
  std::vector<bool> Seen(static_cast<size_t>(NodeCount()), false);
  int32_t Result = 0;
  while (!Row.empty()) {
    ++Result;
    for (int32_t I : Row)
      Seen[static_cast<size_t>(I)] = true;
    std::vector<int32_t> Next;
    for (int32_t I : Row) {
      GetChilds(I, true, Childs);
      for (int32_t C : Childs)
        if (!Seen[static_cast<size_t>(C)]) {
          Seen[static_cast<size_t>(C)] = true;
          Next.push_back(C);
        }
    }
    Row = std::move(Next);
  }
  return Result;
}

void TCustomOrgSeries::Quietly(TOrgShape* Format, const std::function<void()>& Change)
{
  // Changing a format normally asks for a repaint. During drawing that would request the next
  // drawing from within the current one, so both ways to a repaint are cut for the change and then
  // restored.
  TChartSeries* Owner = Format->IOwner;
  Format->IOwner = nullptr;
  TCustomZuzPanel* Panel = Format->ParentChart();
  Format->SetParent(nullptr);
  Change();
  Format->SetParent(Panel);
  Format->IOwner = Owner;
}

void TCustomOrgSeries::QuietText(TOrgShape* Format, const String& Text)
{
  Quietly(Format, [&] { Format->SetText(Text); });
}

void TCustomOrgSeries::AutoSizeNodes()
{
  for (int32_t I = 0; I < NodeCount(); ++I) {
    TOrgItem* Node = FNodes->Get(I);
    TOrgShape* F = Node->ActiveFormat();
    // With AutoSize off, a node with its own format keeps its size. One that shares the default is
    // measured through GetFormat instead, so the shared object is not used for it.
    if (!F->AutoSize()) {
      if (Node->HasFormat())
        continue;
      F = Node->GetFormat();
    }
    // The format, often the shared default, borrows the node's label just for measuring.
    QuietText(F, XLabel(I));
    F->CalcBounds(FParent);
    // Results are copied to the node at once, because the next node sharing this format overwrites
    // them. DrawRow needs the line count again.
    Node->NumTextLines = F->INumLines;
    Node->ShapeBounds = F->ShapeBounds;
    // Clears the borrowed text so the default format does not keep the last node's label.
    QuietText(F, String());
  }
}

int32_t TCustomOrgSeries::CalcXPos(int32_t ValueIndex) const
{
  // Together with CalcYPos this is the middle of the box's bottom edge, where lines to
  // subordinates start; 0 for an index without a node.
  return ValueIndex >= 0 && ValueIndex < FNodes->Count() ? OrgCentre(FNodes->Get(ValueIndex)->ShapeBounds) : 0;
}

int32_t TCustomOrgSeries::CalcYPos(int32_t ValueIndex) const
{
  return ValueIndex >= 0 && ValueIndex < FNodes->Count() ? FNodes->Get(ValueIndex)->ShapeBounds.Bottom : 0;
}

bool TCustomOrgSeries::BoxHolds(const TRect& R, int32_t X, int32_t Y)
{
  // All four edges belong to the box: with Left 10 and Right 20, both 10 and 20 hit.
  return X >= R.Left && X <= R.Right && Y >= R.Top && Y <= R.Bottom;
}

int32_t TCustomOrgSeries::Clicked(int32_t X, int32_t Y)
{
  // Where boxes overlap, the lowest index wins.
  for (int32_t I = 0; I < NodeCount(); ++I) {
    if (BoxHolds(FNodes->Get(I)->ShapeBounds, X, Y))
      return I;
  }
  return -1;
}

bool TCustomOrgSeries::CheckMouse(int32_t X, int32_t Y)
{
  const int32_t I = Clicked(X, Y);
  if (I != -1 && FParent) {
    const TCursor C = FNodes->Get(I)->ActiveFormat()->Cursor();
    // A format with the default cursor claims nothing, so the base class still gets to decide.
    if (C != crDefault) {
      FParent->SetCursor(C);
      return true;
    }
  }
  return TChartSeries::CheckMouse(X, Y);
}

bool TCustomOrgSeries::IsValidSourceOf(const TChartSeries* Value) const
{
  // A series cannot feed itself, and a null Value fails the cast.
  return Value != this && dynamic_cast<const TCustomOrgSeries*>(Value) != nullptr;
}

// ---------------------------------------------------------------------------
// TOrgSeries

TOrgSeries::TOrgSeries(TComponent* AOwner) : TCustomOrgSeries(AOwner) {}

String TOrgSeries::ClassName() const { return QStringLiteral("TOrgSeries"); }

void TOrgSeries::AssignFormatting(TChartSeries* Source)
{
  // Another kind of this family has no line style to give, but its default format and spacing
  // still arrive through the base.
  if (auto* S = dynamic_cast<TOrgSeries*>(Source))
    FLineStyle = S->FLineStyle;
  TCustomOrgSeries::AssignFormatting(Source);
}

void TOrgSeries::SetLineStyle(TOrgLineStyle Value)
{
  if (Value != FLineStyle) {
    FLineStyle = Value;
    Repaint();
  }
}

void TOrgSeries::CreateSubGallery(const TSubGalleryProc& AddSubChart)
{
  TCustomOrgSeries::CreateSubGallery(AddSubChart);
  AddSubChart(ZuzMsg_Lines);
  AddSubChart(ZuzMsg_Transparency);
}

void TOrgSeries::SetSubGallery(TChartSeries* ASeries, int32_t Index)
{
  auto* S = dynamic_cast<TOrgSeries*>(ASeries);
  // Indexes 1 and 2 stand for the entries CreateSubGallery adds after the base's, so the two
  // methods must change together. The settings go to ASeries, the preview, not to this series.
  if (S && Index == 1)
    S->SetLineStyle(lsDiagonal);
  else if (S && Index == 2)
    S->Format()->SetTransparent(true);
  else
    TCustomOrgSeries::SetSubGallery(ASeries, Index);
}

void TOrgSeries::DrawConnector(int32_t Node, int32_t Superior)
{
  TCanvas3D* C = FParent->InternalCanvas();
  const TRect& R = Item(Node)->ShapeBounds;
  const int32_t X = OrgCentre(R);
  // A sole subordinate is linked straight to its superior; several share a horizontal line that
  // DrawRow adds.
  int32_t Subordinates = 0;
  for (int32_t I = 0; I < Count(); ++I)
    if (SuperiorOf(I) == Superior)
      ++Subordinates;
  C->AssignVisiblePen(Pen());
  if (FLineStyle == lsSquared) {
    // With several subordinates this piece covers only the lower half of the gap: at a vertical
    // spacing of 16 it starts 8 above the box.
    const int32_t Yc = Subordinates == 1 ? CalcYPos(Superior) : R.Top - Spacing()->Vertical() / 2;
    C->Line(X, Yc, X, R.Top);
  } else {
    // Integer halves can put a sole box's centre one pixel off: a width of 11 centred at 100 spans
    // 94 to 105, with centre 99. Using the superior's X at both ends keeps the line vertical.
    const int32_t Xs = Subordinates == 1 ? CalcXPos(Superior) : X;
    C->Line(Xs, R.Top, CalcXPos(Superior), CalcYPos(Superior));
  }
}

int32_t TOrgSeries::DrawRow(const std::vector<int32_t>& Nodes, int32_t X, int32_t Y)
{
  TCanvas3D* C = FParent->InternalCanvas();
  const int32_t DY = FParent->View3DOptions()->VertOffset();
  const int32_t Gap = Spacing()->Horizontal();
  const auto N = static_cast<int32_t>(Nodes.size());
  // The row's full width, used to centre it on X. Three boxes of width 50 with a gap of 8 take 16
  // + 153 = 169, so around X = 400 the lefts are 316, 375 and 434.
  int32_t Wr = Gap * (N - 1);
  for (int32_t I : Nodes)
    Wr += std::max(Item(I)->Width() + 1, 0);
  for (int32_t I : Nodes) {
    TOrgItem* Node = Item(I);
    // The height comes from the box itself, so it is read before Top moves.
    const int32_t H = Node->Height();
    Node->ShapeBounds.Top = DY + Y;
    Node->ShapeBounds.Bottom = Node->ShapeBounds.Top + H;
    IBounds.Top = std::min(IBounds.Top, Y);
  }
  int32_t XPos = X - Wr / 2;
  IBounds.Left = std::min(IBounds.Left, XPos);
  int32_t Hr = 0, FirstCentre = 0, LastCentre = 0;
  for (int32_t K = 0; K < N; ++K) {
    const int32_t I = Nodes[static_cast<size_t>(K)];
    TOrgItem* Node = Item(I);
    const int32_t W = Node->Width();
    Node->ShapeBounds.Left = XPos;
    Node->ShapeBounds.Right = XPos + W;
    // An own format carries a box too, which has to follow the node's.
    if (Node->HasFormat())
      Node->GetFormat()->ShapeBounds = Node->ShapeBounds;
    if (K == 0)
      FirstCentre = OrgCentre(Node->ShapeBounds);
    LastCentre = OrgCentre(Node->ShapeBounds);
    // The connector needs this box's final position and the superior's, which an earlier row has
    // set.
    if (Node->Superior() != -1)
      DrawConnector(I, Node->Superior());
    TOrgShape* F = Node->ActiveFormat();
    QuietText(F, XLabel(I));
    // A shared format still holds the line count of the node measured last, so this node's count
    // is put back before drawing.
    F->INumLines = Node->NumTextLines;
    F->Draw(FParent, Node->ShapeBounds, 0, 0);
    QuietText(F, String());
    if (PrepareHoverPen(I)) {
      C->Brush()->SetStyle(bsClear);
      C->Rectangle(Node->ShapeBounds);
    }
    // The tallest box, plus one pixel, decides where the next row starts.
    Hr = std::max(Hr, Node->Height() + 1);
    XPos += W + 1;
    TZuzShadow* Shadow = F->ShadowIfAny();
    const bool HasShadow = Shadow && Shadow->Visible();
    // Between boxes the gap is added; after the last one only a shadow reaching right widens the
    // bounds.
    if (K < N - 1)
      XPos += Gap;
    else if (HasShadow && Shadow->HorizSize() > 0)
      XPos += Shadow->HorizSize();
    int32_t Bottom = Node->ShapeBounds.Bottom;
    if (HasShadow && Shadow->VertSize() > 0)
      Bottom += Shadow->VertSize();
    IBounds.Bottom = std::max(IBounds.Bottom, Bottom);
  }
  IBounds.Right = std::max(IBounds.Right, XPos);
  if (FLineStyle == lsSquared && N > 1 && Item(Nodes.front())->Superior() != -1) {
    C->AssignVisiblePen(Pen());
    // The same height at which DrawConnector starts its pieces, since each box's top is DY + Y. A
    // row of top nodes gets no such line.
    const int32_t Yc = DY + Y - Spacing()->Vertical() / 2;
    C->Line(FirstCentre, Yc, LastCentre, Yc);
  }
  return Hr;
}

void TOrgSeries::DrawAllValues()
{
  if (!FParent)
    return;
  // Inverted limits, so the first box replaces all four.
  IBounds = TRect{2147483647, 2147483647, -2147483647, -2147483647};
  AutoSizeNodes();
  TCanvas3D* C = FParent->InternalCanvas();
  std::unique_ptr<TZuzBlend> Blend;
  if (Transparency() > 0)
    Blend = C->BeginBlending(TRect{}, Transparency());
  // Ends the blending on every way out, including the early return when there are no top nodes.
  const auto End = qScopeGuard([&] {
    if (Blend)
      C->EndBlending(std::move(Blend));
  });
  std::vector<int32_t> Tops;
  GetChilds(-1, true, Tops);
  if (Tops.empty())
    return;
  // Rows wait on a pile instead of a recursion (a chart file may hold a
  // chain of subordinates deeper than any stack); the first node's
  // subordinates lie on top, so each subtree is drawn whole before the
  // next, as a recursion would.
  struct TOrgRowTask {
    std::vector<int32_t> Nodes;
    // X is the centre of the row; Y is its top without the 3D offset, which DrawRow adds.
    int32_t X, Y;
    // The superior whose box gets a line down to the row's connector, or -1.
    int32_t LineFrom;
    // Already includes the 3D offset, unlike Y.
    int32_t LineToY;
  };
  const int32_t DY = FParent->View3DOptions()->VertOffset();
  const int32_t V = Spacing()->Vertical();
  std::vector<TOrgRowTask> Pending;
  Pending.push_back(
      {Tops, FParent->ChartXCenter() + FParent->View3DOptions()->HorizOffset(), FParent->ChartRect.Top, -1, 0});
  std::vector<int32_t> Childs;
  // This needs no guard against loops: each node has one superior and the walk starts at -1, so
  // nodes in a loop are never reached.
  while (!Pending.empty()) {
    const TOrgRowTask Task = std::move(Pending.back());
    Pending.pop_back();
    if (Task.LineFrom >= 0) {
      const TRect& R = Item(Task.LineFrom)->ShapeBounds;
      C->AssignVisiblePen(Pen());
      C->Line(OrgCentre(R), R.Bottom, OrgCentre(R), Task.LineToY);
    }
    const int32_t Hr = DrawRow(Task.Nodes, Task.X, Task.Y);
    std::vector<TOrgRowTask> Next;
    for (int32_t I : Task.Nodes) {
      GetChilds(I, true, Childs);
      if (Childs.empty())
        continue;
      // A sole subordinate needs no line here, because DrawConnector runs from the superior's
      // bottom edge to the box.
      const bool Line = FLineStyle == lsSquared && Childs.size() > 1;
      // With Y = 20, a row height of 31, a spacing of 16 and no 3D offset, the next row starts at
      // 67 and the line ends at 59, where that row's horizontal line lies.
      Next.push_back(
          {Childs, OrgCentre(Item(I)->ShapeBounds), Task.Y + Hr + V, Line ? I : -1, DY + Task.Y + Hr + V / 2});
    }
    Pending.insert(Pending.end(), std::make_move_iterator(Next.rbegin()), std::make_move_iterator(Next.rend()));
  }
}

int32_t TOrgSeries::AddSampleValues(int32_t, bool)
{
  static const char* const First[] = {"John", "Anne", "Mary", "Paul", "Bob", "Mike", "Lisa", "Brad", "Peter"};
  static const char* const Last[] = {"Smith", "Shane", "Wizard", "Smart", "Best", "Patson", "Hood", "Dale", "Scarlet"};
  const auto Name = [&] {
    // The carriage return splits the label into lines, so name and position stand under each other
    // in the box.
    const String F = QString::fromLatin1(First[RandomValue(9)]);
    return F + u' ' + QString::fromLatin1(Last[RandomValue(9)]) + u'\r';
  };
  // The index Add returns serves as the superior of later nodes, so a superior has to be added
  // before its subordinates.
  const int32_t President = Add(Name() + QStringLiteral("President"), -1);
  Add(Name() + QStringLiteral("Sales Director"), President);
  const int32_t Product = Add(Name() + QStringLiteral("Product Manager\rUSA"), President);
  Add(Name() + QStringLiteral("Asian Sales"), Product);
  const int32_t Human = Add(Name() + QStringLiteral("Human Relations"), President);
  return Add(Name() + QStringLiteral("Assistant"), Human);
}

void RegisterOrgSeries()
{
  RegisterZuzSeries(ClassInfoFor<TOrgSeries>(), &ZuzMsg_GalleryOrgSeries, &ZuzMsg_GalleryExtended, 1);
}

void UnRegisterOrgSeries() { UnRegisterZuzSeries({ClassInfoFor<TOrgSeries>()}); }
