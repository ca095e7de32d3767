/*
 * Draws two sets of horizontal bars back to back: the series itself holds the right-hand bars, and
 * a plain bar series in the inner chart of a sub-chart tool holds the left-hand ones. The left
 * half is built on first use by LeftSeries or picked up from the host's tools by Loaded, and may
 * vanish again, so FChart and ILeft are checked for null before use. Adding, clearing and deleting
 * points act on both halves. Before the axes are calculated, DoReposition fits the inner chart
 * into the host's left margin, Assign3D copies the host's look to it, and AdjustAxes then mirrors
 * its axes.
 */
#include "chart/doublebar/DoubleHorizBarSeries.h"

#include "chart/canvas/View3DOptions.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartTitle.h"
#include "chart/core/ChartWalls.h"
#include "chart/core/SeriesList.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzProCo.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "chart/tools/SubChartTool.h"
#include "platform/ClassRegistry.h"
#include "platform/Published.h"
#include "rtl/RtlMath.h"

#include <utility>

namespace {
using DoubleBar = TDoubleHorizBarSeries;
// Held in a static reference so that publishing runs during static initialisation. The two
// Inverted properties have no field of their own; their accessors read and write the axes.
[[maybe_unused]] const TClassInfo& DoubleHorizBarClass =
    PublishClass<DoubleBar>("TDoubleHorizBarSeries", "THorizBarSeries",
                            {
                                PropBool("InvertedHoriz", &DoubleBar::GetInvHoriz, &DoubleBar::SetInvHoriz, false),
                                PropBool("InvertedVert", &DoubleBar::GetInvVert, &DoubleBar::SetInvVert, false),
                                PropInt("SplitSize", &DoubleBar::SplitSize, &DoubleBar::SetSplit, 50),
                            });

// The chart panel's own left margin when no split holds it.
constexpr int32_t DoubleBarDefaultLeftMargin = 3;

// Where the inner chart's rectangle starts: room for its (blank) labels
// and walls.
constexpr int32_t DoubleBarInnerLeft = 50;

// Every setting of Source except where the axis stands (depth, position,
// side), which belongs to the chart that holds Destination.
void DoubleBarAssignAxis(TChartAxis* Destination, TChartAxis* Source)
{
  if (!Destination || !Source)
    return;
  // Read before Assign overwrites them and put back afterwards; otherwise the inner chart's right
  // axis would take on the side and place of the host's vertical axis.
  const double Z = Destination->ZPosition();
  const double Position = Destination->PositionPercent();
  const bool OtherSide = Destination->OtherSide();
  Destination->Assign(Source);
  Destination->SetZPosition(Z);
  Destination->SetPositionPercent(Position);
  Destination->SetOtherSide(OtherSide);
}

// The inner chart changes silently while it lives: the host draws it
// after itself every time, and a repaint asked for while the host draws
// would start another drawing, for ever.
class TDoubleBarQuiet {
public:
  // Guards may nest, as when DoReposition calls Assign3D, which calls AdjustAxes. An inner guard
  // finds repainting off and leaves it off; only the outermost brings back the original setting. A
  // null chart is allowed and does nothing.
  explicit TDoubleBarQuiet(TChart* Inner) : FInner(Inner), FWas(Inner && Inner->AutoRepaint())
  {
    if (FInner)
      FInner->SetAutoRepaint(false);
  }
  ~TDoubleBarQuiet()
  {
    if (FInner)
      FInner->SetAutoRepaint(FWas);
  }
  // A copy would restore repainting when it died, while the first guard still needs it off.
  TDoubleBarQuiet(const TDoubleBarQuiet&) = delete;
  TDoubleBarQuiet& operator=(const TDoubleBarQuiet&) = delete;

private:
  TChart* FInner;
  bool FWas;
};

} // namespace

TDoubleHorizBarSeries::TDoubleHorizBarSeries(TComponent* AOwner) : THorizBarSeries(AOwner) {}

