/*
 * Draws a grid of series values against one axis of a chart, and makes room for it beforehand.
 * Attaching to a chart installs CalcPosLabels as the axes' callback, which enlarges the label room
 * by the table's size or the legend's. After the chart has drawn, Draw collects the geometry in a
 * TTableLayout and passes it to the helpers that place dividers, cell texts, legend and row lines.
 * ColRowPos is the one place that turns a series index into a pixel position across the axis.
 * Sizing and drawing share ValidSeries, GuessAxis, CalcTableSize and LegendWidth, so the reserved
 * room and the drawn table follow the same measurements.
 */
#include "chart/tools/DataTableTool.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/Geometry.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartAxes.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ChartValueList.h"
#include "chart/core/CustomChart.h"
#include "chart/core/DateTimeSteps.h"
#include "chart/core/ZuzProCo.h"
#include "chart/core/ZuzShapeProps.h"
#include "platform/ClassRegistry.h"
#include "platform/Published.h"
#include "rtl/DateTime.h"
#include "rtl/Numbers.h"

#include <QtCore/qscopeguard.h>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// The reference exists to run the registration during static initialisation; nothing reads it. The
// defaults listed here repeat the initial values of the fields in the class, so change both
// together.
[[maybe_unused]] const TClassInfo& TableLegendClass = PublishClass<TTableLegend>(
    "TTableLegend", "TZuzCustomShape",
    ZuzShapeProps({
        PropObj("Brush", &TTableLegend::Brush, &TTableLegend::SetBrush),
        PropBool("FontSeriesColor", &TTableLegend::FontSeriesColor, &TTableLegend::SetFontSeriesColor, false),
        // The brush's gradient, written with the brush.
        PropObj("Gradient", &TTableLegend::Gradient, &TTableLegend::SetGradient).Stored(false),
        PropBool("OtherSide", &TTableLegend::OtherSide, &TTableLegend::SetOtherSide, false),
        PropObj("Pen", &TTableLegend::Pen, &TTableLegend::SetPen),
        PropObj("Symbol", &TTableLegend::Symbol, &TTableLegend::SetSymbol),
        PropInt("Transparency", &TTableLegend::Transparency, &TTableLegend::SetTransparency, 0),
    }));

[[maybe_unused]] const TClassInfo& DataTableToolClass = PublishClass<TDataTableTool>(
    "TDataTableTool", "TZuzCustomTool",
    {
        PropBool("Active", &TDataTableTool::Active, &TDataTableTool::SetActive, true),
        PropBool("AutoPosition", &TDataTableTool::AutoPosition, &TDataTableTool::SetAutoPosition, true),
        PropObj("Brush", &TDataTableTool::Brush, &TDataTableTool::SetBrush),
        PropBool("ClipText", &TDataTableTool::ClipText, &TDataTableTool::SetClipText, true),
        PropObj("ColumnPen", &TDataTableTool::ColumnPen, &TDataTableTool::SetColumnPen),
        PropObj("Font", &TDataTableTool::Font, &TDataTableTool::SetFont),
        PropBool("Inverted", &TDataTableTool::Inverted, &TDataTableTool::SetInverted, false),
        PropInt("Left", &TDataTableTool::Left, &TDataTableTool::SetLeft, 0),
        PropObj("Legend", &TDataTableTool::Legend, &TDataTableTool::SetLegend),
        PropObj("RowPen", &TDataTableTool::RowPen, &TDataTableTool::SetRowPen),
        PropInt("Top", &TDataTableTool::Top, &TDataTableTool::SetTop, 0),
        PropEvent("OnFilterSeries", &TDataTableTool::OnFilterSeries),
    });

} // namespace

// ---------------------------------------------------------------- legend

