/*
 * Keeps the points of a chart series as parallel lists (values, colours, labels, pictures,
 * visuals, marks, detail series) that share one index, and holds them in step through adds,
 * deletes and swaps. An add or a delete changes the lists under TModifyGuard and then calls
 * NotifyValue, through which linked series copy or recompute and a detail series updates its
 * master's point. BeginUpdate and EndUpdate hold such notices back and put one refresh in their
 * place. A data source that is a series and its linked series are two ends of one link, checked
 * for cycles before it is made. The axes in use are resolved again when the chart or the axis
 * choice changes.
 */
#include "chart/core/ChartSeries.h"

#include "chart/core/ChartAxis.h"
#include "chart/core/CustomZuzPanel.h"
#include "chart/core/SeriesHost.h"
#include "chart/core/LabelsList.h"
#include "chart/core/VisualsList.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/SeriesDataSource.h"
#include "chart/core/SeriesDetail.h"
#include "chart/core/SeriesLegend.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/ZuzFunction.h"
#include "chart/core/ZuzPictureList.h"
#include "chart/core/ZuzSelected.h"
#include "platform/Published.h"
#include "rtl/Numbers.h"

#include <QScopeGuard>

#include <algorithm>

namespace {

const TEnumInfo HorizAxisInfo("THorizAxis", {"aTopAxis", "aBottomAxis", "aBothHorizAxis", "aCustomHorizAxis"});
const TEnumInfo VertAxisInfo("TVertAxis", {"aLeftAxis", "aRightAxis", "aBothVertAxis", "aCustomVertAxis"});
const TEnumInfo TreatNullsInfo("TTreatNullsStyle", {"tnDontPaint", "tnSkip", "tnIgnore"});
const TEnumInfo HoverElementInfo("THoverElement", {"hePrevious", "heCurrent", "heNext", "heJoin"});

[[maybe_unused]] const TClassInfo& SeriesClass = PublishClass<TChartSeries>(
    "TChartSeries", "TCustomChartSeries",
    {
        PropBool("Active", &TChartSeries::Active, &TChartSeries::SetActive, true),
        PropBool("ColorEachPoint", &TChartSeries::ColorEachPoint, &TChartSeries::SetColorEachPoint, false),
        PropStr("ColorSource", &TChartSeries::ColorSource, &TChartSeries::SetColorSource),
        PropInt("Cursor", &TChartSeries::Cursor, &TChartSeries::SetCursor, 0),
        PropObj("DataSource", &TChartSeries::DataSource, &TChartSeries::SetDataSource)
            .Stored(&TChartSeries::IsDataSourceStored),
        PropInt("Depth", &TChartSeries::Depth, &TChartSeries::SetDepth, -1),
        PropEnum("HorizAxis", &TChartSeries::HorizAxis, &TChartSeries::SetHorizAxis, HorizAxisInfo, aBottomAxis),
        PropObj("Marks", &TChartSeries::Marks, &TChartSeries::SetMarks).Stored(&TChartSeries::IsMarksStored),
        PropStr("PercentFormat", &TChartSeries::PercentFormat, &TChartSeries::SetPercentFormat)
            .Stored(&TChartSeries::IsPercentFormatStored),
        PropColor("SeriesColor", &TChartSeries::SeriesColor, &TChartSeries::SetSeriesColor)
            .Stored(&TChartSeries::IsColorStored),
        PropBool("ShowInLegend", &TChartSeries::ShowInLegend, &TChartSeries::SetShowInLegend, true),
        PropStr("Title", &TChartSeries::Title, &TChartSeries::SetTitle),
        PropInt("Transparency", &TChartSeries::Transparency, &TChartSeries::SetTransparency, 0),
        PropEnum("TreatNulls", &TChartSeries::TreatNulls, &TChartSeries::SetTreatNulls, TreatNullsInfo, tnDontPaint),
        PropStr("ValueFormat", &TChartSeries::ValueFormat, &TChartSeries::SetValueFormat)
            .Stored(&TChartSeries::IsValueFormatStored),
        PropEnum("VertAxis", &TChartSeries::VertAxis, &TChartSeries::SetVertAxis, VertAxisInfo, aLeftAxis),
        PropStr("XLabelsSource", &TChartSeries::XLabelsSource, &TChartSeries::SetXLabelsSource),
        PropObj("XValues", &TChartSeries::XValues, &TChartSeries::SetXValues),
        PropObj("YValues", &TChartSeries::YValues, &TChartSeries::SetYValues),
        // The chart holds its series as children: the link is not written.
        PropObj("ParentChart", &TChartSeries::ParentChartComponent, &TChartSeries::SetParentChartComponent)
            .Stored(false),
        // SeriesColor under its other name, written once as SeriesColor.
        PropColor("Color", &TChartSeries::Color, &TChartSeries::SetColor).Stored(false),
        PropSet("HoverElement", &TChartSeries::HoverElement, &TChartSeries::SetHoverElement, HoverElementInfo,
                heCurrent),
        PropObj("Legend", &TChartSeries::Legend, &TChartSeries::SetLegend).Stored(&TChartSeries::IsLegendStored),
        PropStr("LegendTitle", &TChartSeries::LegendTitle, &TChartSeries::SetLegendTitle),
        PropObj("Selected", &TChartSeries::Selected, &TChartSeries::SetSelected)
            .Stored(&TChartSeries::IsSelectedStored),
        PropEvent("AfterDrawValues", &TChartSeries::AfterDrawValues),
        PropEvent("BeforeDrawValues", &TChartSeries::BeforeDrawValues),
        PropEvent("OnAfterAdd", &TChartSeries::OnAfterAdd),
        PropEvent("OnBeforeAdd", &TChartSeries::OnBeforeAdd),
        PropEvent("OnClearValues", &TChartSeries::OnClearValues),
        PropEvent("OnClick", &TChartSeries::OnClick),
        PropEvent("OnDblClick", &TChartSeries::OnDblClick),
        PropEvent("OnGetMarkText", &TChartSeries::OnGetMarkText),
        PropEvent("OnMouseEnter", &TChartSeries::OnMouseEnter),
        PropEvent("OnMouseLeave", &TChartSeries::OnMouseLeave),
    });

} // namespace

// While the value lists of a point are out of step (an add, a delete, a
// copy), their "statistics stale" notices are not sent: the operation
// announces itself (veAdd, veDelete) once every list is in step, and a
// linked series that rebuilt itself in between would read half a point.
class TChartSeries::TModifyGuard {
public:
  // A counter, not a flag, because guards nest: AddedValue holds one while AddChartValue takes
  // another, and the end of the inner one must not let notices through yet. ValueListModified
  // tests the counter.
  explicit TModifyGuard(TChartSeries& S) : FSeries(S) { ++FSeries.IHoldModify; }
  ~TModifyGuard() { --FSeries.IHoldModify; }
  TModifyGuard(const TModifyGuard&) = delete;
  TModifyGuard& operator=(const TModifyGuard&) = delete;

private:
  TChartSeries& FSeries;
};

