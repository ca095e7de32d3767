/*
 * Darkens an image by subtracting from each pixel an amount that grows with its distance from a
 * light point, and applies this to a chart while it is being drawn. For the matching draw event
 * the tool takes a copy of the chart picture into Buffer, runs its own filter over the copy and
 * draws it back at the chart's origin. The tool keeps no light settings itself: its properties
 * read and write the filter. Buffer is dropped on each event of an active tool with a chart, and
 * InsideLighting stops the process from re-entering itself.
 */
#include "chart/tools/LightTool.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/Geometry.h"
#include "chart/canvas/ZuzCanvas3D.h"
#include "chart/canvas/ZuzFilters.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/ZuzProCo.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Published.h"
#include "rtl/RtlMath.h"

#include <QtCore/qscopeguard.h>

#include <cmath>

namespace {

const TEnumInfo LightStyleInfo("TLightStyle", {"lsLinear", "lsSpotLight"});
const TEnumInfo LightDrawStyleInfo("TLightDrawStyle", {"ldsAfterChart", "ldsBeforeChart", "ldsAfterSeries",
                                                       "ldsBeforeSeries", "ldsBeforeAxes"});

using TLightFilterPub = TLightFilter;
using TLightToolPub = TLightTool;

[[maybe_unused]] const TClassInfo& LightFilterClass = PublishClass<TLightFilterPub>(
    "TLightFilter", "TZuzFilter",
    {
        PropInt("Factor", &TLightFilterPub::Factor, &TLightFilterPub::SetFactor, 10),
        PropInt("Left", &TLightFilterPub::Left, &TLightFilterPub::SetLeft, -1),
        PropEnum("Style", &TLightFilterPub::Style, &TLightFilterPub::SetStyle, LightStyleInfo, lsLinear),
        PropInt("Top", &TLightFilterPub::Top, &TLightFilterPub::SetTop, -1),
    });

[[maybe_unused]] const TClassInfo& LightToolClass = PublishClass<TLightToolPub>(
    "TLightTool", "TZuzCustomTool",
    {
        PropEnum("DrawStyle", &TLightToolPub::DrawStyle, &TLightToolPub::SetDrawStyle, LightDrawStyleInfo,
                 ldsAfterChart),
        PropInt("Factor", &TLightToolPub::Factor, &TLightToolPub::SetFactor, 10),
        PropBool("FollowMouse", &TLightToolPub::FollowMouse, &TLightToolPub::SetFollowMouse, false),
        PropInt("Left", &TLightToolPub::Left, &TLightToolPub::SetLeft, -1),
        PropEnum("Style", &TLightToolPub::Style, &TLightToolPub::SetStyle, LightStyleInfo, lsLinear),
        PropInt("Top", &TLightToolPub::Top, &TLightToolPub::SetTop, -1),
    });

// The drawing step each chart event stands for; events of no step light
// nothing.
bool LightStepOfEvent(TChartToolEvent AEvent, TLightDrawStyle& Step)
{
  switch (AEvent) {
  case cteAfterDraw:
    Step = ldsAfterChart;
    return true;
  case cteBeforeDraw:
    Step = ldsBeforeChart;
    return true;
  case cteAfterDrawSeries:
    Step = ldsAfterSeries;
    return true;
  case cteBeforeDrawSeries:
    Step = ldsBeforeSeries;
    return true;
  case cteBeforeDrawAxes:
    Step = ldsBeforeAxes;
    return true;
  default:
    return false;
  }
}

} // namespace

// --- TLightFilter --------------------------------------------------------------------

TLightFilter::TLightFilter(TCollection* ACollection) : TZuzFilter(ACollection) {}

String TLightFilter::ClassName() const { return QStringLiteral("TLightFilter"); }
String TLightFilter::Description() const { return ZuzMsg_LightTool; }

void TLightFilter::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TLightFilter*>(Source)) {
    FFactor = S->FFactor;
    FLeft = S->FLeft;
    FStyle = S->FStyle;
    FTop = S->FTop;
  }
  TZuzFilter::Assign(Source);
}

