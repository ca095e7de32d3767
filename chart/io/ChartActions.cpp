/*
 * Provides actions that copy a chart to the clipboard or save it through a file dialog. An action
 * may be tied to one chart or left open to whichever chart is the target; HandlesTarget makes that
 * choice, and ExecuteTarget then works on the target it is given. Saving goes through
 * SaveChartDialog, which can also be called without an action and picks the writer from the filter
 * chosen in the dialog.
 */
#include "chart/io/ChartActions.h"

#include "chart/core/CustomChart.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzProCo.h"
#include "chart/io/ChartFile.h"
#include "chart/io/ZuzExportFormat.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"
#include "platform/Published.h"
#include "rtl/Exceptions.h"
#include "rtl/ScopeGuard.h"
#include "rtl/StringList.h"

namespace {

// The action properties a form's designer shows for a chart action.
[[maybe_unused]] const TClassInfo& CustomChartActionClass =
    PublishClass<TCustomChartAction>("TCustomChartAction", "TCustomAction",
                                     {PropObj("Chart", &TCustomChartAction::Chart, &TCustomChartAction::SetChart)});
// Registration happens as this reference is initialized, before main code uses it by name; nothing
// reads the variable itself, hence maybe_unused. The second string names the parent class, so the
// copy and save actions below list no properties of their own.
[[maybe_unused]] const TClassInfo& ChartActionClass =
    PublishClass<TChartAction>("TChartAction", "TCustomChartAction",
                               {
                                   PropStr("Caption", &TChartAction::Caption, &TChartAction::SetCaption),
                                   PropBool("Checked", &TChartAction::Checked, &TChartAction::SetChecked, false),
                                   PropBool("Enabled", &TChartAction::Enabled, &TChartAction::SetEnabled, true),
                                   PropInt("HelpContext", &TChartAction::HelpContext, &TChartAction::SetHelpContext, 0),
                                   PropStr("Hint", &TChartAction::Hint, &TChartAction::SetHint),
                                   PropInt("ImageIndex", &TChartAction::ImageIndex, &TChartAction::SetImageIndex, -1),
                                   PropInt("ShortCut", &TChartAction::ShortCut, &TChartAction::SetShortCut, 0),
                                   PropBool("Visible", &TChartAction::Visible, &TChartAction::SetVisible, true),
                                   PropEvent("OnExecute", &TChartAction::OnExecute),
                                   PropEvent("OnHint", &TChartAction::OnHint),
                                   PropEvent("OnUpdate", &TChartAction::OnUpdate),
                               });
[[maybe_unused]] const TClassInfo& ChartActionCopyClass =
    PublishClass<TChartActionCopy>("TChartActionCopy", "TChartAction");
[[maybe_unused]] const TClassInfo& ChartActionSaveClass =
    PublishClass<TChartActionSave>("TChartActionSave", "TChartAction");

} // namespace

// Gives the target as a chart or throws EInvalidCast. A null target throws too, since dynamic_cast
// yields null for it, so callers can use the reference without a test.
TCustomChart& ActionTargetChart(TObject* Target)
{
  auto* Chart = dynamic_cast<TCustomChart*>(Target);
  if (!Chart)
    throw EInvalidCast(QStringLiteral("Invalid class typecast"));
  return *Chart;
}

TCustomChartAction::TCustomChartAction(TComponent* AOwner) : TCustomAction(AOwner) {}

TCustomChartAction::~TCustomChartAction() { SetChart(nullptr); }

String TCustomChartAction::ClassName() const { return QStringLiteral("TCustomChartAction"); }

void TCustomChartAction::SetChart(TCustomChart* Value) { SetReference(FChart, Value); }

bool TCustomChartAction::HandlesTarget(TObject* Target)
{
  // With no chart set, any chart is accepted and null or other objects are refused. Once a chart
  // is set, only that very object matches.
  if (!FChart)
    return dynamic_cast<TCustomChart*>(Target) != nullptr;
  return Target == FChart;
}