TChartSeries::TChartSeries(TComponent* AOwner) : TCustomChartSeries(AOwner)
{
  // X and Y are made first, before a derived kind can make lists of its own: the loops that handle
  // extra lists start at index 2 of FValuesList and count on X and Y being entries 0 and 1.
  FX = new TChartValueList(this, ZuzMsg_ValuesX);
  FX->SetOrder(loAscending);
  FY = new TChartValueList(this, ZuzMsg_ValuesY);
  NotMandatoryValueList = FX;
  MandatoryValueList = FY;
  FLabels = std::make_unique<TLabelsList>(this);
  FValueFormat = ZuzMsg_DefValueFormat;
  FPercentFormat = ZuzMsg_DefPercentFormat;
}

TChartSeries::~TChartSeries()
{
  // Set before anything is taken apart: from here on NotifyValue no longer recalculates this
  // series' point in its master.
  IDestroying = true;
  // The master would free this series again, and aggregate it meanwhile.
  if (ParentSeries)
    if (TSeriesDetail* D = ParentSeries->DetailIfAny())
      D->Extract(this);
  // Both pointers between the series and its function are cut before the delete, so neither can
  // reach the other through them while the function is being destroyed.
  if (TZuzFunction* F = FZuzFunction) {
    FZuzFunction = nullptr;
    F->FParent = nullptr;
    delete F;
  }
  FDetail.reset();
  SetParentChart(nullptr);
  RemoveAllLinkedSeries();
  FDataSources.InheritedClear();
  // Walks a copy, so a change to FLinkedSeries cannot upset the loop. The linked series stop
  // listing this one as a source but stay in FLinkedSeries, so outside an update the Clear below
  // still reaches them and empties those with rOnClear.
  for (TChartSeries* L : std::vector<TChartSeries*>(FLinkedSeries))
    L->InternalRemoveSource(this);
  Clear();
  // Before the members go: freeing owned blocks notifies this series.
  FVisuals.reset();
  FLinkedSeries.clear();
  FValuesList.Clear();
  FX = FY = MandatoryValueList = NotMandatoryValueList = nullptr;
}

String TChartSeries::ClassName() const { return QStringLiteral("TChartSeries"); }

ISeriesHost* TChartSeries::HostOf(TCustomAxisPanel* Chart) { return dynamic_cast<ISeriesHost*>(PanelOf(Chart)); }

// The cast to the host interface is done when the parent is stored and its result kept. It is null
// for a panel that is not a series host.
void TChartSeries::ParentStored() { FHost = HostOf(FParent); }

// Moves the series between charts in a fixed order: leave the old chart, drop the link, then let
// the new host take the series in. With no new chart, RecalcGetAxis finds no parent and clears the
// resolved axes.
void TChartSeries::SetParentChart(TCustomAxisPanel* Value)
{
  if (FParent == Value)
    return;
  if (FParent)
    Host()->RemoveSeries(this);
  StoreParent(nullptr);
  if (Value)
    HostOf(Value)->InternalAddSeries(this);
  else
    RecalcGetAxis();
}

void TChartSeries::Added()
{
  TCustomChartSeries::Added();
  if (FMarks)
    FMarks->SetParent(Panel());
  // Only a series without a fixed colour takes a free one from the chart. ChangeInternalColor
  // sends no notice in this case, so it is sent here.
  if (FColor == clDefault) {
    ChangeInternalColor(Host()->GetFreeSeriesColor(true, this));
    NotifyColorChanged();
  }
  RecalcGetAxis();
  CheckDataSource();
}

void TChartSeries::Removed()
{
  // The mouse was over one of this series' points: the chart's cursor
  // would otherwise stay the series' one.
  TCustomZuzPanel* Chart = Panel();
  if (Chart && Chart->Cursor() == static_cast<TCursor>(FCursor))
    Chart->SetCursor(Chart->OriginalCursor());
  TCustomChartSeries::Removed();
  RecalcGetAxis();
}

// ---------------------------------------------------------------------------
// Adding

int32_t TChartSeries::AddXY(double AXValue, double AYValue, const String& ALabel, TColor AColor)
{
  // The values are parked in the lists before OnBeforeAdd so that the handler can see them. The
  // insertions below read the temporary values and not the arguments, so a value the handler
  // replaces is the one stored. A handler that answers false drops the point, and the result is
  // -1.
  FX->SetTempValue(AXValue);
  FY->SetTempValue(AYValue);
  if (OnBeforeAdd && !OnBeforeAdd(this))
    return -1;
  int32_t Index;
  {
    const TModifyGuard Guard(*this);
    // This list decides the place and the others follow it. With ascending X values 1, 3, 5,
    // adding X = 4 gives index 2, and the new Y goes in at 2 as well.
    Index = NotMandatoryValueList->AddChartValue();
    // Every other list once, whichever of them is the mandatory one (a kind
    // may make an extra list mandatory, as the ternary series its weights).
    for (int32_t L = 0; L < FValuesList.Count(); ++L) {
      TChartValueList* List = FValuesList[L];
      if (List != NotMandatoryValueList)
        List->InsertChartValue(Index, List->TempValue());
    }
    InsertColor(Index, AColor);
    // Labels are recorded from the first non-empty one on. After that empty labels are inserted
    // too, or the labels of later points would slide onto their neighbours.
    if (!ALabel.isEmpty() || FLabels->Count() > 0)
      FLabels->InsertLabel(Index, ALabel);
    if (FPictures)
      FPictures->Insert(Index, nullptr);
  }
  // Inside an update neither OnAfterAdd nor the notices run for the single point; linked series
  // catch up at the refresh that ends the update.
  if (IUpdating == 0)
    NotifyNewValue(this, Index);
  return Index;
}

// FColors exists only once some point has a colour of its own. The values are already inserted at
// this time, so Count() includes the new point: for a third point at index 1, a fresh list gets
// three defaults and entry 1 is then overwritten. The min keeps the insertion within a list that
// is shorter than the points.
void TChartSeries::InsertColor(int32_t Index, TColor AColor)
{
  if (FColors)
    FColors->insert(FColors->begin() + std::min<size_t>(Index, FColors->size()), AColor);
  else if (AColor != clDefault) {
    FColors = std::make_unique<std::vector<TColor>>(Count(), clDefault);
    (*FColors)[Index] = AColor;
  }
}

