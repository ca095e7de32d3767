/*
 * Keeps a series' title, style and legend entry, and passes changes on to the chart that holds it.
 * SetTitle and SetActive compare first, then store the value, broadcast through FParent and last
 * repaint an open editor. The legend entry is made on first need by Legend(), so the const readers
 * answer with defaults while there is none. A series can stand without a chart, so calls through
 * FParent are guarded by a null test.
 */
#include "chart/core/CustomChartSeries.h"

#include "chart/canvas/MadePart.h"
#include "chart/canvas/ZuzTransform.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/SeriesLegend.h"
#include "chart/core/ZuzCustomTool.h"
#include "platform/ClassRegistry.h"
#include "platform/Filer.h"
#include "platform/Published.h"

#include <typeinfo>

namespace {
// The reference is there for its initialiser, which registers the class at program start.
[[maybe_unused]] const TClassInfo& CustomSeriesClass =
    PublishClass<TCustomChartSeries>("TCustomChartSeries", "TCustomChartElement");
[[maybe_unused]] const TClassInfo& SeriesLegendClass =
    PublishClass<TSeriesLegend>("TSeriesLegend", "TCustomTextShape",
                                {
                                    PropStr("Text", &TSeriesLegend::Text, &TSeriesLegend::SetText),
                                });
} // namespace

TSeriesLegend::TSeriesLegend(TCustomZuzPanel* AParent) : TCustomTextShape(AParent) {}

String TSeriesLegend::ClassName() const { return QStringLiteral("TSeriesLegend"); }

// ---------------------------------------------------------------------------

TCustomChartSeries::TCustomChartSeries(TComponent* AOwner) : TCustomChartElement(AOwner) {}

TCustomChartSeries::~TCustomChartSeries() = default;

String TCustomChartSeries::ClassName() const { return QStringLiteral("TCustomChartSeries"); }

void TCustomChartSeries::Assign(TPersistent* Source)
{
  // A source that is no series skips this block and is left to the base Assign.
  if (auto* S = dynamic_cast<TCustomChartSeries*>(Source)) {
    FIdentifier = S->FIdentifier;
    SetLegend(S->FLegend.get());
    FStyle = S->FStyle;
    FTitle = S->FTitle;
  }
  TCustomChartElement::Assign(Source);
}

void TCustomChartSeries::DefineProperties(TFiler* Filer)
{
  TCustomChartElement::DefineProperties(Filer);
  Filer->DefineProperty(
      QStringLiteral("Identifier"), [this](TReader& R) { FIdentifier = R.ReadString(); },
      [this](TWriter& W) { W.WriteString(FIdentifier); }, !FIdentifier.isEmpty());
  // The set is stored as one integer. ReadStyle masks it again, so a stored 127 is read as 63.
  Filer->DefineProperty(
      QStringLiteral("Style"), [this](TReader& R) { ReadStyle(R.ReadInteger()); },
      [this](TWriter& W) { W.WriteInteger(FStyle & AllSeriesStyles); }, FStyle != 0);
}

void TCustomChartSeries::SetActive(bool Value)
{
  // Tested here because the broadcast and the editor's repaint below do not test for a change
  // themselves.
  if (FActive == Value)
    return;
  TCustomChartElement::SetActive(Value);
  if (FParent)
    FParent->BroadcastSeriesEvent(this, seChangeActive);
  RepaintDesigner();
}

void TCustomChartSeries::Added()
{
  // Legend() may have made the entry before the series had a chart, with a null parent.
  if (FLegend)
    FLegend->SetParent(FParent);
}

void TCustomChartSeries::Removed() { StoreParent(nullptr); }

void TCustomChartSeries::CalcHorizMargins(int32_t& LeftMargin, int32_t& RightMargin)
{
  LeftMargin = 0;
  RightMargin = 0;
}

void TCustomChartSeries::CalcVerticalMargins(int32_t& TopMargin, int32_t& BottomMargin)
{
  TopMargin = 0;
  BottomMargin = 0;
}

void TCustomChartSeries::DoBeforeDrawChart() {}

void TCustomChartSeries::RecalcAxisMargins(TChartAxis*, TRect&) {}

void TCustomChartSeries::GalleryChanged3D(bool Is3D)
{
  if (FParent)
    FParent->SetView3D(Is3D);
}

int32_t TCustomChartSeries::SeriesIndex() const { return FParent ? FParent->IndexOfSeries(this) : -1; }

void TCustomChartSeries::SetTitle(const String& Value)
{
  if (FTitle == Value)
    return;
  // Stored before the broadcast, so that whoever handles the event already reads the new title.
  SetStringProperty(FTitle, Value);
  if (FParent)
    FParent->BroadcastSeriesEvent(this, seChangeTitle);
  RepaintDesigner();
}

void TCustomChartSeries::RepaintDesigner()
{
  if (FParent && FParent->Designer)
    FParent->Designer->Repaint();
}

TSeriesLegend* TCustomChartSeries::Legend()
{
  if (!FLegend)
    FLegend = std::make_unique<TSeriesLegend>(FParent);
  return FLegend.get();
}

void TCustomChartSeries::SetLegend(TSeriesLegend* Value)
{
  AssignMadePart(FLegend, Value, [this] { return std::make_unique<TSeriesLegend>(FParent); });
}

String TCustomChartSeries::LegendTitle() const { return FLegend ? FLegend->Text() : String(); }

// Even an empty text creates the entry, and from then on IsLegendStored() is true.
void TCustomChartSeries::SetLegendTitle(const String& Value) { Legend()->SetText(Value); }

bool TCustomChartSeries::ShowInLegend() const { return FLegend ? FLegend->Visible() : true; }

void TCustomChartSeries::SetShowInLegend(bool Value) { Legend()->SetVisible(Value); }

bool TCustomChartSeries::SameClass(const TCustomChartSeries* Series) const
{
  // Must come before typeid, which throws on a dereferenced null pointer.
  if (!Series)
    return false;
  // Equal dynamic types match without the registry, so this also works for unregistered classes.
  if (typeid(*this) == typeid(*Series))
    return true;
  // Published kinds know their ancestry by name.
  const TClassInfo* Mine = GetClass(ClassName());
  const TClassInfo* Theirs = GetClass(Series->ClassName());
  // Tested in both directions, so the result does not depend on which series is asked. An
  // unregistered class on either side gives false.
  return Mine && Theirs && (Mine->InheritsFrom(Theirs) || Theirs->InheritsFrom(Mine));
}
