/*
 * Divides the chart rectangle into nested boxes whose lengths follow the nodes' values, then
 * paints and hit-tests them. Before a drawing, DoBeforeDrawChart gives the palette its range;
 * DrawAllValues then walks the hierarchy group by group, and for each group of siblings DrawLevel
 * has LayoutLevel place the boxes before it colours and draws them. A group needs its superior's
 * rectangle in IRects, so superiors come first. The boxes outlive the pass in the items'
 * ShapeBounds, where Clicked reads them, with ILaidOut telling which nodes were placed.
 */
#include "chart/series/special/TreeMapSeries.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZuzBlend.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/core/ChartValueList.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzProCo.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "chart/series/surface/SeriesColorPalette.h"
#include "platform/ClassRegistry.h"
#include "platform/Published.h"
#include "platform/TypInfo.h"

#include <algorithm>
#include <cmath>

namespace {
using TreeItem = TTreeMapItem;
// Nothing reads the reference; initialising it at program start is what publishes the class.
[[maybe_unused]] const TClassInfo& TreeMapItemClass =
    PublishClass<TreeItem>("TTreeMapItem", "TOrgItem",
                           // Written with the item, though the series' values, which a chart
                           // file reads after the items, are what give it back.
                           {PropFloat("Value", &TreeItem::Value, &TreeItem::SetValue, 0)});

// Names stand in the order of the enumerators, and both tables precede the series' class info
// because that takes them while it is initialised.
const TEnumInfo TreeMapColorStyleInfo("TTreeMapColorStyle", {"csByLevel", "csByValue"});
const TEnumInfo TreeMapTilingInfo("TTreeMapTiling", {"tmSlice", "tmStrip"});
using TreeMap = TTreeMapSeries;
[[maybe_unused]] const TClassInfo& TreeMapSeriesClass = PublishClass<TreeMap>(
    "TTreeMapSeries", "TCustomOrgSeries",
    {
        PropEnum("ColorStyle", &TreeMap::ColorStyle, &TreeMap::SetColorStyle, TreeMapColorStyleInfo, csByLevel),
        PropEnum("MapStyle", &TreeMap::MapStyle, &TreeMap::SetMapStyle, TreeMapTilingInfo, tmSlice),
        PropObj("Palette", &TreeMap::Palette, &TreeMap::SetPalette),
        PropInt("PaletteSteps", &TreeMap::PaletteSteps, &TreeMap::SetPaletteSteps, 10),
    });
} // namespace

// ---------------------------------------------------------------------------
// TTreeMapItem

TTreeMapItem::TTreeMapItem(TCollection* ACollection) : TOrgItem(ACollection) {}

String TTreeMapItem::ClassName() const { return QStringLiteral("TTreeMapItem"); }

// The item keeps no number of its own: the value lives in the series' Y list at the item's index,
// and reads as 0 while there is none.
double TTreeMapItem::Value() const { return HasValue() ? Series()->YValue(Index()) : 0; }

void TTreeMapItem::SetValue(double Value)
{
  if (HasValue())
    Series()->SetYValue(Index(), Value);
}

// ---------------------------------------------------------------------------
// TTreeMapSeries

TTreeMapSeries::TTreeMapSeries(TComponent* AOwner) : TCustomOrgSeries(AOwner, ClassInfoFor<TTreeMapItem>())
{
  FPalette = std::make_unique<TSeriesColorPalette>(this);
  // Equal to the default published for PaletteSteps; change both together, as a stream compares
  // with the published one.
  FPalette->SetPaletteSteps(10);
  Spacing()->InitValues(5, 5);
  Format()->InitTextAlignment(taLeftJustify);
  Format()->SetShapeStyle(fosRoundRectangle);
  Format()->SetRoundSize(6);
}

// Defined here because the header only forward-declares TSeriesColorPalette, which the unique_ptr
// must see complete to delete.
TTreeMapSeries::~TTreeMapSeries() = default;

String TTreeMapSeries::ClassName() const { return QStringLiteral("TTreeMapSeries"); }

String TTreeMapSeries::GetEditorClass() const { return QStringLiteral("TTreeMapSeriesEditor"); }

void TTreeMapSeries::Assign(TPersistent* Source)
{
  TCustomOrgSeries::Assign(Source);
  // Another kind of source gives only what the organisation series copies.
  if (auto* S = dynamic_cast<TTreeMapSeries*>(Source)) {
    FColorStyle = S->FColorStyle;
    FMapStyle = S->FMapStyle;
    FPalette->Assign(S->FPalette.get());
  }
}

bool TTreeMapSeries::IsValidSourceOf(const TChartSeries* Value) const
{
  // The cast yields null for a null or foreign series, so both are refused, as is the series
  // itself.
  return Value != this && dynamic_cast<const TTreeMapSeries*>(Value) != nullptr;
}

int32_t TTreeMapSeries::Add(double AValue, const String& Text, int32_t Superior, TColor AColor)
{
  return AddXY(Superior, AValue, Text, AColor);
}