// The number of points so far serves as the position, so values added to an empty series land at
// 0, 1, 2. In a horizontal series the value goes to X and the count to Y.
int32_t TChartSeries::Add(double AValue, const String& ALabel, TColor AColor)
{
  return YMandatory ? AddXY(FX->Count(), AValue, ALabel, AColor) : AddXY(AValue, FY->Count(), ALabel, AColor);
}

int32_t TChartSeries::AddX(double AXValue, const String& ALabel, TColor AColor)
{
  return AddXY(AXValue, Count(), ALabel, AColor);
}

int32_t TChartSeries::AddY(double AYValue, const String& ALabel, TColor AColor)
{
  return AddXY(Count(), AYValue, ALabel, AColor);
}

// A null point has a value and a place in the lists like other points. The colour clNone is its
// only mark, and IsNull looks for just that.
int32_t TChartSeries::AddNull(double AValue) { return Add(AValue, String(), clNone); }

int32_t TChartSeries::AddNull(const String& ALabel) { return Add(FDefaultNull, ALabel, clNone); }

int32_t TChartSeries::AddNullXY(double X, double Y, const String& ALabel) { return AddXY(X, Y, ALabel, clNone); }

int32_t TChartSeries::AddArray(const std::vector<double>& Values)
{
  BeginUpdate();
  // Ends the update even when an Add throws. Otherwise IUpdating would stay raised and the series
  // would send no more notices.
  const auto End = qScopeGuard([this] { EndUpdate(); });
  for (const double V : Values)
    Add(V);
  return static_cast<int32_t>(Values.size());
}

int32_t TChartSeries::AddArray(std::span<const int32_t> Values)
{
  BeginUpdate();
  const auto End = qScopeGuard([this] { EndUpdate(); });
  for (const int32_t V : Values)
    Add(V);
  return static_cast<int32_t>(Values.size());
}

int32_t TChartSeries::AddArray(const std::vector<double>& XValues, const std::vector<double>& YValues)
{
  // The surplus of the longer array is ignored: 5 X values with 3 Y values add 3 points.
  const size_t N = std::min(XValues.size(), YValues.size());
  BeginUpdate();
  const auto End = qScopeGuard([this] { EndUpdate(); });
  for (size_t I = 0; I < N; ++I)
    AddXY(XValues[I], YValues[I]);
  return static_cast<int32_t>(N);
}

int32_t TChartSeries::Add(const std::vector<double>& DetailValues, const String& ALabel, TColor AColor)
{
  TSeriesDetail* D = Detail();
  // Remembered for the way back if the point is refused. With 5 points and 2 detail series, three
  // empty ones are added as padding and the new one makes 6; on refusal the 4 from index 2 on are
  // freed again.
  const int32_t Had = D->Count();
  while (D->Count() < Count())
    D->CreateNew(this);
  TChartSeries* S = D->CreateNew(this);
  S->SetTitle(ALabel);
  // Filling it must not aggregate into a point of this series that is not
  // there yet.
  const TSeriesRecalcOptions Options = S->RecalcOptions();
  S->SetRecalcOptions(0);
  S->AddArray(DetailValues);
  S->SetRecalcOptions(Options);
  const int32_t Index = Add(D->Calculate(S->MandatoryValueList), ALabel, AColor);
  if (Index < 0) {
    D->FreeSeries(Had, D->Count() - Had);
    return Index;
  }
  // The detail series takes the colour of its point, which can be asked for only now that the
  // point exists.
  S->SetSeriesColor(ValueColor(Index));
  RefreshSeries();
  return Index;
}

void TChartSeries::AddValues(TChartSeries* Source)
{
  // Clear and the refill run inside one update, so linked series never see the emptied state in
  // between; they get a single veRefresh when the outermost update ends.
  BeginUpdate();
  const auto End = qScopeGuard([this] { EndUpdate(); });
  Clear();
  // With a function the points are computed from the source, not copied. A null Source then leaves
  // the series empty.
  if (FZuzFunction) {
    if (Source) {
      FX->SetDateTime(Source->FX->DateTime());
      FY->SetDateTime(Source->FY->DateTime());
      FZuzFunction->AddPoints(Source);
    }
    return;
  }
  if (Source && IsValidSourceOf(Source))
    for (int32_t I = 0; I < Source->Count(); ++I)
      AddedValue(Source, I);
}

void TChartSeries::AddedValue(TChartSeries* Source, int32_t SourceIndex)
{
  // A computed point may depend on every source point: compute anew.
  if (FZuzFunction) {
    CheckDataSource();
    return;
  }
  int32_t Index;
  {
    const TModifyGuard Guard(*this);
    Index = AddChartValue(Source, SourceIndex);
    // The colour and label lists stay in step with the points even when
    // the source has no entry for this one.
    const TColor C = Source->InternalColor(SourceIndex);
    // Only a colour the source point has of its own is taken over; with clDefault the copy is
    // drawn in this series' colours. A new list is sized Count() - 1 because the point is already
    // in the value lists and its colour is inserted right after.
    if (FColors || C != clDefault) {
      if (!FColors)
        FColors = std::make_unique<std::vector<TColor>>(Count() - 1, clDefault);
      FColors->insert(FColors->begin() + std::min<size_t>(Index, FColors->size()), C);
    }
    const String Label = Source->XLabel(SourceIndex);
    if (!Label.isEmpty() || FLabels->Count() > 0)
      FLabels->InsertLabel(Index, Label);
    const TZuzPicture* Picture = Source->FPictures ? Source->FPictures->Get(SourceIndex) : nullptr;
    // Once this series has pictures, a source point without one still gets an empty entry, so that
    // later pictures stay with their points. A picture is copied, since each series' list holds
    // its own.
    if (Picture || FPictures)
      Pictures()->Insert(Index, Picture ? TZuzPictureList::Copy(Picture) : nullptr);
    if (const TSeriesDetail* From = Source->DetailIfAny(); From && SourceIndex < From->Count())
      InsertDetailCopy(Index, From->Items(SourceIndex));
  }
  if (IUpdating == 0)
    NotifyNewValue(this, Index);
}

void TChartSeries::InsertDetailCopy(int32_t Index, TChartSeries* From)
{
  TSeriesDetail* D = Detail();
  // The points before it that have no detail series of their own get an
  // empty one, so that each detail series stays at its point's place.
  while (D->Count() < Index)
    D->CreateNew(this);
  // The copy is made in the class of the original if that class is registered and can create a
  // series, else as a plain TChartSeries.
  const TClassInfo* Kind = ClassInfoOf(From);
  std::unique_ptr<TChartSeries> Copy(Kind ? dynamic_cast<TChartSeries*>(Kind->CreateComponent(this)) : nullptr);
  if (!Copy)
    Copy = std::make_unique<TChartSeries>(this);
  // The copy stays in the unique_ptr until the detail list takes it over, so an exception in
  // Assign frees it.
  Copy->Assign(From);
  Copy->ManualData = true;
  Copy->ParentSeries = this;
  D->Insert(std::min(Index, D->Count()), Copy.release());
}