// Leaving the chart comes first, while this class's SetParentChart can still run: it resets the
// host's margin and takes the tool along. Each pointer is emptied and its notification cancelled
// before the delete, so nothing called during the delete finds a half-destroyed object through it.
TDoubleHorizBarSeries::~TDoubleHorizBarSeries()
{
  if (ParentChart())
    SetParentChart(nullptr);
  if (THorizBarSeries* Left = std::exchange(ILeft, nullptr)) {
    Left->RemoveFreeNotification(this);
    delete Left;
  }
  if (TSubChartTool* Tool = std::exchange(FChart, nullptr)) {
    Tool->RemoveFreeNotification(this);
    Tool->Charts()->Clear();
    delete Tool;
  }
}

String TDoubleHorizBarSeries::ClassName() const { return QStringLiteral("TDoubleHorizBarSeries"); }

String TDoubleHorizBarSeries::GetEditorClass() const { return QStringLiteral("TDoubleHorizBarEditor"); }

// ILeft and FChart are cleared separately because the left series can be freed while its tool
// lives on; LeftSeries handles that state.
void TDoubleHorizBarSeries::Notification(TComponent* AComponent, TOperation Operation)
{
  THorizBarSeries::Notification(AComponent, Operation);
  if (Operation != opRemove)
    return;
  if (AComponent == ILeft)
    ILeft = nullptr;
  else if (AComponent == FChart)
    FChart = nullptr;
}

TSubChart* TDoubleHorizBarSeries::SubChart() const
{
  return FChart && FChart->Charts()->Count() > 0 ? FChart->Charts()->Items(0) : nullptr;
}

// The result can be null even when the tool exists, so callers have to check it.
TChart* TDoubleHorizBarSeries::InnerChart() const
{
  TSubChart* Sub = SubChart();
  return Sub ? Sub->ChartIfAny() : nullptr;
}

// ---------------------------------------------------------------- the left half

void TDoubleHorizBarSeries::HookInnerChart()
{
  TChart* Inner = InnerChart();
  if (!Inner)
    return;
  // The categories show once, between the halves.
  Inner->OnGetAxisLabel = [this](TChartAxis* Sender, TChartSeries*, int32_t, String& LabelText) {
    if (ILeft && Sender == ILeft->GetVertAxis())
      LabelText = QStringLiteral(" ");
  };
}

// Both pointers are set before the hook, since HookInnerChart finds the inner chart through
// FChart. Each FreeNotification is matched by a removal in the destructor.
void TDoubleHorizBarSeries::TakeLeftHalf(TSubChartTool* Tool, THorizBarSeries* Left)
{
  FChart = Tool;
  FChart->FreeNotification(this);
  ILeft = Left;
  ILeft->FreeNotification(this);
  HookInnerChart();
}

// Returns the left half, building tool, inner chart and series if there is none. TakeLeftHalf has
// to come before AdjustAxes, SubChart and DoReposition, which all work through FChart and ILeft.
// Without a host the tool gets a null parent for now, and SetParentChart passes on the real one
// later.
THorizBarSeries* TDoubleHorizBarSeries::LeftSeries()
{
  if (ILeft)
    return ILeft;
  // A tool that lost its left series (freed with its chart) goes with it.
  if (TSubChartTool* Old = std::exchange(FChart, nullptr)) {
    Old->RemoveFreeNotification(this);
    delete Old;
  }
  auto* Tool = new TSubChartTool(nullptr);
  Tool->SetShowInEditor(false);
  TChart* Inner = Tool->Charts()->AddChart(String());
  auto* Left = new THorizBarSeries(nullptr);
  Inner->AddSeries(Left);
  TakeLeftHalf(Tool, Left);
  Tool->SetParentChart(ParentChart());
  AdjustAxes();
  SubChart()->SetLeft(0);
  SubChart()->SetTop(0);
  if (auto* Host = dynamic_cast<TCustomChart*>(ParentChart()))
    Inner->SetColorPaletteIndex(Host->ColorPaletteIndex());
  Tool->SetActive(Active());
  DoReposition();
  return ILeft;
}

