#include "ChartGrid.h"
#include "chart/canvas/MadePart.h"

#include "chart/canvas/ZuzCanvas3D.h"
#include "chart/canvas/Geometry.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvasctl/EditColor.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ChartValueList.h"
#include "chart/core/CustomChart.h"
#include "chart/core/CustomZuzPanel.h"
#include "chart/core/LabelsList.h"
#include "chart/core/SeriesCreation.h"
#include "chart/core/SeriesDetail.h"
#include "chart/core/VisualsList.h"
#include "chart/core/ZuzConst.h"
#include "chart/editor/EditorPageKit.h"
#include "chart/editor/KeepsReturnAndEscape.h"
#include "chart/editor/VisualsEditor.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/ClassRegistry.h"
#include "platform/Forms.h"
#include "platform/Menus.h"
#include "platform/Published.h"
#include "platform/WaitWatch.h"
#include "platform/VirtualKeys.h"
#include "platform/Region.h"
#include "rtl/DateTime.h"
#include "rtl/Exceptions.h"
#include "rtl/FormatSettings.h"
#include "rtl/Numbers.h"
#include "rtl/RtlMath.h"

#include <QScopeGuard>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <set>

namespace {

// The text of value I of list L of series S as a data cell shows it.
String ValueText(const TChartSeries& S, const TChartValueList& L, int32_t I)
{
  const double V = L.GetValue(I);
  if (L.DateTime())
    return V < 1 ? TimeToStr(V) : DateTimeToStr(V);
  return FormatFloat(S.ValueFormat(), V);
}

const TRect ChartGridSymbolRect(const TRect& Cell)
{
  return TRect(Cell.Left + 4, Cell.Top + 4, Cell.Left + 16, Cell.Top + 16);
}

bool ChartGridInside(const TRect& R, const TPoint& P)
{
  return P.X >= R.Left && P.X < R.Right && P.Y >= R.Top && P.Y < R.Bottom;
}

// The grid's own options: no lines on the fixed cells, editing, tabs.
constexpr TGridOptions ChartGridOptions =
    GridOptionBit(goVertLine) | GridOptionBit(goHorzLine) | GridOptionBit(goRangeSelect) |
    GridOptionBit(goDrawFocusSelected) | GridOptionBit(goRowSizing) | GridOptionBit(goColSizing) |
    GridOptionBit(goEditing) | GridOptionBit(goTabs) | GridOptionBit(goThumbTracking);
constexpr int32_t ChartGridRowHeight = 16;

const TEnumInfo ChartGridShowInfo("TChartGridShow", {"cgsAuto", "cgsNo", "cgsYes"});

// The plain class publishes nothing of its own: forms carry the published one.
[[maybe_unused]] const TClassInfo& CustomChartGridClass =
    PublishClass<TCustomChartGrid>("TCustomChartGrid", "TCustomGrid");
[[maybe_unused]] const TClassInfo& ChartGridClass = PublishClass<TChartGrid>(
    "TChartGrid", "TCustomChartGrid",
    {
        // A new grid's own row height and options are its defaults, which
        // forms therefore leave out.
        PropInt("DefaultRowHeight", &TChartGrid::DefaultRowHeight, &TChartGrid::SetDefaultRowHeight,
                ChartGridRowHeight),
        PropSet("Options", &TChartGrid::Options, &TChartGrid::SetOptions, GridOptionTypeInfo(), ChartGridOptions),
        PropObj("Chart", &TChartGrid::Chart, &TChartGrid::SetChart),
        PropObj("Series", &TChartGrid::Series, &TChartGrid::SetSeries),
        PropBool("ShowColors", &TChartGrid::ShowColors, &TChartGrid::SetShowColors, false),
        PropBool("ShowLabels", &TChartGrid::ShowLabels, &TChartGrid::SetShowLabels, true),
        PropEnum("ShowVisuals", &TChartGrid::ShowVisuals, &TChartGrid::SetShowVisuals, ChartGridShowInfo, cgsAuto),
        PropEnum("ShowXValues", &TChartGrid::ShowXValues, &TChartGrid::SetShowXValues, ChartGridShowInfo, cgsAuto),
        PropEvent("OnChangeColor", &TChartGrid::OnChangeColor),
        PropEvent("OnEditingCell", &TChartGrid::OnEditingCell),
        PropEvent("OnSetEditText", &TChartGrid::OnSetEditText),
    });
[[maybe_unused]] const TClassInfo& ChartGridNavigatorClass =
    PublishClass<TChartGridNavigator>("TChartGridNavigator", "TCustomZuzNavigator",
                                      {
                                          PropObj("Grid", &TChartGridNavigator::Grid, &TChartGridNavigator::SetGrid),
                                      });

} // namespace

// ---- TCustomChartGrid --------------------------------------------------------------

TCustomChartGrid::TCustomChartGrid(TComponent* AOwner) : TCustomGrid(AOwner)
{
  SetSaveCellExtents(false);
  SetGridLineWidth(1);
  SetColWidths(0, 30);
  SetDefaultRowHeight(ChartGridRowHeight);
  SetFixedCols(1);
  SetRowHeights(0, 20);
  SetOptions(ChartGridOptions);
  RecalcDimensions();
}

TCustomChartGrid::~TCustomChartGrid()
{
  SetSeries(nullptr);
  SetChart(nullptr);
}

String TCustomChartGrid::ClassName() const { return QStringLiteral("TCustomChartGrid"); }

String TChartGrid::ClassName() const { return QStringLiteral("TChartGrid"); }

void TCustomChartGrid::Loaded()
{
  TCustomGrid::Loaded();
  SetRowHeights(0, 20);
  RecalcDimensions();
}

bool TCustomChartGrid::IsLive(const TChartSeries* S) const { return S && !(S->ComponentState() & csDestroying); }

std::vector<TChartSeries*> TCustomChartGrid::ListedSeries() const
{
  std::vector<TChartSeries*> List;
  if (FSeries)
    List.push_back(FSeries);
  else if (FChart)
    for (int32_t I = 0; I < FChart->SeriesCount(); ++I)
      List.push_back(FChart->GetSeries(I));
  return List;
}

// ---- Binding -----------------------------------------------------------------------

void TCustomChartGrid::AddListenerTo(TCustomAxisPanel* AChart)
{
  if (!AChart)
    return;
  AChart->FreeNotification(this);
  AChart->RemoveListener(this); // a listener is registered once
  AChart->AddListener(this);
}

void TCustomChartGrid::RemoveListenerFrom(TCustomAxisPanel* AChart)
{
  if (!AChart)
    return;
  AChart->RemoveFreeNotification(this);
  AChart->RemoveListener(this);
}

// The chart a series was bound with stays bound as Chart after the series
// goes: the grid keeps hearing of it, and of its freeing above all, or
// Chart would be left pointing at a freed chart.
void TCustomChartGrid::LeaveSeriesChart(TCustomAxisPanel* AChart)
{
  if (AChart && AChart != FChart)
    RemoveListenerFrom(AChart);
}

void TCustomChartGrid::SetChart(TCustomChart* Value)
{
  if (FChart != Value) {
    RemoveListenerFrom(FChart);
    FChart = Value;
    AddListenerTo(FChart);
  }
  Regenerate();
  Invalidate();
}