TTableLegend::TTableLegend(TCustomZuzPanel* AOwner) : TZuzCustomShape(AOwner)
{
  // The symbol starts without a panel, as the legend may too; SetParent hands it one later. The
  // callback below captures the raw symbol pointer, which is sound because the symbol itself holds
  // the callback.
  FSymbol = std::make_unique<TLegendSymbol>(nullptr);
  // The table's rows have no legend row height: the symbol's width stands
  // in for it.
  FSymbol->CalcItemHeight = [Symbol = FSymbol.get()] { return Symbol->Width(); };
  // The value and its default are set together so that a fresh legend counts as unchanged.
  SetTransparent(true);
  DefaultTransparent = true;
}

TTableLegend::~TTableLegend() = default;

String TTableLegend::ClassName() const { return QStringLiteral("TTableLegend"); }

void TTableLegend::Assign(TPersistent* Source)
{
  TZuzCustomShape::Assign(Source);
  if (auto* L = dynamic_cast<TTableLegend*>(Source)) {
    FFontColor = L->FFontColor;
    FSymbol->Assign(L->FSymbol.get());
  }
}

// The symbol is a separate object with its own parent, so it has to follow the legend whenever the
// legend changes panels.
void TTableLegend::SetParent(TCustomZuzPanel* Value)
{
  TZuzCustomShape::SetParent(Value);
  FSymbol->SetParent(Value);
}

void TTableLegend::SetFontSeriesColor(bool Value)
{
  if (FFontColor != Value) {
    FFontColor = Value;
    Repaint();
  }
}

void TTableLegend::SetOtherSide(bool Value)
{
  if (FOtherSide != Value) {
    FOtherSide = Value;
    Repaint();
  }
}

// Copies the settings into the legend's own symbol and ignores null, so pointers obtained from
// Symbol() stay valid.
void TTableLegend::SetSymbol(TLegendSymbol* Value)
{
  if (Value)
    FSymbol->Assign(Value);
}

// ---------------------------------------------------------------- tool

// What one drawing pass needs of the table's geometry.
struct TDataTableTool::TTableLayout {
  TChartAxis* A = nullptr;
  // True for a horizontal axis: "across" then means y and "along" means x. For a vertical axis the
  // two are exchanged.
  bool H = true;
  // The axis' own side (top or right), not the legend's OtherSide; it reverses the direction in
  // which the table grows.
  bool OtherSide = false;
  int32_t O = 0;    // axis line to the table's near edge
  int32_t S = 0;    // cell size across the axis
  int32_t Q = 0;    // the axis line, across
  int32_t R = 0;    // shift along the axis
  int32_t Near = 0; // table edges across the axis
  int32_t Far = 0;
  // Text height of the cell font, used to centre cell texts on their label position beside a
  // vertical axis.
  int32_t FontH = 0;
};

TDataTableTool::TDataTableTool(TComponent* AOwner) : TZuzCustomTool(AOwner)
{
  // Changes made directly to the pen or the font are reported through CanvasChanged, since they
  // bypass the tool's setters.
  FColumnPen = std::make_unique<TZuzPen>([this](TObject* S) { CanvasChanged(S); });
  FFont = std::make_unique<TZuzFont>([this](TObject* S) { CanvasChanged(S); });
  FLegend = std::make_unique<TTableLegend>(nullptr);
}

TDataTableTool::~TDataTableTool()
{
  // The state must be set first: SetParentChart then removes the callback, which captures this
  // tool, but skips handing on the parent and repainting.
  IncludeState(csDestroying);
  SetParentChart(nullptr);
}

String TDataTableTool::ClassName() const { return QStringLiteral("TDataTableTool"); }
String TDataTableTool::Description() const { return ZuzMsg_DataTableTool; }
String TDataTableTool::LongDescription() const { return ZuzMsg_DataTableDesc; }
String TDataTableTool::GetEditorClass() const { return QStringLiteral("TDataTableEditor"); }

void TDataTableTool::SetColumnPen(TZuzPen* Value)
{
  if (Value)
    FColumnPen->Assign(Value);
}

void TDataTableTool::SetFont(TZuzFont* Value)
{
  if (Value)
    FFont->Assign(Value);
}

