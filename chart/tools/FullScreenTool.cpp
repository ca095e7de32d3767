/*
 * Holds two independent tools: one wraps a clip region round the drawing of its series, the other
 * lends the chart to a temporary form. For the second, the form's Tag holds the tool's address and
 * is the only record that the chart is away; entering and leaving both consult it through
 * FullScreenForm, so a repeated call does nothing. The release key and the closing of the form
 * both go through SetActive(false), which leaves one way back.
 */
#include "chart/tools/FullScreenTool.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/ZuzProCo.h"
#include "platform/Forms.h"
#include "platform/Published.h"

#include <QtCore/qscopeguard.h>

namespace {

[[maybe_unused]] const TClassInfo& ClipSeriesToolClass =
    PublishClass<TClipSeriesTool>("TClipSeriesTool", "TZuzCustomToolSeries",
                                  {PropObj("Series", &TClipSeriesTool::Series, &TClipSeriesTool::SetSeries)});

using TFST = TFullScreenTool;

[[maybe_unused]] const TClassInfo& FullScreenToolClass =
    PublishClass<TFST>("TFullScreenTool", "TZuzCustomTool",
                       {
                           PropBool("Active", &TFST::Active, &TFST::SetActive, false),
                           PropInt("ReleaseKey", &TFST::ReleaseKeyInt, &TFST::SetReleaseKeyInt, 27),
                           PropEvent("OnReset", &TFST::OnReset),
                       });

} // namespace

String TClipSeriesTool::ClassName() const { return QStringLiteral("TClipSeriesTool"); }
String TClipSeriesTool::Description() const { return ZuzMsg_ClipSeries; }
String TClipSeriesTool::LongDescription() const { return ZuzMsg_ClipSeriesDesc; }

void TClipSeriesTool::SeriesEvent(TChartToolEvent AEvent, TChartSeries* ASeries)
{
  TZuzCustomToolSeries::SeriesEvent(AEvent, ASeries);
  TCustomAxisPanel* Chart = ParentChart();
  // The same test guards both events, so a clip set before the series is drawn is matched by its
  // release afterwards.
  if (!Chart || !Chart->CanClip() || !ASeries || ASeries != Series())
    return;
  if (AEvent == cteBeforeDrawSeries) {
    const TChartAxis* H = ASeries->GetHorizAxis();
    const TChartAxis* V = ASeries->GetVertAxis();
    // The horizontal axis supplies left and right, the vertical one top and bottom.
    Chart->InternalCanvas()->ClipRectangle(TRect{H->IStartPos, V->IStartPos, H->IEndPos, V->IEndPos});
  } else if (AEvent == cteAfterDrawSeries) {
    Chart->InternalCanvas()->UnClipRectangle();
  }
}

// Calls the inherited setter by name, as only the flag has to change and no full-screen step is
// wanted here.
TFullScreenTool::TFullScreenTool(TComponent* AOwner) : TZuzCustomTool(AOwner) { TZuzCustomTool::SetActive(false); }

TFullScreenTool::~TFullScreenTool()
{
  if (Active())
    LeaveFullScreen();
}

String TFullScreenTool::ClassName() const { return QStringLiteral("TFullScreenTool"); }
String TFullScreenTool::Description() const { return ZuzMsg_FullScreen; }
String TFullScreenTool::LongDescription() const { return ZuzMsg_FullScreenDesc; }

void TFullScreenTool::SetActive(bool Value)
{
  TZuzCustomTool::SetActive(Value);
  if ((ComponentState() & csDesigning) || !ParentChart())
    return;
  if (Value)
    EnterFullScreen();
  else
    LeaveFullScreen();
}

TCustomForm* TFullScreenTool::FullScreenForm() const
{
  TCustomAxisPanel* Chart = ParentChart();
  auto* F = Chart ? dynamic_cast<TCustomForm*>(Chart->Parent()) : nullptr;
  // The chart may lie on an ordinary form of the application; the tag tells that one from the form
  // made here.
  return F && F->Tag() == reinterpret_cast<intptr_t>(this) ? F : nullptr;
}

void TFullScreenTool::EnterFullScreen()
{
  if (FullScreenForm())
    return;
  TCustomAxisPanel* Chart = ParentChart();
  SetReference(OldParent, Chart->Parent());
  auto* Form = new TForm(nullptr);
  Form->SetTag(reinterpret_cast<intptr_t>(this));
  // Lets the form see the key first, whichever control on it has the focus.
  Form->SetKeyPreview(true);
  Form->SetBorderStyle(bsNone);
  const TRect Desk = Screen->DesktopRect();
  Form->SetBoundsRect(Desk);
  OldAlign = Chart->Align();
  // Alignment is switched off before the move, or it would override the bounds set below.
  Chart->SetAlign(alNone);
  Chart->SetParent(Form);
  OldRChart = Chart->BoundsRect();
  // Child coordinates start at the form's corner: a desktop from -1920 to 1920 gives a chart from
  // 0 to 3840.
  Chart->SetBoundsRect(TRect{0, 0, Desk.Width(), Desk.Height()});
  Form->OnKeyUp = [this](TObject* Sender, uint16_t& Key, TShiftState Shift) { FormKeyUp(Sender, Key, Shift); };
  Form->OnCloseQuery = [this](TObject* Sender, bool& CanClose) { FormCloseQuery(Sender, CanClose); };
  // A form closed by the user is left in place by the close query; it
  // frees itself once the close is done instead of staying hidden for ever.
  Form->OnClose = [](TObject*, TCloseAction& Action) { Action = caFree; };
  Form->Show();
}

void TFullScreenTool::LeaveFullScreen()
{
  TCustomForm* Form = FullScreenForm();
  if (!Form)
    return;
  TCustomAxisPanel* Chart = ParentChart();
  // Cleared first, so that FullScreenForm returns nullptr from here on and a nested call to leave
  // ends at once.
  Form->SetTag(0);
  // A parent in the middle of its own destruction must not be given a new child.
  const bool ParentGoing = OldParent && (OldParent->ComponentState() & csDestroying);
  Chart->SetParent(ParentGoing ? nullptr : OldParent);
  SetReference(OldParent, static_cast<TWinControl*>(nullptr));
  // Bounds follow the parent, to which they are relative, and alignment comes last so that it has
  // the final word.
  Chart->SetBoundsRect(OldRChart);
  Chart->SetAlign(OldAlign);
  // False while the form is closing: it is still running its own close code and is freed through
  // OnClose instead.
  if (IFreeForm)
    delete Form;
  if (OnReset)
    OnReset(this);
}

void TFullScreenTool::Notification(TComponent* AComponent, TOperation Operation)
{
  TZuzCustomTool::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == OldParent)
    OldParent = nullptr;
}

void TFullScreenTool::FormKeyUp(TObject*, uint16_t& Key, TShiftState)
{
  if (Active() && Key == FKey) {
    SetActive(false);
    // Zero marks the key as handled.
    Key = 0;
  }
}

void TFullScreenTool::FormCloseQuery(TObject*, bool& CanClose)
{
  IFreeForm = false;
  // The guard sets the flag back even if an OnReset handler throws.
  const auto Restore = qScopeGuard([this] { IFreeForm = true; });
  SetActive(false);
  CanClose = true;
}