void TCustomChartGrid::SetSeries(TChartSeries* Value)
{
  if (FSeries != Value) {
    if (FSeries) {
      FSeries->RemoveFreeNotification(this);
      LeaveSeriesChart(FSeries->ParentChart() ? FSeries->ParentChart() : ISeriesChart);
    }
    FSeries = Value;
    if (FSeries) {
      FSeries->FreeNotification(this);
      SetChart(nullptr);
      ISeriesChart = FSeries->ParentChart();
      SetChart(dynamic_cast<TCustomChart*>(ISeriesChart));
      AddListenerTo(ISeriesChart);
    } else {
      ISeriesChart = nullptr;
    }
  }
  Regenerate();
  Invalidate();
}

void TCustomChartGrid::Regenerate()
{
  if (ComponentState() & csDestroying)
    return;
  RecalcDimensions();
  // An edit open on a series no longer bound ends here, before the cursor
  // moves and closing the editor would write into whatever the cell shows now.
  KeepEditOnItsPoint();
  SetCol(std::min(ColCount() - 1, 1));
  SetRow(std::min(FirstRowNum(), RowCount() - 1));
}

// A chart frees the series it owns from its destructor, after its own
// parts (its series list first) are gone and before its free notification
// comes: a series of it bound here, one that has left its list, then tells
// of its going while the chart is half destroyed. A chart in its
// destructor is therefore let go of at once, as its free notification
// would, and never called again: its listener list goes with it. True when
// the bound chart was let go of.
bool TCustomChartGrid::LetGoOfDestroyedCharts()
{
  const auto Destroying = [](const TComponent* C) { return C && (C->ComponentState() & csDestroying); };
  if (Destroying(ISeriesChart)) {
    ISeriesChart->RemoveFreeNotification(this);
    ISeriesChart = nullptr;
  }
  if (!Destroying(FChart))
    return false;
  FChart->RemoveFreeNotification(this);
  FChart = nullptr;
  return true;
}

void TCustomChartGrid::Notification(TComponent* AComponent, TOperation Operation)
{
  TCustomGrid::Notification(AComponent, Operation);
  if (Operation != opRemove)
    return;
  // The chart's own free notification finds it in its destructor too.
  bool Gone = LetGoOfDestroyedCharts();
  if (AComponent == INavigator)
    INavigator = nullptr;
  if (AComponent == FSeries) {
    // The series is in its destructor, its own parts gone: let go of it
    // without calling it, leaving the chart it was listed in.
    FSeries = nullptr;
    LeaveSeriesChart(ISeriesChart);
    ISeriesChart = nullptr;
    Gone = true;
  }
  if (Gone) {
    Regenerate();
    Invalidate();
  }
}

void TCustomChartGrid::SetNavigator(TComponent* ANavigator)
{
  if (INavigator)
    INavigator->RemoveFreeNotification(this);
  INavigator = ANavigator;
  if (INavigator)
    INavigator->FreeNotification(this);
}

// ---- Options -----------------------------------------------------------------------

bool TCustomChartGrid::ReadOnly() const { return !(Options() & EditingOption); }

void TCustomChartGrid::SetReadOnly(bool Value)
{
  SetOptions(Value ? Options() & ~EditingOption : Options() | EditingOption);
}

// The columns and rows shift under an open edit when a setting shows or
// hides some of them: the edit goes on with its own point and field, in
// the cell they now have. A setting that hides that field ends the edit
// first, committed into its cell as the grid stood (as when the grid
// closes its editor for any other reason).
template <class T>
void TCustomChartGrid::ChangeLayout(T& Setting, T Value)
{
  const T Old = Setting;
  Setting = Value;
  RecalcDimensions();
  if (EditIsFollowed() && EditColumn() < 0) {
    Setting = Old;
    RecalcDimensions();
    StopEditing(false);
    Setting = Value;
    RecalcDimensions();
  }
  KeepEditOnItsPoint();
  Invalidate();
}

void TCustomChartGrid::SetShowColors(bool Value)
{
  if (FColors != Value)
    ChangeLayout(FColors, Value);
}

void TCustomChartGrid::SetShowLabels(bool Value)
{
  if (FLabels != Value)
    ChangeLayout(FLabels, Value);
}

void TCustomChartGrid::SetShowFields(bool Value)
{
  if (FShowFields == Value)
    return;
  ChangeLayout(FShowFields, Value);
  if (Row() < FirstRowNum() && RowCount() > FirstRowNum())
    SetRow(FirstRowNum());
  TopLeftChanged();
}

void TCustomChartGrid::SetShowVisuals(TChartGridShow Value) { ChangeLayout(FVisuals, Value); }

void TCustomChartGrid::SetShowXValues(TChartGridShow Value) { ChangeLayout(FXValues, Value); }

void TCustomChartGrid::SetGrid3DMode(bool Value)
{
  // The matrix and the table share no cells: an open edit is committed
  // where it stands before the other one replaces it.
  if (Value != FGrid3DMode)
    StopEditing(false);
  FGrid3DMode = Value;
  Regenerate();
  Invalidate();
}

TZuzGradient* TCustomChartGrid::GradientCell()
{
  if (!FGradientCell)
    FGradientCell = MakeGradientCell();
  return FGradientCell.get();
}

std::unique_ptr<TZuzGradient> TCustomChartGrid::MakeGradientCell()
{
  return std::make_unique<TZuzGradient>([this](TObject* Sender) { CanvasChanged(Sender); });
}

void TCustomChartGrid::CanvasChanged(TObject*) { Invalidate(); }

void TCustomChartGrid::SetGradientCell(TZuzGradient* Value)
{
  AssignMadePart(FGradientCell, Value, [this] { return MakeGradientCell(); });
}

// ---- Layout ------------------------------------------------------------------------

int32_t TCustomChartGrid::LabelsColumn() const
{
  if (!FLabels)
    return -1;
  return FColors ? 2 : 1;
}

bool TCustomChartGrid::HasVisuals(TChartSeries* ASeries) const
{
  if (FVisuals == cgsYes)
    return true;
  if (FVisuals != cgsAuto || !ASeries)
    return false;
  const TVisualsList* V = ASeries->VisualsIfAny();
  return V && (V->Count() > 0 || V->Template());
}

int32_t TCustomChartGrid::ValidListsOfSeries(TChartSeries* ASeries, int32_t Position) const
{
  int32_t N = 0;
  for (int32_t I = 0; I < ASeries->ValuesList().Count(); ++I)
    N += ASeries->ValuesList()[I]->Internal ? 0 : 1;
  const bool HasNo = Position >= 0 && Position < static_cast<int32_t>(IHasNo.size()) && IHasNo[Position];
  if (!ASeries->XValues()->Internal && !HasNo)
    --N;
  return N;
}

void TCustomChartGrid::Recalc3D()
{
  if (TChartSeries* S = GetXYZSeries()) {
    std::set<double> Xs, Zs;
    TChartValueList* Z = S->GetYValueList(QStringLiteral("Z"));
    for (int32_t I = 0; I < S->Count(); ++I) {
      Xs.insert(S->XValues()->GetValue(I));
      if (Z)
        Zs.insert(Z->GetValue(I));
    }
    SetColCount(static_cast<int32_t>(Xs.size()) + 1);
    SetRowCount(static_cast<int32_t>(Zs.size()) + 2);
  }
  FLabels = false;
  FColors = false;
  if (RowCount() > 2)
    SetFixedRows(2);
  if (ColCount() > 2)
    SetColWidths(1, ColWidths(2));
}

