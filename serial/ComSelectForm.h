#pragma once
// The port selection dialog: lists the COM ports present (1 to 50) and lets
// the user choose one.
#include "platform/Forms.h"
#include "rtl/Types.h"

class TButton;
class TComboBox;
class TLabel;
class TPanel;

class TComSelectForm : public TForm {
public:
  explicit TComSelectForm(TComponent* AOwner = nullptr);
  ~TComSelectForm() override;
  String ClassName() const override;

  // The selected item, for example "COM12". With nothing selected (an empty
  // list) the list's index error (EStringListError) is raised.
  String SelectedCom() const;
  // Its number (12): the item from its fourth character on.
  int32_t SelectedComNum() const;

  TPanel* Panel1;
  TLabel* Label1;
  TLabel* Label2;
  TComboBox* PortsComboBox;
  TButton* OkBtn;
  TButton* AbortBtn;

private:
  void FormCreate();
};