// LeftSeries is called for its side effect: it makes sure there is an inner chart to return.
TChart* TDoubleHorizBarSeries::LeftChart()
{
  LeftSeries();
  return InnerChart();
}

// Finds the left half among the host's tools by its shape: a sub-chart tool whose first chart has
// a plain horizontal bar series in first place.
void TDoubleHorizBarSeries::Loaded()
{
  THorizBarSeries::Loaded();
  TCustomAxisPanel* Host = ParentChart();
  if (!Host || ILeft)
    return;
  // With two double bar series in one chart, the first to load takes the first fitting tool; the
  // second finds it held and goes on to the next.
  const auto HeldByAnother = [this, Host](const TSubChartTool* Tool) {
    for (TChartSeries* S : Host->SeriesList())
      if (auto* D = dynamic_cast<TDoubleHorizBarSeries*>(S); D && D != this && D->HoldsTool(Tool))
        return true;
    return false;
  };
  for (TZuzCustomTool* T : Host->Tools().Items()) {
    auto* Tool = dynamic_cast<TSubChartTool*>(T);
    if (!Tool || Tool->Charts()->Count() == 0 || HeldByAnother(Tool))
      continue;
    TChart* Inner = Tool->Charts()->Items(0)->ChartIfAny();
    if (!Inner || Inner->SeriesCount() == 0)
      continue;
    TChartSeries* First = Inner->GetSeries(0);
    auto* Left = dynamic_cast<THorizBarSeries*>(First);
    // A double bar series is a THorizBarSeries too, so the cast above would accept it; it is ruled
    // out here.
    if (!Left || dynamic_cast<TDoubleHorizBarSeries*>(First))
      continue;
    TakeLeftHalf(Tool, Left);
    AdjustAxes();
    DoReposition();
    return;
  }
  // A file whose sub-chart is empty or holds another kind: a new left
  // half, leaving that sub-chart to whoever put it there.
  LeftSeries();
}

// ---------------------------------------------------------------- layout

void TDoubleHorizBarSeries::AdjustAxes()
{
  if (!ILeft)
    return;
  const TDoubleBarQuiet Quiet(InnerChart());
  ILeft->SetVertAxis(aRightAxis);
  ILeft->SetHorizAxis(HorizAxis());
  if (TChartAxis* A = ILeft->GetHorizAxis())
    A->SetInverted(!GetInvHoriz());
  if (TChartAxis* A = ILeft->GetVertAxis())
    A->SetInverted(GetInvVert());
}

void TDoubleHorizBarSeries::ApplyHostMargin()
{
  if (TCustomAxisPanel* Host = ParentChart())
    Host->SetMarginLeft(Active() ? FSplit : DoubleBarDefaultLeftMargin);
}

// Fits the inner chart between the host's left edge and the vertical axis labels. The margin is
// applied even without a left half or when inactive.
void TDoubleHorizBarSeries::DoReposition()
{
  TCustomAxisPanel* Host = ParentChart();
  TSubChart* Sub = SubChart();
  if (Active() && Host && Sub) {
    TChart* Inner = Sub->Chart();
    const TDoubleBarQuiet Quiet(Inner);
    const TRect& R = Host->ChartRect;
    const int32_t LabelSize = GetVertAxis() ? GetVertAxis()->SizeLabels() : 0;
    // With ChartRect.Left at 240 and labels 30 wide, W is 210 and the inner rectangle runs from 50
    // to 210.
    const int32_t W = R.Left - LabelSize;
    if (Sub->Width() != W)
      Sub->SetWidth(W);
    if (Sub->Height() != Host->Height())
      Sub->SetHeight(Host->Height());
    const TRect InnerRect{DoubleBarInnerLeft, R.Top, W, R.Bottom};
    // IInnerRect holds the rectangle last set, so an unchanged layout does not set it again.
    if (!Inner->CustomChartRect() || InnerRect != IInnerRect) {
      IInnerRect = InnerRect;
      Inner->SetChartRect(InnerRect);
    }
    Assign3D();
  }
  ApplyHostMargin();
}