void TCustomChartGrid::RecalcDimensions()
{
  if (ComponentState() & csLoading)
    return;
  const std::vector<TChartSeries*> List = ListedSeries();
  IHasNo.assign(List.size(), false);
  if (FGrid3DMode) {
    Recalc3D();
  } else {
    int32_t Cols = 1;
    for (size_t P = 0; P < List.size(); ++P) {
      TChartSeries* S = List[P];
      if (!IsLive(S))
        continue;
      switch (FXValues) {
      case cgsYes:
        // An internal X list has no column: counting one would give the
        // series a column that shows its hidden list and leave its last
        // shown list without one.
        IHasNo[P] = !S->XValues()->Internal;
        break;
      case cgsNo:
        IHasNo[P] = false;
        break;
      case cgsAuto:
        IHasNo[P] = !S->XValues()->Internal && HasNoMandatoryValues(S);
        break;
      }
      if (IHasNo[P])
        ++Cols;
      for (int32_t I = 1; I < S->ValuesList().Count(); ++I)
        Cols += S->ValuesList()[I]->Internal ? 0 : 1;
      if (HasVisuals(S))
        ++Cols;
    }
    Cols += (FLabels ? 1 : 0) + (FColors ? 1 : 0);
    const int32_t Rows = RowsForPoints();
    // Fixed rows first come down when the new count would not leave a row
    // below them; only then, since a change of the fixed rows scrolls the
    // grid back to its top (a live series recounts at every sample).
    if (FixedRows() >= Rows)
      SetFixedRows(1);
    SetRowCount(Rows);
    SetColCount(Cols);
    SetColWidths(0, 30);
    int32_t AutoFrom = 1;
    if (FColors && ColCount() > 1) {
      SetColWidths(1, 40);
      AutoFrom = 2;
    }
    SetFixedRows(FShowFields ? 2 : 1);
    if (HandleAllocated()) {
      Canvas()->Font()->Assign(Font());
      for (int32_t C = AutoFrom; C < ColCount(); ++C)
        SetColWidths(C, std::max(ColWidths(C), Canvas()->TextWidth(FindHeaderText(C)) + 4));
    }
  }
  if (Col() == 0 && ColCount() > 1)
    SetCol(1);
  NotifyChange();
}

TChartSeries* TCustomChartGrid::GetSeries(int32_t ACol, TChartValueList*& AList) const
{
  AList = nullptr;
  if (FGrid3DMode)
    return GetXYZSeries();
  if (IHasNo.empty())
    return nullptr;
  int32_t C = ACol - (FLabels ? 1 : 0) - (FColors ? 1 : 0);
  if (C < 0)
    return nullptr;
  const std::vector<TChartSeries*> List = ListedSeries();
  for (size_t P = 0; P < List.size() && P < IHasNo.size(); ++P) {
    TChartSeries* S = List[P];
    if (!IsLive(S))
      continue;
    const int32_t N = ValidListsOfSeries(S, static_cast<int32_t>(P));
    const bool Visuals = HasVisuals(S);
    if (Visuals && C == N + 1)
      return S;
    if (C <= N) {
      const TChartValueLists& Lists = S->ValuesList();
      if (IHasNo[P]) {
        AList = Lists[std::max(C - 1, 0)];
      } else if (S->YMandatory) {
        AList = Lists[C];
      } else {
        // Horizontal series: the (c - 1)-th shown list, list 0 for c = 0.
        const int32_t Wanted = std::max(C - 1, 0);
        int32_t Seen = 0;
        for (int32_t I = 0; I < Lists.Count(); ++I) {
          if (Lists[I]->Internal)
            continue;
          if (Seen++ == Wanted) {
            AList = Lists[I];
            break;
          }
        }
      }
      return S;
    }
    C -= N + (Visuals ? 1 : 0);
  }
  return nullptr;
}

TChartSeries* TCustomChartGrid::GetSeries(int32_t ACol) const
{
  TChartValueList* L = nullptr;
  return GetSeries(ACol, L);
}

// The index, colours and labels columns map to the first series (their
// cells belong to its points), yet their top cells head no series: no
// symbol is drawn there, nor clicked.
bool TCustomChartGrid::IsSeriesHeaderColumn(int32_t ACol) const
{
  return ACol > std::max({LabelsColumn(), ColorsColumn(), 0});
}

// The series whose symbol and title the top cell of ACol shows: the top
// row of a single series' columns names their fields instead while no
// field-name row is shown; a chart's series is headed over the first
// column of its block; the matrix only over its first column. Only there
// is a symbol to click.
TChartSeries* TCustomChartGrid::HeaderSeriesOf(int32_t ACol) const
{
  if (!IsSeriesHeaderColumn(ACol))
    return nullptr;
  if (FGrid3DMode) {
    if (ACol != 1)
      return nullptr;
    return FSeries ? FSeries : (FChart && FChart->SeriesCount() > 0 ? FChart->GetSeries(0) : nullptr);
  }
  if (FSeries)
    return FShowFields ? FSeries : nullptr;
  // The column before the first block maps to the first series too
  // (GetSeries gives the index, colours or labels column to it), so it is
  // not asked.
  TChartSeries* S = GetSeries(ACol);
  return S && (!IsSeriesHeaderColumn(ACol - 1) || GetSeries(ACol - 1) != S) ? S : nullptr;
}

bool TCustomChartGrid::IsVisualsColumn(int32_t ACol) const
{
  TChartValueList* L = nullptr;
  return !FGrid3DMode && GetSeries(ACol, L) && !L;
}

TChartSeries* TCustomChartGrid::GetXYZSeries() const
{
  if (FChart && !FSeries) {
    for (int32_t I = 0; I < FChart->SeriesCount(); ++I)
      if (FChart->GetSeries(I)->HasZValues)
        return FChart->GetSeries(I);
    return nullptr;
  }
  return FSeries && FSeries->HasZValues ? FSeries : nullptr;
}

int32_t TCustomChartGrid::FindXYZIndex(TChartSeries* ASeries, int32_t ARow, int32_t ACol) const
{
  TChartValueList* Z = ASeries ? ASeries->GetYValueList(QStringLiteral("Z")) : nullptr;
  if (!Z)
    return -1;
  for (int32_t I = 0; I < ASeries->Count(); ++I)
    if (Z->GetValue(I) == ARow + 1 && ASeries->XValues()->GetValue(I) == ACol)
      return I;
  return -1;
}

String TCustomChartGrid::FindHeaderText(int32_t ACol) const
{
  if (ACol == LabelsColumn())
    return ZuzMsg_Text;
  if (ACol == ColorsColumn())
    return ZuzMsg_Colors;
  if (IsVisualsColumn(ACol))
    return QStringLiteral("Visuals");
  if (FShowFields && ACol > LabelsColumn()) {
    if (FGrid3DMode) {
      TChartSeries* S = GetXYZSeries();
      return S ? IntToStr(static_cast<int64_t>(RoundFloat(S->MinXValue())) + ACol - 1) : String();
    }
    TChartValueList* L = nullptr;
    GetSeries(ACol, L);
    return L ? L->Name() : String();
  }
  return String();
}

int32_t TCustomChartGrid::RowsForPoints() const
{
  int32_t Points = 0;
  for (TChartSeries* S : ListedSeries())
    if (IsLive(S))
      Points = std::max(Points, S->Count());
  return std::max(FirstRowNum() + 1, FirstRowNum() + Points);
}

bool TCustomChartGrid::HasPoints() const
{
  for (TChartSeries* S : ListedSeries())
    if (IsLive(S) && S->Count() > 0)
      return true;
  return false;
}

// ---- Cell texts --------------------------------------------------------------------