void TLightFilter::CreateEditor(IFormCreator* Creator, const TNotifyEvent& AChanged)
{
  TZuzFilter::CreateEditor(Creator, AChanged);
  // The lower limit of -1 keeps the centred light selectable in the editor.
  Creator->AddInteger(QStringLiteral("Left"), QStringLiteral("Left"), -1, 2000);
  Creator->AddInteger(QStringLiteral("Top"), QStringLiteral("Top"), -1, 2000);
  Creator->AddScroll(QStringLiteral("Factor"), 1, 100);
  Creator->AddCombo(QStringLiteral("Style"));
}

void TLightFilter::Apply(TBitmap* Bitmap, const TRect& AR)
{
  TRect R = AR;
  if (!BeginApply(Bitmap, R))
    return;
  const int32_t W = Bitmap->Width();
  const int32_t H = Bitmap->Height();
  // Turns a pixel distance into a percentage of the diagonal: a 300 x 400 bitmap has diagonal 500,
  // so A is 0.2 and 250 pixels count as 50.
  const double A = 100.0 / std::sqrt(double(W) * W + double(H) * H);
  // Factor is taken as hundredths, so 10 gives 0.1; the linear style raises that to 2, since it
  // lacks the growth that squaring gives the spotlight.
  double B = FFactor * 0.01;
  if (FStyle == lsLinear)
    B *= 20;
  const double C = A * B;
  // W / 2 is an integer division, so a width of 301 puts the centre at 150.
  const double LightX = FLeft == -1 ? W / 2 : FLeft;
  const double LightY = FTop == -1 ? H / 2 : FTop;
  const TRGBArray& L = Rows();
  for (int32_t Y = R.Top; Y <= R.Bottom; ++Y) {
    uint8_t* Row = L[Y];
    const double DY = Y - LightY;
    for (int32_t X = R.Left; X <= R.Right; ++X) {
      const double DX = X - LightX;
      const double D = std::sqrt(DY * DY + DX * DX);
      // On the 300 x 400 bitmap with Factor 10, a pixel 250 away loses 250 * 0.4 = 100 in the
      // linear style. As a spotlight it loses 50.2 * 50.2 * 0.1, about 252, which is nearly black.
      const double Dark = FStyle == lsLinear ? D * C : (A * (D + 1)) * (A * (D + 1)) * B;
      // Halves to even, as the darkening is specified.
      const double F = RoundFloat(Dark);
      // Leaves pixels near the light untouched, and with a zero or negative Factor the whole
      // picture, so the filter never brightens.
      if (F <= 0)
        continue;
      uint8_t* P = Row + PixelBytes * X;
      // Taken before the cast below, because a large Factor can give a value that does not fit an
      // int32_t. Only the first three bytes of the pixel are written.
      if (F >= 255) {
        P[0] = P[1] = P[2] = 0;
        continue;
      }
      // The subtraction stops at 0 instead of wrapping round: darkening by 100 turns 180 into 80
      // and 60 into 0.
      const int32_t Fi = static_cast<int32_t>(F);
      for (int I = 0; I < 3; ++I)
        P[I] = P[I] > Fi ? static_cast<uint8_t>(P[I] - Fi) : 0;
    }
  }
}

// --- TLightTool ------------------------------------------------------------------------

TLightTool::TLightTool(TComponent* AOwner) : TZuzCustomTool(AOwner), FFilter(std::make_unique<TLightFilter>()) {}

TLightTool::~TLightTool() = default;

String TLightTool::ClassName() const { return QStringLiteral("TLightTool"); }
String TLightTool::Description() const { return ZuzMsg_LightTool; }
String TLightTool::LongDescription() const { return ZuzMsg_LightToolDesc; }
String TLightTool::GetEditorClass() const { return QStringLiteral("TLightToolEditor"); }