// Copies from the host on each call, so view, wall and axis settings made directly on the inner
// chart last only until the next one.
void TDoubleHorizBarSeries::Assign3D()
{
  auto* Host = dynamic_cast<TCustomChart*>(ParentChart());
  TChart* Inner = InnerChart();
  if (!Host || !Inner || !ILeft)
    return;
  const TDoubleBarQuiet Quiet(Inner);
  Inner->View3DOptions()->Assign(Host->View3DOptions());
  Inner->SetView3D(Host->View3D());
  Inner->SetChart3DPercent(Host->Chart3DPercent());
  Inner->Walls()->Assign(Host->Walls());
  // These follow the Walls assignment, which would otherwise bring back the host's side walls.
  Inner->Walls()->Left()->SetVisible(false);
  Inner->Walls()->Right()->SetVisible(false);
  DoubleBarAssignAxis(ILeft->GetVertAxis(), GetVertAxis());
  DoubleBarAssignAxis(ILeft->GetHorizAxis(), GetHorizAxis());
  // Copying the axes also copied their direction, so the left half has to be mirrored again.
  AdjustAxes();
  if (TSeriesMarks* M = MarksIfAny())
    ILeft->Marks()->Assign(M);
}

void TDoubleHorizBarSeries::DoBeforeDrawChart()
{
  THorizBarSeries::DoBeforeDrawChart();
  Assign3D();
}

void TDoubleHorizBarSeries::BeforeCalcAxis()
{
  THorizBarSeries::BeforeCalcAxis();
  DoReposition();
}

// ---------------------------------------------------------------- state

void TDoubleHorizBarSeries::SetActive(bool Value)
{
  THorizBarSeries::SetActive(Value);
  if (FChart)
    FChart->SetActive(Active());
  DoReposition();
}

// The old chart is read before the base call replaces it. It gets its default margin back unless
// it is being destroyed. A null Value still reaches the tool, so both halves leave the chart
// together.
void TDoubleHorizBarSeries::SetParentChart(TCustomAxisPanel* Value)
{
  TCustomAxisPanel* Old = ParentChart();
  THorizBarSeries::SetParentChart(Value);
  if (Old && Old != Value && !(Old->ComponentState() & csDestroying))
    Old->SetMarginLeft(DoubleBarDefaultLeftMargin);
  if (FChart)
    FChart->SetParentChart(Value);
  if (!Value)
    return;
  if (TChartAxis* A = GetVertAxis())
    A->SetLabelsAlign(alCenter);
  auto* Host = dynamic_cast<TCustomChart*>(Value);
  if (TChart* Inner = InnerChart(); Inner && Host) {
    const TDoubleBarQuiet Quiet(Inner);
    Inner->SetColorPaletteIndex(Host->ColorPaletteIndex());
  }
  DoReposition();
}

void TDoubleHorizBarSeries::SetSplit(int32_t Value)
{
  if (FSplit != Value) {
    FSplit = Value;
    Repaint();
  }
  // Set even when the value is unchanged, which brings back a margin that something else has
  // altered.
  if (TCustomAxisPanel* Host = ParentChart())
    Host->SetMarginLeft(FSplit);
}

// Read from the axis, so a change made directly on the axis shows here too. Without a chart the
// answer is false.
bool TDoubleHorizBarSeries::GetInvHoriz() const
{
  const TChartAxis* A = ParentChart() ? GetHorizAxis() : nullptr;
  return A && A->Inverted();
}

bool TDoubleHorizBarSeries::GetInvVert() const
{
  const TChartAxis* A = ParentChart() ? GetVertAxis() : nullptr;
  return A && A->Inverted();
}