String TCustomChartGrid::GetEditText(int32_t ACol, int32_t ARow)
{
  const int32_t First = FirstRowNum();
  const int32_t FieldRow = First - 1;
  if (ACol == 0) {
    if (ARow == FieldRow)
      return QStringLiteral("#");
    if (ARow < First)
      return String();
    if (FGrid3DMode)
      if (TChartSeries* S = GetXYZSeries())
        return IntToStr(static_cast<int64_t>(RoundFloat(S->MinZValue())) + ARow - First);
    return IntToStr(ARow - First);
  }
  if (ARow == FieldRow)
    return FindHeaderText(ACol);
  if (ARow < First)
    return String();
  const int32_t I = ARow - First;
  if (FGrid3DMode) {
    TChartSeries* S = GetXYZSeries();
    const int32_t J = FindXYZIndex(S, I, ACol);
    return J < 0 ? String() : FormatFloat(S->ValueFormat(), S->MandatoryValueList->GetValue(J));
  }
  if (ACol == LabelsColumn()) {
    String Label;
    for (TChartSeries* S : ListedSeries())
      if (IsLive(S) && S->Labels()->Count() > I) {
        Label = S->Labels()->GetLabel(I);
        break;
      }
    // A label's line breaks, the library's own separator (which a program
    // may change) and a plain carriage return alike, would not show in one
    // line of a cell: each becomes a blank.
    return Label.replace(ZuzTextLineBreak, u' ').replace(u'\r', u' ');
  }
  if (ACol == ColorsColumn())
    return String();
  TChartValueList* L = nullptr;
  TChartSeries* S = GetSeries(ACol, L);
  if (!S || I >= S->Count())
    return String();
  if (!L)
    return QStringLiteral("...");
  return ValueText(*S, *L, I);
}

// ---- Drawing -----------------------------------------------------------------------

void TCustomChartGrid::DrawCell(int32_t ACol, int32_t ARow, const TRect& ARect, TGridDrawState AState)
{
  if (!FChart && !FSeries)
    return;
  TCanvas* C = Canvas();
  // The grid fills the next cell and draws its lines with the canvas's
  // brush as this cell leaves it: a clear brush, or the pattern bitmap a
  // series symbol leaves behind (which the fill would use instead of the
  // colour), would show there.
  // A text wider than its cell (a date and time in a narrowed column) is
  // cut at the cell's edge instead of running into its neighbours.
  const int32_t Saved = C->SaveDC();
  const auto Unclip = qScopeGuard([C, Saved] { C->RestoreDC(Saved); });
  const TRegion Clip = TRegion::FromRect(ARect);
  C->ExtSelectClipRgn(&Clip, RGN_AND);
  const auto Restore = qScopeGuard([C] {
    C->Brush()->SetBitmap(nullptr);
    C->Brush()->SetStyle(bsSolid);
    C->Pen()->SetStyle(psSolid);
  });
  if (FGradientCell && FGradientCell->Visible()) {
    TZuzCanvas3D G;
    G.SetReferenceCanvas(C);
    FGradientCell->Draw(&G, ARect);
    C->Brush()->SetStyle(bsClear);
  }
  const int32_t First = FirstRowNum();
  if (ARow == 0 && IsSeriesHeaderColumn(ACol)) {
    if (FSeries && !FShowFields) {
      TChartValueList* L = nullptr;
      GetSeries(ACol, L);
      if (L) {
        C->SetBkMode(TRANSPARENT);
        C->TextOut(ARect.Left + 18, ARect.Top + 4, L->Name());
      }
      return;
    }
    TChartSeries* Header = HeaderSeriesOf(ACol);
    if (!Header)
      return;
    // The symbol is drawn apart and copied in: the legend painting leaves
    // its pens, brushes and raster modes on the canvas it draws on.
    const TRect SymbolRect = ChartGridSymbolRect(ARect);
    TBitmap Symbol(SymbolRect.Width(), SymbolRect.Height());
    Symbol.Canvas()->Brush()->SetColor(FixedColor());
    Symbol.Canvas()->FillRect(TRect{0, 0, SymbolRect.Width(), SymbolRect.Height()});
    PaintSeriesLegend(Header, Symbol.Canvas(), TRect{0, 0, SymbolRect.Width(), SymbolRect.Height()});
    Symbol.Canvas()->Release();
    C->Draw(SymbolRect.Left, SymbolRect.Top, &Symbol);
    C->Brush()->SetStyle(bsClear);
    C->Pen()->SetStyle(psSolid);
    C->Font()->SetColor(Font()->Color());
    C->SetBkMode(TRANSPARENT);
    String Title = SeriesTitleOrName(Header);
    Title.replace(ZuzLegendColumnSeparator, u' ');
    C->TextOut(ARect.Left + 18, ARect.Top + 4, Title);
    return;
  }
  if (ACol == 0 || (FShowFields && ARow == First - 1)) {
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(FixedColor());
    C->FillRect(ARect);
  }
  C->SetBkMode(TRANSPARENT);
  if (ACol == ColorsColumn()) {
    if (ARow == First - 1) {
      C->TextOut(ARect.Left + 2, ARect.Top + 3, ZuzMsg_Colors);
    } else if (ARow >= First) {
      TColor Fill = Color();
      TChartSeries* S = GetSeries(ACol + 1);
      const int32_t I = ARow - First;
      if (S && I < S->Count()) {
        const TColor PointColor = S->GetValueColor(I);
        if (PointColor != clNone)
          Fill = PointColor & 0xFFFFFF;
      }
      C->Brush()->SetStyle(bsSolid);
      C->Brush()->SetColor(Fill);
      C->FillRect(ARect);
    }
    return;
  }
  const String Text = GetEditText(ACol, ARow);
  if (ACol == LabelsColumn()) {
    C->TextOut(ARect.Left + 2, ARect.Top + 3, Text);
    return;
  }
  C->TextOut(ARect.Right - 2 - C->TextWidth(Text), ARect.Top + (ACol == 0 && ARow == 0 ? 4 : 3), Text);
  (void)AState;
}

// ---- Events ------------------------------------------------------------------------

void TCustomChartGrid::ZuzEvent(TZuzEvent* Event)
{
  if (ComponentState() & csDestroying)
    return;
  LetGoOfDestroyedCharts();
  auto* E = dynamic_cast<TZuzSeriesEvent*>(Event);
  if (!E)
    return;
  switch (E->Event) {
  case seChangeTitle:
  case seChangeColor:
  case seChangeActive:
    break;
  default:
    RecalcDimensions();
    KeepEditOnItsPoint();
    break;
  }
  Invalidate();
}

bool TCustomChartGrid::SelectCell(int32_t ACol, int32_t ARow)
{
  bool CanSelect = ACol > 0 && ARow >= FirstRowNum() && TCustomGrid::SelectCell(ACol, ARow);
  if (CanSelect && FSelectedChanged)
    FSelectedChanged(this, ACol, ARow, CanSelect);
  return CanSelect;
}

void TCustomChartGrid::NotifyChange()
{
  if (FActiveChanged)
    FActiveChanged(this);
}

// ---- Editing -----------------------------------------------------------------------