// The cast holds because the constructor hands the item class TTreeMapItem to the organisation
// series.
TTreeMapItem* TTreeMapSeries::Item(int32_t Index) const { return static_cast<TTreeMapItem*>(Items()->Get(Index)); }

void TTreeMapSeries::SetColorStyle(TTreeMapColorStyle Value)
{
  if (Value != FColorStyle) {
    FColorStyle = Value;
    Repaint();
  }
}

void TTreeMapSeries::SetMapStyle(TTreeMapTiling Value)
{
  if (Value != FMapStyle) {
    FMapStyle = Value;
    Repaint();
  }
}

void TTreeMapSeries::SetPalette(TSeriesColorPalette* Value) { FPalette->Assign(Value); }
int32_t TTreeMapSeries::PaletteSteps() const { return FPalette->PaletteSteps(); }
void TTreeMapSeries::SetPaletteSteps(int32_t Value) { FPalette->SetPaletteSteps(Value); }

// ---------------------------------------------------------------------------
// Colours

TColor TTreeMapSeries::ComputedColor(int32_t ValueIndex) const
{
  // Colouring each point takes precedence over both colour styles; otherwise the palette is asked
  // with the node's value or with its level.
  if (ColorEachPoint())
    return TCustomOrgSeries::GetValueColor(ValueIndex);
  if (FColorStyle == csByValue)
    return FPalette->Series->GetValueColorValue(YValue(ValueIndex));
  return FPalette->Series->GetValueColorValue(Item(ValueIndex)->Level());
}

TColor TTreeMapSeries::GetValueColor(int32_t ValueIndex) const
{
  const TColor C = InternalColor(ValueIndex);
  if (C == clDefault || (C == clNone && TreatNulls() == tnIgnore))
    return ComputedColor(ValueIndex);
  return C;
}

void TTreeMapSeries::DoBeforeDrawChart()
{
  // The range must match what ComputedColor looks up: the values' extremes, or the levels counted
  // from 0, so three levels give 0 to 2. An empty series gives 0 to 0.
  if (FColorStyle == csByValue)
    FPalette->InitColors(SeriesColor(), Count() > 0 ? YValues()->MinValue() : 0,
                         Count() > 0 ? YValues()->MaxValue() : 0);
  else
    FPalette->InitColors(SeriesColor(), 0, std::max(0, MaxLevels() - 1));
  TCustomOrgSeries::DoBeforeDrawChart();
}

// ---------------------------------------------------------------------------
// Layout and drawing

void TTreeMapSeries::LayoutLevel(const std::vector<int32_t>& Nodes, int32_t Level)
{
  // Nodes must be non-empty siblings: the first one's superior stands for all, and its rectangle
  // must already be in IRects. Each box takes its value's share of the siblings' total along one
  // direction and the full room across it.
  const int32_t P = Item(Nodes.front())->Superior();
  const bool Top = P == -1;
  double T = 0;
  for (int32_t I : Nodes)
    T += YValue(I);
  TRect A = Top ? FParent->ChartRect : IRects[static_cast<size_t>(P)];
  if (!Top) {
    // Room for the superior's own caption (font heights of point-sized
    // fonts are negative).
    A.Left += Spacing()->Horizontal();
    A.Top += Spacing()->Vertical() - Item(P)->ActiveFormat()->Font()->Height();
  }
  // Under tmSlice the even levels stack their boxes from top to bottom and the odd ones set them
  // side by side; tmStrip swaps the two.
  const bool Stack = (Level % 2 == 0) == (FMapStyle == tmSlice);
  const int32_t E = Stack ? A.Bottom - A.Top : A.Right - A.Left;
  // Top nodes touch each other and the chart's edges; only subordinates are spaced.
  const int32_t H = Top ? 0 : Spacing()->Horizontal();
  const int32_t V = Top ? 0 : Spacing()->Vertical();
  int32_t D = 0;
  for (int32_t I : Nodes) {
    // Values 30 and 10 over a length of 400 give 300 and 100. A total of 0 gives zero shares
    // instead of a division by zero.
    const double F = T > 0 ? YValue(I) / T : 0;
    const auto Size = static_cast<int32_t>(std::trunc(E * F));
    TRect R;
    if (Stack) {
      R.Left = A.Left + H;
      R.Top = A.Top + D + V;
      R.Right = A.Right - H;
      R.Bottom = R.Top + Size - 2 * V;
      // D is the far edge of this box, measured from the area's start. With a spacing of 5 and two
      // sizes of 100, the boxes run from 5 to 95 and from 100 to 190.
      D = R.Bottom - A.Top;
    } else {
      R.Left = A.Left + D + H;
      R.Top = A.Top + V;
      R.Right = R.Left + Size - 2 * H;
      R.Bottom = A.Bottom - V;
      D = R.Right - A.Left;
    }
    // A share smaller than twice the spacing would turn the box inside out: 6 less 10 is -4. It
    // becomes an empty box instead.
    R.Right = std::max(R.Right, R.Left);
    R.Bottom = std::max(R.Bottom, R.Top);
    IRects[static_cast<size_t>(I)] = R;
    ILaidOut[static_cast<size_t>(I)] = true;
    TTreeMapItem* Node = Item(I);
    // IRects is emptied after the pass, so the bounds are kept with the node for drawing and
    // clicks, and in its own format if it has one.
    Node->ShapeBounds = R;
    if (Node->HasFormat())
      Node->GetFormat()->ShapeBounds = R;
  }
}

