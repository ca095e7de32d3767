#pragma once
// The anti-alias editor form, for the anti-alias tool or its canvas (the
// object in its Tag): the smoothing switch and, for the tool, its filters
// shown on a picture of the chart without the tool's effect.
#include "platform/Forms.h"

class TAntiAliasCanvas;
class TAntiAliasTool;
class TButton;
class TCheckBox;

class TAntiAliasEditor : public TForm {
public:
  explicit TAntiAliasEditor(TComponent* AOwner);
  ~TAntiAliasEditor() override;
  String ClassName() const override;

  // The edited object: a tool or a canvas (the other is nullptr).
  TAntiAliasTool* Tool() const;
  TAntiAliasCanvas* Canvas() const;
  // The modal filters editor over the chart as it looks without the tool.
  void EditFilters();

  TCheckBox* CBAnti;
  TButton* BFilters;

protected:
  void DoShow() override;
  // The tool freed while the form lives is let go of: the form then offers
  // what it offers with nothing to edit (no filters button), and writes
  // nothing.
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  bool CreatingForm = false;
};
