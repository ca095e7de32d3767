/*
 * Builds, copies and tears down the shared state of the line-family series, and keeps the
 * per-point pointer list in step with its points. The list is sparse: a lookup for drawing falls
 * back to the series pointer, while an editing lookup creates an entry. Deleting or swapping
 * points is passed on to the list after the base has done its part. Brushes, pens, shadow and
 * emboss report edits through one change handler, and simple settings go through the inherited
 * property helpers. Smoothing and the outline exist only once somebody has asked for them, so code
 * here tests for null first.
 */
#include "chart/series/CustomSeries.h"
#include "chart/canvas/MadePart.h"

#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzShadow.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/SeriesList.h"
#include "chart/series/BSpline.h"
#include "platform/Published.h"

// The names stand in the order of the enumerators, so a new enumerator needs its name at the same
// position. The object is built once, on the first call.
const TEnumInfo& CustomSeriesDrawStyleInfo()
{
  static const TEnumInfo Info("TCustomSeriesDrawStyle", {"dsSegments", "dsAll", "dsCurve"});
  return Info;
}

const TEnumInfo& CustomSeriesStackInfo()
{
  static const TEnumInfo Info("TCustomSeriesStack", {"cssNone", "cssOverlap", "cssStack", "cssStack100"});
  return Info;
}

namespace {
// The reference is not read; its initialiser runs PublishClass during static initialisation, under
// the same name that ClassName() returns.
[[maybe_unused]] const TClassInfo& PointerItemsClass =
    PublishClass<TSeriesPointerItems>("TSeriesPointerItems", "TSeriesPointer", {});

[[maybe_unused]] const TClassInfo& CustomSeriesClass = PublishClass<TCustomSeries>(
    "TCustomSeries", "TCustomLineSeries", {PropEvent("OnGetPointerStyle", &TCustomSeries::OnGetPointerStyle)});

// Series is of Kind's class or of a class derived from it.
bool IsOfClassOf(const TPersistent* Series, const TPersistent* Kind)
{
  // Equal dynamic types need no class info. Otherwise both classes are looked up by name, and if
  // either lookup yields nothing the answer is false.
  if (typeid(*Series) == typeid(*Kind))
    return true;
  const TClassInfo* Mine = GetClass(Series->ClassName());
  const TClassInfo* Theirs = GetClass(Kind->ClassName());
  return Mine && Theirs && Mine->InheritsFrom(Theirs);
}
} // namespace

// ---------------------------------------------------------------------------
// Per-point pointers

TSeriesPointerItems::TSeriesPointerItems(TChartSeries* ASeries) : TSeriesPointer(ASeries) {}

TSeriesPointerItems::~TSeriesPointerItems() { IList.clear(); }

String TSeriesPointerItems::ClassName() const { return QStringLiteral("TSeriesPointerItems"); }

void TSeriesPointerItems::Ensure(int32_t Index)
{
  // Grows only: Index 4 on an empty list gives five null entries. A negative Index changes
  // nothing.
  if (Index >= Count())
    IList.resize(static_cast<size_t>(Index) + 1);
}

TSeriesPointer* TSeriesPointerItems::Get(int32_t Index)
{
  // A negative index yields the series pointer itself, so an edit through the result then reaches
  // every point without an entry of its own.
  if (Index < 0)
    return this;
  Ensure(Index);
  auto& Entry = IList[static_cast<size_t>(Index)];
  if (!Entry) {
    // The entry is a snapshot: later changes to the series pointer's settings are not copied into
    // it. The list keeps ownership, and growing the list moves only the owning handles, so a
    // pointer returned earlier stays valid until its entry is replaced or removed.
    Entry = std::make_unique<TSeriesPointer>(Series());
    Entry->Assign(this);
  }
  return Entry.get();
}