bool TCustomChartGrid::CanEditShow()
{
  bool Allow = TCustomGrid::CanEditShow();
  if (Allow && OnEditingCell)
    OnEditingCell(this, Col(), Row(), Allow);
  if (Allow && (Col() == ColorsColumn() || IsVisualsColumn(Col())))
    Allow = false;
  if (Allow && !EditorMode())
    FOldValue = GetEditText(Col(), Row());
  // An editor about to open on a point: the point it belongs to.
  if (Allow && !(InplaceEditor() && InplaceEditor()->Visible())) {
    FEditSeries = nullptr;
    FEditList = nullptr;
    FEditLabels = false;
    FEditPoint = -1;
    FEditCell = TGridCoord{Col(), Row()};
    FEditRecord.clear();
    TChartValueList* L = nullptr;
    TChartSeries* S = FGrid3DMode ? nullptr : GetSeries(Col(), L);
    const int32_t I = Row() - FirstRowNum();
    if (S && I >= 0) {
      FEditSeries = S;
      FEditLabels = Col() == LabelsColumn();
      FEditList = FEditLabels ? nullptr : L;
      FEditPoint = I;
      for (int32_t K = 0; I < S->Count() && K < S->ValuesList().Count(); ++K)
        FEditRecord.push_back(S->ValuesList()[K]->GetValue(I));
    }
  }
  return Allow;
}

bool TCustomChartGrid::EditIsFollowed() const
{
  return EditorMode() && FEditSeries && InplaceEditor() && InplaceEditor()->Visible();
}

// The column the open edit's field has now: the labels column, or the
// column showing its value list of its series (-1 when not shown).
int32_t TCustomChartGrid::EditColumn() const
{
  if (FEditLabels)
    return LabelsColumn();
  TChartValueList* L = nullptr;
  if (FEditList && GetSeries(FEditCell.X, L) == FEditSeries && L == FEditList)
    return FEditCell.X;
  for (int32_t C = 1; FEditList && C < ColCount(); ++C)
    if (C != LabelsColumn() && GetSeries(C, L) == FEditSeries && L == FEditList)
      return C;
  return -1;
}

// A live series gains and drops points at its ends while an edit is open:
// the edit's point is found again by its values, nearest to where it was,
// and the edit goes there with the text typed so far, the view scrolling
// by as many rows, so that the rows under the editor stay the same. A
// point whose values changed in place (a profile's bin taking a sample)
// is not looked for elsewhere. The columns and rows shifting (a setting
// showing or hiding some) take the edit to its field's new cell.
void TCustomChartGrid::KeepEditOnItsPoint()
{
  TChartSeries* S = FEditSeries;
  if (!EditIsFollowed())
    return;
  // A series freed or taken out meanwhile is no longer listed, and is not
  // looked at: what was typed for it has nowhere to go.
  const std::vector<TChartSeries*> Listed = ListedSeries();
  if (std::find(Listed.begin(), Listed.end(), S) == Listed.end() || !IsLive(S)) {
    StopEditing(true);
    return;
  }
  int32_t Found = FEditPoint;
  if (!FEditRecord.empty()) {
    const int32_t N = S->Count();
    const TChartValueLists& Lists = S->ValuesList();
    if (Lists.Count() != static_cast<int32_t>(FEditRecord.size()))
      return;
    auto Holds = [&](int32_t J) {
      for (int32_t K = 0; K < Lists.Count(); ++K)
        if (Lists[K]->GetValue(J) != FEditRecord[static_cast<size_t>(K)])
          return false;
      return true;
    };
    const int32_t From = FEditPoint;
    Found = From < N && Holds(From) ? From : -1;
    for (int32_t D = 1; Found < 0 && (From - D >= 0 || From + D < N); ++D) {
      if (From - D >= 0 && From - D < N && Holds(From - D))
        Found = From - D;
      else if (From + D < N && Holds(From + D))
        Found = From + D;
    }
    if (Found < 0) {
      // A point still where it stood (its X, or a horizontal series' Y)
      // took new values in place: the edit stays, with the values it has
      // now. Any other point went with those dropped: there is nothing
      // left to write into.
      const TChartValueList* Place = S->NotMandatoryValueList;
      const int32_t PlaceList = Lists.IndexOf(Place);
      if (From >= N || PlaceList < 0 || Place->GetValue(From) != FEditRecord[static_cast<size_t>(PlaceList)]) {
        StopEditing(true);
        return;
      }
      for (int32_t K = 0; K < Lists.Count(); ++K)
        FEditRecord[static_cast<size_t>(K)] = Lists[K]->GetValue(From);
      Found = From;
    }
  }
  const int32_t NewCol = EditColumn();
  if (NewCol < 0) {
    // The grid shows its series' field no more (another binding, the
    // matrix mode).
    StopEditing(true);
    return;
  }
  const int32_t NewRow = Found + FirstRowNum();
  // The editor writes into the cell it opened on, which the current cell
  // may have left when the counts shrank under it.
  if (NewCol == FEditCell.X && NewRow == FEditCell.Y && NewCol == Col() && NewRow == Row())
    return;
  TInplaceEdit* Editor = InplaceEditor();
  const String Text = Editor->Text();
  const int32_t SelFrom = Editor->SelStart(), SelCount = Editor->SelLength();
  const int32_t Top = TopRow();
  const int32_t Shift = NewRow - FEditCell.Y;
  // Closed without writing, and opened again on the point's cell.
  FCancelling = true;
  HideEditor();
  FCancelling = false;
  SetTopRow(Top + Shift);
  FocusCell(NewCol, NewRow, true);
  ShowEditor();
  if (InplaceEditor() && InplaceEditor()->Visible()) {
    InplaceEditor()->SetText(Text);
    InplaceEditor()->SetSelStart(SelFrom);
    InplaceEditor()->SetSelLength(SelCount);
  }
}

// Where no editor may open (the colours and visuals columns, a veto) the
// grid must not be left in editor mode without one: the commands refused
// while an edit is open would stay refused.
bool TCustomChartGrid::OpenEditor()
{
  ShowEditor();
  if (InplaceEditor() && InplaceEditor()->Visible())
    return true;
  HideEditor();
  return false;
}

void TCustomChartGrid::InplaceEditChanged()
{
  TCustomGrid::InplaceEditChanged();
  if (auto* Nav = dynamic_cast<TChartGridNavigator*>(INavigator))
    Nav->EnableButtons();
}

void TCustomChartGrid::StartEditing()
{
  if (ReadOnly() || EditorMode() || Col() <= 0)
    return;
  TChartSeries* S = GetSeries(Col());
  if (!S || (S->DataSource() && !AllowChanges))
    return;
  const int32_t I = Row() - FirstRowNum();
  if (FGrid3DMode)
    FWasNull = I + 1 > S->MaxZValue();
  else
    FWasNull = I >= S->Count() || S->IsNull(I);
  FOldValue = FWasNull ? String() : GetEditText(Col(), Row());
  // An editor refused on the focused grid leaves no editor mode behind; an
  // unfocused grid opens it when it takes the focus.
  if (Focused())
    OpenEditor();
  else
    SetEditorMode(true);
  NotifyChange();
}

void TCustomChartGrid::StopEditing(bool Cancel)
{
  if (!EditorMode())
    return;
  // Closing the editor commits its text; a cancelled edit must leave the
  // point exactly as it was (its value, not the rounded text it showed,
  // and its null state), so the commit is skipped rather than undone.
  FCancelling = Cancel;
  HideEditor();
  FCancelling = false;
  NotifyChange();
}

void TCustomChartGrid::SetManualData(TChartSeries* ASeries) { ASeries->ManualData = true; }

void TCustomChartGrid::RepaintBound()
{
  if (FSeries)
    FSeries->Repaint();
  else if (FChart)
    FChart->Invalidate();
}

