/*
 * Connects six controls with the settings of a light tool. The constructor lays them out and gives
 * each a handler that writes its value straight to the tool, and DoShow copies the tool's values
 * the other way. The tool is not stored: Tool() looks it up at each use, so every handler tests it
 * before writing. FCreating starts true and keeps the three track bars from writing until DoShow
 * has filled them.
 */
#include "chart/editor/tools/LightToolEditor.h"

#include "chart/core/CustomAxisPanel.h"
#include "chart/editor/EditorPageKit.h"
#include "chart/tools/LightTool.h"
#include "platform/FormLayout.h"
#include "platform/Published.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"

namespace {

[[maybe_unused]] const TClassInfo& LightToolEditorClass = PublishClass<TLightToolEditor>("TLightToolEditor", "TForm");

} // namespace

TLightToolEditor::TLightToolEditor(TComponent* AOwner) : TForm(AOwner)
{
  SetClientWidth(260);
  SetClientHeight(196);
  SetColor(clBtnFace);
  SetAlign(alClient);
  CBFollowMouse = MakeControl<TCheckBox>(this, 8, 8, 120, 17, QStringLiteral("&Follow mouse"));
  CBFollowMouse->OnClick = [this](TObject*) {
    if (Tool())
      Tool()->SetFollowMouse(CBFollowMouse->Checked());
  };
  TLabel* LCBStyleCaption = MakeLabel(this, 8, 36, QStringLiteral("&Style:"));
  CBStyle = MakeListControl<TComboBox>(this, 64, 32, 110, 21, {"Linear", "Spotlight"});
  LCBStyleCaption->SetFocusControl(CBStyle);
  CBStyle->SetStyle(csDropDownList);
  CBStyle->OnChange = [this](TObject*) {
    if (Tool())
      Tool()->SetStyle(CBStyle->ItemIndex() == 0 ? lsLinear : lsSpotLight);
  };
  TLabel* LTBLeftCaption = MakeLabel(this, 8, 68, QStringLiteral("&Left:"));
  TBLeft = MakeTrackBar(this, 60, 60, 190, 28, 0, 1000, 100);
  LTBLeftCaption->SetFocusControl(TBLeft);
  // A light at -1 is shown at the chart's centre. Without the FCreating test, a change raised by
  // the fill would store that centre in the tool in place of -1.
  TBLeft->OnChange = [this](TObject*) {
    if (Tool() && !FCreating)
      Tool()->SetLeft(TBLeft->Position());
  };
  TLabel* LTBTopCaption = MakeLabel(this, 8, 100, QStringLiteral("&Top:"));
  TBTop = MakeTrackBar(this, 60, 92, 190, 28, 0, 1000, 100);
  LTBTopCaption->SetFocusControl(TBTop);
  TBTop->OnChange = [this](TObject*) {
    if (Tool() && !FCreating)
      Tool()->SetTop(TBTop->Position());
  };
  TLabel* LTBFactorCaption = MakeLabel(this, 8, 132, QStringLiteral("F&actor:"));
  TBFactor = MakeTrackBar(this, 60, 124, 190, 28, 0, 100, 10);
  LTBFactorCaption->SetFocusControl(TBFactor);
  TBFactor->OnChange = [this](TObject*) {
    if (Tool() && !FCreating)
      Tool()->SetFactor(TBFactor->Position());
  };
  TLabel* LCBDrawStyleCaption = MakeLabel(this, 8, 168, QStringLiteral("&Draw:"));
  CBDrawStyle = MakeListControl<TComboBox>(
      this, 64, 164, 130, 21, {"After Chart", "Before Chart", "After Series", "Before Series", "Before Axes"});
  CBDrawStyle->SetStyle(csDropDownList);
  LCBDrawStyleCaption->SetFocusControl(CBDrawStyle);
  // The index is cast to TLightDrawStyle, so the captions must stay in the order of its values;
  // -1, no selection, is not written.
  CBDrawStyle->OnChange = [this](TObject*) {
    if (Tool() && CBDrawStyle->ItemIndex() >= 0)
      Tool()->SetDrawStyle(static_cast<TLightDrawStyle>(CBDrawStyle->ItemIndex()));
  };
}

TLightToolEditor::~TLightToolEditor() = default;

String TLightToolEditor::ClassName() const { return QStringLiteral("TLightToolEditor"); }

TLightTool* TLightToolEditor::Tool() const { return EditedObject<TLightTool>(this); }

void TLightToolEditor::DoShow()
{
  TForm::DoShow();
  TLightTool* T = Tool();
  if (!T)
    return;
  const TPageFilling Filling(FCreating);
  CBFollowMouse->SetChecked(T->FollowMouse());
  CBStyle->SetItemIndex(T->Style() == lsLinear ? 0 : 1);
  if (TCustomAxisPanel* C = T->ParentChart()) {
    // The range goes first because a track bar keeps its position within it: with the initial
    // maximum of 1000, a light at 1400 could not be shown.
    TBLeft->SetMax(C->Width());
    TBTop->SetMax(C->Height());
    // The centre the filter uses for -1, in the control's own terms.
    TBLeft->SetPosition(T->Left() == -1 ? C->Left() + C->Width() / 2 : T->Left());
    // For a chart at top 20 and 401 high, -1 is shown as 20 + 200 = 220.
    TBTop->SetPosition(T->Top() == -1 ? C->Top() + C->Height() / 2 : T->Top());
  } else {
    TBLeft->SetPosition(T->Left());
    TBTop->SetPosition(T->Top());
  }
  TBFactor->SetPosition(T->Factor());
  CBDrawStyle->SetItemIndex(static_cast<int32_t>(T->DrawStyle()));
}