void TSeriesPointerItems::Put(int32_t Index, TSeriesPointer* Value)
{
  if (Index < 0)
    return;
  if (Value) {
    Ensure(Index);
    // The copy is filled before the old entry is freed, so Value may be that very entry.
    auto Copy = std::make_unique<TSeriesPointer>(Series());
    Copy->Assign(Value);
    InternalPut(Index, std::move(Copy));
  } else if (Index < Count())
    InternalPut(Index, nullptr);
  Repaint();
}

void TSeriesPointerItems::InternalPut(int32_t Index, std::unique_ptr<TSeriesPointer> Value)
{
  // There is no range check: Index must already lie in 0 to Count() - 1, which Put ensures before
  // it calls.
  IList[static_cast<size_t>(Index)] = std::move(Value);
}

TSeriesPointer* TSeriesPointerItems::InternalGet(int32_t Index)
{
  // Unlike Get, this neither grows the list nor makes an entry, so drawing leaves the list as it
  // was.
  if (Index < 0 || Index >= Count() || !IList[static_cast<size_t>(Index)])
    return this;
  return IList[static_cast<size_t>(Index)].get();
}

void TSeriesPointerItems::Delete(int32_t Index)
{
  // The list may be shorter than the series, so an index past its end has nothing to remove.
  if (Index >= 0 && Index < Count())
    IList.erase(IList.begin() + Index);
}

void TSeriesPointerItems::Swap(int32_t A, int32_t B)
{
  if (A >= 0 && B >= 0 && A < Count() && B < Count())
    std::swap(IList[static_cast<size_t>(A)], IList[static_cast<size_t>(B)]);
}

void TSeriesPointerItems::SetParent(TCustomZuzPanel* Value)
{
  TSeriesPointer::SetParent(Value);
  for (const auto& P : IList)
    if (P)
      P->SetParent(Value);
}

void TSeriesPointerItems::Clear()
{
  IList.clear();
  Repaint();
}

// ---------------------------------------------------------------------------
// The series

TCustomSeries::TCustomSeries(TComponent* AOwner) : TCustomLineSeries(AOwner)
{
  // The handler captures this; the parts that hold it are owned by the series.
  const TNotifyEvent Changed = [this](TObject* Sender) { CanvasChanged(Sender); };
  FAreaBrush = std::make_unique<TZuzBrush>(Changed);
  // The area takes the point colour unless given its own: a fixed grey
  // would paint every area alike and unlike its legend symbol.
  FAreaBrush->InitColor(clDefault);
  FAreaBrush->SetBackColor(clDefault);
  FAreaLinesPen = CreateChartPen();
  FEmboss = std::make_unique<TZuzEmboss>(Changed);
  FShadow = std::make_unique<TZuzShadow>(Changed);
  FPointer = std::make_unique<TSeriesPointerItems>(this);
  Brush()->InitColor(clDefault);
  Brush()->SetBackColor(clDefault);
  SetHoverElement(heCurrent);
}

TCustomSeries::~TCustomSeries()
{
  // Drawing code may still reach the pointer while the base tears down.
  auto Pointer = std::move(FPointer);
}

String TCustomSeries::ClassName() const { return QStringLiteral("TCustomSeries"); }

String TCustomSeries::GetEditorClass() const { return QStringLiteral("TCustomSeriesEditor"); }

void TCustomSeries::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TCustomSeries*>(Source)) {
    // The fields are written directly, not through the setters, so copying Stacked does not spread
    // to the other series of the chart as SetStacked would.
    FClickableLine = S->FClickableLine;
    FClickTolerance = S->FClickTolerance;
    FDrawStyle = S->FDrawStyle;
    FStacked = S->FStacked;
  }
  TCustomLineSeries::Assign(Source);
}