void TTreeMapSeries::DrawLevel(const std::vector<int32_t>& Nodes, int32_t Level)
{
  LayoutLevel(Nodes, Level);
  TCanvas3D* C = FParent->InternalCanvas();
  for (int32_t I : Nodes) {
    TTreeMapItem* Node = Item(I);
    TOrgShape* F = Node->ActiveFormat();
    const TColor Color = GetValueColor(I);
    // The format carries caption and colour only for this drawing: they are set just before Draw
    // and the text is emptied right after it, so no caption stays behind in the format.
    Quietly(F, [&] {
      F->SetText(XLabel(I));
      F->SetColor(Color);
    });
    // A node of colour clNone is not painted but keeps its bounds, so its subordinates still have
    // an area and it can still be clicked.
    if (Color != clNone) {
      F->INumLines = Node->NumTextLines;
      F->Draw(FParent, Node->ShapeBounds, 0, 0);
    }
    QuietText(F, String());
    if (PrepareHoverPen(I)) {
      // The clear brush lets the hover outline leave the box and its caption visible.
      C->Brush()->SetStyle(bsClear);
      C->Rectangle(Node->ShapeBounds);
    }
  }
}

void TTreeMapSeries::DrawAllValues()
{
  if (!FParent)
    return;
  AutoSizeNodes();
  // Every node starts as not laid out; one that no group reaches stays so, and Clicked passes over
  // it.
  ILaidOut.assign(static_cast<size_t>(Count()), false);
  IRects.assign(static_cast<size_t>(Count()), TRect{});
  // Subordinates are drawn over their superior's box after all boxes of
  // its level. The levels wait on a pile instead of a recursion (a chart
  // file may hold a chain deeper than any stack), the first node's
  // subordinates on top.
  std::vector<std::pair<std::vector<int32_t>, int32_t>> Pending;
  Pending.emplace_back();
  GetChilds(-1, true, Pending.back().first);
  // LayoutLevel reads the first node of its group, so an empty group must never be left on the
  // pile.
  if (Pending.back().first.empty())
    Pending.clear();
  std::vector<int32_t> Childs;
  while (!Pending.empty()) {
    // The group is moved into a local before the pop, since the pushes below may reallocate the
    // pile.
    const auto [Nodes, Level] = std::move(Pending.back());
    Pending.pop_back();
    DrawLevel(Nodes, Level);
    const size_t Mark = Pending.size();
    for (int32_t I : Nodes) {
      GetChilds(I, true, Childs);
      if (!Childs.empty())
        Pending.emplace_back(Childs, Level + 1);
    }
    // Groups were pushed in node order; turning round just the new ones brings the first node's
    // group to the top. Groups pushed A, B, C are thus drawn A, B, C, each with its whole branch
    // before the next.
    std::reverse(Pending.begin() + static_cast<std::ptrdiff_t>(Mark), Pending.end());
  }
  IRects.clear();
}

int32_t TTreeMapSeries::Clicked(int32_t X, int32_t Y)
{
  // Points may have come or gone since the last drawing, so the search stays within both the
  // present nodes and the flags of that pass.
  const int32_t N = std::min(NodeCount(), static_cast<int32_t>(ILaidOut.size()));
  for (int32_t I = N - 1; I >= 0; --I) {
    if (!ILaidOut[static_cast<size_t>(I)])
      continue;
    if (BoxHolds(Item(I)->ShapeBounds, X, Y))
      return I;
  }
  return -1;
}

int32_t TTreeMapSeries::AddSampleValues(int32_t NumValues, bool)
{
  int32_t Last = -1;
  for (int32_t K = 0; K < NumValues; ++K) {
    const int32_t N = Count();
    // The first node is a top node; each later one picks its superior by an index below the
    // present count, so the superior already exists.
    const int32_t Superior = N == 0 ? -1 : RandomValue(N);
    // Captions run from A to Z for the first 26 nodes, then become the index itself, starting with
    // 26.
    const String Text = N < 26 ? String(QChar(u'A' + N)) : QString::number(N);
    int32_t Value = RandomValue(200);
    // Draws again until the value lies between 50 and 150, which keeps the sample boxes comparable
    // in size.
    while (Value < 50 || Value > 150)
      Value = RandomValue(200);
    Last = Add(Value, Text, Superior);
  }
  return Last;
}

void RegisterTreeMapSeries()
{
  RegisterZuzSeries(ClassInfoFor<TTreeMapSeries>(), &ZuzMsg_GalleryTreeMapSeries, &ZuzMsg_GalleryExtended, 1);
}

void UnRegisterTreeMapSeries() { UnRegisterZuzSeries({ClassInfoFor<TTreeMapSeries>()}); }