void TCustomChartAction::Notification(TComponent* AComponent, TOperation Operation)
{
  TCustomAction::Notification(AComponent, Operation);
  // Clears the link when the chart is being removed; otherwise HandlesTarget would go on comparing
  // targets with a dangling pointer.
  if (Operation == opRemove && AComponent == FChart)
    SetChart(nullptr);
}

TChartAction::~TChartAction() = default;
String TChartAction::ClassName() const { return QStringLiteral("TChartAction"); }

TChartActionCopy::TChartActionCopy(TComponent* AOwner) : TChartAction(AOwner)
{
  SetHint(ZuzMsg_ActionCopyHint);
  SetCaption(ZuzMsg_ActionCopy);
}

TChartActionCopy::~TChartActionCopy() = default;
String TChartActionCopy::ClassName() const { return QStringLiteral("TChartActionCopy"); }

void TChartActionCopy::ExecuteTarget(TObject* Target) { ActionTargetChart(Target).CopyToClipboardBitmap(); }

TChartActionSave::TChartActionSave(TComponent* AOwner) : TChartAction(AOwner)
{
  SetHint(ZuzMsg_ActionSaveHint);
  SetCaption(ZuzMsg_ActionSave);
}

TChartActionSave::~TChartActionSave() = default;
String TChartActionSave::ClassName() const { return QStringLiteral("TChartActionSave"); }

// The returned file name is dropped here, so a cancelled dialog simply ends the action.
void TChartActionSave::ExecuteTarget(TObject* Target) { SaveChartDialog(&ActionTargetChart(Target)); }

String SaveChartDialog(TCustomChart* AChart)
{
  TFileDialogRequest Dialog;
  Dialog.Save = true;
  Dialog.OverwritePrompt = true;
  // Label and pattern are separated by a bar. With the texts "Charts" and "abc" this would give
  // "Charts (*.abc)|*.abc".
  Dialog.Filter =
      ZuzMsg_ZuzFiles + QStringLiteral(" (*.") + ZuzMsg_ZuzExtension + QStringLiteral(")|*.") + ZuzMsg_ZuzExtension;
  // The list owns one instance per format; it frees them on every way out.
  TStringList Formats(true);
  // The chart's own file type must already be in Filter at this point, because filter index 1 is
  // taken to mean it further down.
  ZuzFillPictureDialog(Dialog, AChart, &Formats);
  // Set after the fill, so this extension holds whatever the fill may have put there.
  Dialog.DefaultExt = ZuzMsg_ZuzExtension;
  const TFileDialogAnswer Answer = FilterFileDialogExecute(Dialog);
  // An empty name means no file was chosen; the empty result tells the caller that nothing was
  // saved.
  if (Answer.FileName.isEmpty())
    return String();
  Screen->SetCursor(crHourGlass);
  // Runs on every way out, including an exception while writing, so the hourglass cannot stay. It
  // sets the default cursor, not the one shown before.
  const auto Back = ScopeExit([] { Screen->SetCursor(crDefault); });
  // Filter indexes count from 1, so 1 is the entry built above and higher values belong to the
  // export formats.
  if (Answer.FilterIndex == 1) {
    SaveChartToFile(AChart, Answer.FileName, true, false);
  } else {
    for (int32_t I = 0; I < Formats.Count(); ++I) {
      // The list stores plain TObject pointers and the cast is unchecked, so each entry has to be
      // a TZuzExportFormat.
      auto* Format = static_cast<TZuzExportFormat*>(Formats.Objects(I));
      if (Format->WantsFilterIndex(Answer.FilterIndex)) {
        Format->SaveToFile(Answer.FileName);
        // The first format that claims the index writes the file; stopping here keeps a later one
        // from writing over it.
        break;
      }
    }
  }
  return Answer.FileName;
}
