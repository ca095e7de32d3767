#pragma once
// The number format dialog: a format string built from choices (currency,
// thousand grouping, fixed integer digits, decimals, percent), or a
// date-time, geographic (degrees, minutes, seconds) or free format picked
// or typed. Showing it takes the given format apart into those choices;
// OK builds the format back from them, so a format made of choices comes
// back unchanged. Separators and the currency string are the program's
// format settings (en-GB). Main thread only.
#include "platform/Forms.h"

class TCheckBox;
class TComboBox;
class TEdit;
class TGroupBox;
class TPanel;
class TRadioButton;
class TStringList;
class TUpDown;
class TButton;

class TFormatEditor : public TForm {
public:
  explicit TFormatEditor(TComponent* AOwner);
  ~TFormatEditor() override;
  String ClassName() const override;

  // The format edited in a modal dialog: the built format on OK, AFormat
  // unchanged on Cancel. Without AllowDates the date-time choice is hidden.
  static String Change(TComponent* AOwner, const String& AFormat, bool AllowDates);
  // Appends the default number formats to List (which is not cleared).
  static void AddDefaultFormats(TStringList* List);

  // The format the controls describe.
  String TheFormat() const;
  // Sorts the incoming Format into the controls, as showing the dialog does.
  void Classify();

  String Format;
  bool IsDate = false;
  bool IsGeo = false;

  TPanel* Panel2;
  TRadioButton* RBInteger;
  TCheckBox* CBCurrency;
  TCheckBox* CBThousands;
  TCheckBox* CBPercent;
  TEdit* Edit2;
  TUpDown* UpDown2;
  TEdit* Edit1;
  TUpDown* UpDown1;
  TCheckBox* CBFixedDecimals;
  TGroupBox* GroupBox1;
  TRadioButton* RBDate;
  TComboBox* CBDate;
  TRadioButton* RBCustom;
  TComboBox* CBCustom;
  TRadioButton* RBGeo;
  TComboBox* CBGeo;
  TPanel* PanelOK;
  TButton* Button1;
  TButton* Button2;

protected:
  void DoShow() override;

private:
  void ChoiceChanged();
  void SetChoice(TRadioButton* Button);
  bool tmpChanging = false;
};