void TCustomChartGrid::SetEditText(int32_t ACol, int32_t ARow, const String& Value)
{
  TCustomGrid::SetEditText(ACol, ARow, Value);
  if (FCancelling || (!FSeries && !FChart))
    return;
  if (FChart && !FSeries && FChart->SeriesCount() == 0 && CanInsertSeries())
    NewBarSeries();
  try {
    WriteValue(ACol, ARow, Value);
  } catch (const EConvertError&) {
    // Text that does not read leaves the point as it was.
    return;
  }
  if (OnSetEditText)
    OnSetEditText(this, ACol, ARow, Value);
}

void TCustomChartGrid::WriteValue(int32_t ACol, int32_t ARow, const String& Value)
{
  const int32_t I = ARow - FirstRowNum();
  if (I < 0)
    return;
  // The text the cell shows is what the editor started with: writing it
  // back unchanged would only store its rounding.
  auto Unchanged = [&](TChartSeries* S, int32_t J) {
    return J >= 0 && J < S->Count() && !S->IsNull(J) && Value == GetEditText(ACol, ARow);
  };
  for (TChartSeries* S : ListedSeries())
    if (IsLive(S))
      SetManualData(S);
  if (ACol == LabelsColumn()) {
    if (Value == GetEditText(ACol, ARow) && !Value.isEmpty())
      return;
    for (TChartSeries* S : ListedSeries()) {
      if (!IsLive(S))
        continue;
      while (S->Count() <= I)
        S->AddNull(String());
      S->Labels()->SetLabel(I, Value);
    }
    return;
  }
  if (ACol == ColorsColumn() || IsVisualsColumn(ACol))
    return;
  TChartValueList* L = nullptr;
  TChartSeries* S = GetSeries(ACol, L);
  if (S && (L || FGrid3DMode)) {
    int32_t J = I;
    if (FGrid3DMode) {
      J = FindXYZIndex(S, I, ACol);
      L = S->MandatoryValueList;
      if (J < 0)
        return; // no point has this X and Z: there is nothing to write into
    } else {
      if (Unchanged(S, J))
        return;
      while (S->Count() <= I)
        S->AddNull(0.0);
    }
    if (FGrid3DMode && Unchanged(S, J))
      return;
    if (Value.trimmed().isEmpty()) {
      if (!EditorMode()) {
        S->SetValueColor(J, clNone);
        Invalidate();
      }
    } else {
      const double V = L->DateTime() ? StrToDateTime(Value) : StrToFloat(Value);
      L->SetValue(J, V);
      L->SetModified(true);
      if (S->IsNull(J)) {
        S->SetValueColor(J, clDefault);
        if (FColors)
          Invalidate();
      }
    }
    S->RefreshSeries();
  }
  RepaintBound();
}

// ---- Rows and points ---------------------------------------------------------------

void TCustomChartGrid::Insert()
{
  if (ReadOnly())
    return;
  bool HadPoints = false;
  for (TChartSeries* S : ListedSeries()) {
    if (!IsLive(S))
      continue;
    const int32_t N = S->Count();
    HadPoints = N > 0;
    if (S->YMandatory)
      S->AddNullXY(N, 0);
    else
      S->AddNullXY(0, N);
  }
  // The table's rows grow to hold the longest series' new point, whichever
  // series came last: an empty last series adds its first point in the row
  // every grid has, while the others' new points need one more. The
  // matrix counts Z values, not points: it grows by one.
  if (!FGrid3DMode)
    SetRowCount(std::max(RowCount(), RowsForPoints()));
  else if (HadPoints)
    SetRowCount(RowCount() + 1);
  SetRow(RowCount() - 1);
}

void TCustomChartGrid::Delete()
{
  if (ReadOnly())
    return;
  const int32_t I = Row() - FirstRowNum();
  const std::vector<TChartSeries*> List = ListedSeries();
  for (size_t P = 0; P < List.size(); ++P) {
    TChartSeries* S = List[P];
    if (!IsLive(S) || I < 0 || I >= S->Count())
      continue;
    S->Delete(I);
    // The hidden list is the points' positions: X, or Y of a horizontal
    // series, whose X holds the values shown and must keep them.
    if (P < IHasNo.size() && !IHasNo[P] && S->NotMandatoryValueList)
      S->NotMandatoryValueList->FillSequence();
  }
  Invalidate();
  if (RowCount() > FirstRowNum() + 1) {
    SetRowCount(RowCount() - 1);
    NotifyChange();
  }
}

void TCustomChartGrid::AppendRow()
{
  if (ReadOnly() || FGrid3DMode || !(CanInsertSeries() || FAllowAppend))
    return;
  const int32_t C = Col() == ColorsColumn() ? Col() + 1 : Col();
  if (TChartSeries* S = GetSeries(C))
    S->AddNull(0.0);
  SetRowCount(RowCount() + 1);
  SetRow(RowCount() - 1);
}

TChartSeries* TCustomChartGrid::NewBarSeries()
{
  return CreateNewSeries(FChart ? FChart->Owner() : nullptr, FChart, FindClassInfo(QStringLiteral("TBarSeries")));
}

// ---- Colours -----------------------------------------------------------------------

TChartSeries* TCustomChartGrid::GetSeriesColor(TColor& AColor, int32_t ACol, int32_t ARow) const
{
  AColor = clNone;
  if (!FColors || ACol != ColorsColumn() || ARow < FirstRowNum())
    return nullptr;
  TChartSeries* S = GetSeries(ACol + 1);
  const int32_t I = ARow - FirstRowNum();
  if (!S || I >= S->Count())
    return nullptr;
  AColor = S->GetValueColor(I);
  return S;
}

TChartSeries* TCustomChartGrid::GetSeriesColor(TColor& AColor) const { return GetSeriesColor(AColor, Col(), Row()); }

void TCustomChartGrid::ChangeColor(TChartSeries* ASeries, TColor AColor)
{
  ASeries->SetValueColor(Row() - FirstRowNum(), AColor);
  SetManualData(ASeries);
  InvalidateCell(Col(), Row());
  if (OnChangeColor)
    OnChangeColor(this);
}

void TCustomChartGrid::ChangeColor(TColor AColor)
{
  TColor Old = clNone;
  if (TChartSeries* S = GetSeriesColor(Old))
    ChangeColor(S, AColor);
}

void TCustomChartGrid::ChangeColor()
{
  TColor C = clNone;
  const int32_t ACol = Col();
  const int32_t ARow = Row();
  // The grid goes with its form, which program code may free while the
  // dialog waits: the answer then goes nowhere.
  const TWaitWatch Grid(this);
  if (TChartSeries* S = GetSeriesColor(C)) {
    // Program code may free the series, or move the grid, while the
    // dialog waits: the colour goes only to the point it was asked for.
    const THeldComponent<TChartSeries> Held(S);
    TColor Now = clNone;
    if (EditColorDialog(this, C, 0) && !Grid.Freed() && Held.Get() && Col() == ACol && Row() == ARow &&
        GetSeriesColor(Now) == S)
      ChangeColor(S, C);
    return;
  }
  if (!CanInsertSeries() || !FChart)
    return;
  C = clNone;
  // The chart may go, or the cell take a series, while the dialog waits.
  if (!EditColorDialog(this, C, 0) || Grid.Freed() || !CanInsertSeries() || !FChart || Col() != ACol || Row() != ARow ||
      GetSeriesColor(C) != nullptr)
    return;
  TChartSeries* S = NewBarSeries();
  const int32_t I = Row() - FirstRowNum();
  while (S->Count() <= I)
    S->AddNull(0.0);
  ChangeColor(S, C);
  Invalidate();
}