void TCustomSeries::AssignFormatting(TChartSeries* Source)
{
  if (auto* S = dynamic_cast<TCustomSeries*>(Source)) {
    FAreaBrush->Assign(S->FAreaBrush.get());
    FAreaColor = S->FAreaColor;
    FAreaLinesPen->Assign(S->FAreaLinesPen.get());
    FColorEachLine = S->FColorEachLine;
    FDark3D = S->FDark3D;
    FDrawArea = S->FDrawArea;
    FDrawLine = S->FDrawLine;
    FInflateMargins = S->FInflateMargins;
    FInvertedStairs = S->FInvertedStairs;
    FLineHeight = S->FLineHeight;
    // TSeriesPointerItems declares no Assign of its own, so its list of per-point entries takes no
    // part in this copy.
    FPointer->Assign(S->FPointer.get());
    FPointerBehind = S->FPointerBehind;
    FStairs = S->FStairs;
    // A source without an outline passes nullptr here, which drops this series' outline too.
    SetOutLine(S->FOutLine.get());
    FEmboss->Assign(S->FEmboss.get());
    FShadow->Assign(S->FShadow.get());
  }
  TCustomLineSeries::AssignFormatting(Source);
}

void TCustomSeries::SetParentChart(TCustomAxisPanel* Value)
{
  TCustomLineSeries::SetParentChart(Value);
  // The member is null from the moment the destructor moves it out, hence the test.
  if (FPointer)
    FPointer->SetParent(Value);
}

void TCustomSeries::Clear()
{
  TCustomLineSeries::Clear();
  FDirty = true;
  if (FSmoothing)
    FSmoothing->SetDirty();
}

bool TCustomSeries::Smoothed() const { return FSmoothing && FSmoothing->Smoothed(); }

void TCustomSeries::SetSmoothed(bool Value)
{
  if (Smoothed() == Value)
    return;
  // Reached only when turning smoothing on, because without the object Smoothed() is already
  // false. The object is kept when smoothing is turned off, so DoBeforeDrawChart can still call it
  // to undo the curve.
  if (!FSmoothing)
    FSmoothing = std::make_unique<TSeriesSmoothing>();
  FSmoothing->SetSmoothed(Value);
  Repaint();
}

void TCustomSeries::DoBeforeDrawChart()
{
  TCustomLineSeries::DoBeforeDrawChart();
  // The flag says whether a line or an area joins the points at all.
  if (FSmoothing)
    FSmoothing->SmoothSeries(*this, FDrawLine || FDrawArea);
}

void TCustomSeries::Delete(int32_t ValueIndex)
{
  TCustomLineSeries::Delete(ValueIndex);
  // Without this, a pointer set for point 5 would mark the former point 6 once point 2, say, had
  // been deleted.
  FPointer->Delete(ValueIndex);
}

void TCustomSeries::SwapValueIndex(int32_t A, int32_t B)
{
  TCustomLineSeries::SwapValueIndex(A, B);
  FPointer->Swap(A, B);
}

void TCustomSeries::ResetBrush()
{
  Brush()->SetStyle(bsSolid);
  Brush()->SetColor(clDefault);
  Brush()->SetBackColor(clDefault);
  SetDefaultColor();
  Repaint();
}

// Needs a parent chart, with no test for one; Is3D() can be called without.
TCanvas3D* TCustomSeries::Canvas() const { return FParent->InternalCanvas(); }

bool TCustomSeries::Is3D() const { return FParent && FParent->View3D(); }

TColor TCustomSeries::GetAreaBrushColor(TColor AColor) const
{
  if (ColorEachPoint())
    return AColor;
  return FAreaColor == clDefault ? AColor : FAreaColor;
}

// ---------------------------------------------------------------------------
// Settings

void TCustomSeries::SetAreaChartBrush(TZuzBrush* Value) { FAreaBrush->Assign(Value); }

TBrushStyle TCustomSeries::AreaBrush() const { return FAreaBrush->Style(); }

void TCustomSeries::SetAreaBrush(TBrushStyle Value) { FAreaBrush->SetStyle(Value); }

void TCustomSeries::SetAreaColor(TColor Value) { SetColorProperty(FAreaColor, Value); }

void TCustomSeries::SetAreaLinesPen(TZuzPen* Value) { FAreaLinesPen->Assign(Value); }

void TCustomSeries::SetColorEachLine(bool Value) { SetBooleanProperty(FColorEachLine, Value); }