int32_t TChartSeries::AddChartValue(TChartSeries* Source, int32_t SourceIndex)
{
  const TModifyGuard Guard(*this);
  double X = Source->XValue(SourceIndex);
  double Y = Source->YValue(SourceIndex);
  // Series of different orientation exchange the coordinates, so that mandatory values meet
  // mandatory ones: X 2, Y 10 of a vertical source becomes X 10, Y 2 in a horizontal series.
  if (Source->YMandatory != YMandatory)
    std::swap(X, Y);
  const int32_t Index = FX->AddChartValue(X);
  FY->InsertChartValue(Index, Y);
  // Extra lists are paired by position, not by name. A list the source does not have gets 0, so
  // that it still grows by one entry.
  for (int32_t L = 2; L < FValuesList.Count(); ++L) {
    const double V = L < Source->FValuesList.Count() ? Source->FValuesList[L]->GetValue(SourceIndex) : 0;
    FValuesList[L]->InsertChartValue(Index, V);
  }
  return Index;
}

// ---------------------------------------------------------------------------
// Access

void TChartSeries::SetChartValueList(TChartValueList* List, TChartValueList* Value)
{
  List->Assign(Value);
  Repaint();
}

void TChartSeries::SetXValues(TChartValueList* Value) { SetChartValueList(FX, Value); }

void TChartSeries::SetYValues(TChartValueList* Value) { SetChartValueList(FY, Value); }

void TChartSeries::SetXValue(int32_t Index, double Value)
{
  FX->GetValue(Index); // checks the index
  FX->Value[Index] = Value;
  // Writing straight into Value passes by the list's own bookkeeping, so its statistics have to be
  // marked as stale by hand.
  FX->SetModified(true);
  Repaint();
}

void TChartSeries::SetYValue(int32_t Index, double Value)
{
  FY->GetValue(Index);
  FY->Value[Index] = Value;
  FY->SetModified(true);
  Repaint();
}

String TChartSeries::XLabel(int32_t Index) const { return FLabels->GetLabel(Index); }

void TChartSeries::SetXLabel(int32_t Index, const String& Value) { FLabels->SetLabel(Index, Value); }

// Searches only the extra lists, ignoring case. An unknown name, and also the name of the X or Y
// list, gives the mandatory list, so the result is not a sign that the name was found.
TChartValueList* TChartSeries::GetYValueList(const String& AListName) const
{
  for (int32_t L = 2; L < FValuesList.Count(); ++L)
    if (FValuesList[L]->Name().compare(AListName, Qt::CaseInsensitive) == 0)
      return FValuesList[L];
  return MandatoryValueList;
}

void TChartSeries::ReplaceList(TChartValueList* OldList, TChartValueList* NewList)
{
  // NewList may already stand in FValuesList, and taking it out can move OldList, so the index is
  // looked up only after this.
  FValuesList.Extract(NewList);
  const int32_t Index = FValuesList.IndexOf(OldList);
  if (Index < 0)
    return;
  NewList->SetName(OldList->Name());
  FValuesList.Extract(OldList);
  FValuesList.Insert(Index, NewList);
  // The role pointers are moved over before the old list is freed, or they would point to freed
  // memory. One list can fill two roles, such as FY and MandatoryValueList, so all four are
  // compared.
  for (TChartValueList** P : {&FX, &FY, &MandatoryValueList, &NotMandatoryValueList})
    if (*P == OldList)
      *P = NewList;
  delete OldList;
}

double TChartSeries::GetMarkValue(int32_t ValueIndex) const { return MandatoryValueList->GetValue(ValueIndex); }

double TChartSeries::MaxXValue() const { return FX->MaxValue(); }
double TChartSeries::MinXValue() const { return FX->MinValue(); }
double TChartSeries::MaxYValue() const { return FY->MaxValue(); }
double TChartSeries::MinYValue() const { return FY->MinValue(); }
// The plain series has no extent in depth: its lowest and highest Z are the same number, FZOrder
// if one was set, else (at -1) IZOrder.
double TChartSeries::MaxZValue() const { return FZOrder == -1 ? IZOrder : FZOrder; }
double TChartSeries::MinZValue() const { return FZOrder == -1 ? IZOrder : FZOrder; }

// Only the roles change. FX still holds the horizontal values and FY the vertical ones, so points
// already in the lists are not moved.
void TChartSeries::SetHorizontal()
{
  MandatoryValueList = FX;
  NotMandatoryValueList = FY;
  YMandatory = false;
}

TChartAxis* TChartSeries::MandatoryAxis() const { return YMandatory ? FGetVertAxis : FGetHorizAxis; }

// ---------------------------------------------------------------------------
// Colours

TColor TChartSeries::SeriesColor() const { return FColor == clDefault ? ISeriesColor : FColor; }

void TChartSeries::SetSeriesColor(TColor AColor)
{
  // The colour the series already shows by assignment does not become a fixed one: reading
  // SeriesColor and writing it back leaves FColor at clDefault.
  if (FColor == clDefault && AColor == ISeriesColor)
    return;
  SetColorProperty(FColor, AColor);
  ISeriesColor = AColor;
  NotifyColorChanged();
}

void TChartSeries::NotifyColorChanged()
{
  if (FParent)
    Host()->BroadcastSeriesEvent(this, seChangeColor);
  // An open chart editor shows the series' colour in its lists.
  RepaintDesigner();
}

// ISeriesColor is set first so that SetSeriesColor finds it equal. If FColor is clDefault it then
// returns at once, and the colour stays an assigned one that the chart may replace; a series with
// a fixed colour gets the new one as its fixed colour.
void TChartSeries::ChangeInternalColor(TColor AColor)
{
  ISeriesColor = AColor;
  SetSeriesColor(AColor);
}

void TChartSeries::SetDefaultColor()
{
  if (FColor == clDefault)
    return;
  FColor = clDefault;
  // The assigned colour goes too. A series without a chart then answers clDefault until Added
  // gives it a free colour.
  ISeriesColor = clDefault;
  if (FParent)
    Host()->ColorPaletteChanged();
  Repaint();
}

TColor TChartSeries::InternalColor(int32_t ValueIndex) const
{
  if (FColors && ValueIndex >= 0 && ValueIndex < static_cast<int32_t>(FColors->size()))
    return (*FColors)[ValueIndex];
  return clDefault;
}

// The point's own colour comes first. Without one, ColorEachPoint picks a colour by index, from
// the chart or, for a series without chart, from a global palette that is not empty; failing that,
// the series' colour is used.
TColor TChartSeries::GetValueColor(int32_t ValueIndex) const
{
  const TColor C = InternalColor(ValueIndex);
  return C != clDefault ? C : DefaultValueColor(ValueIndex);
}