void TLightTool::SetParentChart(TCustomAxisPanel* Value)
{
  TZuzCustomTool::SetParentChart(Value);
  if (ParentChart())
    Repaint();
}

void TLightTool::SetDrawStyle(TLightDrawStyle Value)
{
  if (FDrawStyle == Value)
    return;
  FDrawStyle = Value;
  Repaint();
}

// This and the setters for Left, Style and Top change the filter and then repaint. A change made
// directly through Filter() does not repaint, as the filter's own setters only store the value.
void TLightTool::SetFactor(int32_t Value)
{
  if (FFilter->Factor() == Value)
    return;
  FFilter->SetFactor(Value);
  Repaint();
}

void TLightTool::SetLeft(int32_t Value)
{
  if (FFilter->Left() == Value)
    return;
  FFilter->SetLeft(Value);
  Repaint();
}

void TLightTool::SetStyle(TLightStyle Value)
{
  if (FFilter->Style() == Value)
    return;
  FFilter->SetStyle(Value);
  Repaint();
}

void TLightTool::SetTop(int32_t Value)
{
  if (FFilter->Top() == Value)
    return;
  FFilter->SetTop(Value);
  Repaint();
}

// Needs a parent chart, which ChartEvent checks before it gets here. A buffer that already has the
// chart's size is kept as it is, so the caller must drop an outdated one first.
void TLightTool::CheckBuffer()
{
  TCustomAxisPanel* Chart = ParentChart();
  const int32_t W = Chart->Width();
  const int32_t H = Chart->Height();
  if (Buffer && Buffer->Width() == W && Buffer->Height() == H)
    return;
  TCanvas3D* C = Chart->InternalCanvas();
  auto* Buffered = dynamic_cast<TZuzCanvas3D*>(C);
  // A canvas with an off-screen bitmap already holds the picture drawn so far, which is copied one
  // to one. Otherwise the chart is asked to create a bitmap of itself.
  if (Buffered && Buffered->Bitmap() && C->ReferenceCanvas()) {
    Buffer = std::make_unique<TBitmap>();
    ZuzSetBitmapSize(Buffer.get(), W, H);
    Buffer->Canvas()->CopyRect(TRect{0, 0, W, H}, C->ReferenceCanvas(), TRect{0, 0, W, H});
  } else {
    Buffer = Chart->ZuzCreateBitmap(Chart->Color(), Chart->ChartBounds(), pfDevice, 0);
  }
}

void TLightTool::Iluminate()
{
  TCanvas3D* C = ParentChart()->InternalCanvas();
  if (C->Metafiling() || InsideLighting)
    return;
  // Set before CheckBuffer, because having the chart create its bitmap may send draw events back
  // to this tool. The guard clears the flag on every way out, including the return without a
  // buffer.
  InsideLighting = true;
  const auto Leave = qScopeGuard([this] { InsideLighting = false; });
  CheckBuffer();
  if (!Buffer)
    return;
  FFilter->Apply(Buffer.get());
  C->Draw(0, 0, Buffer.get());
}

void TLightTool::ChartEvent(TChartToolEvent AEvent)
{
  TZuzCustomTool::ChartEvent(AEvent);
  if (!Active() || !ParentChart())
    return;
  // A copy of one step's picture must never stand for a later one.
  Buffer.reset();
  TLightDrawStyle Step;
  // Step has no value until LightStepOfEvent returns true, so the order of this test matters.
  if (LightStepOfEvent(AEvent, Step) && Step == FDrawStyle)
    Iluminate();
}

void TLightTool::ChartMouseEvent(TChartMouseEvent AEvent, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)
{
  TZuzCustomTool::ChartMouseEvent(AEvent, Button, Shift, X, Y);
  if (Active() && FMouse && AEvent == cmeMove) {
    // Goes to the filter rather than through SetLeft and SetTop of the tool, so that a move causes
    // one repaint instead of two.
    FFilter->SetLeft(X);
    FFilter->SetTop(Y);
    if (ParentChart())
      Repaint();
  }
}
