#pragma once
// The fader tool's editor form: speed, colour, direction, initial pause
// and parent colour of the tool in its Tag, and buttons to run a fade and
// to repaint the chart. While shown the form hears the fade's end.
#include "platform/Events.h"
#include "platform/Forms.h"

class TButton;
class TButtonColor;
class TCheckBox;
class TEdit;
class TFaderTool;
class TLabel;
class TRadioGroup;
class TScrollBar;
class TUpDown;

class TFaderEditor : public TForm {
public:
  explicit TFaderEditor(TComponent* AOwner);
  // Gives the tool its previous OnStop back.
  ~TFaderEditor() override;
  String ClassName() const override;

  TFaderTool* Tool() const;

  TScrollBar* SBSpeed;
  TLabel* Label2;
  TButtonColor* ButtonColor1;
  TRadioGroup* RGStyle;
  TEdit* Edit1;
  TUpDown* UDDelay;
  TCheckBox* CBParent;
  TButton* BStart;
  TButton* BReset;

protected:
  void DoShow() override;
  // A tool freed while the form lives is not given its OnStop back.
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  void ShowSpeed();

  TFaderTool* FChained = nullptr;
  TNotifyEvent FOldStop;
  bool CreatingForm = false;
};