TColor TChartSeries::DefaultValueColor(int32_t ValueIndex) const
{
  if (FColorEachPoint) {
    if (FParent)
      return Host()->GetDefaultColor(ValueIndex);
    if (!ZuzColorPalette.empty())
      return GetDefaultColor(ValueIndex);
  }
  return SeriesColor();
}

void TChartSeries::SetValueColor(int32_t ValueIndex, TColor AColor)
{
  if (ValueIndex < 0)
    RaiseListIndexError(ValueIndex);
  // Asking for the default while no point has its own colour changes nothing. Returning before the
  // loop below also means that no points are added for it.
  if (!FColors && AColor == clDefault)
    return;
  while (ValueIndex >= Count())
    AddNull(String());
  if (!FColors)
    FColors = std::make_unique<std::vector<TColor>>(Count(), clDefault);
  (*FColors)[ValueIndex] = AColor;
  NotifyColorChange(ValueIndex);
}

void TChartSeries::SetColorEachPoint(bool Value)
{
  if (FColorEachPoint != Value) {
    FColorEachPoint = Value;
    // The index -1 stands for the points as a whole; the plain series repaints whatever the index
    // is.
    NotifyColorChange(-1);
  }
}

void TChartSeries::ColorRange(TChartValueList* ValueList, double FromValue, double ToValue, TColor AColor)
{
  for (int32_t I = 0; I < Count(); ++I) {
    const double V = ValueList->GetValue(I);
    // Both ends of the range are included. Null points are passed over because the colour is all
    // that makes them null: painting one would turn it into a normal point.
    if (V >= FromValue && V <= ToValue && !IsNull(I)) {
      if (!FColors)
        FColors = std::make_unique<std::vector<TColor>>(Count(), clDefault);
      (*FColors)[I] = AColor;
    }
  }
  Repaint();
}

bool TChartSeries::IsNull(int32_t ValueIndex) const { return GetValueColor(ValueIndex) == clNone; }

// Making a point null overwrites its own colour, and undoing it sets the default; the former
// colour does not come back.
void TChartSeries::SetNull(int32_t ValueIndex, bool Null) { SetValueColor(ValueIndex, Null ? clNone : clDefault); }

void TChartSeries::NotifyColorChange(int32_t) { Repaint(); }

// ---------------------------------------------------------------------------
// Deleting and clearing

void TChartSeries::Delete(int32_t ValueIndex)
{
  if (ValueIndex < 0 || ValueIndex >= Count())
    throw ChartException(Format(ZuzMsg_SeriesDelete, {ValueIndex, Count() - 1}));
  {
    const TModifyGuard Guard(*this);
    for (int32_t L = 0; L < FValuesList.Count(); ++L)
      FValuesList[L]->Delete(ValueIndex);
    if (FColors && ValueIndex < static_cast<int32_t>(FColors->size()))
      FColors->erase(FColors->begin() + ValueIndex);
    FLabels->DeleteLabel(ValueIndex);
    if (FPictures)
      FPictures->Delete(ValueIndex);
    if (FVisuals)
      FVisuals->DeleteVisual(ValueIndex);
    if (FDetail)
      FDetail->FreeSeries(ValueIndex, 1);
    if (FMarks)
      FMarks->Delete(ValueIndex);
  }
  // Sent after the guard's scope has ended and the lists agree again, since a linked series may
  // read this one in answer.
  NotifyValue(veDelete, ValueIndex);
  if (FActive)
    Repaint();
}

void TChartSeries::Delete(int32_t Start, int32_t Quantity, bool RemoveGap)
{
  if (Quantity <= 0)
    throw EAssertionFailed(QStringLiteral("Quantity of data points to delete must be greater than zero."));
  if (Start < 0)
    RaiseListIndexError(Start);
  // Computed in 64 bits because the sum could overflow: Start 2147483647 with Quantity 2 does not
  // fit into 32 bits and could pass the test.
  if (static_cast<int64_t>(Start) + Quantity - 1 >= Count())
    throw EAssertionFailed(QStringLiteral("Quantity of data to delete must be less than Count."));
  {
    const TModifyGuard Guard(*this);
    for (int32_t L = 0; L < FValuesList.Count(); ++L)
      FValuesList[L]->Delete(Start, Quantity);
    if (FColors) {
      // The colour list may be shorter than the points. With 4 colours, deleting 3 points from
      // index 2 gives End = min(4, 5) = 4 and erases entries 2 and 3 only.
      const size_t End = std::min<size_t>(FColors->size(), static_cast<size_t>(Start) + Quantity);
      if (static_cast<size_t>(Start) < End)
        FColors->erase(FColors->begin() + Start, FColors->begin() + End);
      if (FColors->empty())
        FColors.reset();
    }
    for (int32_t I = 0; I < Quantity; ++I) {
      FLabels->DeleteLabel(Start);
      if (FPictures)
        FPictures->Delete(Start);
      if (FVisuals)
        FVisuals->DeleteVisual(Start);
    }
    if (FDetail)
      FDetail->FreeSeries(Start, Quantity);
    if (FMarks)
      FMarks->Positions().DeleteMany(Start, Quantity);
  }
  // With -1 for the index, DeletedValue in a linked series without a function copies the whole
  // source again.
  NotifyValue(veDelete, -1);
  if (FActive)
    Repaint();
  if (RemoveGap)
    NotMandatoryValueList->FillSequence();
}

void TChartSeries::DeletedValue(TChartSeries* Source, int32_t ValueIndex)
{
  // A run deleted at once (-1) cannot be followed point by point, nor can
  // computed points.
  if (FZuzFunction)
    CheckDataSource();
  else if (ValueIndex < 0)
    AddValues(Source);
  else
    Delete(ValueIndex);
}

void TChartSeries::ClearLists()
{
  if (FMarks)
    FMarks->Clear();
  for (int32_t L = 0; L < FValuesList.Count(); ++L)
    FValuesList[L]->ClearValues();
  FColors.reset();
  FLabels->Clear();
  if (FPictures)
    FPictures->Clear();
  if (FVisuals)
    FVisuals->Clear();
  FDetail.reset();
}

void TChartSeries::Clear()
{
  // With the points gone, no index can count as visible.
  FFirstVisibleIndex = -1;
  FLastVisibleIndex = -1;
  ClearLists();
  if (OnClearValues)
    OnClearValues(this);
  NotifyValue(veClear, 0);
  if (FZuzFunction)
    FZuzFunction->Clear();
  // A chart that is being destroyed is not repainted. When the series' own destructor comes here,
  // the parent link is already cut, so this does nothing either.
  if (FActive && FParent && !(Panel()->ComponentState() & csDestroying))
    Repaint();
}