void TDataTableTool::SetLegend(TTableLegend* Value)
{
  if (Value && Value != FLegend.get())
    FLegend->Assign(Value);
}

// Without a parent the result is nullptr; a parent of another panel class raises instead, so
// callers need to handle both outcomes.
TCustomChart* TDataTableTool::Chart() const
{
  if (!ParentChart())
    return nullptr;
  auto* C = dynamic_cast<TCustomChart*>(ParentChart());
  if (!C)
    throw EInvalidCast(QStringLiteral("Invalid class typecast"));
  return C;
}

// The old callback is removed before the inherited call, because the test compares IAttached with
// the parent still in place. IAttached is not owned and is dereferenced only after it has matched
// ParentChart().
void TDataTableTool::SetParentChart(TCustomAxisPanel* Value)
{
  // A chart that went first has forgotten the tool (no parent any more).
  if (IAttached && IAttached == ParentChart() && !(IAttached->ComponentState() & csDestroying))
    IAttached->Axes().CalcPosLabels = nullptr;
  IAttached = nullptr;
  TZuzCustomTool::SetParentChart(Value);
  if (ComponentState() & csDestroying)
    return;
  FLegend->SetParent(Value);
  if (Value) {
    IAttached = Value;
    Value->Axes().CalcPosLabels = [this](TChartAxis* Axis, int32_t V) { return CalcPosLabels(Axis, V); };
  }
  Repaint();
}

// The handler runs last and receives the built-in verdict in Accept, so its answer is final in
// either direction. One drawing calls this many times, for counts, positions and cells; a handler
// that changes its answer in between would put rows and texts out of step.
bool TDataTableTool::ValidSeries(int32_t Index)
{
  TCustomAxisPanel* C = ParentChart();
  if (!C || Index < 0 || Index >= C->SeriesCount())
    return false;
  TChartSeries* S = C->GetSeries(Index);
  bool Accept = S->Active() && !S->HasZValues;
  if (OnFilterSeries)
    OnFilterSeries(this, S, Accept);
  return Accept;
}

int32_t TDataTableTool::VisibleSeriesCount()
{
  int32_t N = 0;
  if (TCustomAxisPanel* C = ParentChart())
    for (int32_t I = 0; I < C->SeriesCount(); ++I)
      if (ValidSeries(I))
        ++N;
  return N;
}

TChartAxis* TDataTableTool::GuessAxis()
{
  if (TCustomAxisPanel* C = ParentChart())
    for (int32_t I = 0; I < C->SeriesCount(); ++I)
      if (ValidSeries(I)) {
        TChartSeries* S = C->GetSeries(I);
        // When Y holds the mandatory values, the points are spread along the horizontal axis, so
        // the table goes there; otherwise it goes beside the vertical axis. The first valid series
        // decides for the whole table.
        return S->YMandatory ? S->GetHorizAxis() : S->GetVertAxis();
      }
  return nullptr;
}

// Every series takes part, whether the table shows it or not, and each has its visible range
// recalculated first. Without any visible point First stays INT_MAX and Last stays -1, an empty
// range for a loop from First to Last.
void TDataTableTool::CalcFirstLastAllSeries(int32_t& First, int32_t& Last)
{
  First = INT_MAX;
  Last = -1;
  TCustomAxisPanel* C = ParentChart();
  if (!C)
    return;
  for (int32_t I = 0; I < C->SeriesCount(); ++I) {
    TChartSeries* S = C->GetSeries(I);
    S->CalcFirstLastVisibleIndex();
    if (S->FirstValueIndex() != -1)
      First = std::min(First, S->FirstValueIndex());
    Last = std::max(Last, S->LastValueIndex());
  }
}

// Date values take a format chosen from the value itself; other values, and series without a
// mandatory list, use the series' ValueFormat.
String TDataTableTool::ItemText(TChartSeries* Series, int32_t ValueIndex)
{
  const double V = Series->GetMarkValue(ValueIndex);
  if (Series->MandatoryValueList && Series->MandatoryValueList->DateTime()) {
    String Result;
    DateTimeToString(Result, DateTimeDefaultFormat(V), V);
    return Result;
  }
  return FormatFloat(Series->ValueFormat(), V);
}