void TDoubleHorizBarSeries::SetInvHoriz(bool Value)
{
  if (Value == GetInvHoriz())
    return;
  if (TChartAxis* A = ParentChart() ? GetHorizAxis() : nullptr)
    A->SetInverted(Value);
  // The left half takes the opposite value, the same rule as in AdjustAxes.
  if (FChart && ILeft)
    if (TChartAxis* A = ILeft->GetHorizAxis())
      A->SetInverted(!Value);
}

void TDoubleHorizBarSeries::SetInvVert(bool Value)
{
  if (TChartAxis* A = ParentChart() ? GetVertAxis() : nullptr)
    A->SetInverted(Value);
  if (ILeft)
    if (TChartAxis* A = ILeft->GetVertAxis())
      A->SetInverted(Value);
}

// ---------------------------------------------------------------- data

int32_t TDoubleHorizBarSeries::Add(double LeftValue, double RightValue, const String& ALabel, TColor AColor)
{
  const int32_t Result = THorizBarSeries::Add(RightValue, ALabel, AColor);
  LeftSeries()->Add(LeftValue, ALabel, AColor);
  return Result;
}

void TDoubleHorizBarSeries::AssignFormatting(TChartSeries* Source)
{
  THorizBarSeries::AssignFormatting(Source);
  AdjustAxes();
}

void TDoubleHorizBarSeries::SetColorEachPoint(bool Value)
{
  THorizBarSeries::SetColorEachPoint(Value);
  if (ILeft)
    ILeft->SetColorEachPoint(Value);
}

// Clears an existing left half but does not create one just to empty it.
void TDoubleHorizBarSeries::Clear()
{
  THorizBarSeries::Clear();
  if (ILeft)
    ILeft->Clear();
}

void TDoubleHorizBarSeries::Delete(int32_t ValueIndex)
{
  THorizBarSeries::Delete(ValueIndex);
  // Points added to one half alone leave the other shorter.
  if (ILeft && ValueIndex < ILeft->Count())
    ILeft->Delete(ValueIndex);
}

int32_t TDoubleHorizBarSeries::AddSampleValues(int32_t NumValues, bool OnlyMandatory)
{
  const int32_t Result = THorizBarSeries::AddSampleValues(NumValues, OnlyMandatory);
  THorizBarSeries* Left = LeftSeries();
  // Each left value is the right one times a fraction from 0 to 0.999999: a 200 with a draw of
  // 250000 gives 50. The divisor is a double, as integer division would always give 0.
  for (int32_t I = 0; I < Count(); ++I)
    Left->Add(MandatoryValueList->GetValue(I) * (Random(1000000) / 1000000.0), XLabel(I), clDefault);
  return Result;
}

// AdjustAxes follows AssignFormat so that the left half ends up mirrored whatever the copy
// brought.
void TDoubleHorizBarSeries::PrepareForGallery()
{
  THorizBarSeries::PrepareForGallery();
  LeftSeries()->AssignFormat(this);
  AdjustAxes();
  if (auto* Host = dynamic_cast<TCustomChart*>(ParentChart()))
    Host->Title()->SetAdjustFrame(false);
}

// Orthogonal is set on the host first, because DoReposition then copies the host's 3D options to
// the inner chart.
void TDoubleHorizBarSeries::GalleryChanged3D(bool Is3D)
{
  THorizBarSeries::GalleryChanged3D(Is3D);
  if (TCustomAxisPanel* Host = ParentChart())
    Host->View3DOptions()->SetOrthogonal(true);
  DoReposition();
}

// ---------------------------------------------------------------- registration

void RegisterDoubleHorizBarSeries()
{
  RegisterZuzSeries(ClassInfoFor<TDoubleHorizBarSeries>(), &ZuzMsg_GalleryDoubleBar, &ZuzMsg_GalleryStandard, 1);
}

void UnRegisterDoubleHorizBarSeries() { UnRegisterZuzSeries({ClassInfoFor<TDoubleHorizBarSeries>()}); }