void TChartSeries::SwapValueIndex(int32_t A, int32_t B)
{
  // Every dimension moves together; the set of values (and so the
  // statistics) stays the same.
  for (int32_t L = 0; L < FValuesList.Count(); ++L) {
    TChartValues& V = FValuesList[L]->Value;
    std::swap(V[A], V[B]);
  }
  if (FColors) {
    const int32_t N = static_cast<int32_t>(FColors->size());
    if (A < N && B < N)
      std::swap((*FColors)[A], (*FColors)[B]);
  }
  if (FLabels->Count() > 0)
    FLabels->Exchange(A, B);
  // Pictures and detail series belong to their points as labels do.
  if (FPictures && FPictures->Count() > 0)
    FPictures->Exchange(A, B);
  if (FVisuals && FVisuals->Count() > 0)
    FVisuals->Exchange(A, B);
  if (FDetail && std::max(A, B) < FDetail->Count())
    FDetail->Exchange(A, B);
}

TVisualsList* TChartSeries::Visuals()
{
  if (!FVisuals)
    FVisuals = std::make_unique<TVisualsList>(this);
  return FVisuals.get();
}

TVisualBlock* TChartSeries::PointVisual(int32_t ValueIndex)
{
  // Looks only at an existing list, where Visuals would create one; asking about a point therefore
  // leaves the series unchanged.
  return FVisuals ? FVisuals->GetVisual(ValueIndex) : nullptr;
}

// ---------------------------------------------------------------------------
// Updates and notification

void TChartSeries::BeginUpdate() { ++IUpdating; }

// Updates nest, and only the outermost end refreshes: Begin, Begin, End, End takes the counter
// through 1, 2, 1, 0 with one refresh at 0. A surplus EndUpdate is ignored, or a negative counter
// would swallow the next BeginUpdate.
void TChartSeries::EndUpdate()
{
  if (IUpdating <= 0)
    return;
  if (--IUpdating == 0)
    RefreshSeries();
}

void TChartSeries::RefreshSeries()
{
  // Linked series rebuild themselves before the chart hears of the new data, so what it then reads
  // from them is up to date.
  NotifyValue(veRefresh, 0);
  if (FParent)
    Host()->BroadcastSeriesEvent(this, seDataChanged);
  // The points added inside the update have not repainted the chart yet.
  if (FActive)
    Repaint();
}

void TChartSeries::NotifyNewValue(TChartSeries* Sender, int32_t ValueIndex)
{
  if (OnAfterAdd)
    OnAfterAdd(Sender, ValueIndex);
  NotifyValue(veAdd, ValueIndex);
  if (FActive)
    Repaint();
}

void TChartSeries::NotifyValue(TValueEvent ValueEvent, int32_t ValueIndex)
{
  // Notices raised during an update are dropped, not queued. RefreshSeries stands in for them once
  // the counter is back at 0.
  if (IUpdating > 0)
    return;
  // Re-read the list each step: a linked series may go away meanwhile.
  for (size_t I = 0; I < FLinkedSeries.size(); ++I) {
    TChartSeries* L = FLinkedSeries[I];
    // The linked series' own options decide which events it follows. veRefresh does not ask them:
    // what changed during the update is no longer known, so the points are taken over as a whole.
    const TSeriesRecalcOptions O = L->FRecalcOptions;
    switch (ValueEvent) {
    case veClear:
      if (O & rOnClear)
        L->Clear();
      break;
    case veAdd:
      if (O & rOnInsert)
        L->AddedValue(this, ValueIndex);
      break;
    case veDelete:
      if (O & rOnDelete)
        L->DeletedValue(this, ValueIndex);
      break;
    case veModify:
      if (O & rOnModify)
        L->AddValues(this);
      break;
    case veRefresh:
      L->AddValues(this);
      break;
    }
  }
  // A detail series keeps its point of the master up to date.
  if (FRecalcOptions != 0 && ParentSeries && !IDestroying && ParentSeries->IUpdating == 0)
    if (TSeriesDetail* D = ParentSeries->DetailIfAny())
      D->ReCalculate(D->IndexOf(this));
}

void TChartSeries::ValueListModified()
{
  if (IHoldModify == 0)
    NotifyValue(veModify, -1);
}

// ---------------------------------------------------------------------------
// Axes

void TChartSeries::SetHorizAxis(THorizAxis Value)
{
  if (FHorizAxis == Value)
    return;
  FHorizAxis = Value;
  // While the component is being read the custom axis is kept, so that a link already set is not
  // lost to an axis choice that comes later in the stream.
  if (Value != aCustomHorizAxis && !(ComponentState() & csReading))
    FCustomHorizAxis = nullptr;
  RecalcGetAxis();
  Repaint();
}

void TChartSeries::SetVertAxis(TVertAxis Value)
{
  if (FVertAxis == Value)
    return;
  FVertAxis = Value;
  if (Value != aCustomVertAxis && !(ComponentState() & csReading))
    FCustomVertAxis = nullptr;
  RecalcGetAxis();
  Repaint();
}

void TChartSeries::SetCustomHorizAxis(TChartAxis* Axis)
{
  // Axis and choice are set together so they cannot disagree; null returns the series to the
  // bottom axis.
  FCustomHorizAxis = Axis;
  FHorizAxis = Axis ? aCustomHorizAxis : aBottomAxis;
  RecalcGetAxis();
  Repaint();
}

void TChartSeries::SetCustomVertAxis(TChartAxis* Axis)
{
  FCustomVertAxis = Axis;
  FVertAxis = Axis ? aCustomVertAxis : aLeftAxis;
  RecalcGetAxis();
  Repaint();
}

void TChartSeries::RecalcGetAxis()
{
  if (!FParent) {
    FGetHorizAxis = FGetVertAxis = nullptr;
    return;
  }
  const ISeriesHost* Chart = Host();
  // The bottom axis is the base case: it also serves aBothHorizAxis, and aCustomHorizAxis as long
  // as no axis is given. For "both" this pointer names only one of the axes, which is why
  // AssociatedToAxis tests the choice itself. The vertical side works alike, with the left axis.
  FGetHorizAxis = Chart->BottomAxis();
  if (FHorizAxis == aTopAxis)
    FGetHorizAxis = Chart->TopAxis();
  else if (FHorizAxis == aCustomHorizAxis && FCustomHorizAxis)
    FGetHorizAxis = FCustomHorizAxis;
  FGetVertAxis = Chart->LeftAxis();
  if (FVertAxis == aRightAxis)
    FGetVertAxis = Chart->RightAxis();
  else if (FVertAxis == aCustomVertAxis && FCustomVertAxis)
    FGetVertAxis = FCustomVertAxis;
}