// Measures with the canvas, and leaves the table's font assigned there. The legend's text height
// is a lower limit in both directions, because rotated titles take up that height across a column.
// For a vertical axis every point of each valid series is formatted and measured, so the cost
// grows with the data. With a widest text of 40 and a text height of 14, the column is 40 + 7 = 47
// wide.
int32_t TDataTableTool::CalcTableSize(TChartAxis* Axis)
{
  TCustomAxisPanel* Chart = ParentChart();
  if (!Chart || !Axis)
    return 0;
  TCanvas3D* C = Chart->InternalCanvas();
  int32_t H0 = 0;
  if (FLegend->Visible()) {
    C->AssignFont(FLegend->Font());
    H0 = C->TextHeight(QStringLiteral("W"));
  }
  C->AssignFont(FFont.get());
  const int32_t HW = C->TextHeight(QStringLiteral("W"));
  if (Axis->Horizontal())
    return std::max(H0, HW);
  int32_t Widest = H0;
  for (int32_t I = 0; I < Chart->SeriesCount(); ++I)
    if (ValidSeries(I)) {
      TChartSeries* S = Chart->GetSeries(I);
      for (int32_t V = 0; V < S->Count(); ++V)
        Widest = std::max(Widest, C->TextWidth(ItemText(S, V)));
    }
  return Widest + HW / 2;
}

// The widest title plus one text height of padding plus the symbol: a title of 60, a height of 14
// and a symbol of 20 give 94. SymbolWidth is 0 when the symbol is hidden. The legend's font stays
// assigned to the canvas, so callers must assign their own afterwards.
int32_t TDataTableTool::LegendWidth(int32_t& SymbolWidth)
{
  SymbolWidth = 0;
  TCustomAxisPanel* Chart = ParentChart();
  if (!Chart)
    return 0;
  TCanvas3D* C = Chart->InternalCanvas();
  C->AssignFont(FLegend->Font());
  int32_t M = 0;
  for (int32_t I = 0; I < Chart->SeriesCount(); ++I)
    if (ValidSeries(I))
      M = std::max(M, C->TextWidth(SeriesTitleOrName(Chart->GetSeries(I))));
  const int32_t H = C->TextHeight(QStringLiteral("W"));
  if (FLegend->Symbol()->Visible())
    SymbolWidth = FLegend->Symbol()->CalcWidth(M + H);
  return M + H + SymbolWidth;
}

int32_t TDataTableTool::TableSize()
{
  TChartAxis* A = GuessAxis();
  if (!A)
    return 0;
  // Three rows of 14 under a horizontal axis need 3 * 14 + 10 = 52.
  return CalcTableSize(A) * VisibleSeriesCount() + (A->Horizontal() ? 10 : 16);
}

// The table's own axis gets the table size added to its room, as labels and table lie one after
// the other. An axis at right angles to it, on the legend's side, gets the larger of the two
// values, as legend and labels share that room. Other axes keep their value.
int32_t TDataTableTool::CalcPosLabels(TChartAxis* Axis, int32_t Value)
{
  if (!Active() || Axis->IsDepthAxis() || !FAutoPos)
    return Value;
  TChartAxis* T = GuessAxis();
  if (!T)
    return Value;
  if (Axis == T)
    return Value + TableSize();
  if (!FLegend->Visible())
    return Value;
  int32_t SymbolWidth = 0;
  const int32_t L = LegendWidth(SymbolWidth);
  TCustomAxisPanel* C = ParentChart();
  const bool LegendFar = FLegend->OtherSide();
  if (T->Horizontal() && !Axis->Horizontal()) {
    if (!Axis->OtherSide() && !LegendFar)
      return std::max(Value, L);
    // The space already lying between the chart rectangle and the outer bounds counts towards the
    // legend. With a legend of 80, a rectangle ending at 380 and bounds ending at 400, 80 + 380 -
    // 400 = 60 is requested.
    if (Axis->OtherSide() && LegendFar)
      return std::max(Value, L + C->ChartRect.Right - C->ChartBounds().Right);
  } else if (!T->Horizontal() && Axis->Horizontal()) {
    if (Axis->OtherSide() && !LegendFar)
      return std::max(Value, L);
    if (!Axis->OtherSide() && LegendFar)
      return std::max(Value, L + C->ChartRect.Bottom - C->ChartBounds().Bottom);
  }
  return Value;
}

