#pragma once
// The light tool's editor form: follow-the-mouse, style, light point,
// strength and drawing step of the tool in its Tag. Track bar changes are
// ignored until the form has been filled on show.
#include "platform/Forms.h"

class TCheckBox;
class TComboBox;
class TLightTool;
class TTrackBar;

class TLightToolEditor : public TForm {
public:
  explicit TLightToolEditor(TComponent* AOwner);
  ~TLightToolEditor() override;
  String ClassName() const override;

  TLightTool* Tool() const;

  TCheckBox* CBFollowMouse;
  TComboBox* CBStyle;
  TTrackBar* TBLeft;
  TTrackBar* TBTop;
  TTrackBar* TBFactor;
  TComboBox* CBDrawStyle;

protected:
  void DoShow() override;

private:
  bool FCreating = true;
};
