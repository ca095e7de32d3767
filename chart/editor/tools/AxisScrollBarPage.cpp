#include "chart/editor/tools/AxisScrollBarPage.h"

#include "chart/canvasctl/ComboFlat.h"
#include "chart/editor/EditorPageKit.h"
#include "chart/editor/tools/PlainToolPages.h"

#include "chart/editor/EditorForms.h"
#include "chart/tools/AxisScrollBarTool.h"
#include "platform/ClassRegistry.h"
#include "platform/ExtCtrls.h"
#include "platform/FormLayout.h"
#include "platform/PageControl.h"
#include "platform/Published.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"

#include <tuple>

namespace {

[[maybe_unused]] const TClassInfo& AxisScrollBarEditorClass =
    PublishClass<TAxisScrollBarEditor>("TAxisScrollBarEditor", "TAxisToolEditor");

} // namespace

// ---------------------------------------------------------------------------
// TAxisScrollBarEditor

TAxisScrollBarEditor::TAxisScrollBarEditor(TComponent* AOwner) : TAxisToolEditor(AOwner)
{
  SetClientWidth(330);
  SetClientHeight(260);
  SetAlign(alClient);
  SetCaption(QStringLiteral("Axis ScrollBar"));
  PageControl1 = MakeControl<TPageControl>(this, 0, 33, ClientWidth(), ClientHeight() - 33);
  PageControl1->SetAlign(alClient);
  PageControl1->OnChange = [this](TObject*) { PageControl1Change(); };
  TabOptions = AddTabSheet(PageControl1, QStringLiteral("Options"));
  TabFormat = AddTabSheet(PageControl1, QStringLiteral("Format"));
  CBAllowResize = MakeControl<TCheckBox>(TabOptions, 8, 8, 140, 17, QStringLiteral("Allow &Resize"));
  CBAllowResize->OnClick = [this](TObject*) {
    if (BarTool() && !CreatingForm)
      BarTool()->SetAllowResize(CBAllowResize->Checked());
  };
  std::tie(EMargin, UDMargin) = MakeLabelledEditUpDown(TabOptions, 8, 36, QStringLiteral("&Margin:"), 60, 0, 300);
  EMargin->OnChange = [this](TObject*) {
    if (BarTool() && !CreatingForm)
      BarTool()->SetMargin(TypedUpDownValue(EMargin, UDMargin));
  };
  PageControl1->SetActivePage(TabOptions);
  MakeFormatPage();
}

void TAxisScrollBarEditor::MakeFormatPage()
{
  // The scroll bar tool's own format page, without the thumb size, which
  // the axis scroll bar sizes itself.
  IEditor = new TScrollbarEditor(this);
  IEditor->SetAlign(alClient);
}

TAxisScrollBarEditor::~TAxisScrollBarEditor() = default;

String TAxisScrollBarEditor::ClassName() const { return QStringLiteral("TAxisScrollBarEditor"); }

TAxisScrollBarTool* TAxisScrollBarEditor::BarTool() const { return dynamic_cast<TAxisScrollBarTool*>(AxisTool); }

TChartAxis* TAxisScrollBarEditor::GetAxis() const { return BarTool() ? BarTool()->Axis() : nullptr; }

void TAxisScrollBarEditor::SetAxis(TChartAxis* Value)
{
  TAxisScrollBarTool* T = BarTool();
  if (!T)
    return;
  // A bar scrolls one axis: "(all)" would hand its setter no axis, which
  // moves the tool to no chart at all, out of the chart's tools. It stays
  // on its axis, and the list says so.
  if (!Value && T->ParentChart()) {
    CBAxis->SetItemIndex(EntryOfAxis(T->Axis()));
    return;
  }
  T->SetAxis(Value);
}

void TAxisScrollBarEditor::DoShow()
{
  TAxisToolEditor::DoShow();
  if (TAxisScrollBarTool* T = BarTool()) {
    const TPageFilling Filling(CreatingForm);
    CBAllowResize->SetChecked(T->AllowResize());
    UDMargin->SetPosition(T->Margin());
  }
}

void TAxisScrollBarEditor::ToolFreed()
{
  delete IEditor;
  IEditor = nullptr;
}

void TAxisScrollBarEditor::PageControl1Change()
{
  if (!BarTool() || PageControl1->ActivePage() != TabFormat || TabFormat->ControlCount() != 0)
    return;
  // The page shown again for another bar let go of the one it made.
  if (!IEditor)
    MakeFormatPage();
  IEditor->HideThumbSize();
  ZuzTranslateControl(IEditor);
  AddFormTo(IEditor, TabFormat, BarTool());
}