// ---- Visual blocks -----------------------------------------------------------------

void TCustomChartGrid::DoChangeVisual(TChartSeries* ASeries, int32_t Index)
{
  if (!ZuzVisualBlockChooser || !ASeries)
    return;
  // The series freed while the chooser waited takes no block (the block's
  // owner, the grid, frees it). The grid freed meanwhile took with it the
  // block made for it: the answer is gone too.
  const TWaitWatch Grid(this);
  const THeldComponent<TChartSeries> Held(ASeries);
  if (TVisualBlock* B = ZuzVisualBlockChooser(this, ASeries, ASeries->Visuals()->StoredVisual(Index));
      B && !Grid.Freed() && Held.Get())
    ASeries->Visuals()->SetVisual(Index, B);
}

void TCustomChartGrid::EditVisual(int32_t ACol)
{
  TChartValueList* L = nullptr;
  TChartSeries* S = GetSeries(ACol, L);
  const int32_t I = Row() - FirstRowNum();
  if (!S || L || I < 0 || I >= S->Count())
    return;
  if (!S->Visuals()->StoredVisual(I)) {
    DoChangeVisual(S, I);
    return;
  }
  if (!IPopupVisual) {
    IPopupVisual = new TPopupMenu(this);
    IPopupVisual->SetAlignment(paRight);
    auto AddItem = [this](const String& Caption, std::function<void(TChartSeries*, int32_t)> Action) {
      auto* Item = new TMenuItem(IPopupVisual);
      Item->SetCaption(Caption);
      Item->OnClick = [this, Item, Action](TObject*) {
        Action(EditedObject<TChartSeries>(IPopupVisual), static_cast<int32_t>(Item->Tag()));
      };
      IPopupVisual->Items()->Add(Item);
    };
    AddItem(ZuzMsg_Edit, [this](TChartSeries* Series, int32_t Index) { MenuEditVisual(Series, Index); });
    AddItem(ZuzMsg_Change, [this](TChartSeries* Series, int32_t Index) { DoChangeVisual(Series, Index); });
    AddItem(ZuzMsg_Delete, [](TChartSeries* Series, int32_t Index) {
      if (Series)
        Series->Visuals()->SetVisual(Index, nullptr);
    });
  }
  IPopupVisual->SetTag(reinterpret_cast<intptr_t>(S));
  WatchEditedObject(FPopupWatch, S, [this] {
    if (IPopupVisual)
      IPopupVisual->SetTag(0);
  });
  for (int32_t K = 0; K < IPopupVisual->Items()->Count(); ++K)
    IPopupVisual->Items()->Items(K)->SetTag(I);
  const TRect R = CellRect(Col(), Row());
  const TPoint P = ClientToScreen(TPoint(R.Right, R.Bottom));
  IPopupVisual->Popup(P.X, P.Y);
}

void TCustomChartGrid::MenuEditVisual(TChartSeries* ASeries, int32_t Index)
{
  TVisualBlock* Block = ASeries ? ASeries->Visuals()->StoredVisual(Index) : nullptr;
  QWidget* W = Block ? Block->Editor(Handle(), false) : nullptr;
  if (!W)
    return;
  if (auto* F = dynamic_cast<TCustomForm*>(TWinControl::FindControl(W))) {
    const std::unique_ptr<TCustomForm> Owned(F);
    F->ShowModal();
    return;
  }
  // A bare editing control gets a window of its own for the while.
  TForm Host(nullptr);
  const QSize Size = W->sizeHint().expandedTo(QSize(120, 60));
  Host.SetClientWidth(Size.width());
  Host.SetClientHeight(Size.height());
  W->setParent(Host.Handle());
  W->setGeometry(0, 0, Size.width(), Size.height());
  W->show();
  Host.ShowModal();
  delete W;
}

// ---- Keys and mouse ----------------------------------------------------------------

void TCustomChartGrid::KeyDown(uint16_t& Key, TShiftState Shift)
{
  const bool OnColors = Col() == ColorsColumn();
  // A read-only grid changes no point (its colour included, from the keys
  // as from the mouse) and no series.
  const bool Editable = !ReadOnly();
  const bool RecolorKey = OnColors && Editable;
  const bool OnVisuals = IsVisualsColumn(Col());
  const int32_t I = Row() - FirstRowNum();
  const bool LastRow = Row() == RowCount() - 1;
  const bool LastCol = Col() == ColCount() - 1;
  if (Shift & ssCtrl) {
    if (Key == VK_DELETE && !EditorMode()) {
      Delete();
      return;
    }
    TCustomGrid::KeyDown(Key, Shift);
    return;
  }
  switch (Key) {
  case VK_RETURN:
  case VK_SPACE:
    if (RecolorKey) {
      ChangeColor();
      return;
    }
    if (OnVisuals) {
      EditVisual(Col());
      return;
    }
    break;
  case VK_F2:
    if (RecolorKey)
      ChangeColor();
    else if (OnVisuals)
      EditVisual(Col());
    else
      StartEditing();
    return;
  case VK_ESCAPE:
    StopEditing(true);
    return;
  case VK_UP:
    if (LastRow && Editable) {
      TChartSeries* S = GetSeries(OnColors ? Col() + 1 : Col());
      if (S && I >= 0 && I < S->Count() && S->IsNull(I) && S->Labels()->GetLabel(I).isEmpty()) {
        // An edit open on the row goes with it, writing nothing.
        StopEditing(true);
        SetRow(std::max(FirstRowNum(), Row() - 1));
        S->Delete(I);
        // The row goes with the point, unless another series still has a
        // point there (the matrix, whose rows count Z values, loses it).
        if (RowCount() > (FGrid3DMode ? FirstRowNum() + 1 : RowsForPoints()))
          SetRowCount(RowCount() - 1);
        return;
      }
    }
    break;
  case VK_DOWN:
    if (LastRow) {
      if (EditorMode())
        HideEditor();
      AppendRow();
      return;
    }
    break;
  case VK_LEFT:
    if (Editable && CanInsertSeries() && LastCol && FChart && FChart->SeriesCount() > 0) {
      TChartSeries* Last = FChart->GetSeries(FChart->SeriesCount() - 1);
      if (Last->Count() == 0) {
        const bool Old = FChart->AutoRepaint();
        FChart->SetAutoRepaint(false);
        delete Last;
        FChart->SetAutoRepaint(Old);
        FChart->Invalidate();
        return;
      }
    }
    break;
  case VK_RIGHT:
    if (Editable && CanInsertSeries() && LastCol && FChart && FChart->SeriesCount() > 0) {
      TChartSeries* Last = FChart->GetSeries(FChart->SeriesCount() - 1);
      TChartSeries* S = CreateNewSeries(Last->Owner(), FChart, FindClassInfo(Last->ClassName()));
      (void)S;
    }
    break;
  case VK_INSERT:
    Insert();
    return;
  case VK_DELETE:
    if (!EditorMode() && OpenEditor()) {
      // The key that opened the editor is its first: it deletes there.
      TInplaceEdit* Editor = InplaceEditor();
      if (Editor->SelLength() == 0)
        Editor->SetSelLength(1);
      Editor->SetSelText(String());
    }
    break;
  default:
    break;
  }
  TCustomGrid::KeyDown(Key, Shift);
}