// Drawing waits for the after-draw event because Draw reads the axis' ticks and label positions.
void TDataTableTool::ChartEvent(TChartToolEvent AEvent)
{
  TZuzCustomTool::ChartEvent(AEvent);
  if (AEvent == cteAfterDraw && ParentChart())
    Draw();
}

// Counts the valid series before Slot, or after it when inverted, so hidden series leave no gap.
// Slot may be -1 or the series count, which give the table's outer edges. Example for a bottom
// axis with Q = 300, O = 20, S = 15 and series 1 hidden: slot 2 has one valid series before it and
// lies at 300 + 20 + 15 = 335.
int32_t TDataTableTool::ColRowPos(const TTableLayout& L, int32_t Slot)
{
  TCustomAxisPanel* C = ParentChart();
  int32_t K = 0;
  for (int32_t I = 0; I < C->SeriesCount(); ++I)
    if ((FInverted ? I > Slot : I < Slot) && ValidSeries(I))
      ++K;
  // The near edge (no series before the slot) lies at the labels' far side.
  int32_t D = L.O + K * L.S;
  if (L.OtherSide)
    D = -D;
  return L.H ? L.Q + D : L.Q - D;
}

// Texts are placed from their top left corner, so this picks the slot whose position is the cell's
// top or left edge. Under a bottom axis that is the series' own slot; above a top axis rows grow
// upwards, so it is the next one. Columns grow to the left beside a left axis and likewise use the
// next slot.
int32_t TDataTableTool::SeriesToPos(const TTableLayout& L, int32_t Index) const
{
  const int32_t Next = FInverted ? Index - 1 : Index + 1;
  if (L.H)
    return L.OtherSide ? Next : Index;
  return L.OtherSide ? Index : Next;
}

void TDataTableTool::ColDivider(const TTableLayout& L, int32_t P)
{
  TCanvas3D* C = ParentChart()->InternalCanvas();
  // Against its axis the divider starts at the axis line and runs through the label area; a freely
  // placed table starts it at its near edge.
  const int32_t From = FAutoPos ? L.Q : L.Near;
  const int32_t At = P + L.R;
  if (L.H)
    C->DoVertLine(At, From, L.Far + (L.OtherSide ? -1 : 1));
  else
    C->DoHorizLine(From, L.Far, At);
}

// Finds the axis value for one point index from the first series that has the index in its visible
// range and a non-empty mark text. Draw uses that one value for every row, so the cells of an
// index line up.
bool TDataTableTool::LabelValueOf(TChartAxis* A, int32_t ValueIndex, double& Value)
{
  TCustomAxisPanel* C = ParentChart();
  for (int32_t I = 0; I < C->SeriesCount(); ++I) {
    TChartSeries* S = C->GetSeries(I);
    if (ValueIndex < S->FirstValueIndex() || ValueIndex > S->LastValueIndex() || ValueIndex >= S->Count())
      continue;
    if (S->GetMarkText(ValueIndex).isEmpty())
      continue;
    Value = A->Horizontal() ? (*S->XValues())[ValueIndex] : (*S->YValues())[ValueIndex];
    return true;
  }
  return false;
}

