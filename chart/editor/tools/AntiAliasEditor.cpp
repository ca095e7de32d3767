#include "chart/editor/tools/AntiAliasEditor.h"

#include "chart/core/CustomAxisPanel.h"
#include "chart/editor/EditorPageKit.h"
#include "chart/editor/FiltersEditor.h"
#include "chart/tools/AntiAliasTool.h"
#include "platform/WaitWatch.h"
#include "platform/Bitmap.h"
#include "platform/FormLayout.h"
#include "platform/Published.h"
#include "platform/StdCtrls.h"

#include <QtCore/qscopeguard.h>

namespace {

[[maybe_unused]] const TClassInfo& AntiAliasEditorClass = PublishClass<TAntiAliasEditor>("TAntiAliasEditor", "TForm");

} // namespace

TAntiAliasEditor::TAntiAliasEditor(TComponent* AOwner) : TForm(AOwner)
{
  SetClientWidth(200);
  SetClientHeight(72);
  SetColor(clBtnFace);
  CBAnti = MakeControl<TCheckBox>(this, 8, 8, 120, 17, QStringLiteral("&Anti-alias"));
  CBAnti->OnClick = [this](TObject*) {
    if (CreatingForm)
      return;
    if (TAntiAliasTool* T = Tool())
      T->SetAntiAlias(CBAnti->Checked());
    else if (TAntiAliasCanvas* C = Canvas())
      C->SetAlias(CBAnti->Checked() ? aaYes : aaNo);
  };
  BFilters = MakeControl<TButton>(this, 8, 36, 90, 25, QStringLiteral("&Filters..."));
  BFilters->OnClick = [this](TObject*) { EditFilters(); };
}

TAntiAliasEditor::~TAntiAliasEditor() = default;

String TAntiAliasEditor::ClassName() const { return QStringLiteral("TAntiAliasEditor"); }

TAntiAliasTool* TAntiAliasEditor::Tool() const { return EditedObject<TAntiAliasTool>(this); }

TAntiAliasCanvas* TAntiAliasEditor::Canvas() const { return EditedObject<TAntiAliasCanvas>(this); }

void TAntiAliasEditor::DoShow()
{
  TForm::DoShow();
  {
    const TPageFilling Filling(CreatingForm);
    if (TAntiAliasTool* T = Tool())
      CBAnti->SetChecked(T->AntiAlias());
    else if (TAntiAliasCanvas* C = Canvas())
      CBAnti->SetChecked(C->Alias() == aaYes);
  }
  TAntiAliasTool* T = Tool();
  if (T)
    T->FreeNotification(this);
  BFilters->SetVisible(T != nullptr);
}

void TAntiAliasEditor::Notification(TComponent* AComponent, TOperation Operation)
{
  // Let go of before the base passes the news on to what the form owns:
  // the form lets go itself (compared as the object in the Tag, not cast,
  // for the tool is partly gone).
  const bool ToolGoes = Operation == opRemove && Tag() && ObjectInTag(this) == static_cast<TObject*>(AComponent);
  if (ToolGoes)
    SetTag(0);
  TForm::Notification(AComponent, Operation);
  if (ToolGoes && !(ComponentState() & csDestroying))
    BFilters->SetVisible(false);
}

void TAntiAliasEditor::EditFilters()
{
  TAntiAliasTool* T = Tool();
  TCustomAxisPanel* Chart = T ? T->ParentChart() : nullptr;
  if (!Chart)
    return;
  const bool OldRepaint = Chart->AutoRepaint();
  Chart->SetAutoRepaint(false);
  auto RestoreRepaint = qScopeGuard([&] { Chart->SetAutoRepaint(OldRepaint); });
  std::unique_ptr<TBitmap> Picture;
  {
    // The picture the filters start from: the chart without the tool.
    const bool WasActive = T->Active();
    // Switching the tool back on would also switch smoothing on: the
    // user's choice is put back with it.
    const bool WasAntiAlias = T->AntiAlias();
    T->SetActive(false);
    const auto Restore = qScopeGuard([&] {
      T->SetActive(WasActive);
      T->SetAntiAlias(WasAntiAlias);
      if (WasActive)
        Chart->Invalidate();
    });
    // With repainting off, the tool's switch does not reach the canvas,
    // whose buffer still holds the filtered, smoothed picture: the render
    // would copy that instead of drawing the chart anew.
    Chart->InternalCanvas()->Invalidate();
    Picture = Chart->ZuzCreateBitmap(Chart->Color(), Chart->ChartBounds(), pfDevice, 0);
  }
  // The tool, or its chart, may go while the filters dialog waits.
  const TWaitWatch ChartWatch(Chart);
  const bool Changed = ShowFiltersEditor(this, Picture.get(), T->Filters());
  if (ChartWatch.Freed()) {
    RestoreRepaint.dismiss();
    return;
  }
  if (Changed && Tool() == T)
    T->Repaint();
}