void TCustomSeries::SetDark3D(bool Value) { SetBooleanProperty(FDark3D, Value); }

void TCustomSeries::SetDrawArea(bool Value) { SetBooleanProperty(FDrawArea, Value); }

void TCustomSeries::SetDrawLine(bool Value) { SetBooleanProperty(FDrawLine, Value); }

void TCustomSeries::SetDrawStyle(TCustomSeriesDrawStyle Value)
{
  if (FDrawStyle != Value) {
    FDrawStyle = Value;
    Repaint();
  }
}

void TCustomSeries::SetEmboss(TZuzEmboss* Value) { FEmboss->Assign(Value); }

TZuzGradient* TCustomSeries::GetGradient() const { return Brush()->Gradient(); }

void TCustomSeries::SetGradient(TZuzGradient* Value) { Brush()->Gradient()->Assign(Value); }

void TCustomSeries::SetInflateMargins(bool Value) { SetBooleanProperty(FInflateMargins, Value); }

void TCustomSeries::SetInvertedStairs(bool Value) { SetBooleanProperty(FInvertedStairs, Value); }

TBrushStyle TCustomSeries::LineBrush() const { return Brush()->Style(); }

void TCustomSeries::SetLineBrush(TBrushStyle Value) { Brush()->SetStyle(Value); }

void TCustomSeries::SetLineHeight(int32_t Value) { SetIntegerProperty(FLineHeight, Value); }

TZuzHiddenPen* TCustomSeries::OutLine()
{
  // Reading creates the pen, so code that only wants to know whether there is an outline uses
  // OutLineIfAny().
  if (!FOutLine)
    FOutLine = MakeOutLine();
  return FOutLine.get();
}

std::unique_ptr<TZuzHiddenPen> TCustomSeries::MakeOutLine()
{
  return std::make_unique<TZuzHiddenPen>([this](TObject* Sender) { CanvasChanged(Sender); });
}

void TCustomSeries::SetOutLine(TZuzHiddenPen* Value)
{
  AssignMadePart(FOutLine, Value, [this] { return MakeOutLine(); });
  // A freed pen can raise no change event, so the repaint is requested here.
  if (!Value)
    Repaint();
}

void TCustomSeries::SetPointer(TSeriesPointer* Value) { FPointer->Assign(Value); }

void TCustomSeries::SetPointerBehind(bool Value) { SetBooleanProperty(FPointerBehind, Value); }

void TCustomSeries::SetShadow(TZuzShadow* Value) { FShadow->Assign(Value); }

void TCustomSeries::SetStairs(bool Value) { SetBooleanProperty(FStairs, Value); }

void TCustomSeries::SetStacked(TCustomSeriesStack Value)
{
  // Without a parent only this series changes. Otherwise the value is written straight into the
  // others, because calling their setters would start the same loop again. The test is one-way: it
  // reaches series whose class is this one's or an ancestor, not those of derived classes. There
  // is no early exit on an equal value, so setting it again brings series added later into line.
  FStacked = Value;
  if (FParent)
    for (TChartSeries* S : FParent->SeriesList())
      if (auto* C = dynamic_cast<TCustomSeries*>(S); C && C != this && IsOfClassOf(this, C))
        C->FStacked = Value;
  Repaint();
}

void AddSubStyles(const TSubGalleryProc& AddSubChart, std::span<const TSeriesSubStyle> Styles)
{
  for (const TSeriesSubStyle& S : Styles)
    AddSubChart(*S.Caption);
}

void ApplySubStyle(TChartSeries* Series, std::span<const TSeriesSubStyle> Styles, int32_t Index)
{
  // Index 0 is the inherited "Normal" and changes nothing. With three styles, 1 applies Styles[0],
  // 3 applies Styles[2], and 4 is ignored.
  auto* S = dynamic_cast<TCustomSeries*>(Series);
  if (S && Index >= 1 && Index <= static_cast<int32_t>(Styles.size()))
    Styles[static_cast<size_t>(Index - 1)].Apply(S);
}