// Missing and null points leave their cell empty. P is the position along the axis without the
// shift R, which is added here. With a FontH of 16, a vertical axis' text starts 16 / 4 + 1 = 5
// right of the column edge and 8 above P.
void TDataTableTool::DoText(const TTableLayout& L, int32_t P, int32_t ValueIndex, int32_t SeriesIndex)
{
  if (!ValidSeries(SeriesIndex))
    return;
  TChartSeries* S = ParentChart()->GetSeries(SeriesIndex);
  if (ValueIndex < 0 || ValueIndex >= S->Count() || S->IsNull(ValueIndex))
    return;
  TCanvas3D* C = ParentChart()->InternalCanvas();
  const String Text = ItemText(S, ValueIndex);
  const int32_t Across = ColRowPos(L, SeriesToPos(L, SeriesIndex));
  if (L.H)
    C->TextOut(L.R + P, Across, Text);
  else
    C->TextOut(Across + L.FontH / 4 + 1, L.R + P - L.FontH / 2, Text);
}

void TDataTableTool::Draw()
{
  // With no valid series GuessAxis has no axis to return, so this test must come before A is used.
  if (VisibleSeriesCount() == 0)
    return;
  TCustomAxisPanel* Chart = ParentChart();
  TCanvas3D* C = Chart->InternalCanvas();
  TTableLayout L;
  TChartAxis* A = GuessAxis();
  // The table draws with the increment the axis' labels take, and steps its
  // cells from it; the axis keeps the increment its user gave it.
  const double OldIncrement = A->Increment();
  A->InternalSetIncrement(A->CalcIncrement());
  const auto RestoreIncrement = qScopeGuard([A, OldIncrement] { A->InternalSetIncrement(OldIncrement); });
  L.A = A;
  L.H = A->Horizontal();
  L.OtherSide = A->OtherSide();
  L.O = A->SizeLabels() + std::abs(A->PosLabels() - A->PosAxis());
  L.S = CalcTableSize(A);
  C->SetTextAlign(L.H ? TA_CENTER | TA_TOP : TA_LEFT | TA_TOP);
  C->SetBackMode(cbmTransparent);
  if (FAutoPos) {
    L.Q = A->PosAxis();
    L.R = 0;
    // In 3D an axis on the other side belongs to the back plane, so the table moves with it by the
    // series depth. For a top axis at 50 and a depth of 12, Q becomes 38 and R becomes 12.
    if (L.OtherSide && Chart->View3D()) {
      const int32_t Depth = Chart->SeriesWidth3D();
      if (L.H) {
        L.Q -= Depth;
        L.R = Depth;
      } else {
        L.Q += Depth;
        L.R = -Depth;
      }
    }
    // Written without a repaint: drawing must not ask for another drawing.
    if (L.H) {
      FTop = L.Q;
      FLeft = 0;
    } else {
      FLeft = L.Q;
      FTop = 0;
    }
  } else if (L.H) {
    // For a free table Left and Top replace the axis position, but O still applies: with Top at
    // 200 and O at 20, the first row of a bottom axis' table starts at 220.
    L.Q = FTop;
    L.R = FLeft;
  } else {
    L.Q = FLeft;
    L.R = FTop;
  }
  const int32_t Count = Chart->SeriesCount();
  // Near uses the outer slot with no series before it, Far the one that counts them all. Both need
  // O, S, Q and OtherSide to be set already.
  L.Near = ColRowPos(L, FInverted ? Count : -1);
  L.Far = ColRowPos(L, FInverted ? -1 : Count);

  const std::vector<int32_t> T = A->Tick;
  const int32_t N = static_cast<int32_t>(T.size());
  bool Ascending = N >= 2 && T[0] < T[1];
  if (!L.H)
    Ascending = !Ascending;
  if (A->Inverted())
    Ascending = !Ascending;

  C->AssignVisiblePen(L.H ? FColumnPen.get() : Pen());
  C->AssignFont(FFont.get());
  L.FontH = C->TextHeight(QStringLiteral("W"));
  int32_t First = 0, Last = -1;
  CalcFirstLastAllSeries(First, Last);
  // Dividers lie midway between neighbouring ticks: ticks at 300, 200 and 100 give 250 and 150.
  for (int32_t I = 0; I + 1 < N; ++I)
    ColDivider(L, (T[I] + T[I + 1]) / 2);

  // That increment doubled until labels as wide as the axis' label room fit.
  // A step past the last point's half steps by one (and may be no integer).
  const double Increment = std::trunc(A->CalcXYIncrement(A->SizeLabels()));
  // The range test comes before the cast, as converting a double that does not fit an int is
  // undefined. Zero marks an unusable increment and is tested before the division. With Last = 9,
  // a step of 4 is kept (9 / 4 = 2), while 5 gives 1 and falls back to 1.
  int32_t Step = Increment >= 1 && Increment <= INT_MAX ? static_cast<int32_t>(Increment) : 0;
  if (Step == 0 || Last / Step < 2)
    Step = 1;
  C->AssignFont(FFont.get());
  for (int32_t I = 0; I < Count; ++I)
    for (int32_t V = std::max(First, 0); V <= Last; V += Step) {
      double Value = 0;
      if (LabelValueOf(A, V, Value) && Value >= A->Minimum() && Value <= A->Maximum())
        DoText(L, A->CalcPosValue(Value), V, I);
    }

  // Without ticks, or with a single one, the table spans the whole axis.
  int32_t E1 = L.H ? A->IStartPos : A->IEndPos, E2 = L.H ? A->IEndPos : A->IStartPos;
  if (N >= 1) {
    C->AssignVisiblePen(L.H ? FColumnPen.get() : Pen());
    if (N == 1) {
      E1 = L.H ? A->IStartPos : A->IEndPos;
      E2 = L.H ? A->IEndPos : A->IStartPos;
    } else {
      // The outer cells extend half a tick distance beyond the last and first tick. For a
      // horizontal axis with ticks 300, 200 and 100, E1 = 100 - 50 = 50 and E2 = 300 + 50 = 350,
      // before they are limited to the axis' ends.
      E1 = T[N - 1] - (T[N - 2] - T[N - 1]) / 2;
      E1 = L.H ? std::max(E1, A->IStartPos) : std::min(E1, A->IEndPos);
      E2 = T[0] + (T[0] - T[1]) / 2;
      E2 = L.H ? std::min(E2, A->IEndPos) : std::max(E2, A->IStartPos);
    }
    ColDivider(L, E1);
    ColDivider(L, E2);
  }
  // ColDivider adds the shift itself, so the ends take it only after the outer dividers are drawn.
  E1 += L.R;
  E2 += L.R;

  if (FLegend->Visible()) {
    // An inverted axis has already flipped Ascending, and the second swap undoes that. With two or
    // more distinct ticks, their pixel order alone decides, and E1 ends up as the left or lower
    // end.
    if (Ascending)
      std::swap(E1, E2);
    if (A->Inverted())
      std::swap(E1, E2);
    int32_t SymbolWidth = 0;
    const int32_t W = LegendWidth(SymbolWidth);
    int32_t L0 = 0;
    if (L.H)
      L0 = FLegend->OtherSide() ? E2 : E1 - W;
    else
      L0 = FLegend->OtherSide() ? E1 : E2 - W;
    DrawLegend(L, L0);
    // The span is widened by the legend so that the row lines run through it as well.
    const int32_t Lo = std::min({E1, E2, L0}), Hi = std::max({E1, E2, L0 + W});
    E1 = Lo;
    E2 = Hi;
  }

  C->AssignVisiblePen(L.H ? Pen() : FColumnPen.get());
  // The slots -1 and Count draw the outer edges. Three valid series give the counts 0, 0, 1, 2 and
  // 3, so the near edge is drawn twice and four distinct lines appear.
  for (int32_t Slot = -1; Slot <= Count; ++Slot) {
    if (Slot != -1 && Slot != Count && !ValidSeries(Slot))
      continue;
    const int32_t At = ColRowPos(L, Slot);
    if (L.H)
      C->DoHorizLine(std::min(E1, E2), std::max(E1, E2), At);
    else
      C->DoVertLine(At, std::min(E1, E2), std::max(E1, E2));
  }
}