bool TChartSeries::AssociatedToAxis(const TChartAxis* Axis) const
{
  if (!UseAxis() || !Axis)
    return false;
  // The depth axis is shared by the series that use axes at all, so it is answered before the
  // horizontal and vertical choice is looked at.
  if (Axis->IsDepthAxis())
    return true;
  if (Axis->Horizontal())
    return FHorizAxis == aBothHorizAxis || Axis == FGetHorizAxis;
  return FVertAxis == aBothVertAxis || Axis == FGetVertAxis;
}

TChartValueList* TChartSeries::ValueListOfAxis(const TChartAxis* Axis) const
{
  if (!AssociatedToAxis(Axis))
    return nullptr;
  return Axis->Horizontal() ? FX : FY;
}

void TChartSeries::AxisRemoved(const TChartAxis* Axis)
{
  if (FCustomHorizAxis == Axis) {
    FCustomHorizAxis = nullptr;
    FHorizAxis = aBottomAxis;
  }
  if (FCustomVertAxis == Axis) {
    FCustomVertAxis = nullptr;
    FVertAxis = aLeftAxis;
  }
  RecalcGetAxis();
  // If the axis is one of the chart's standard ones, the recalculation can have picked it again,
  // so the resolved pointers are cleared only after it.
  if (FGetHorizAxis == Axis)
    FGetHorizAxis = nullptr;
  if (FGetVertAxis == Axis)
    FGetVertAxis = nullptr;
}

// ---------------------------------------------------------------------------
// Data sources

bool TChartSeries::FeedsFrom(const TChartSeries* Source) const
{
  // Walks back from Source through its own sources, looking for this series. If A feeds B and B
  // feeds C, A.FeedsFrom(C) visits C, B and A and answers true, so C cannot become a source of A.
  // Seen keeps a series reached by two paths from being expanded twice. Source itself is the first
  // one compared, so a series cannot feed itself either.
  std::vector<const TChartSeries*> Pending{Source};
  std::vector<const TChartSeries*> Seen;
  while (!Pending.empty()) {
    const TChartSeries* S = Pending.back();
    Pending.pop_back();
    if (S == this)
      return true;
    if (std::find(Seen.begin(), Seen.end(), S) != Seen.end())
      continue;
    Seen.push_back(S);
    for (TComponent* C : S->FDataSources)
      if (auto* Next = dynamic_cast<const TChartSeries*>(C))
        Pending.push_back(Next);
  }
  return false;
}

void TChartSeries::CheckCircularSource(const TComponent* Value) const
{
  if (auto* Source = dynamic_cast<const TChartSeries*>(Value); Source && FeedsFrom(Source))
    throw ChartException(ZuzMsg_CircularSeries);
}

void TChartSeries::SetDataSource(TComponent* Value)
{
  // Null removes the first source, and InternalRemoveDataSource drops the remaining ones along
  // with it.
  if (Value)
    InternalSetDataSource(Value, true);
  else if (TComponent* First = DataSource())
    InternalRemoveDataSource(First);
}

bool TChartSeries::IsValidSeriesSource(const TChartSeries* Value) const
{
  return FZuzFunction ? FZuzFunction->IsValidSource(const_cast<TChartSeries*>(Value)) : IsValidSourceOf(Value);
}

bool TChartSeries::IsValidDataSource(TComponent* Value) const
{
  auto* S = dynamic_cast<TChartSeries*>(Value);
  return S && S != this && IsValidSeriesSource(S);
}

int32_t TChartSeries::InternalSetDataSource(TComponent* Value, bool ClearFirst)
{
  if (!Value)
    return -1;
  if (FParent) {
    if (!Host()->IsValidDataSource(this, Value))
      throw ChartException(
          Format(ZuzMsg_SeriesInvDataSource, {Value->Name().isEmpty() ? Value->ClassName() : Value->Name()}));
  } else if (!IsValidDataSource(Value))
    throw ChartException(ZuzMsg_SeriesSetDataSource);
  if (std::find(FDataSources.begin(), FDataSources.end(), Value) != FDataSources.end())
    return -1;
  // Done before the old sources are dropped, so a source that is refused leaves the present links
  // as they were.
  CheckCircularSource(Value);
  // During loading the sources set so far are kept and the new one joins them. Otherwise the links
  // are undone before the list is emptied, because RemoveAllLinkedSeries walks that list.
  if (ClearFirst && !(ComponentState() & csLoading)) {
    RemoveAllLinkedSeries();
    FDataSources.InheritedClear();
  }
  const int32_t Index = InternalAddDataSource(Value);
  CheckDataSource();
  return Index;
}

int32_t TChartSeries::InternalAddDataSource(TComponent* Value)
{
  if (!Value)
    return -1;
  CheckCircularSource(Value);
  const int32_t Index = FDataSources.InheritedAdd(Value);
  // From now on the points count as the source's, so TDataSourcesList::Clear will empty them.
  ManualData = false;
  // A series source needs only the link back: its destructor walks its linked series and takes
  // itself out of their lists. Other components are watched through FreeNotification.
  if (auto* S = dynamic_cast<TChartSeries*>(Value)) {
    S->AddLinkedSeries(this);
    return Index;
  }
  Value->FreeNotification(this);
  if (auto* Source = dynamic_cast<ISeriesDataSource*>(Value); Source && Source->Series() != this) {
    TChartSeries* Old = Source->Series();
    // The state is read before Close, and a source that was closed stays closed under its new
    // series.
    const bool WasOpen = Source->Active();
    Source->Close();
    // A source its former series made for itself goes with it to its new
    // series, or it would be freed with a series it no longer feeds.
    if (Old && Value->Owner() == Old) {
      Old->RemoveComponent(Value);
      InsertComponent(Value);
    }
    Source->SetSeries(this);
    if (WasOpen)
      Source->SetActive(true);
  }
  return Index;
}

void TChartSeries::InternalRemoveDataSource(TComponent* Value)
{
  // During destruction only the list entry goes; the chart is not told and nothing is computed
  // again.
  if (IDestroying) {
    InternalRemoveSource(Value);
    return;
  }
  // Asked before the chart is told and the list changes, since afterwards DataSource() may answer
  // with another source.
  const bool WasFirst = DataSource() == Value;
  // A source component still bound to this series keeps its link until the
  // chart unbinds it below: it must hear of this series' end meanwhile.
  auto* Bound = dynamic_cast<ISeriesDataSource*>(Value);
  if (!dynamic_cast<TChartSeries*>(Value) && !(Bound && Bound->Series() == this))
    Value->RemoveFreeNotification(this);
  if (FParent)
    Host()->RemovedDataSource(this, Value);
  // Losing the first source drops all of them and, unless ManualData is set, the points as well.
  // Losing a later one undoes just that link.
  if (WasFirst)
    FDataSources.Clear();
  else
    RemoveDataSource(Value);
  if (WasFirst || (FZuzFunction && FZuzFunction->NoSourceRequired) || !FDataSources.empty())
    CheckDataSource();
}