void TCustomChartGrid::KeyPress(char16_t& Key)
{
  if (Key == 27 && EditorMode()) {
    StopEditing(true);
    Key = 0;
    return;
  }
  TCustomGrid::KeyPress(Key);
}

bool TCustomChartGrid::CMWantSpecialKey(uint16_t Key)
{
  if (Key == VK_RETURN)
    return !ReadOnly();
  if (Key == VK_ESCAPE)
    return EditorMode();
  return TCustomGrid::CMWantSpecialKey(Key);
}

// The chart grid's editor hands Return (end the edit) and Esc (cancel it)
// on to its grid.
TInplaceEdit* TCustomChartGrid::CreateEditor() { return new TKeepsReturnAndEscape<TInplaceEdit>(this); }

bool TCustomChartGrid::AtSeriesColor(TChartSeries*& ASeries) const
{
  ASeries = nullptr;
  const TPoint P = ScreenToClient(MouseCursorPos());
  int32_t C = -1, R = -1;
  MouseToCell(P.X, P.Y, C, R);
  if (R != 0)
    return false;
  ASeries = HeaderSeriesOf(C);
  return ASeries && ChartGridInside(ChartGridSymbolRect(CellRect(C, R)), P);
}

void TCustomChartGrid::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)
{
  TCustomGrid::MouseDown(Button, Shift, X, Y);
  TChartSeries* S = nullptr;
  if (Button == mbLeft && GridState() == gsNormal && !AtSeriesColor(S)) {
    int32_t C = -1, R = -1;
    MouseToCell(X, Y, C, R);
    if (R >= 0 && R < FixedRows() && C > FixedCols()) {
      const TGridRect Whole{C, FixedRows(), C, RowCount() - 1};
      if (Selection() == Whole)
        SetSelection(TGridRect{C, Row(), C, Row()});
      else
        SetSelection(Whole);
    }
  }
  if (auto* Nav = dynamic_cast<TChartGridNavigator*>(INavigator))
    Nav->EnableButtons();
}

void TCustomChartGrid::MouseMove(TShiftState Shift, int32_t X, int32_t Y)
{
  if (!ReadOnly()) {
    int32_t C = -1, R = -1;
    MouseToCell(X, Y, C, R);
    TCursor Cursor = crDefault;
    if (FColors) {
      TColor Dummy = clNone;
      if (GetSeriesColor(Dummy, C, R))
        Cursor = crHandPoint;
    } else if (R == 0 && HeaderSeriesOf(C) && FSymbolClickable &&
               ChartGridInside(ChartGridSymbolRect(CellRect(C, R)), TPoint(X, Y))) {
      Cursor = crHandPoint;
    }
    SetCursor(Cursor);
  }
  TCustomGrid::MouseMove(Shift, X, Y);
}

void TCustomChartGrid::DblClick()
{
  TChartSeries* S = nullptr;
  if (Col() == ColorsColumn() && !ReadOnly()) {
    ChangeColor();
  } else if (IsVisualsColumn(Col())) {
    EditVisual(Col());
  } else if (FSymbolClickable && AtSeriesColor(S)) {
    TColor C = S->SeriesColor();
    // As for the colours column: the grid or the series may go meanwhile.
    const TWaitWatch Grid(this);
    const THeldComponent<TChartSeries> Held(S);
    if (EditColorDialog(this, C, 0) && !Grid.Freed() && Held.Get())
      S->SetSeriesColor(C);
  } else {
    TCustomGrid::DblClick();
  }
}

// ---- TChartGridNavigator -----------------------------------------------------------

TChartGridNavigator::TChartGridNavigator(TComponent* AOwner) : TCustomZuzNavigator(AOwner) {}

TChartGridNavigator::~TChartGridNavigator() { SetGrid(nullptr); }

String TChartGridNavigator::ClassName() const { return QStringLiteral("TChartGridNavigator"); }

void TChartGridNavigator::SetGrid(TCustomChartGrid* Value)
{
  if (FGrid == Value)
    return;
  if (FGrid) {
    FGrid->RemoveFreeNotification(this);
    FGrid->FActiveChanged = nullptr;
    FGrid->FSelectedChanged = nullptr;
    FGrid->SetNavigator(nullptr);
  }
  // A grid has one navigator, which its hooks call: the one it had lets go
  // of it, or it would go on reading a grid it no longer hears of.
  if (Value)
    if (auto* Other = dynamic_cast<TChartGridNavigator*>(Value->Navigator()); Other && Other != this)
      Other->SetGrid(nullptr);
  FGrid = Value;
  if (FGrid) {
    FGrid->FreeNotification(this);
    FGrid->FActiveChanged = [this](TObject*) { EnableButtons(); };
    FGrid->FSelectedChanged = [this](TObject*, int32_t ACol, int32_t ARow, bool&) { EnableButtonsColRow(ACol, ARow); };
    FGrid->SetNavigator(this);
  }
  EnableButtons();
}

void TChartGridNavigator::Notification(TComponent* AComponent, TOperation Operation)
{
  TCustomZuzNavigator::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FGrid)
    FGrid = nullptr;
}

void TChartGridNavigator::EnableButtons()
{
  TCustomZuzNavigator::EnableButtons();
  if (FGrid)
    EnableButtonsColRow(FGrid->Col(), FGrid->Row());
}

void TChartGridNavigator::EnableButtonsColRow(int32_t, int32_t ARow)
{
  if (!Buttons[nbFirst])
    return;
  const bool Up = FGrid->FirstRowNum() < ARow;
  const bool Down = ARow < FGrid->RowCount() - 1;
  const bool Insert =
      (!FGrid->ReadOnly() && !FGrid->EditorMode() && FGrid->Chart() && FGrid->Chart()->SeriesCount() > 0) ||
      FGrid->Series();
  Buttons[nbFirst]->SetEnabled(Up);
  Buttons[nbPrior]->SetEnabled(Up);
  Buttons[nbNext]->SetEnabled(Down);
  Buttons[nbLast]->SetEnabled(Down);
  Buttons[nbInsert]->SetEnabled(Insert);
  Buttons[nbDelete]->SetEnabled(FGrid->RowCount() > 1 && Insert && FGrid->HasPoints());
  Buttons[nbEdit]->SetEnabled(Insert);
  Buttons[nbPost]->SetEnabled(FGrid->EditorMode());
  Buttons[nbCancel]->SetEnabled(FGrid->EditorMode());
}

void TChartGridNavigator::BtnClick(TZuzNavigateBtn Index)
{
  if (FGrid) {
    const int32_t First = FGrid->FirstRowNum();
    const int32_t Last = FGrid->RowCount() - 1;
    switch (Index) {
    case nbFirst:
      if (First < FGrid->Row())
        FGrid->SetRow(First);
      break;
    case nbPrior:
      if (First < FGrid->Row())
        FGrid->SetRow(FGrid->Row() - 1);
      break;
    case nbNext:
      if (FGrid->Row() < Last)
        FGrid->SetRow(FGrid->Row() + 1);
      break;
    case nbLast:
      if (FGrid->Row() < Last)
        FGrid->SetRow(Last);
      break;
    case nbInsert:
      FGrid->Insert();
      break;
    case nbDelete:
      FGrid->Delete();
      break;
    case nbEdit:
      if (FGrid->CanFocus())
        FGrid->SetFocus();
      FGrid->StartEditing();
      break;
    case nbPost:
      FGrid->StopEditing(false);
      break;
    case nbCancel:
      FGrid->StopEditing(true);
      break;
    }
  }
  TCustomZuzNavigator::BtnClick(Index);
}
