/*
 * Edits a fader tool's speed, colour, style and initial delay, and starts its fade. Handlers write
 * straight to the tool except while DoShow fills the controls. To know when a fade ends, the form
 * puts its own handler in the tool's OnStop, keeps the former one in FOldStop, and puts that back
 * when it turns to another tool or is destroyed.
 */
#include "chart/editor/tools/FaderEditor.h"

#include "chart/canvasctl/ZuzButton.h"
#include "chart/editor/EditorPageKit.h"
#include "chart/tools/FaderTool.h"
#include "platform/ExtCtrls.h"
#include "platform/FormLayout.h"
#include "platform/Published.h"
#include "platform/ScrollBar.h"
#include "platform/StdCtrls.h"
#include "platform/Timer.h"
#include "platform/TrackBar.h"
#include "rtl/Numbers.h"
#include "rtl/RtlMath.h"

#include <cmath>
#include <tuple>

namespace {

[[maybe_unused]] const TClassInfo& FaderEditorClass = PublishClass<TFaderEditor>("TFaderEditor", "TForm");

} // namespace

TFaderEditor::TFaderEditor(TComponent* AOwner) : TForm(AOwner)
{
  SetClientWidth(300);
  SetClientHeight(170);
  SetColor(clBtnFace);
  TLabel* LSBSpeedCaption = MakeLabel(this, 8, 12, QStringLiteral("&Speed:"));
  SBSpeed = MakeControl<TScrollBar>(this, 60, 10, 150, 17);
  LSBSpeedCaption->SetFocusControl(SBSpeed);
  // Position 30 in a range of 1 to 100; in tenths that is a speed of 3.0 between 0.1 and 10.0.
  SBSpeed->SetParams(30, 1, 100);
  Label2 = MakeLabel(this, 220, 12, QString());
  SBSpeed->OnChange = [this](TObject*) {
    if (Tool() && !CreatingForm)
      Tool()->SetSpeed(SBSpeed->Position() * 0.1);
    ShowSpeed();
  };
  ButtonColor1 = MakeControl<TButtonColor>(this, 8, 40, 90, 25, QStringLiteral("&Color..."));
  RGStyle = MakeListControl<TRadioGroup>(this, 110, 36, 100, 60, {"Fade &In", "Fade &Out"}, QStringLiteral("Style:"));
  // Only index 1 means fade out; any other index, -1 included, gives fade in.
  RGStyle->OnClick = [this](TObject*) {
    if (Tool() && !CreatingForm)
      Tool()->SetStyle(RGStyle->ItemIndex() == 1 ? fsFadeOut : fsFadeIn);
  };
  TLabel* LEdit1Caption = MakeLabel(this, 8, 108, QStringLiteral("Initial &delay:"));
  std::tie(Edit1, UDDelay) = MakeEditUpDown(this, 90, 104, 60, 0, 32767);
  LEdit1Caption->SetFocusControl(Edit1);
  Edit1->OnChange = [this](TObject*) {
    if (Tool() && Showing() && !CreatingForm)
      Tool()->SetInitialDelay(TypedUpDownValue(Edit1, UDDelay));
  };
  CBParent = MakeControl<TCheckBox>(this, 8, 76, 100, 17, QStringLiteral("&Parent Color"));
  CBParent->OnClick = [this](TObject*) {
    if (Tool() && !CreatingForm)
      Tool()->SetParentColor(CBParent->Checked());
  };
  BStart = MakeControl<TButton>(this, 8, 136, 75, 25, QStringLiteral("&Fade"));
  BStart->OnClick = [this](TObject*) {
    if (!Tool())
      return;
    // Disabled before Start, so that a stop raised inside Start would still leave both buttons
    // enabled.
    BStart->SetEnabled(false);
    BReset->SetEnabled(false);
    Tool()->Start();
  };
  BReset = MakeControl<TButton>(this, 90, 136, 75, 25, QStringLiteral("&Reset"));
  BReset->OnClick = [this](TObject*) {
    if (Tool())
      Tool()->Repaint();
  };
}

// The installed handler captures this form, so it must not stay in a tool that outlives it.
TFaderEditor::~TFaderEditor()
{
  if (FChained)
    FChained->OnStop = FOldStop;
}

// Forgetting a freed tool keeps the destructor and DoShow from restoring OnStop on it.
void TFaderEditor::Notification(TComponent* AComponent, TOperation Operation)
{
  TForm::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FChained)
    FChained = nullptr;
}

String TFaderEditor::ClassName() const { return QStringLiteral("TFaderEditor"); }

TFaderTool* TFaderEditor::Tool() const { return EditedObject<TFaderTool>(this); }

void TFaderEditor::ShowSpeed()
{
  Label2->SetCaption(Tool() ? FormatFloat(QStringLiteral("#.0"), Tool()->Speed()) : QString());
}

void TFaderEditor::DoShow()
{
  TForm::DoShow();
  TFaderTool* T = Tool();
  if (!T)
    return;
  {
    const TPageFilling Filling(CreatingForm);
    // The inverse of the handler's 0.1 step: 2.5 gives 25. A speed of 2.54 also gives 25, but the
    // fill guard keeps 2.5 from being written back.
    SBSpeed->SetPosition(static_cast<int32_t>(RoundFloat(T->Speed() * 10)));
    ShowSpeed();
    ButtonColor1->LinkProperty(T, QStringLiteral("Color"));
    RGStyle->SetItemIndex(T->Style() == fsFadeOut ? 1 : 0);
    UDDelay->SetPosition(T->InitialDelay());
    Edit1->SetText(QString::number(T->InitialDelay()));
    CBParent->SetChecked(T->ParentColor());
  }
  // Given another tool, the form hears that one's fade from now on.
  if (FChained != T) {
    // Must come before FOldStop is overwritten. The test above also keeps the form from saving its
    // own handler as the former one when shown again for the same tool.
    if (FChained)
      FChained->OnStop = FOldStop;
    FChained = T;
    T->FreeNotification(this);
    FOldStop = T->OnStop;
    T->OnStop = [this](TObject*) {
      BStart->SetEnabled(true);
      BReset->SetEnabled(true);
    };
    // The buttons were left as the fade of the tool shown before had them.
    const bool Fading = T->Timer() && T->Timer()->Enabled();
    BStart->SetEnabled(!Fading);
    BReset->SetEnabled(!Fading);
  }
}