void TChartSeries::InternalRemoveSource(TComponent* Value) { FDataSources.Remove(Value); }

String TDataSourcesList::ClassName() const { return QStringLiteral("TDataSourcesList"); }

int32_t TDataSourcesList::IndexOf(const TComponent* Value) const
{
  const auto It = std::find(List.begin(), List.end(), Value);
  return It == List.end() ? -1 : static_cast<int32_t>(It - List.begin());
}

void TDataSourcesList::Remove(TComponent* Value)
{
  const auto It = std::find(List.begin(), List.end(), Value);
  if (It != List.end())
    List.erase(It);
}

// Goes through the series, which validates, looks for cycles and links back. InheritedAdd is the
// bare append at the end of that path and checks nothing.
int32_t TDataSourcesList::Add(TComponent* Value) { return Series->InternalSetDataSource(Value, false); }

int32_t TDataSourcesList::InheritedAdd(TComponent* Value)
{
  List.push_back(Value);
  return Count() - 1;
}

void TDataSourcesList::Clear()
{
  // Must come before the list is emptied, as it finds the series to unlink there. Points entered
  // by hand (ManualData) outlive their sources.
  Series->RemoveAllLinkedSeries();
  List.clear();
  if (!Series->ManualData)
    Series->Clear();
}

void TChartSeries::RemoveDataSource(TComponent* Value)
{
  InternalRemoveSource(Value);
  if (auto* S = dynamic_cast<TChartSeries*>(Value))
    S->RemoveLinkedSeries(this);
}

void TChartSeries::RemoveAllLinkedSeries()
{
  for (TComponent* C : FDataSources)
    if (auto* S = dynamic_cast<TChartSeries*>(C))
      S->RemoveLinkedSeries(this);
}

void TChartSeries::AddLinkedSeries(TChartSeries* Value)
{
  // Each series is listed once; a second entry would make it add the same new point twice.
  if (std::find(FLinkedSeries.begin(), FLinkedSeries.end(), Value) == FLinkedSeries.end())
    FLinkedSeries.push_back(Value);
}

void TChartSeries::RemoveLinkedSeries(TChartSeries* Value)
{
  const auto It = std::find(FLinkedSeries.begin(), FLinkedSeries.end(), Value);
  if (It != FLinkedSeries.end())
    FLinkedSeries.erase(It);
}

void TChartSeries::CheckDataSource()
{
  // The rebuilding is the chart's work, so a series without one does nothing here; Added asks
  // again when it joins a chart. During an update the request is dropped.
  if (IUpdating == 0 && FParent)
    Host()->CheckDatasource(this);
}

// ---------------------------------------------------------------------------
// Formats and settings

void TChartSeries::CreateSubGallery(const TSubGalleryProc& AddSubChart) { AddSubChart(ZuzMsg_Normal); }

void TChartSeries::SetSubGallery(TChartSeries*, int32_t) {}

void TChartSeries::AssignFormatting(TChartSeries* Source)
{
  if (!Source || Source == this)
    return;
  SetShowInLegend(Source->ShowInLegend());
  SetBrush(Source->Brush());
  SetPen(Source->Pen());
  FColor = Source->FColor;
  ISeriesColor = Source->ISeriesColor;
  // An assigned colour was chosen for the source in its chart. This series asks its own chart for
  // a free one and, with FColor at clDefault, can still be given another later.
  if (FColor == clDefault && FParent)
    ISeriesColor = Host()->GetFreeSeriesColor(true, this);
  // The marks' look, not whether this series shows them.
  const bool MarksShown = Marks()->Visible();
  Marks()->Assign(Source->Marks());
  Marks()->SetVisible(MarksShown);
  FValueFormat = Source->FValueFormat;
  FPercentFormat = Source->FPercentFormat;
  // A custom axis of another chart (a theme's) is no axis of this one: the
  // standard axis takes its place rather than a binding that outlives it.
  const auto Own = [this](TChartAxis* A) { return A && FParent && A->ParentChart() == FParent ? A : nullptr; };
  FHorizAxis = Source->FHorizAxis;
  FCustomHorizAxis = Own(Source->FCustomHorizAxis);
  if (FHorizAxis == aCustomHorizAxis && !FCustomHorizAxis)
    FHorizAxis = aBottomAxis;
  FVertAxis = Source->FVertAxis;
  FCustomVertAxis = Own(Source->FCustomVertAxis);
  if (FVertAxis == aCustomVertAxis && !FCustomVertAxis)
    FVertAxis = aLeftAxis;
  FCursor = Source->FCursor;
  FDepth = Source->FDepth;
  SetSelected(Source->SelectedIfAny());
  FTransparency = Source->FTransparency;
  FTreatNulls = Source->FTreatNulls;
  // The axis fields above were written without their setters, so the resolved axes are worked out
  // here, once for both directions.
  RecalcGetAxis();
  Repaint();
}

void TChartSeries::SetValueFormat(const String& Value) { SetStringProperty(FValueFormat, Value); }
bool TChartSeries::IsValueFormatStored() const { return FValueFormat != ZuzMsg_DefValueFormat; }
void TChartSeries::SetPercentFormat(const String& Value) { SetStringProperty(FPercentFormat, Value); }
bool TChartSeries::IsPercentFormatStored() const { return FPercentFormat != ZuzMsg_DefPercentFormat; }

void TChartSeries::SetTreatNulls(TTreatNullsStyle Value)
{
  if (FTreatNulls != Value) {
    FTreatNulls = Value;
    Repaint();
  }
}

void TChartSeries::SetDepth(int32_t Value) { SetIntegerProperty(FDepth, Value); }
void TChartSeries::SetZOrder(int32_t Value)
{
  SetIntegerProperty(FZOrder, Value);
  // An explicit order is taken over, so 5 gives 5. At -1 it starts again from 0, which MinZValue
  // and MaxZValue then report.
  IZOrder = Value == -1 ? 0 : Value;
}

void TChartSeries::SetTransparency(uint8_t Value)
{
  if (FTransparency != Value) {
    FTransparency = Value;
    Repaint();
  }
}

void TChartSeries::SetColorSource(const String& Value)
{
  if (FColorSource != Value) {
    FColorSource = Value;
    // A changed source name affects the data and not just the look, so the chart is asked to check
    // the source instead of a plain repaint.
    CheckDataSource();
  }
}

void TChartSeries::SetXLabelsSource(const String& Value)
{
  if (FLabelsSource != Value) {
    FLabelsSource = Value;
    CheckDataSource();
  }
}