void TDataTableTool::DrawLegend(const TTableLayout& L, int32_t L0)
{
  TCustomAxisPanel* Chart = ParentChart();
  TCanvas3D* C = Chart->InternalCanvas();
  int32_t SymbolWidth = 0;
  const int32_t W = LegendWidth(SymbolWidth);
  C->AssignFont(FLegend->Font());
  // The cells of a horizontal axis were drawn centred; the legend's offsets assume left-aligned
  // text.
  C->SetTextAlign(TA_LEFT | TA_TOP);
  const int32_t Border = FLegend->OtherSide() ? L0 + W : L0;
  if (L.H)
    C->DoVertLine(Border, L.Near, L.Far);
  else
    C->DoHorizLine(L.Near, L.Far, Border);
  const int32_t Count = Chart->SeriesCount();
  for (int32_t K = 0; K < Count; ++K) {
    const int32_t I = FInverted ? Count - 1 - K : K;
    if (ValidSeries(I))
      DrawLegendItem(L, L0, W, SymbolWidth, I);
  }
}

void TDataTableTool::DrawLegendItem(const TTableLayout& L, int32_t L0, int32_t W, int32_t SymbolWidth, int32_t Index)
{
  TCustomAxisPanel* Chart = ParentChart();
  TCanvas3D* C = Chart->InternalCanvas();
  TChartSeries* S = Chart->GetSeries(Index);
  const String Text = SeriesTitleOrName(S);
  const int32_t Cross = ColRowPos(L, SeriesToPos(L, Index));
  C->SetBackMode(cbmTransparent);
  C->AssignFont(FLegend->Font());
  // The colour goes on after AssignFont, which is repeated for each item so that one series'
  // colour does not carry over to the next title.
  if (FLegend->FontSeriesColor())
    C->Font()->SetColor(S->SeriesColor());
  TLegendSymbol* Symbol = FLegend->Symbol();
  const bool ShowSymbol = Symbol->Visible();
  // Beside a vertical axis titles are turned by 90 degrees and read upwards from the legend's
  // lower end. A symbol on the left therefore sits at the bottom and one on the right at the top,
  // and the text start leaves room accordingly.
  if (L.H) {
    if (ShowSymbol && Symbol->Position() == spLeft)
      C->TextOut(L0 + SymbolWidth + 8, Cross, Text);
    else
      C->TextOut(L0 + 4, Cross, Text);
  } else if (ShowSymbol && Symbol->Position() == spRight)
    C->RotateLabel(Cross + 4, L0 + W - 4, Text, 90);
  else
    C->RotateLabel(Cross + 4, L0 + W - SymbolWidth - 8, Text, 90);
  if (!ShowSymbol)
    return;
  TRect R;
  if (L.H)
    R = Symbol->Position() == spLeft ? TRect{L0 + 4, Cross + 4, L0 + SymbolWidth + 4, Cross + 12}
                                     : TRect{L0 + W - SymbolWidth - 4, Cross + 4, L0 + W - 4, Cross + 12};
  else
    R = Symbol->Position() == spRight ? TRect{Cross + 6, L0 + 4, Cross + SymbolWidth + 6, L0 + SymbolWidth + 4}
                                      : TRect{Cross + 6, L0 + W - 4, Cross + 18, L0 + W - SymbolWidth - 4};
  // The rectangle for a symbol at the lower end is built with its top below its bottom, so it must
  // be put in order before drawing.
  R = OrientRectangle(R);
  // A symbol with its own gradient shades it up to the series' colour;
  // otherwise each row shows its series' usual legend mark.
  if (Symbol->Gradient()->Visible())
    Symbol->Draw(S->SeriesColor(), R);
  else
    S->DrawLegend(-1, R);
}
